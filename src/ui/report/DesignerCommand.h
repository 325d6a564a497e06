#pragma once
// Base of the designer's undo steps. Steps find their object by name every
// time they run, never by pointer, so a step stays valid whatever the steps
// around it did to the object list.

#include "report/Report.h"

#include <QUndoCommand>

#include <functional>

namespace vuzuda::ui {

class DesignerCommand : public QUndoCommand {
public:
    // changed: called after the step ran with the object to select (empty: none).
    using Changed = std::function<void(const QString& select)>;

    DesignerCommand(report::Report& report, Changed changed, const QString& text)
        : QUndoCommand(text), m_report(report), m_changed(std::move(changed)) {}

protected:
    report::Report& m_report;
    Changed m_changed;
};

} // namespace vuzuda::ui
