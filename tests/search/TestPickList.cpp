// Positioning and filtering of the pick list: Czech order for the jump, upper-case
// containment for the filter, and which row OK and "storno" give back.

#include "Fixtures.h"
#include "search/CzechOrder.h"
#include "search/PickList.h"

#include <QtTest>

using namespace vuzuda;
using search::PickList;

namespace {

// Sorted as a Czech reader sorts: č after c, ch after h, ř after r, ž after z.
const QStringList kSpecies = {"celer", "cibule", "čočka", "dýně", "hrách", "chmel",
                              "Chrpa", "ibišek", "rýže",  "řepa", "zelí",  "žito"};
const QStringList kCrops = {"Pšenice ozimá", "pšenice jarní", "Ječmen jarní", "Oves", "žito ozimé"};

core::PickRequest request(const QStringList& values, core::SearchMode mode, int startRow = 0) {
    core::PickRequest r;
    r.table.columns = {"id", "hledam"};
    for (int i = 0; i < values.size(); ++i)
        r.table.rows.append({i + 100, values[i]});
    r.searchColumn = QStringLiteral("hledam");
    r.mode = mode;
    r.startRow = startRow;
    r.selectFields = false;
    return r;
}

QStringList shown(const PickList& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.text(i);
    return out;
}

} // namespace

class TestPickList : public QObject {
    Q_OBJECT

private slots:
    void czechCollation() {
        // The machine's Qt must carry the Czech rules (ICU); the jump depends on them.
        search::CzechOrder order;
        QVERIFY(order.less(QStringLiteral("hrách"), QStringLiteral("chmel")));
        QVERIFY(order.less(QStringLiteral("chmel"), QStringLiteral("ibišek")));
        QVERIFY(order.less(QStringLiteral("cibule"), QStringLiteral("čočka")));
        QVERIFY(order.less(QStringLiteral("rýže"), QStringLiteral("řepa")));
        QCOMPARE(order.compare(QStringLiteral("CHMEL"), QStringLiteral("chmel")), 0);
    }

