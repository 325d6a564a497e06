#pragma once
// The refresh of the local replica from the shared database: this workstation's
// settings, applicants and templates and the catalogue tables. Run at start when the
// replica was never filled, and from "Aktualizace dat pro OFFLINE režim".

#include "offline/ReplicaCopy.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::offline {

class ReplicaRefresh {
public:
    explicit ReplicaRefresh(db::Session& session, QDate today = QDate::currentDate());

    // My templates only, and only the catalogue items moved in the stock cards of the
    // last years. hideStartWindow runs before the message of a cancelled refresh.
    void atStart(const std::function<void()>& hideStartWindow);
    // As at start, but all templates when this workstation has none of its own, and the
    // whole catalogue when nothing moved.
    void fromMenu();

    // Section "Offline" key "Aktualizace" of the local settings file: the day of the last
    // refresh that ran to its end.
    static QString storedDate(const QString& localIni);

    static const QString kIncompleteMessage;

private:
    // Creates "_aktivninom" on the shared connection; true when it has rows.
    bool createActiveItems(bool indexEvenWhenEmpty);
    void dropActiveItems();
    RowFilter myTemplates() const;
    // The tables in their order; each is skipped once the operator pressed Esc.
    void copyTables(bool allTemplates, bool wholeCatalogue);
    bool finish(const std::function<void()>& beforeMessage);

    db::Session& m_s;
    QDate m_today;
};

} // namespace vuzuda::offline
