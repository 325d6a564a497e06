#pragma once
// Adds an object to a band (found by name). Undo takes it out again and keeps
// it, so redo puts back the very same object with its template element.

#include "ui/report/DesignerCommand.h"

namespace vuzuda::ui {

class AddObjectCommand : public DesignerCommand {
public:
    AddObjectCommand(report::Report& report, Changed changed, const QString& bandName,
                     std::unique_ptr<report::ReportObject> object);

    void redo() override;
    void undo() override;
    const QString& objectName() const { return m_name; }

private:
    QString m_band;
    QString m_name;
    std::unique_ptr<report::ReportObject> m_object;
};

} // namespace vuzuda::ui
