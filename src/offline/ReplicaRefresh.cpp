/*
 * Refreshes the local replica by building a temporary list of recently moved catalogue items on
 * the shared connection, then copying six tables in a fixed order through ReplicaCopy.
 * Cancellation travels through the shared state's cancel flag: once set, each remaining copy is
 * skipped. finish then clears the flag and shows the incomplete-data message, and only a refresh
 * that ran to its end writes today's date to the local settings file.
 */
#include "offline/ReplicaRefresh.h"

#include "core/IniFile.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "offline/ReplicaCopy.h"

namespace vuzuda::offline {

const QString ReplicaRefresh::kIncompleteMessage =
    QStringLiteral("Neúplná lokální data pro režim\rOFFLINE! Může dojít k chybám \rpři práci v OFFLINE "
                   "režimu!\rPro opakování viz nabídka SERVIS!");

namespace {
const QString kSection = QStringLiteral("Offline");
const QString kKey = QStringLiteral("Aktualizace");
} // namespace

ReplicaRefresh::ReplicaRefresh(db::Session& session, QDate today) : m_s(session), m_today(today) {}

QString ReplicaRefresh::storedDate(const QString& localIni) {
    return core::IniFile(localIni).read(kSection, kKey);
}

bool ReplicaRefresh::createActiveItems(bool indexEvenWhenEmpty) {
    db::Db& shared = m_s.main;
    dropActiveItems();
    // Items whose stock card moved in a year after today's year minus four: in year Y that is Y-3
    // through Y. Grouping leaves one row per item, so the unique index below cannot collide.
    shared.exec(QStringLiteral("create temporary table _aktivninom select nomenkla from skarta where "
                               "year(ppohyb) > ? group by nomenkla;"),
                {m_today.year() - 4});
    const bool rows = !shared.query(QStringLiteral("SELECT * FROM _aktivninom")).empty();
    // At start the index is made even on an empty table. From the menu an empty table means the
    // whole catalogue is copied instead, so no index is needed.
    if (rows || indexEvenWhenEmpty)
        shared.exec(QStringLiteral("CREATE  UNIQUE INDEX nmkla ON _aktivninom(nomenkla);"));
    return rows;
}

void ReplicaRefresh::dropActiveItems() {
    m_s.main.exec(QStringLiteral("drop temporary table if exists _aktivninom;"));
}

bool ReplicaRefresh::finish(const std::function<void()>& beforeMessage) {
    dropActiveItems();
    // The date is written only when no copy saw Esc, so an interrupted refresh keeps the day of
    // the last complete one.
    if (m_s.state.cancel) {
        m_s.state.cancel = false;
        if (beforeMessage)
            beforeMessage();
        m_s.op.message(kIncompleteMessage, core::Icon::Stop);
        return false;
    }
    core::IniFile(m_s.localIni()).write(kSection, kKey, m_today.toString(QStringLiteral("yyyy-MM-dd")));
    return true;
}

RowFilter ReplicaRefresh::myTemplates() const {
    return {QStringLiteral("pc_vzory like ? and zrusena = 'N'"),
            {QLatin1Char('%') + m_s.state.workstation + QStringLiteral(";%")}};
}

void ReplicaRefresh::copyTables(bool allTemplates, bool wholeCatalogue) {
    ReplicaCopy copy(m_s.main, m_s.local, m_s.state, m_s.op);
    const RowFilter mine{QStringLiteral("pc = ?"), {m_s.state.workstation}};
    const RowFilter all{QStringLiteral("true"), {}};
    // Label numbers take the applicant code from the row of workstation "00", offline too.
    copy.copy(QStringLiteral("nnavesky_nast"),
              {QStringLiteral("pc = ? or pc = '00'"), {m_s.state.workstation}});
    copy.copy(QStringLiteral("nnavesky_dod"), mine);
    copy.copy(QStringLiteral("nnavesky_vzory"),
              allTemplates ? RowFilter{QStringLiteral("zrusena = 'N'"), {}} : myTemplates());
    // The item list is a temporary table, seen only on the shared connection that created it, so
    // createActiveItems must run before this copy.
    copy.copy(QStringLiteral("cenik"),
              wholeCatalogue
                  ? all
                  : RowFilter{QStringLiteral("nomenkla in (select nomenkla from _aktivninom)"), {}});
    copy.copy(QStringLiteral("cenikcj"), all);
    copy.copy(QStringLiteral("moridla"), all);
}

void ReplicaRefresh::atStart(const std::function<void()>& hideStartWindow) {
    createActiveItems(true);
    m_s.state.cancel = false;
    copyTables(false, false);
    finish(hideStartWindow);
}

void ReplicaRefresh::fromMenu() {
    m_s.state.cancel = false;
    const bool moved = createActiveItems(false);
    const RowFilter mine = myTemplates();
    const bool haveMine =
        !m_s.main
             .query(QStringLiteral("select pc_vzory from nnavesky_vzory where ") + mine.where, mine.values)
             .empty();
    copyTables(!haveMine, !moved);
    finish({});
}

} // namespace vuzuda::offline
