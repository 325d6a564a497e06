// The register window and the gap check on a register of 1,000,000 label numbers (ten
// years of a large producer) in MariaDB: opening the window on one month, "?", and the
// gap check of one year, against a bare QSqlQuery reading the same rows, and against the
// same statements without the register's indexes, in one run.
// MariaDB: the server of scripts/start-test-services.sh (VUZUDA_MYSQL_* variables).
// Run with QT_QPA_PLATFORM=offscreen.

#include "core/IniFile.h"
#include "core/Operator.h"
#include "db/Db.h"
#include "db/Session.h"
#include "register/RegisterLists.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace vuzuda;

namespace {

// With 100 labels to a batch, the insert below makes 10,000 batches; at 31,536 seconds between
// batches they span 10,000 × 31,536 s = 3,650 days.
constexpr int kRows = 1000000;

// Every prompt is answered with no choice: ask returns -1, and input and pick return nothing.
// Progress calls do nothing, and only error text is written, to stderr.
struct SilentOperator : core::Operator {
    void message(const QString&, core::Icon, const QString&) override {}
    int ask(const QString&, const QStringList&, core::Icon, const QString&) override { return -1; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<int> pick(const core::PickRequest&) override { return {}; }
    void error(const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    void showProgress(const QString&) override {}
    void advanceProgress() override {}
    void hideProgress() override {}
};

// Best of n runs, in milliseconds.
double best(int n, const std::function<void()>& f) {
    // The start value is larger than any real run, so the first run always replaces it; with n of
    // 0 the function returns 1e18.
    double b = 1e18;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // nsecsElapsed is divided down to milliseconds so that runs under a millisecond keep their
        // fraction, which elapsed() would truncate.
        b = std::min(b, t.nsecsElapsed() / 1e6);
    }
    return b;
}

// Runs sql on its own connection and reads every column of every row, so the conversion of values
// is part of the time. It returns the row count, and a failed statement ends the whole process
// with exit code 1.
int bareRead(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    // A forward-only query lets the driver drop each row once next() has moved past it.
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "bare read failed: %s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
    int n = 0;
    const int columns = q.record().count();
    // The value read in the inner loop is thrown away; the call is made only to force the
    // conversion.
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            q.value(c);
        ++n;
    }
    return n;
}

} // namespace

