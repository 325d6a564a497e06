/*
 * Undoable change of one report object between two property snapshots: redo applies the after
 * snapshot and undo the before one, and consecutive arrow-key moves fold into a single step.
 */
#include "ui/report/SetPropertiesCommand.h"

namespace vuzuda::ui {

SetPropertiesCommand::SetPropertiesCommand(report::Report& report, Changed changed, ObjectProperties before,
                                           ObjectProperties after, bool mergeable)
    : DesignerCommand(report, std::move(changed), QStringLiteral("úprava %1").arg(after.name)),
      m_before(std::move(before)), m_after(std::move(after)), m_mergeable(mergeable) {}

void SetPropertiesCommand::apply(const ObjectProperties& from, const ObjectProperties& to) {
    // The object is found by the name it has before this step, so a rename can be undone; if no
    // object has that name, nothing is applied but the change is still reported.
    if (report::ReportObject* o = m_report.findObject(from.name))
        to.applyTo(*o);
    m_changed(to.name);
}

void SetPropertiesCommand::redo() {
    apply(m_before, m_after);
}

void SetPropertiesCommand::undo() {
    apply(m_after, m_before);
}

bool SetPropertiesCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SetPropertiesCommand*>(other);
    // A following step folds in only when it is mergeable and starts exactly where this one ended;
    // undo then returns to this step's before.
    if (!next->m_mergeable || next->m_before.name != m_after.name || next->m_before != m_after)
        return false;
    m_after = next->m_after;
    return true;
}

} // namespace vuzuda::ui