    void jump_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("okDefault");
        QTest::newRow("c") << "c"
                           << "celer" << false;
        QTest::newRow("č after c") << "č"
                                   << "čočka" << false;
        QTest::newRow("upper Č") << "Č"
                                 << "čočka" << false;
        QTest::newRow("h") << "h"
                           << "hrách" << false;
        QTest::newRow("ch after h") << "ch"
                                    << "chmel" << false;
        QTest::newRow("CH") << "CH"
                            << "chmel" << false;
        QTest::newRow("chr") << "chr"
                             << "Chrpa" << false;
        QTest::newRow("past the h words") << "hz"
                                          << "chmel" << false;
        QTest::newRow("r") << "r"
                           << "rýže" << false;
        QTest::newRow("ř") << "ř"
                           << "řepa" << false;
        QTest::newRow("without accents") << "dyne"
                                         << "dýně" << false;
        QTest::newRow("whole value") << "chmel"
                                     << "chmel" << true;
        QTest::newRow("past the end") << "žz"
                                      << "žito" << false;
        QTest::newRow("empty") << ""
                               << "celer" << false;
    }

    // Without "hledat i části" the selection jumps to the first value not less than the
    // typed text; the text stays as typed and OK is the default only on an exact value.
    void jump() {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        QFETCH(bool, okDefault);
        PickList list(request(kSpecies, core::SearchMode::Extended));
        QCOMPARE(list.searchText(), QStringLiteral("celer")); // the first value to start with
        list.editText(typed);
        QCOMPARE(list.count(), kSpecies.size());
        QCOMPARE(list.text(list.selected()), selected);
        QCOMPARE(list.currentRow(), kSpecies.indexOf(selected));
        QCOMPARE(list.searchText(), typed);
        QCOMPARE(list.okIsDefault(), okDefault);
    }

    void filter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty shows all") << "" << kCrops;
        QTest::newRow("lower case finds both cases")
            << "jarní" << QStringList{"pšenice jarní", "Ječmen jarní"};
        QTest::newRow("upper case") << "OZIM" << QStringList{"Pšenice ozimá", "žito ozimé"};
        QTest::newRow("Czech letter upper-cased") << "ŠE" << QStringList{"Pšenice ozimá", "pšenice jarní"};
        QTest::newRow("inside a word") << "ve" << QStringList{"Oves"};
        QTest::newRow("no match") << "xyz" << QStringList{};
    }

    // With "hledat i části" the list holds the values containing the text anywhere.
    void filter() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        PickList list(request(kCrops, core::SearchMode::Context, 2));
        QCOMPARE(list.searchText(), QString());
        list.select(3); // the result on "Oves" before typing
        list.editText(typed);
        QCOMPARE(shown(list), rows);
        if (rows.isEmpty()) {
            // Nothing to take: OK stops being the default, the result stays where it was.
            QCOMPARE(list.selected(), -1);
            QVERIFY(!list.okIsDefault());
            QCOMPARE(list.currentRow(), 3);
        } else {
            QCOMPARE(list.selected(), 0);
            QCOMPARE(list.currentRow(), kCrops.indexOf(rows.first()));
            QVERIFY(list.okIsDefault());
        }
        QCOMPARE(list.searchText(), typed);
        QVERIFY(list.accept());
    }

    // An empty result opened with the list: nothing shown, OK not the default, yet OK
    // still confirms (with no row).
    void emptyTable() {
        PickList list(request({}, core::SearchMode::Context));
        QCOMPARE(list.count(), 0);
        QVERIFY(!list.okIsDefault());
        QVERIFY(list.accept());
        QCOMPARE(list.currentRow(), -1);
        QCOMPARE(list.cancel(), -1);
    }

    // Moving through the list moves the result; "storno" goes back to the starting row.
    void cancelRestoresStartRow() {
        PickList list(request(kSpecies, core::SearchMode::Extended, 4));
        QCOMPARE(list.currentRow(), 0); // opening the list puts the result on its first row
        list.setPageSize(5);
        list.move(5);
        QCOMPARE(list.currentRow(), 5);
        QCOMPARE(list.searchText(), QStringLiteral("chmel"));
        QVERIFY(list.okIsDefault());
        list.move(100);
        QCOMPARE(list.currentRow(), kSpecies.size() - 1);
        list.move(-1);
        QCOMPARE(list.searchText(), QStringLiteral("zelí"));
        QCOMPARE(list.cancel(), 4);
        QCOMPARE(list.currentRow(), 4);
    }

    void withoutList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row"); // -1: "Record not found"
        QTest::newRow("exact") << "Chrpa" << 6;
        QTest::newRow("case ignored") << "CHMEL" << 5;
        QTest::newRow("prefix is not enough") << "chm" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    // With the list hidden OK locates the row whose whole value equals the text.
    void withoutList() {
        QFETCH(QString, typed);
        QFETCH(int, row);
        PickList list(request(kSpecies, core::SearchMode::Normal, 2));
        QCOMPARE(list.count(), 0);
        QVERIFY(list.okIsDefault());
        list.editText(typed);
        QCOMPARE(list.accept(), row >= 0);
        QCOMPARE(list.currentRow(), row >= 0 ? row : 2);
    }

    // Switching the list and the parts search on and off, as the check boxes do.
    void switches() {
        PickList list(request(kCrops, core::SearchMode::Normal));
        list.editText(QStringLiteral("ozim"));
        list.setListShown(true);
        QCOMPARE(list.count(), kCrops.size());
        QCOMPARE(list.searchText(), QStringLiteral("Pšenice ozimá"));
        list.setParts(true);
        QCOMPARE(shown(list), QStringList{"Pšenice ozimá"});
        list.editText(QStringLiteral("ozim"));
        list.setParts(false);
        QCOMPARE(list.count(), kCrops.size());
        QCOMPARE(list.searchText(), QStringLiteral("ozim"));
        list.setListShown(false);
        QCOMPARE(list.searchText(), QString());
    }

    // Offered columns: the caller's names, else all but binary columns; numbers refuse letters.
    void columns() {
        core::PickRequest r;
        r.table.columns = {"id", "obrazek", "hledam"};
        r.table.rows = {{7, QByteArray("\x89PNG"), "celer"}, {8, QByteArray(), "hrách"}};
        r.searchColumn = QStringLiteral("HLEDAM");
        PickList all(r);
        QCOMPARE(all.columns(), (QStringList{"id", "hledam"}));
        QCOMPARE(all.column(), 1);
        QVERIFY(all.accepts(QLatin1Char('x')));
        all.chooseColumn(0);
        QVERIFY(all.accepts(QLatin1Char('7')));
        QVERIFY(!all.accepts(QLatin1Char('x')));

        r.fields = QStringList{"hledam", "chybi", "id"};
        PickList named(r);
        QCOMPARE(named.columns(), (QStringList{"hledam", "id"}));
    }

    // A query's rows become the table, values keeping their types.
    void queryTable() {
        test::ProgramFolder folder;
        auto local = folder.openLocal();
        db::Query q = local->query(QStringLiteral("select 'chmel' as hledam, 2 as id union all "
                                                  "select 'celer', 1 order by hledam"));
        const core::DataTable t = q.table();
        QCOMPARE(t.columns, (QStringList{"hledam", "id"}));
        QCOMPARE(t.rows.size(), 2);
        QCOMPARE(t.value(0, QStringLiteral("HLEDAM")).toString(), QStringLiteral("celer"));
        QCOMPARE(t.value(1, QStringLiteral("id")).toInt(), 2);
        QVERIFY(!t.value(-1, QStringLiteral("id")).isValid());
    }
};

QTEST_GUILESS_MAIN(TestPickList)
#include "TestPickList.moc"
