#pragma once
// A workstation for the replica tests: the shared database (demo catalogue, label
// tables, a few templates), the program folder with its real local database, and a
// session over both. Esc is pressed by the operator when a progress text comes up.

#include "Fixtures.h"
#include "ScriptedOperator.h"
#include "core/IniFile.h"
#include "db/Session.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace vuzuda::test {

// The scripted operator; onProgress sees each progress text as the window would show it
// (the place where the program processes pending messages, and so where Esc arrives).
class EscOperator : public ScriptedOperator {
public:
    std::function<void(const QString&)> onProgress;
    void showProgress(const QString& text) override {
        ScriptedOperator::showProgress(text);
        if (onProgress)
            onProgress(text);
    }
};

inline const QString kWorkstation = QStringLiteral("05");

// Templates of the shared database: mine, another workstation's, and a cancelled one of mine.
// The template file texts carry "č"; the thumbnails bytes no text encoding survives.
inline const QString kMyTemplateText =
    QStringLiteral("<TfrxReport Name=\"osivo\"><Memo Text=\"Návěska č. 1\"/></TfrxReport>");
inline const QByteArray kThumbnail = QByteArray::fromHex("424d00ff80e8c48d0d0a2200275c00ff");

inline void addTemplates(db::Db& shared) {
    shared.exec(QStringLiteral("delete from nnavesky_vzory"));
    const QString insert = QStringLiteral("insert into nnavesky_vzory (popis, oznaceni, bmp, fr3, zrusena, "
                                          "pc_vzory) values (?, ?, ?, ?, ?, ?)");
    shared.exec(insert, {QStringLiteral("Můj vzor"), QStringLiteral("osivo1"), kThumbnail, kMyTemplateText,
                         QStringLiteral("N"), QStringLiteral("02;05;")});
    shared.exec(insert, {QStringLiteral("Cizí vzor"), QStringLiteral("osivo2"), kThumbnail,
                         QStringLiteral("<TfrxReport/>"), QStringLiteral("N"), QStringLiteral("07;")});
    shared.exec(insert, {QStringLiteral("Zrušený"), QStringLiteral("osivo3"), kThumbnail,
                         QStringLiteral("<TfrxReport/>"), QStringLiteral("A"), QStringLiteral("05;")});
}

struct OfflineWorld {
    ProgramFolder folder;
    core::AppState state;
    EscOperator op;
    std::unique_ptr<db::Db> main;
    std::unique_ptr<db::Db> local;
    std::unique_ptr<db::Session> session;

    OfflineWorld() {
        local = folder.openLocal();
        state.connection = core::ConnectionState::Online;
        state.workstation = kWorkstation;
    }
    // The session over an open connection to the shared database.
    void attach(std::unique_ptr<db::Db> shared) {
        session.reset();
        main = std::move(shared);
        session.reset(new db::Session{*main, *local, state, op, core::Settings(localIni()), folder.folder()});
    }
    QString localIni() const { return folder.path(QStringLiteral("vuzuda.ini")); }
    QString storedDate() const {
        return core::IniFile(localIni()).read(QStringLiteral("Offline"), QStringLiteral("Aktualizace"));
    }
    void storeDate(const QString& date) const {
        core::IniFile(localIni()).write(QStringLiteral("Offline"), QStringLiteral("Aktualizace"), date);
    }
};

// The first column of each row, as text.
inline QStringList column(db::Db& d, const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    for (db::Query q = d.query(sql, values); !q.eof(); q.next())
        out << q.value(0).toString();
    return out;
}
inline int count(db::Db& d, const QString& sql, const QVariantList& values = {}) {
    return column(d, sql, values).value(0).toInt();
}

} // namespace vuzuda::test
