// The SQL layer on real MariaDB and SQLite: values survive both ways of reaching
// SQL (bound and as script literals), results read by name, scripts, the trace.

#include "Fixtures.h"
#include "core/Cp1250.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/Script.h"
#include "db/Trace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vuzuda;

// Most cases take a dialect column and run the same checks on the server database and on the local
// SQLite file, so one behaviour is required of both.
class TestDb : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDatabase> m_server;
    // Like m_server, it is made once in initTestCase and shared by every case.
    std::unique_ptr<test::ProgramFolder> m_folder;

    // "mysql" selects the server database, and any other dialect text selects the local file. The
    // trace, if any, is passed on, and the caller owns the returned connection.
    std::unique_ptr<db::Db> open(const QString& dialect, db::Trace* trace = nullptr) {
        if (dialect == QLatin1String("mysql"))
            return m_server->connect(trace);
        return m_folder->openLocal(trace);
    }

private slots:
    // Qt Test runs this once before all cases. The server database "tdb" is loaded with its tables
    // here, so the tables used by later cases exist.
    void initTestCase() {
        m_server = std::make_unique<test::TempDatabase>(QStringLiteral("tdb"));
        m_server->loadCurrentShared();
        m_folder = std::make_unique<test::ProgramFolder>();
    }

    void hostileValues_data() {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("value");
        // The values hold double and single quotes, backslashes, SQL-like text with ";" and "--",
        // CR and LF, a column name, a '?' that must not act as a placeholder, and a backtick.
        const QStringList values = {
            QStringLiteral("say \"hi\""),       QStringLiteral("it's"),
            QStringLiteral("C:\\vzory\\a.fr3"), QStringLiteral("a; drop table nnavesky; --"),
            QStringLiteral("line1\r\nline2\n"), QStringLiteral("druh1"),
            QStringLiteral("Žluťoučký kůň ?"),  QStringLiteral("'\"`\\;:p"),
        };
        // Every value is paired with both dialects. The row names are the dialect and the value's
        // index.
        for (const char* d : {"mysql", "sqlite"})
            for (int i = 0; i < values.size(); ++i)
                QTest::addRow("%s-%d", d, i) << QString::fromLatin1(d) << values.at(i);
    }

    // A value holding quotes, a backslash, ";", a line break or a column's name is
    // stored and read back intact, bound as well as written into a saved script.
    void hostileValues() {
        QFETCH(QString, dialect);
        QFETCH(QString, value);
        auto d = open(dialect);
        // First path: the value goes in as a bound parameter.
        d->exec(QStringLiteral("insert into nnavesky (typ, text_jt) values ('osivo', ?)"), {value});
        // The row is read back by the id of this insert, so rows left by earlier data rows cannot
        // interfere.
        const qint64 bound = d->lastInsertId();
        QCOMPARE(d->query(QStringLiteral("select text_jt from nnavesky where id = ?"), {bound})
                     .text(QStringLiteral("text_jt")),
                 value);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("vety.sql"));
        db::Script script(*d);
        script.add(QStringLiteral("insert into nnavesky (typ, text_jt) values ('skript', ?)"), {value});
        script.add(QStringLiteral("update nnavesky set text_mo = ? where typ = 'skript'"), {value});
        // run both saves the statements to the file and executes them, as the checks after it
        // show.
        script.run(file);
        QVERIFY(QFile::exists(file));
        db::Query q = d->query(QStringLiteral("select text_jt, text_mo from nnavesky where typ = 'skript'"));
        QCOMPARE(q.text(QStringLiteral("text_jt")), value);
        QCOMPARE(q.text(QStringLiteral("text_mo")), value);
        // The next data row selects by typ 'skript' and reads only the first row, so leaving this
        // row would make it see this row's value.
        d->exec(QStringLiteral("delete from nnavesky where typ = 'skript'"));
    }

    void readsByName_data() {
        QTest::addColumn<QString>("dialect");
        QTest::newRow("mysql") << "mysql";
        QTest::newRow("sqlite") << "sqlite";
    }

    // Rows are read by column name in every type; an empty result reads as empty and zero.
    void readsByName() {
        QFETCH(QString, dialect);
        auto d = open(dialect);
        d->exec(
            QStringLiteral("insert into nnavesky (typ, cislo, tisk, hmotnost1, druh) values (?, ?, ?, ?, ?)"),
            {QStringLiteral("brambory"), 123456789012LL, QStringLiteral("2026-03-04 05:06:07"),
             QStringLiteral("12,5"), 61});
        const qint64 id = d->lastInsertId();
        QVERIFY(id > 0);
        db::Query q = d->query(QStringLiteral("select * from nnavesky where id = ?"), {id});
        QVERIFY(!q.eof());
        QCOMPARE(q.integer(QStringLiteral("cislo")), 123456789012LL);
        QCOMPARE(q.text(QStringLiteral("TYP")), QStringLiteral("brambory"));
        QCOMPARE(q.dateTime(QStringLiteral("tisk")), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        QCOMPARE(q.text(QStringLiteral("tisk")), QStringLiteral("2026-03-04 05:06:07"));
        QCOMPARE(q.number(QStringLiteral("hmotnost1")), 12.5);
        QCOMPARE(q.integer(QStringLiteral("druh")), 61);
        QVERIFY(q.isNull(QStringLiteral("expirace")));
        QVERIFY(!q.isNull(QStringLiteral("typ")));
        // An unknown column name throws DbError instead of reading as empty.
        QVERIFY_THROWS_EXCEPTION(db::DbError, q.text(QStringLiteral("nosuchcolumn")));
        q.next();
        QVERIFY(q.eof());

        // A query with no rows is both empty and at its end. Reads of existing columns then give
        // an empty string and zero instead of throwing.
        db::Query none = d->query(QStringLiteral("select * from nnavesky where id = -1"));
        QVERIFY(none.empty() && none.eof());
        QCOMPARE(none.text(QStringLiteral("typ")), QString());
        QCOMPARE(none.integer(QStringLiteral("cislo")), 0);

        QVERIFY(d->hasColumn(QStringLiteral("nnavesky"), QStringLiteral("vzor")));
        QVERIFY(!d->hasColumn(QStringLiteral("nnavesky"), QStringLiteral("neni")));
        // A missing table, or a table name holding other characters, throws rather than answering
        // false.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 d->hasColumn(QStringLiteral("nenitabulka"), QStringLiteral("id")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, d->hasColumn(QStringLiteral("x; drop"), QStringLiteral("id")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, d->exec(QStringLiteral("select * from nenitabulka")));
    }

    void blobs_data() { readsByName_data(); }

    // Template files and thumbnails go into the database and back byte for byte.
    void blobs() {
        QFETCH(QString, dialect);
        auto d = open(dialect);
        // Three copies of every byte value 0 to 255, so any text conversion or stop at a zero byte
        // would change the result.
        QByteArray bytes;
        for (int i = 0; i < 3 * 256; ++i)
            bytes.append(char(i % 256));
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.bmp"));
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        d->exec(QStringLiteral("insert into nnavesky_vzory (popis, oznaceni) values ('a', 'osivo1')"));
        const qint64 id = d->lastInsertId();
        // Loads the file into the bmp column of the row just inserted. blobToFile then writes that
        // column of the query's row out again.
        d->blobFromFile(QStringLiteral("nnavesky_vzory"), QStringLiteral("bmp"), id, in);
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        d->blobToFile(d->query(QStringLiteral("select bmp from nnavesky_vzory where id = ?"), {id}),
                      QStringLiteral("bmp"), out);
        QFile g(out);
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), bytes);
    }

    // The statement forms that differ between the dialects run on their engine.
    void dialectForms_data() { readsByName_data(); }
    void dialectForms() {
        QFETCH(QString, dialect);
        auto d = open(dialect);
        // Each form returns an SQL fragment in the connection's dialect. The select checks that
        // concatenation, the conditional, the null tests, the left part and the conversion to text
        // all give the same result on both engines.
        const db::DialectForms f = d->forms();
        const QString sql =
            QStringLiteral("select %1 as j, %2 as i, %3 as n, %4 as l, %5 as t")
                .arg(f.concat({QStringLiteral("'a'"), QStringLiteral("', '"), QStringLiteral("'b'")}),
                     f.iif(f.isNull(QStringLiteral("NULL")), QStringLiteral("'y'"), QStringLiteral("'n'")),
                     f.iif(f.notNull(QStringLiteral("1")), QStringLiteral("'y'"), QStringLiteral("'n'")),
                     f.left(QStringLiteral("'612340000101'"), 6), f.asText(QStringLiteral("42")));
        db::Query q = d->query(sql);
        QCOMPARE(q.text(QStringLiteral("j")), QStringLiteral("a, b"));
        QCOMPARE(q.text(QStringLiteral("i")), QStringLiteral("y"));
        QCOMPARE(q.text(QStringLiteral("n")), QStringLiteral("y"));
        QCOMPARE(q.text(QStringLiteral("l")), QStringLiteral("612340"));
        QCOMPARE(q.text(QStringLiteral("t")), QStringLiteral("42"));
        // The drop runs before the create, so dropping a work table that does not exist must not
        // throw.
        d->exec(f.dropWorkTable(QStringLiteral("_prac")));
        d->exec(f.createWorkTableAs(QStringLiteral("_prac"), QStringLiteral("select id, typ from nnavesky")));
        QVERIFY(!d->query(QStringLiteral("select * from _prac limit 1")).fields().isEmpty());
        d->exec(f.dropWorkTable(QStringLiteral("_prac")));
    }

    void split_data() {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");
        // The dialect travels as an int in the data column and is turned back into db::Dialect in
        // split.
        const int my = int(db::Dialect::MySql), lite = int(db::Dialect::Sqlite);
        QTest::newRow("plain") << my << "a;b;\r\n c ;" << QStringList{"a", "b", "c"};
        QTest::newRow("quoted ;") << my << "x = 'a;b'; y = \"c;d\";"
                                  << QStringList{"x = 'a;b'", "y = \"c;d\""};
        // In MySQL a backslash escapes the quote, so the ';' in 'it\'s;' stays inside the literal.
        QTest::newRow("mysql backslash") << my << R"(x = 'it\'s;'; y)" << QStringList{R"(x = 'it\'s;')", "y"};
        // In SQLite a backslash is an ordinary character, so 'a\' closes the literal and the ';'
        // after it splits.
        QTest::newRow("sqlite backslash")
            << lite << R"(x = 'a\'; y = 'b')" << QStringList{R"(x = 'a\')", "y = 'b'"};
        QTest::newRow("doubled quote") << lite << "x = 'it''s;'; y" << QStringList{"x = 'it''s;'", "y"};
        // Comments are dropped together with any ';' inside them.
        QTest::newRow("comments") << my << "-- a; b\nx; /* ; */ y" << QStringList{"x", "y"};
        // Empty statements are dropped, so blanks and bare separators give no statements.
        QTest::newRow("empty") << my << " ; ;\n" << QStringList{};
    }

    void split() {
        QFETCH(int, dialect);
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QStringList got = db::Script::split(text, db::Dialect(dialect));
        // Whitespace is normalised before the comparison, so only the statement boundaries are
        // checked.
        for (auto& s : got)
            s = s.simplified();
        QCOMPARE(got, statements);
    }

    // An error in a later statement of a script is reported; what ran before stays.
    void scriptErrorInLaterStatement() {
        auto d = open(QStringLiteral("mysql"));
        // The second statement names a missing table. The DbError stops the script before the
        // third statement runs, and the first insert is not undone.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError, db::Script::run(*d,
                                         QStringLiteral("insert into nnavesky (typ) values ('prvni');\n"
                                                        "insert into nenitabulka values (1);\n"
                                                        "insert into nnavesky (typ) values ('treti');"),
                                         {}));
        QCOMPARE(d->query(QStringLiteral("select count(*) as n from nnavesky where typ = 'prvni'"))
                     .integer(QStringLiteral("n")),
                 1);
        QVERIFY(d->query(QStringLiteral("select id from nnavesky where typ = 'treti'")).empty());
    }

    // The trace keeps the last 1000 statements; its file never grows past twice that.
    void traceKeepsLastEntries() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("monitor.log"));
        {
            // The braces end the trace's lifetime before its file is read.
            db::Trace trace(file);
            auto d = open(QStringLiteral("sqlite"), &trace);
            const qint64 mark = trace.mark();
            // The update matches no row but still counts as one traced statement each time.
            for (int i = 0; i < 2500; ++i)
                d->exec(QStringLiteral("update nnavesky set pocet = ? where id = -1"), {i});
            // Of 2500 statements since the mark, only the last 1000 are kept, the newest last.
            QCOMPARE(trace.since(mark).size(), 1000);
            QVERIFY(trace.entries().last().contains(QStringLiteral("2499")));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
        // The file holds at least the kept 1000 lines but stays under 2000, so it is cut back
        // while being written.
        QVERIFY(lines.size() >= 1000 && lines.size() < 2000);
        // The bound value appears as a quoted literal in the logged statement.
        QVERIFY(lines.last().contains("'2499'"));
    }
};

// Runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDb)
#include "TestDb.moc"
