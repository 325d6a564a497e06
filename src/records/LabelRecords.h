#pragma once
// Everything of the label records in one place for the main window: the record
// lifecycle with its result sets, the catalogue pickers, the label texts, the
// translation setting, the mixture composition, the lot lookups and the copy of a
// printed label. The window fills the hooks it provides and calls the
// commands; the shell's start-up steps map onto selectAtStartup(),
// showStartupRecord() and closeRecordSet().

#include "records/CataloguePickers.h"
#include "records/LabelTexts.h"
#include "records/LotLookups.h"
#include "records/MixtureComposition.h"
#include "records/PrintedCopy.h"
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
    MixtureComposition& mixture() { return m_mixture; }
    LotLookups& lookups() { return m_lookups; }
    PrintedCopy& printedCopy() { return m_copy; }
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
    MixtureComposition m_mixture{m_lifecycle, m_pickers, m_translation};
    LotLookups m_lookups{m_lifecycle, m_pickers, m_mixture};
    PrintedCopy m_copy{m_lifecycle};
};

} // namespace vuzuda::records
