// The non-official part: the sentences and pictograms of the treatment's substances from a
// central catalogue on the test server, their order, the rows of `_vety` and the report
// shown with them.

#include "Workplace.h"
#include "core/Cp1250.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "printing/NonOfficialPart.h"
#include "report/Report.h"

#include <QFile>
#include <QtTest>

using namespace vuzuda;
using printing::NonOfficialPart;

namespace {

// A workplace joined to a central catalogue database, with hooks that record the dialog and the
// preview instead of showing them.
struct World : test::Workplace {
    test::TempDatabase central{QStringLiteral("kobrix")};
    NonOfficialPart::Hooks hooks;
    QString dialogText;
    bool dialogBackSide = false;
    int dialogs = 0;
    // By default there is no own text, count 1 and first label 1. The dialog hook fills the empty
    // text with the offered one.
    std::optional<NonOfficialPart::Choice> choice = NonOfficialPart::Choice{{}, 1, 1};
    // A value of -1 shows that the preview was never called.
    int previewRows = -1;
    int previewPages = -1;

    explicit World(core::ConnectionState state = core::ConnectionState::Online)
        : Workplace({state, QStringLiteral("00"), QStringLiteral("no")}) {
        // The dump fills the central catalogue. The Kobrix keys point the workplace at it, and
        // Tiskarna names the PDF printer.
        central.load(test::sourceDir() + QStringLiteral("/data/demo/central_catalogue_mysql.sql"));
        core::IniFile ini(iniPath());
        ini.write("Kobrix", "Server", central.params().host);
        ini.write("Kobrix", "Port", QString::number(central.params().port));
        ini.write("Kobrix", "Databaze", central.name());
        ini.write("Kobrix", "Uzivatel", central.params().user);
        ini.write("Kobrix", "Heslo", central.params().password);
        ini.write("Tiskarna", "Tiskarna", qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        for (const char* t : {"neuredni.fr3", "zadni.fr3"})
            QFile::copy(test::sourceDir() + "/data/templates/" + t, folder.path(t));
        // Counts calls and keeps the offered text and side. Returning nullopt, after
        // choice.reset(), acts as the operator cancelling.
        hooks.dialog = [this](const QString& text, bool backSide) {
            ++dialogs;
            dialogText = text;
            dialogBackSide = backSide;
            if (choice && choice->text.isEmpty())
                choice->text = text;
            return choice;
        };
        // Records the row count of the "provety" data set and the prepared page count at the
        // moment of the preview.
        hooks.preview = [this](report::Report& rep) {
            previewRows = int(rep.boundDataSet("provety")->rows.size());
            previewPages = int(rep.prepared().pages().size());
        };
    }
    // The product name is fixed, and moridlo2 is the comma-separated list of substances.
    bool run(const QString& moridlo2) {
        return NonOfficialPart(*session, hooks).run(QStringLiteral("Celest Trio 060 FS"), moridlo2);
    }
    // Gives each _vety row as "nadpis|moridla|first 12 characters of text|p1|p2|p3", with the
    // pictogram columns reduced to whether they are set.
    QStringList rows() {
        QStringList out;
        for (db::Query q =
                 session->main.query("select nadpis, moridla, text, p1 is not null, p2 is not null, p3 "
                                     "is not null from _vety");
             !q.eof(); q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().left(12),
                               q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                       .join(u'|');
        return out;
    }
};

// Full lines as the dialog shows them: the code, two blanks, then the sentence.
const QString kH410 = QStringLiteral("H410  Vysoce toxický pro vodní organismy, s dlouhodobými účinky.");
const QString kP501 = QStringLiteral("P501  Odstraňte obsah/obal do sběrného místa nebezpečných odpadů");

} // namespace

class TestNonOfficial : public QObject {
    Q_OBJECT

private slots:
    // Stops the whole run early when the test services are not up.
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariable("VUZUDA_PDF_PRINTER").isEmpty(), "test services not started");
    }