// Order of the run: recreate the database, connect, create and fill the table, build the session
// and window, measure twice without indexes, add the indexes, measure twenty times with them,
// print, drop the database.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString host = qEnvironmentVariable("VUZUDA_MYSQL_HOST", QStringLiteral("127.0.0.1"));
    const int port = qEnvironmentVariableIntValue("VUZUDA_MYSQL_PORT");
    const QString user = qEnvironmentVariable("VUZUDA_MYSQL_USER", QStringLiteral("root"));
    const QString password = qEnvironmentVariable("VUZUDA_MYSQL_PASSWORD");
    const QString database = QStringLiteral("bench_register");
    {
        // This connection names no database so that it can drop and create bench_register; it
        // lives only inside this block.
        db::Db admin(QStringLiteral("admin"), db::Dialect::MySql);
        QString error;
        if (!admin.open({host, port, QString(), user, password}, &error)) {
            std::fprintf(stderr, "no MariaDB: %s\n", qPrintable(error));
            return 1;
        }
        // Dropping first gives every run an empty database, even after an earlier run ended before
        // its own drop.
        admin.exec(QStringLiteral("drop database if exists bench_register"));
        admin.exec(QStringLiteral("create database bench_register character set cp1250"));
    }
    db::Db main(QStringLiteral("main"), db::Dialect::MySql);
    db::Db local(QStringLiteral("local"), db::Dialect::Sqlite);
    QTemporaryDir dir;
    QString error;
    QFile(dir.filePath(QStringLiteral("nnav.sqlite"))).open(QIODevice::WriteOnly);
    if (!main.open({host, port, database, user, password}, &error) ||
        !local.openSqlite(dir.filePath(QStringLiteral("nnav.sqlite")), &error)) {
        std::fprintf(stderr, "cannot connect: %s\n", qPrintable(error));
        return 1;
    }
    // Clears the server's SQL modes for this connection, strict mode included.
    main.exec(QStringLiteral("set sql_mode=\"\""));
    // Only the primary key exists at first; the two register indexes are added only after the
    // first measurement.
    main.exec(QStringLiteral(
        "create table nnavesky_tisk (id int not null auto_increment primary key, typ varchar(10) default '', "
        "tisk datetime, cislo bigint, ccislo varchar(12) default '', pocet int default 0, druh1 varchar(40) "
        "default '', odruda varchar(50) default '', generace1 varchar(3) default '', partie varchar(16) "
        "default '', "
        "hmotnost1 varchar(30) default '0', hmotnost2 varchar(5) default '', text_jt text, dodavatel1 "
        "varchar(100) default '', dodavatel3 varchar(100) default '', stredisko char(1) default '') "
        "engine=InnoDB default charset=cp1250"));
    // Ten years of batches of 100 labels, one every 8.76 hours, on two branches.
    QElapsedTimer fill;
    fill.start();
    // The sequence table yields seq from 0 to kRows-1, and seq div 100 is the batch. Its 100 rows
    // share tisk, partie and stredisko: for example seq 0..99 are batch 0 at 2016-01-01 00:00:00
    // and seq 100..199 are batch 1 at 31,536 s later. cislo and ccislo are both 412340000001 +
    // seq. stredisko alternates 0/1 with the batch, and batches 0, 50, 100, … get 'likvidace
    // návěsky' as odruda.
    main.exec(
        QStringLiteral(
            "insert into nnavesky_tisk (typ, tisk, cislo, ccislo, pocet, druh1, odruda, generace1, partie, "
            "hmotnost1, hmotnost2, text_jt, dodavatel1, dodavatel3, stredisko) "
            "select 'osivo', '2016-01-01' + interval (seq div 100) * 31536 second, 412340000001 + seq, "
            "412340000001 + seq, 100, 'Pšenice setá ozimá', if(seq div 100 mod 50 = 0, 'likvidace návěsky', "
            "'Bohemia'), 'C1', concat('CZ-1234-', seq div 100), '25', 'kg', 'chraňte před vlhkem', 'Semena "
            "Třeboň', "
            "'1001', (seq div 100) mod 2 from seq_0_to_%1")
            .arg(kRows - 1));
    std::printf("register of %d rows written in %.1f s\n", kRows, fill.elapsed() / 1000.0);

    core::AppState state;
    state.connection = core::ConnectionState::Online;
    SilentOperator op;
    const QString ini = dir.filePath(QStringLiteral("vuzuda.ini"));
    // Writes "0" into the ini that core::Settings reads below; the same "0" is the third argument
    // of both setFilter calls.
    core::IniFile(ini).write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit5_Text"),
                             QStringLiteral("0"));
    db::Session s{main, local, state, op, core::Settings(ini), dir.path() + QLatin1Char('/')};

    struct NoPrinters : printing::InstalledPrinters {
        QStringList names() const override { return {}; }
    } printers;
    ui::reg::RegisterWindow window(s, printers);
    // The window and the month query get the same March 2021 range, so the bare month read covers
    // the same period as the window.
    window.fromDate()->setDate(QDate(2021, 3, 1));
    window.toDate()->setDate(QDate(2021, 3, 31));
    reg::RegisterQuery month;
    month.setFilter(QDate(2021, 3, 1), QDate(2021, 3, 31), QStringLiteral("0"));
    reg::RegisterQuery year;
    year.setFilter(QDate(2021, 1, 1), QDate(2021, 12, 31), QStringLiteral("0"));
    reg::RegisterLists lists(s, printers, {});

    // A second connection with main's settings, under its own name, so the bare reads share no
    // connection with the window and lists.
    QSqlDatabase bare = QSqlDatabase::cloneDatabase(main.handle(), QStringLiteral("bare"));
    bare.open();
    // The statement and its values become one text, because bareRead executes plain SQL without
    // binding.
    const QString monthSql = main.inlineValues(month.sql(), month.values());
    const QString yearSql = main.inlineValues(year.rangeSql(), year.values());

    struct Figures {
        double open, reload, check, bareMonth, bareYear;
    };
    int rows = 0, batches = 0;
    // Each figure is the best of n runs. rows and batches are captured by reference and keep the
    // counts of the last run, which are printed after both measurements.
    const auto measure = [&](int n) {
        Figures f{};
        f.open = best(n, [&] {
            window.prepare();
            rows = window.model()->rowCount();
        });
        f.reload = best(n, [&] { window.reload(); });
        f.check = best(n, [&] { batches = int(lists.readRanges(main, year).size()); });
        f.bareMonth = best(n, [&] { bareRead(bare, monthSql); });
        f.bareYear = best(n, [&] { bareRead(bare, yearSql); });
        return f;
    };

    // Two runs without indexes, twenty with them.
    const Figures without = measure(2);
    main.exec(QStringLiteral("CREATE INDEX ccislo ON nnavesky_tisk (ccislo)"));
    main.exec(QStringLiteral("CREATE INDEX stredisko_tisk ON nnavesky_tisk (stredisko, tisk, ccislo)"));
    // Refreshes the table statistics after the new indexes, so the optimizer weighs them in the
    // second measurement.
    main.exec(QStringLiteral("analyze table nnavesky_tisk"));
    const Figures with = measure(20);

    std::printf("one month: %d batches listed; one year: %d batches checked\n", rows, batches);
    std::printf("%-28s %12s %12s %10s\n", "", "no indexes", "indexes", "speed-up");
    const auto line = [](const char* what, double a, double b) {
        // The speed-up is the time without indexes over the time with them; for example, 500 ms
        // against 20 ms prints 25.0x.
        std::printf("%-28s %9.2f ms %9.2f ms %9.1fx\n", what, a, b, a / b);
    };
    line("window opened on a month", without.open, with.open);
    line("\"?\" reload", without.reload, with.reload);
    line("gap check of a year", without.check, with.check);
    line("bare read, month", without.bareMonth, with.bareMonth);
    line("bare read, year ranges", without.bareYear, with.bareYear);
    // Each ratio compares the component with a bare read of its rows; 1.00 would mean it costs no
    // more than the read.
    std::printf(
        "with indexes, against the bare read of the same rows: open %.2fx, reload %.2fx, check %.2fx\n",
        with.open / with.bareMonth, with.reload / with.bareMonth, with.check / with.bareYear);
    main.exec(QStringLiteral("drop database bench_register"));
    return 0;
}
