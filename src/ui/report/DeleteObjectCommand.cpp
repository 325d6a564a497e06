/*
 * Deletes a report object as an undoable step: redo takes the object out of its band and keeps it
 * together with the band's name and the object's index, and undo puts it back at that index in the
 * first band found by that name.
 */
#include "ui/report/DeleteObjectCommand.h"

namespace vuzuda::ui {

DeleteObjectCommand::DeleteObjectCommand(report::Report& report, Changed changed, const QString& objectName)
    : DesignerCommand(report, std::move(changed), QStringLiteral("smazání %1").arg(objectName)),
      m_name(objectName) {}

// The band and index are recorded on every redo, just before the object is taken out, so undo
// restores its current place.
void DeleteObjectCommand::redo() {
    report::ReportObject* o = m_report.findObject(m_name);
    if (!o)
        return;
    report::Band* band = o->band();
    m_band = band->name();
    m_index = band->indexOf(o);
    m_object = band->takeObject(o);
    m_changed(QString());
}

void DeleteObjectCommand::undo() {
    if (!m_object)
        return;
    for (const auto& page : m_report.pages()) {
        if (report::Band* band = page->findBand(m_band)) {
            band->addObject(std::move(m_object), m_index);
            break;
        }
    }
    m_changed(m_name);
}

} // namespace vuzuda::ui
