/*
 * Sets up the ground both print benchmarks run on and removes it again. The World constructor
 * connects as admin without a database, creates a database named after the process and opens main
 * on it. It then copies the build's program folder into a temporary directory, opens the SQLite
 * file there and runs the shared label schema and its migration. It writes two ini settings and
 * only then builds the Session over main, local, state and the operator. The destructor drops the
 * database through admin, and a failed connection ends the process through fail.
 */
#pragma once
// What both print benchmarks stand on: a database of their own on the server of
// scripts/start-test-services.sh (VUZUDA_MYSQL_* variables) with the current label tables,
// a program folder copied from the build's, a session online as workstation "00" with own
// numbering, and an operator that answers every question with its first button.

#include "core/AppState.h"
#include "core/IniFile.h"
#include "core/Operator.h"
#include "db/Db.h"
#include "db/Schema.h"
#include "db/Script.h"
#include "db/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vuzuda::bench {

// Keeps the text of the last message, question or error in last, so a failed step can be reported
// with it; ask always returns 0, the first button.
class FirstAnswer : public core::Operator {
public:
    void message(const QString& text, core::Icon, const QString&) override { last = text; }
    int ask(const QString& text, const QStringList&, core::Icon, const QString&) override {
        last = text;
        return 0;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<int> pick(const core::PickRequest&) override { return {}; }
    void error(const QString& text) override { last = text; }
    void showProgress(const QString&) override {}
    void advanceProgress() override {}
    void hideProgress() override {}
    QString last;
};

// Inline because it is defined in a header; exit ends the process without running World's
// destructor.
[[noreturn]] inline void fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// Members are built in declaration order: dir exists before the constructor body uses folder(),
// and the three connections exist before session. Session, declared last, is destroyed first.
struct World {
    QTemporaryDir dir;
    QString name = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    db::Db admin{QStringLiteral("admin"), db::Dialect::MySql};
    db::Db main{QStringLiteral("main"), db::Dialect::MySql};
    db::Db local{QStringLiteral("local"), db::Dialect::Sqlite};
    core::AppState state;
    FirstAnswer op;
    std::unique_ptr<db::Session> session;

    World() {
        const QString port = qEnvironmentVariable("VUZUDA_MYSQL_PORT");
        if (port.isEmpty())
            fail(QStringLiteral("start the services first: source scripts/start-test-services.sh"));
        db::ConnectParams p;
        p.host = qEnvironmentVariable("VUZUDA_MYSQL_HOST", QStringLiteral("127.0.0.1"));
        p.port = port.toInt();
        p.user = qEnvironmentVariable("VUZUDA_MYSQL_USER", QStringLiteral("root"));
        p.password = qEnvironmentVariable("VUZUDA_MYSQL_PASSWORD");
        p.database = QString();
        QString error;
        if (!admin.open(p, &error))
            fail(error);
        admin.exec(QStringLiteral("create database `%1` character set cp1250").arg(name));
        p.database = name;
        if (!main.open(p, &error))
            fail(error);
        main.exec(QStringLiteral("set sql_mode=\"\""));

        // The program folder of the build: delivered scripts, templates, local database.
        const QString from = QStringLiteral(VUZUDA_PROGRAM_DIR);
        for (QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString file = it.next();
            const QString rel = QDir(from).relativeFilePath(file);
            // Skips paths starting with vuzuda, such as vuzuda.ini, and log files.
            if (rel.startsWith(QLatin1String("vuzuda")) || rel.endsWith(QLatin1String(".log")))
                continue;
            // QFile::copy creates no folders, so the target's folder is made first.
            QDir().mkpath(QFileInfo(folder() + rel).path());
            QFile::copy(file, folder() + rel);
        }
        if (!local.openSqlite(folder() + QStringLiteral("nnav.sqlite"), &error))
            fail(error);
        QFile schema(QStringLiteral(VUZUDA_SOURCE_DIR "/data/schema/shared_labels_mysql.sql"));
        schema.open(QIODevice::ReadOnly);
        for (const QString& s : db::Script::split(QString::fromUtf8(schema.readAll()), db::Dialect::MySql))
            main.exec(s);
        // Runs after the schema script; workstation 00 here matches state.workstation and the
        // regcislo update that follows.
        db::Schema::migrateShared(main, folder(), QStringLiteral("00"));
        main.exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'"));

        state.connection = core::ConnectionState::Online;
        state.workstation = QStringLiteral("00");
        core::IniFile ini(folder() + QStringLiteral("vuzuda.ini"));
        // Both keys go into vuzuda.ini in the copied folder, which Settings then reads by path;
        // the raw printer name comes from VUZUDA_RAW_PRINTER.
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox1_Checked"), QStringLiteral("True"));
        ini.write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"),
                  qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        session.reset(new db::Session{main, local, state, op, core::Settings(ini.path()), folder()});
    }
    ~World() {
        // main is closed before the database it uses is dropped through admin.
        main.close();
        admin.exec(QStringLiteral("drop database if exists `%1`").arg(name));
    }
    // Always ends in a slash, so file names are appended directly.
    QString folder() const { return dir.path() + QLatin1Char('/'); }

    // A filled seed record, as the operator leaves it before "tisk".
    qint64 seedRecord() {
        main.exec(QStringLiteral(
            "insert into nnavesky (typ, druh, druh1, druh2, odruda, generace1, generace2, partie, hmotnost1, "
            "hmotnost2, vzorkovani, moridlo1, stredisko, dodavatel1, dodavatel2, dodavatel3) values "
            "('osivo', 12, "
            "'Pšenice setá ozimá', 'Triticum aestivum L.', 'Bohemia', 'C1', 'certifikované osivo 1. "
            "generace', 'CZ-1234-00101-25', '500', 'kg', '11/2025', 'Celest Extra 050 FS', '0', 'Semenářství "
            "Žluťoučký kůň s.r.o.', 'Nádražní 12, 591 01 Žďár nad Sázavou', '1234')"));
        // Id of the row just inserted on main.
        return main.lastInsertId();
    }
};

struct Stopwatch {
    QElapsedTimer t;
    Stopwatch() { t.start(); }
    // Seconds since construction or the previous lap, then the timer restarts: 250,000,000 ns
    // gives 0.25, so successive laps split one run into stages.
    double lap() {
        const double s = t.nsecsElapsed() / 1e9;
        t.restart();
        return s;
    }
};

} // namespace vuzuda::bench