    // Each row gives the entries as the catalogue lists them and the expected lines.
    void order_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("lines");
        // H sentences come before P, with H302 before H410, and the E group does not appear.
        QTest::newRow("H before P, E left out")
            << QStringList{"P273", "EUH401", "H410", "H302"}
            << QStringList{"H302  zdraví", "H410  voda", "P273  prostředí"};
        // The text after the comma replaces "...", so "Odstraňte ...." becomes "Odstraňte do
        // sběru.".
        QTest::newRow("parameter in place of ...")
            << QStringList{"P501,do sběru"} << QStringList{"P501  Odstraňte do sběru."};
        // Before any categorised entry the category is empty: the cut takes the entry's first letter.
        QTest::newRow("uncategorised first")
            << QStringList{"xyz", "H302"} << QStringList{"yz", "H302  zdraví"};
        // "zzz" follows EUH401 and so falls into its left-out group.
        QTest::newRow("uncategorised keeps the one before")
            << QStringList{"EUH401", "zzz", "P273"} << QStringList{"P273  prostředí"};
        // A code with no text stays as the bare code.
        QTest::newRow("unknown code as it is") << QStringList{"S99"} << QStringList{"S99"};
    }
    void order() {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, lines);
        const QHash<QString, QString> texts{{"H302", "zdraví"},
                                            {"H410", "voda"},
                                            {"P273", "prostředí"},
                                            {"EUH401", "pokyny"},
                                            {"P501", "Odstraňte ...."}};
        // The lookup returns nullopt for codes outside the table, which is how unknown codes reach
        // orderedLines.
        QCOMPARE(NonOfficialPart::orderedLines(entries,
                                               [&](const QString& c) -> std::optional<QString> {
                                                   if (!texts.contains(c))
                                                       return std::nullopt;
                                                   return texts.value(c);
                                               }),
                 lines);
    }

    // The first substance's codes come as they are; later ones only when new.
    void collection() {
        // Each substance's codes and pictograms are separated by ";".
        core::DataTable t;
        t.columns = QStringList{"latka", "srvety", "ikony"};
        t.rows = {{"a", "H302;H302;P273", "7;9"}, {"b", "H410;H302;P273;P391", "9;8"}};
        const NonOfficialPart::Collected c = NonOfficialPart::collect(t);
        // The first substance keeps its duplicate H302, and the second adds only the new H410 and
        // P391.
        QCOMPARE(c.sentences, (QStringList{"H302", "H302", "P273", "H410", "P391"}));
        // Pictogram 9 of the second substance is already listed, so only 8 is added.
        QCOMPARE(c.pictograms, (QStringList{"7", "9", "8"}));
    }

    void folding() {
        QStringList lines;
        for (int i = 1; i <= 24; ++i)
            lines << QString::number(i);
        // Up to 23 lines, the text comes back unchanged, trailing newline included.
        QCOMPARE(NonOfficialPart::folded(lines.mid(0, 23).join("\n") + "\n"),
                 lines.mid(0, 23).join("\n") + "\n");
        // With 24 lines, the whole text is folded onto one line joined by "; ".
        QCOMPARE(NonOfficialPart::folded(lines.join("\n")), lines.join("; "));
    }

    // Two substances sharing H410 list it once; EUH401 never appears; the parameter fills
    // P501. First label 3 and count 2: two empty rows, then two parts with the pictograms.
    void sheets() {
        // Count 2 and first label 3.
        World w;
        w.choice = NonOfficialPart::Choice{{}, 2, 3};
        // The trailing comma and blank in the list add no substance.
        QVERIFY(w.run(QStringLiteral("difenokonazol, fludioxonil,")));
        QCOMPARE(w.dialogs, 1);
        QVERIFY(!w.dialogBackSide);
        // The dialog text is separated by CR LF.
        const QStringList lines = w.dialogText.split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines, (QStringList{"H302  Zdraví škodlivý při požití.", kH410,
                                     "P270  Při používání tohoto výrobku nejezte, nepijte ani nekuřte.",
                                     "P273  Zabraňte uvolnění do životního prostředí.",
                                     "P391  Uniklý produkt seberte.", kP501}));
        // texty.txt is written in CP1250 with exactly the dialog text.
        QCOMPARE(core::Cp1250::readFile(w.folder.path("texty.txt")), w.dialogText);
        // Labels 1 and 2 are empty rows, then one row for each part. p1 and p2 hold pictograms,
        // and p3 is empty for these substances.
        QCOMPARE(w.rows(),
                 (QStringList{"|||0|0|0", "|||0|0|0", "NEÚŘEDNÍ ČÁST|Celest Trio 060 FS|H302  Zdraví|1|1|0",
                              "NEÚŘEDNÍ ČÁST|Celest Trio 060 FS|H302  Zdraví|1|1|0"}));
        // The preview sees all four rows.
        QCOMPARE(w.previewRows, 4);
        QVERIFY(w.previewPages >= 1);
        // The part's second pictogram is the image with poradi 9 from the catalogue's ulikony
        // table, copied byte for byte.
        QCOMPARE(
            w.session->main.query("select p2 from _vety where nadpis <> ''").value(0).toByteArray(),
            w.central.connect()->query("select ikona from ulikony where poradi = 9").value(0).toByteArray());
    }

    // On the back of the labels: no first label, every row a part.
    void backSide() {
        World w;
        // This setting puts the part on the back side, and the dialog is told so. Tiskarna2 also
        // gets the PDF printer.
        core::IniFile(w.iniPath()).write("Tform2", "suiCheckBox3_Checked", "True");
        core::IniFile(w.iniPath()).write("Tiskarna", "Tiskarna2", qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        // The own text is kept as given. First label 5 is ignored on the back side, so count 1
        // gives one row.
        w.choice = NonOfficialPart::Choice{QStringLiteral("vlastní text"), 1, 5};
        QVERIFY(w.run(QStringLiteral("metalaxyl-m")));
        QVERIFY(w.dialogBackSide);
        QCOMPARE(w.rows(), QStringList{"NEÚŘEDNÍ ČÁST|Celest Trio 060 FS|vlastní text|1|1|0"});
    }

    // What ends the command before anything is shown.
    void refusals_data() {
        // Each row gives the substance list, a setup keyword, the expected message fragment or
        // none, and how many dialogs appear.
        QTest::addColumn<QString>("moridlo2");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("offline") << "fludioxonil"
                                 << "offline"
                                 << "V režimu OFFLINE nelze zajistit!" << 0;
        // A list of blanks ends the command silently.
        QTest::newRow("no substances") << "  "
                                       << ""
                                       << "" << 0;
        QTest::newRow("storno") << "fludioxonil"
                                << "storno"
                                << "" << 1;
        // The printer check comes after the dialog.
        QTest::newRow("no printer") << "fludioxonil"
                                    << "noprinter"
                                    << "Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!" << 1;
        // Adding "extra" with three more pictograms makes too many for one part, and this is
        // refused before the dialog.
        QTest::newRow("six pictograms") << "metalaxyl-m,tebukonazol,extra"
                                        << "six"
                                        << "Nic nebylo vytištěno." << 0;
        // A quote is part of the code: no substance of that name, nothing else happens.
        QTest::newRow("quote in a code") << "fludioxonil\",\"tebukonazol"
                                         << "storno, quote"
                                         << "" << 1;
    }
    void refusals() {
        QFETCH(QString, moridlo2);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, dialogs);
        // Only the "offline" row starts offline.
        World w(setup == "offline" ? core::ConnectionState::Offline : core::ConnectionState::Online);
        if (setup.startsWith("storno"))
            w.choice.reset();
        // An empty Tiskarna is what the printer check refuses.
        if (setup == "noprinter")
            core::IniFile(w.iniPath()).write("Tiskarna", "Tiskarna", "");
        if (setup == "six")
            w.central.exec("insert into ulatky (latka, srvety, ikony) values ('extra', 'H400', '1;2;3')");
        bool hidden = false;
        // hideStartWindow may run in the no-printer row only.
        w.hooks.hideStartWindow = [&] { hidden = true; };
        const bool shown = w.run(moridlo2);
        QCOMPARE(shown, false);
        QCOMPARE(w.dialogs, dialogs);
        // No row reaches the preview.
        QCOMPARE(w.previewRows, -1);
        const QStringList texts = w.op.texts();
        if (message.isEmpty())
            QVERIFY2(texts.isEmpty(), qPrintable(texts.join('|')));
        else
            QVERIFY2(texts.join('|').contains(message), qPrintable(texts.join('|')));
        QCOMPARE(hidden, setup == "noprinter");
        // The quoted code matches no substance, so the dialog gets an empty text.
        if (setup == "storno, quote")
            QCOMPARE(w.dialogText, QString());
    }
};

QTEST_MAIN(TestNonOfficial)
#include "TestNonOfficial.moc"
