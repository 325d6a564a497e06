// Settings row, shared lists, QR content and the applicant register, on MariaDB
// (online) and on the local SQLite database (offline mode).

#include "SettingsFixture.h"
#include "core/Cp1250.h"
#include "settings/ApplicantRegister.h"
#include "settings/QrContentFile.h"
#include "settings/SettingsEditor.h"
#include "settings/SharedSettings.h"

#include <QFile>
#include <QtTest>

using namespace vuzuda;
using settings::Applicant;
using settings::ApplicantRegister;
using settings::SettingsEditor;

namespace {

// Three workstations' rows with lists of their own; the session's row is among them.
void seedSettingsRows(test::SettingsFixture& f) {
    // Emptying the table first means the count of three rows checked after a save covers only the
    // rows seeded here, whatever the database held before.
    f.exec(QStringLiteral("delete from nnavesky_nast"));
    // Every row starts with the same old lists and 'old' QR content, so a new value on a row other
    // than the session's can only come from the save; regcislo is "REG" plus the workstation, e.g.
    // "REG02", so each row's own value can still be told apart.
    for (const QString& pc : {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02")})
        f.exec(QStringLiteral("insert into nnavesky_nast (pc, regcislo, zemevyroby, czbio, vynechat_osivo, "
                              "druhy_brambory, druhy_smesi, druhy_rlp, email_ukzuz, obsahqr) "
                              "values (?, ?, 'CZ', '001', '1,2', '3', '4-6', '7', 'old@ukzuz.cz', 'old')"),
               {pc, QStringLiteral("REG") + pc});
}

// Adds the leading "online" column shared by the data functions: true runs on MariaDB through
// SettingsFixture, false offline on SQLite, so every data row must supply that bool first.
void addEngines() {
    QTest::addColumn<bool>("online");
}

} // namespace

// Slots with a _data partner run once per data row, the values fetched by QFETCH in the column
// order set there.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void saveSharedLists_data() {
        addEngines();
        // The order in the trailing comment is binding: saveSharedLists puts index 0 into
        // druhyRlp, 1 into vynechatOsivo, 2 into druhyBrambory, 3 into druhySmesi and 4 into
        // emailUkzuz.
        QTest::addColumn<QStringList>(
            "lists"); // druhy_rlp, vynechat_osivo, druhy_brambory, druhy_smesi, email
        QTest::newRow("MariaDB, filled")
            << true << QStringList{"10-12", "1,\"2\";3", "5", "8,9", "o'neil@ukzuz.cz"};
        // The emptied rows check that an empty list overwrites the seeded values such as '4-6'
        // with an empty string; the isNull check below rules out NULL.
        QTest::newRow("MariaDB, emptied") << true << QStringList{"", "", "", "", ""};
        QTest::newRow("SQLite, filled")
            << false << QStringList{"10-12", "1,\"2\";3", "5", "8,9", "o'neil@ukzuz.cz"};
        QTest::newRow("SQLite, emptied") << false << QStringList{"", "", "", "", ""};
    }

