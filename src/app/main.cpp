// Program start: the working folder becomes the program folder, the connection
// state is decided once, the local database is checked and the shared one migrated.

#include "core/CommandLine.h"
#include "core/Files.h"
#include "core/Settings.h"
#include "db/ConnectionSetup.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/Trace.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

using namespace vuzuda;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = core::Files::programFolder();
    QDir::setCurrent(folder);

    const core::CommandLine cmd = core::CommandLine::parse(app.arguments().mid(1));
    const core::Settings settings(folder + QStringLiteral("vuzuda.ini"));
    db::Trace trace(folder + QStringLiteral("monitor.log"));
    db::Db main(QStringLiteral("ZConnection1"), db::Dialect::MySql, &trace);
    db::Db local(QStringLiteral("sqlte"), db::Dialect::Sqlite, &trace);

    const auto decision = db::ConnectionSetup::decide(cmd, QStringLiteral("../zelvor05.ini"), settings, main);
    QString status;
    try {
        QString error;
        if (!local.openSqlite(folder + QStringLiteral("nnav.sqlite"), &error))
            throw db::DbError(error);
        db::Schema::localChecks(local);
        db::Schema::ensureCenikcjIndex(local);
        if (decision.state == core::ConnectionState::Online)
            db::Schema::migrateShared(main, folder, decision.workstation);
        else if (decision.state == core::ConnectionState::Offline)
            db::Schema::offlineLocalFixes(local);
        status = decision.state == core::ConnectionState::Online    ? QStringLiteral("online")
                 : decision.state == core::ConnectionState::Offline ? QStringLiteral("OFFLINE")
                                                                    : QStringLiteral("OFFLINE REŽIM!");
    } catch (const db::DbError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Zelvor návěsky"), e.text());
        status = e.text();
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvor - návěsky - ") + status);
    window.setCentralWidget(new QLabel(status, &window));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
