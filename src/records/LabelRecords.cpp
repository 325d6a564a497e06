/*
 * Owns the record lifecycle and the helpers built on it, and passes the window's text commands on
 * to LabelTexts.
 */
#include "records/LabelRecords.h"

namespace vuzuda::records {

// A hook supplied by the caller is kept, and only an empty one gets this default. The default
// captures this, which is why copying is deleted.
LabelRecords::LabelRecords(db::Session& session, RecordHooks hooks) : m_lifecycle(session, std::move(hooks)) {
    // "zkopírovat" of the printed-record question.
    if (!this->hooks().newFromLastPrinted)
        this->hooks().newFromLastPrinted = [this] { m_copy.fromLast(); };
}

void LabelRecords::editText(LabelTexts::Kind kind) {
    if (hooks().editText)
        texts().edit(kind, hooks().editText);
}

void LabelRecords::writeTexts() {
    db::RecordSet& record = m_lifecycle.record();
    if (!record.isOpen() || record.isEmpty())
        return;
    // Pending edits are posted first so the texts are written to the row as the user left it.
    m_lifecycle.postPending();
    texts().writeTexts(record.text(QStringLiteral("id")), record);
}

bool LabelRecords::recordSetOpen() const {
    return m_lifecycle.record().isOpen();
}

void LabelRecords::closeRecordSet() {
    m_lifecycle.closeComponents();
    m_lifecycle.record().close();
}

} // namespace vuzuda::records
