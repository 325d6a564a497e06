/*
 * Wraps adding a report object as an undoable designer step: the command holds the object until
 * redo moves it into the band named at construction, and undo takes it back out by name and holds
 * it again. The changed callback gets the object's name after redo and an empty string after undo.
 */
#include "ui/report/AddObjectCommand.h"

namespace vuzuda::ui {

namespace {

// Searches pages in order and returns the first band with the name, or null.
report::Band* findBand(report::Report& report, const QString& name) {
    for (const auto& page : report.pages()) {
        if (report::Band* band = page->findBand(name))
            return band;
    }
    return nullptr;
}

} // namespace

// The name is read for the command text and m_name before m_object takes ownership.
AddObjectCommand::AddObjectCommand(report::Report& report, Changed changed, const QString& bandName,
                                   std::unique_ptr<report::ReportObject> object)
    : DesignerCommand(report, std::move(changed), QStringLiteral("nový objekt %1").arg(object->name())),
      m_band(bandName), m_name(object->name()), m_object(std::move(object)) {}

void AddObjectCommand::redo() {
    report::Band* band = findBand(m_report, m_band);
    // A vanished band, or an object already in its band, leaves the report unchanged and sends no
    // change notice.
    if (!band || !m_object)
        return;
    band->addObject(std::move(m_object));
    m_changed(m_name);
}

void AddObjectCommand::undo() {
    report::ReportObject* o = m_report.findObject(m_name);
    if (!o)
        return;
    m_object = o->band()->takeObject(o);
    m_changed(QString());
}

} // namespace vuzuda::ui
