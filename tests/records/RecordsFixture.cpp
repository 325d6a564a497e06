#include "RecordsFixture.h"

#include "core/IniFile.h"
#include "db/Script.h"

#include <QFile>
#include <stdexcept>

namespace vuzuda::test {

std::optional<int> PickingOperator::pick(const core::PickRequest& request) {
    if (!choose.isEmpty()) {
        const QString text = choose.dequeue();
        const int column = request.table.columns.indexOf(QStringLiteral("hledam"));
        int found = -1;
        for (int row = 0; row < request.table.rows.size() && column >= 0; ++row)
            if (request.table.rows[row].value(column).toString() == text)
                found = row;
        if (found < 0)
            throw std::logic_error("PickingOperator: no row " + text.toStdString());
        picks.prepend(found);
    }
    return ScriptedOperator::pick(request);
}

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

RecordsEnv::RecordsEnv(Mode mode) {
    m_state.workstation = QStringLiteral("00");
    m_state.programFolder = m_folder.folder();
    m_local = m_folder.openLocal();
    if (mode == Mode::Online) {
        m_state.connection = core::ConnectionState::Online;
        m_server = std::make_unique<TempDatabase>(QStringLiteral("rec"));
        m_server->loadDemoShared();
        m_main = m_server->connect();
    } else {
        m_state.connection =
            mode == Mode::Offline ? core::ConnectionState::Offline : core::ConnectionState::FallbackOffline;
        m_main = std::make_unique<db::Db>(uniqueName(QStringLiteral("m")), db::Dialect::MySql);
        const QString demo = sourceDir() + QStringLiteral("/data/demo/");
        for (const QString& stmt :
             demoInserts(demo + QStringLiteral("catalogue_data.sql"),
                         {QStringLiteral("cenik"), QStringLiteral("cenikcj"), QStringLiteral("moridla")}))
            m_local->exec(stmt);
        QFile settings(demo + QStringLiteral("shared_settings.sql"));
        settings.open(QIODevice::ReadOnly);
        for (const QString& stmt :
             db::Script::split(QString::fromUtf8(settings.readAll()), db::Dialect::Sqlite))
            m_local->exec(stmt);
    }
    m_session = std::make_unique<db::Session>(
        db::Session{*m_main, *m_local, m_state, m_op,
                    core::Settings(m_folder.path(QStringLiteral("vuzuda.ini"))), m_folder.folder()});
    setSetting(QStringLiteral("suiDBEdit1_Text"), applicant);
    setSetting(QStringLiteral("suiDBEdit3_Text"), QStringLiteral("Olomouc"));
    setSetting(QStringLiteral("suiEdit1_Text"), QStringLiteral("CZ-0612"));
    setSetting(QStringLiteral("suiDBEdit5_Text"), branch);
}

void RecordsEnv::setSetting(const QString& key, const QString& value) {
    core::IniFile(m_session->localIni()).write(QStringLiteral("TForm2"), key, value);
}

QString RecordsEnv::scalar(const QString& sql, const QVariantList& values) {
    const db::Query q = db().query(sql, values);
    return q.empty() ? QString() : q.value(0).toString();
}

int RecordsEnv::count(const QString& sql, const QVariantList& values) {
    return scalar(sql, values).toInt();
}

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