    // "uložit" posts this workstation's row and gives the five shared values to every
    // row (an empty list empties it everywhere); the QR content stays without centre
    // mode; the main connection is closed and the operator told to restart.
    void saveSharedLists() {
        QFETCH(bool, online);
        QFETCH(QStringList, lists);
        test::SettingsFixture f(online);
        seedSettingsRows(f);
        // The fixture gives workstation "01" online and "00" offline; only this row's regcislo may
        // change.
        const QString pc = f.state.workstation;

        SettingsEditor editor(*f.session);
        editor.load();
        QVERIFY(editor.hasRow());
        QCOMPARE(editor.row().regcislo, QStringLiteral("REG") + pc);
        editor.row().regcislo = QStringLiteral("87654321");
        editor.row().druhyRlp = lists[0];
        editor.row().vynechatOsivo = lists[1];
        editor.row().druhyBrambory = lists[2];
        editor.row().druhySmesi = lists[3];
        editor.row().emailUkzuz = lists[4];
        // save(false) is the mode without centre, so obsahqr must keep 'old' on every row.
        editor.save(false);

        // After the save the main connection is closed, so the rows are read through f.db(), the
        // fixture's own connection online or the local database offline.
        QVERIFY(!f.main->isOpen());
        QCOMPARE(f.op.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Aplikace musí být po změne restartována!")});
        QCOMPARE(f.op.shown.last().icon, core::Icon::Stop);

        db::Query q = f.db().query(QStringLiteral("select * from nnavesky_nast order by pc"));
        int rows = 0;
        for (; !q.eof(); q.next(), ++rows) {
            const QString rowPc = q.text(QStringLiteral("pc"));
            QCOMPARE(q.text(QStringLiteral("druhy_rlp")), lists[0]);
            QCOMPARE(q.text(QStringLiteral("vynechat_osivo")), lists[1]);
            QCOMPARE(q.text(QStringLiteral("druhy_brambory")), lists[2]);
            QCOMPARE(q.text(QStringLiteral("druhy_smesi")), lists[3]);
            QCOMPARE(q.text(QStringLiteral("email_ukzuz")), lists[4]);
            QVERIFY(!q.isNull(QStringLiteral("druhy_rlp")) && !q.isNull(QStringLiteral("email_ukzuz")));
            QCOMPARE(q.text(QStringLiteral("regcislo")),
                     rowPc == pc ? QStringLiteral("87654321") : QStringLiteral("REG") + rowPc);
            QCOMPARE(q.text(QStringLiteral("obsahqr")), QStringLiteral("old"));
        }
        // Three rows, as seeded: the save neither adds nor drops a row.
        QCOMPARE(rows, 3);
    }

    // Without a row for this workstation nothing is posted, yet the lists still reach every row.
    void saveWithoutOwnRow() {
        // Offline the session is workstation "00"; deleting its row leaves only "01" and "02", so
        // the editor has no row of its own.
        test::SettingsFixture f(false);
        seedSettingsRows(f);
        f.exec(QStringLiteral("delete from nnavesky_nast where pc = '00'"));
        SettingsEditor editor(*f.session);
        editor.load();
        QVERIFY(!editor.hasRow());
        // With no row loaded the editor's row is blank, so the save spreads empty lists.
        QCOMPARE(editor.row().druhyRlp, QString());
        editor.save(false);
        // Two rows match: both remaining rows got the empty lists, and the deleted "00" row was
        // not posted again, else the count would be three.
        QCOMPARE(f.number(QStringLiteral("select count(*) from nnavesky_nast where druhy_rlp = '' and "
                                         "vynechat_osivo = '' and email_ukzuz = ''")),
                 2);
    }

    void centreModeQrContent_data() {
        addEngines();
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QByteArray>("file"); // empty: no content file
        QTest::addColumn<QString>("stored");
        // The content ends in a CRLF; the expected stored text below keeps the inner CRLFs but
        // loses that final one.
        const QByteArray content("|0|3|\r\npartie\r\nodruda\r\n");
        for (bool online : {true, false}) {
            const char* engine = online ? "MariaDB" : "SQLite";
            QTest::addRow("%s, centre, file", engine)
                << online << true << content << "|0|3|\r\npartie\r\nodruda";
            // With centre mode and no content file every row is emptied rather than left at 'old'.
            QTest::addRow("%s, centre, no file", engine) << online << true << QByteArray() << "";
            // Without centre mode the file is ignored even when present, and 'old' stays.
            QTest::addRow("%s, not centre", engine) << online << false << content << "old";
        }
    }

    // In centre mode "uložit" gives every row the content file's text, or empties it.
    void centreModeQrContent() {
        QFETCH(bool, online);
        QFETCH(bool, centre);
        QFETCH(QByteArray, file);
        QFETCH(QString, stored);
        test::SettingsFixture f(online);
        seedSettingsRows(f);
        // An empty file column means no file is written at all, which is how the "no file" rows
        // test a missing file.
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(f.folder.path(QStringLiteral("qr_obsah"))));
            QFile out(f.folder.path(QStringLiteral("qr_obsah/qrkod.ini")));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        SettingsEditor editor(*f.session);
        editor.load();
        editor.save(centre);
        // The expected text is bound as a parameter, so the empty and CRLF values compare exactly;
        // all three seeded rows must match.
        QCOMPARE(f.number(QStringLiteral("select count(*) from nnavesky_nast where obsahqr = ?"), {stored}),
                 3);
    }

    void qrContentFile_data() {
        QTest::addColumn<QString>("obsahqr");
        QTest::addColumn<QByteArray>("file"); // empty: the file is removed
        QTest::newRow("two lines") << "|1|\r\ndruh1" << QByteArray("|1|\r\ndruh1\r\n");
        // The file gets CRLF for the lone LF, a final CRLF, and one byte for each Czech letter
        // rather than UTF-8.
        QTest::newRow("Czech and LF") << "|0|\nčíslo" << QByteArray("|0|\r\n\xe8\xedslo\r\n");
        QTest::newRow("empty removes") << "" << QByteArray();
    }

