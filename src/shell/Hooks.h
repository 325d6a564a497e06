#pragma once
// The places where modules built later join the start-up sequence and the main
// window's life. An empty hook is skipped; each is called exactly at its place.

#include <functional>

namespace vuzuda::shell {

struct Hooks {
    // Start-up sequence, in the order they run.
    std::function<void()> loadTemplateOrder;        // step 3: "sezn_poradi.ini" (templates)
    std::function<void()> closeRecordSet;           // step 8, and "Hlavní" -> "Konec" (records)
    std::function<void()> importTemplates;          // step 9, when the migration creates nnavesky_vzory
    std::function<void()> rebuildTemplateCache;     // steps 9 and 12 (templates)
    std::function<void()> uploadOfflinePrints;      // step 10 (offline)
    std::function<void()> refreshReplica;           // step 10, replica never filled (offline)
    std::function<void()> useLocalConnection;       // step 12: record sets and report query (records)
    std::function<void()> refreshThumbnails;        // step 12 (templates)
    std::function<void()> selectRecord;             // step 13, up to the type of the last print (records)
    std::function<void()> showSelectedRecord;       // step 13, from the choice of the tab on (records)
    std::function<void()> preview;                  // step 14, run twice (templates)
    std::function<void()> showTemplateTitle;        // step 15: title strip, print-tracking check
    std::function<void()> retireAndImportTemplates; // step 16 (templates)
    std::function<void()> versionCheck;             // 200 ms after the sequence (update)

    // Closing: whether the record result set is open (records).
    std::function<bool()> recordSetOpen;
    // Before the settings dialog (whose "uložit" closes the connection and restarts):
    // what is typed into the current record is stored (records).
    std::function<void()> postPendingEdits;
};

} // namespace vuzuda::shell
