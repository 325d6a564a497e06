#pragma once
// Everything of the label records in one place for the main window: the record
// lifecycle with its result sets, the catalogue pickers, the label texts and the
// translation setting. The window fills the hooks it provides and calls the
// commands; the shell's start-up steps map onto selectAtStartup(),
// showStartupRecord() and closeRecordSet().

#include "records/CataloguePickers.h"
#include "records/LabelTexts.h"
#include "records/RecordLifecycle.h"
#include "records/Translation.h"

namespace vuzuda::records {

class LabelRecords {
public:
    explicit LabelRecords(db::Session& session, RecordHooks hooks = {});
    LabelRecords(const LabelRecords&) = delete;
    LabelRecords& operator=(const LabelRecords&) = delete;

    db::Session& session() { return m_lifecycle.session(); }
    RecordHooks& hooks() { return m_lifecycle.hooks(); }
    RecordLifecycle& lifecycle() { return m_lifecycle; }
    CataloguePickers& pickers() { return m_pickers; }
    Translation& translation() { return m_translation; }
    LabelTexts& texts() { return m_lifecycle.texts(); }

    // Menu "Servis" -> "Text návěsky" through the hook editText.
    void editText(LabelTexts::Kind kind);
    // The write-texts step for the current record (also run by preview and print).
    void writeTexts();

    bool recordSetOpen() const;
    void closeRecordSet();

private:
    RecordLifecycle m_lifecycle;
    CataloguePickers m_pickers{m_lifecycle};
    Translation m_translation{m_lifecycle};
};

} // namespace vuzuda::records
