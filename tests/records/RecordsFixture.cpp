/*
 * Builds one working environment for the record tests from a mode. The mode is mapped to a
 * workplace setup first. Online gets the demo shared database through the workplace. Offline and
 * fallback instead fill the local SQLite database from two demo scripts: the catalogue tables,
 * picked by their "-- table:" markers, and the settings row. Every mode then gets four "TForm2"
 * keys in the local settings file. The scalar and count helpers query whichever connection the
 * session works on.
 */
#include "RecordsFixture.h"

#include "core/IniFile.h"
#include "db/Script.h"

#include <QFile>
#include <stdexcept>

namespace vuzuda::test {

// Lines up to the first "-- table:" marker are dropped. Each marker switches taking on or off by
// whether its name, after the 9 characters of "-- table:" and trimming, is in tables. The chosen
// lines are split into statements for SQLite. An unreadable file throws std::runtime_error.
QStringList demoInserts(const QString& file, const QStringList& tables) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.toStdString());
    QString chosen;
    bool take = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("-- table:"))) {
            take = tables.contains(line.mid(9).trimmed());
            continue;
        }
        if (take)
            chosen += line + QLatin1Char('\n');
    }
    return db::Script::split(chosen, db::Dialect::Sqlite);
}

namespace {
// Online maps to Online, Offline to Offline and Fallback to FallbackOffline; only Online gets the
// demo shared database.
Workplace::Setup setupOf(RecordsEnv::Mode mode) {
    using Mode = RecordsEnv::Mode;
    using core::ConnectionState;
    const ConnectionState state = mode == Mode::Online    ? ConnectionState::Online
                                  : mode == Mode::Offline ? ConnectionState::Offline
                                                          : ConnectionState::FallbackOffline;
    return {state, QStringLiteral("00"), QStringLiteral("rec"),
            mode == Mode::Online ? Workplace::Shared::Demo : Workplace::Shared::None};
}
} // namespace

RecordsEnv::RecordsEnv(Mode mode) : m_place(setupOf(mode)) {
    // Without the demo shared database, the local database is given the catalogue tables cenik,
    // cenikcj and moridla and the settings row.
    if (mode != Mode::Online) {
        // The local database with the demo catalogue and the demo settings row.
        const QString demo = sourceDir() + QStringLiteral("/data/demo/");
        for (const QString& stmt :
             demoInserts(demo + QStringLiteral("catalogue_data.sql"),
                         {QStringLiteral("cenik"), QStringLiteral("cenikcj"), QStringLiteral("moridla")}))
            m_place.local->exec(stmt);
        QFile settings(demo + QStringLiteral("shared_settings.sql"));
        settings.open(QIODevice::ReadOnly);
        for (const QString& stmt :
             db::Script::split(QString::fromUtf8(settings.readAll()), db::Dialect::Sqlite))
            m_place.local->exec(stmt);
    }
    // Written in every mode, after the databases are set up.
    setSetting(QStringLiteral("suiDBEdit1_Text"), applicant);
    setSetting(QStringLiteral("suiDBEdit3_Text"), QStringLiteral("Olomouc"));
    setSetting(QStringLiteral("suiEdit1_Text"), QStringLiteral("CZ-0612"));
    setSetting(QStringLiteral("suiDBEdit5_Text"), branch);
}

void RecordsEnv::setSetting(const QString& key, const QString& value) {
    m_place.ini().write(QStringLiteral("TForm2"), key, value);
}

// First column of the first row, or an empty string when there is no row.
QString RecordsEnv::scalar(const QString& sql, const QVariantList& values) {
    const db::Query q = db().query(sql, values);
    return q.empty() ? QString() : q.value(0).toString();
}

// An empty or non-numeric result counts as 0.
int RecordsEnv::count(const QString& sql, const QVariantList& values) {
    return scalar(sql, values).toInt();
}

// Fallback leaves the switch, so it takes the final return.
QString RecordsEnv::modeName(Mode mode) {
    switch (mode) {
    case Mode::Online:
        return QStringLiteral("online");
    case Mode::Offline:
        return QStringLiteral("offline");
    case Mode::Fallback:
        break;
    }
    return QStringLiteral("fallback");
}

} // namespace vuzuda::test
