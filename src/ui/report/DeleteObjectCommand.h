#pragma once
// Deletes an object; undo puts it back into its band at its old place.

#include "ui/report/DesignerCommand.h"

namespace vuzuda::ui {

class DeleteObjectCommand : public DesignerCommand {
public:
    DeleteObjectCommand(report::Report& report, Changed changed, const QString& objectName);

    void redo() override;
    void undo() override;

private:
    QString m_name;
    QString m_band;
    int m_index = -1;
    std::unique_ptr<report::ReportObject> m_object;
};

} // namespace vuzuda::ui
