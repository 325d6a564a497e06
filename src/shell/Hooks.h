#pragma once
// The places where modules built later join the start-up sequence and the main
// window's life. An empty hook is skipped; each is called exactly at its place.

#include <functional>

namespace vuzuda::shell {

struct Hooks {
    // Start-up sequence, in the order they run.
    std::function<void()> loadTemplateOrder;        // "sezn_poradi.ini" (templates)
    std::function<void()> closeRecordSet;           // local database open; "Hlavní" -> "Konec" (records)
    std::function<void()> importTemplates;          // the migration has created nnavesky_vzory
    std::function<void()> rebuildTemplateCache;     // after the migration or the offline fixes (templates)
    std::function<void()> uploadOfflinePrints;      // replica check, prints made offline wait (offline)
    std::function<void()> refreshReplica;           // replica check, replica never filled (offline)
    std::function<void()> useLocalConnection;       // not online: record sets and report query (records)
    std::function<void()> refreshThumbnails;        // not online, after the local fixes (templates)
    std::function<void()> selectRecord;             // up to the type of the last print (records)
    std::function<void()> showSelectedRecord;       // from the choice of the tab on (records)
    std::function<void()> preview;                  // before and after the version-check status (templates)
    std::function<void()> showTemplateTitle;        // title strip, print-tracking check
    std::function<void()> retireAndImportTemplates; // not in the fallback state (templates)
    std::function<void()> versionCheck;             // 200 ms after the sequence (update)

    // Closing: whether the record result set is open (records).
    std::function<bool()> recordSetOpen;
    // Before the settings dialog (whose "uložit" closes the connection and restarts):
    // what is typed into the current record is stored (records).
    std::function<void()> postPendingEdits;
};

} // namespace vuzuda::shell