    // Shown with the producer fields open, the content file follows the row; "storno" removes it.
    void qrContentFile() {
        QFETCH(QString, obsahqr);
        QFETCH(QByteArray, file);
        test::SettingsFixture f(false);
        f.exec(QStringLiteral("update nnavesky_nast set obsahqr = ?"), {obsahqr});
        const settings::QrContentFile qr(f.folder.folder());
        // Writing "stale" first means the compare reads what copyQrContentToFile wrote, not a
        // leftover, and the last check shows that cancel removes a file that exists.
        QVERIFY(qr.write(QStringLiteral("stale")));

        SettingsEditor editor(*f.session);
        editor.load();
        editor.copyQrContentToFile();
        // qrContentDefined follows the row: false only for the empty obsahqr.
        QCOMPARE(editor.qrContentDefined(), !file.isEmpty());
        if (!file.isEmpty()) {
            QFile in(qr.path());
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), file);
        }
        editor.cancel();
        QVERIFY(!qr.exists());
    }

    void applicantReplace_data() {
        addEngines();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (bool online : {true, false}) {
            const char* engine = online ? "MariaDB" : "SQLite";
            QTest::addRow("%s, same name with blanks", engine) << online << "  Osiva Brno \t"
                                                               << "Osiva Brno";
            QTest::addRow("%s, new name with quotes", engine) << online << " Osiva \"Morava\"; a'b "
                                                              << "Osiva \"Morava\"; a'b";
        }
    }

    // "!" stores the trimmed applicant lines and the other values as they stand; a row of
    // the same name on this workstation is replaced, other workstations' rows stay.
    void applicantReplace() {
        QFETCH(bool, online);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        test::SettingsFixture f(online);
        const QString pc = f.state.workstation;
        // The other workstation must differ from the session's; with pc "01" online or "00"
        // offline it is "02", and "03" is used only if pc were "02".
        const QString other = pc == QStringLiteral("02") ? QStringLiteral("03") : QStringLiteral("02");
        f.exec(QStringLiteral("delete from nnavesky_dod"));
        // Three rows: one name on this workstation and on the other, plus "Agro" here, so
        // replacement can be told from insertion per workstation.
        for (const auto& [name, rowPc] :
             {std::pair{QStringLiteral("Osiva Brno"), pc}, std::pair{QStringLiteral("Osiva Brno"), other},
              std::pair{QStringLiteral("Agro"), pc}})
            f.exec(
                QStringLiteral("insert into nnavesky_dod (dodavatel1, dodavatel3, pc) values (?, 'old', ?)"),
                {name, rowPc});
        // The old id shows replacement: a replaced row comes back under a new id, an untouched one
        // keeps its id.
        const qint64 oldId = f.number(
            QStringLiteral("select id from nnavesky_dod where dodavatel1 = 'Osiva Brno' and pc = ?"), {pc});

        Applicant a;
        a.name = typed;
        // The surrounding blanks show which values are trimmed: line2 and regNumber are, regcislo
        // is kept with its blanks.
        a.line2 = QStringLiteral(" druhý řádek ");
        a.regNumber = QStringLiteral(" CZ-123 ");
        a.regcislo = QStringLiteral(" 77 ");
        a.branch = QStringLiteral("2");
        a.country = QStringLiteral("Česká republika");
        a.czbio = QStringLiteral("001");
        QVERIFY(ApplicantRegister(*f.session).save(a));
        QCOMPARE(f.op.shown.last().text, QStringLiteral("Údaje dodavatele uloženy!"));
        QCOMPARE(f.op.shown.last().caption, QStringLiteral("Zaziduz"));

        // list() gives this workstation's rows only, in name order, as the sorted expectation
        // requires.
        const QList<Applicant> mine = ApplicantRegister(*f.session).list();
        QStringList names;
        for (const Applicant& m : mine)
            names << m.name;
        // Example: "  Osiva Brno \t" trims to "Osiva Brno", so the list is {Agro, Osiva Brno} and
        // the old row is gone; the quoted name adds a third entry and the old "Osiva Brno" row
        // stays.
        QStringList expected{QStringLiteral("Agro"), stored};
        if (stored != QStringLiteral("Osiva Brno"))
            expected << QStringLiteral("Osiva Brno");
        std::sort(expected.begin(), expected.end());
        QCOMPARE(names, expected);

        const Applicant saved =
            *std::find_if(mine.begin(), mine.end(), [&](const Applicant& m) { return m.name == stored; });
        QVERIFY(saved.id != oldId);
        QCOMPARE(saved.line2, QStringLiteral("druhý řádek"));
        QCOMPARE(saved.regNumber, QStringLiteral("CZ-123"));
        QCOMPARE(saved.regcislo, QStringLiteral(" 77 "));
        QCOMPARE(saved.branch, QStringLiteral("2"));
        QCOMPARE(saved.country, QStringLiteral("Česká republika"));
        QCOMPARE(saved.czbio, QStringLiteral("001"));
        QCOMPARE(saved.workstation, pc);
        // The other workstation keeps its one "Osiva Brno" row in both cases.
        QCOMPARE(f.number(QStringLiteral("select count(*) from nnavesky_dod where pc = ?"), {other}), 1);
        // find(oldId) succeeds only when the new name differs, since a same-name save deletes the
        // old row.
        QCOMPARE(ApplicantRegister(*f.session).find(oldId).has_value(),
                 stored != QStringLiteral("Osiva Brno"));
    }

    void applicantWithoutName_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("tab and blank") << "\t ";
    }

    void applicantWithoutName() {
        QFETCH(QString, typed);
        test::SettingsFixture f(false);
        Applicant a;
        a.name = typed;
        a.regNumber = QStringLiteral("CZ1");
        // Names of blanks only count as empty after trimming, so nothing is stored and save
        // returns false.
        QVERIFY(!ApplicantRegister(*f.session).save(a));
        // texts() without a kind gives every message shown, so exactly one message is allowed.
        QCOMPARE(f.op.texts(), QStringList{QStringLiteral("Není název dodavatele!")});
        QCOMPARE(f.op.shown.last().caption, QStringLiteral("Zaziduz"));
        // The count of zero relies on the fresh offline folder holding no applicant rows.
        QCOMPARE(f.number(QStringLiteral("select count(*) from nnavesky_dod")), 0);
    }

    // "<" takes the applicant's country and CZ-BIO code into the row only until
    // "storno": the row in the table never changes.
    void takeThenCancel_data() {
        addEngines();
        QTest::newRow("MariaDB") << true;
        QTest::newRow("SQLite") << false;
    }
    void takeThenCancel() {
        QFETCH(bool, online);
        test::SettingsFixture f(online);
        seedSettingsRows(f);
        f.exec(QStringLiteral(
                   "insert into nnavesky_dod (dodavatel1, dodavatel2, dodavatel3, regcislo, filialka, "
                   "zemevyroby, czbio, pc) values ('Agro', 'a.s.', 'CZ9', '555', '3', 'Slovensko', "
                   "'077', ?)"),
               {f.state.workstation});
        // The row is inserted with the session's workstation so list(), which returns this
        // workstation's rows, can find it.
        const qint64 id = ApplicantRegister(*f.session).list().first().id;
        SettingsEditor editor(*f.session);
        editor.load();
        // A copy of the row before taking, for the two comparisons after cancel.
        const settings::ProducerSettings before = editor.row();
        const auto a = editor.takeApplicant(id);
        QVERIFY(a);
        QCOMPARE(a->name, QStringLiteral("Agro"));
        QCOMPARE(a->branch, QStringLiteral("3"));
        QCOMPARE(editor.row().zemevyroby, QStringLiteral("Slovensko"));
        QCOMPARE(editor.row().czbio, QStringLiteral("077"));
        QCOMPARE(editor.row().regcislo, before.regcislo); // the producer number is not taken over
        editor.cancel();
        QCOMPARE(editor.row(), before);
        SettingsEditor reread(*f.session);
        reread.load();
        // A second editor reading the table again sees the old values, so taking never wrote to
        // the database.
        QCOMPARE(reread.row(), before);
        // An id with no applicant gives an empty result.
        QVERIFY(!editor.takeApplicant(id + 1000));
    }

    void accessors_data() {
        addEngines();
        QTest::addColumn<QString>("regcislo");
        QTest::addColumn<QString>("code");
        // The expected codes fit the last four characters of regcislo, e.g. "12345678" gives
        // "5678"; a shorter value such as "123" stays whole.
        QTest::newRow("MariaDB, eight digits") << true << "12345678"
                                               << "5678";
        QTest::newRow("MariaDB, short") << true << "123"
                                        << "123";
        QTest::newRow("SQLite, eight digits") << false << "12345678"
                                              << "5678";
    }

    // The applicant code comes from row "00", the e-mail from this workstation's row.
    void accessors() {
        QFETCH(bool, online);
        QFETCH(QString, regcislo);
        QFETCH(QString, code);
        // Workstation "05" matters online only; offline the fixture always uses "00", so row "00"
        // is also the session's own.
        test::SettingsFixture f(online, QStringLiteral("05"));
        f.exec(QStringLiteral(
                   "update nnavesky_nast set regcislo = ?, email_ukzuz = 'common@x.cz' where pc = '00'"),
               {regcislo});
        // Online the own row gets a different regcislo and e-mail: the code must still come from
        // "00" ("5678", not from 99999999), while the e-mail comes from "05".
        if (online)
            f.exec(QStringLiteral("update nnavesky_nast set regcislo = '99999999', email_ukzuz = 'mine@x.cz' "
                                  "where pc = '05'"));
        QCOMPARE(settings::SharedSettings::applicantCode(*f.session), code);
        QCOMPARE(settings::SharedSettings::authorityEmail(*f.session),
                 online ? QStringLiteral("mine@x.cz") : QStringLiteral("common@x.cz"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "TestSettings.moc"
