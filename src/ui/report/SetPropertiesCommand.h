#pragma once
// Changes an object's properties (also its name, position and size). Moves
// with the arrow keys merge into one step while they continue on one object.

#include "ui/report/DesignerCommand.h"
#include "ui/report/ObjectProperties.h"

namespace vuzuda::ui {

class SetPropertiesCommand : public DesignerCommand {
public:
    static constexpr int kKeyMoveId = 1;

    SetPropertiesCommand(report::Report& report, Changed changed, ObjectProperties before,
                         ObjectProperties after, bool mergeable = false);

    void redo() override;
    void undo() override;
    int id() const override { return m_mergeable ? kKeyMoveId : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(const ObjectProperties& from, const ObjectProperties& to);

    ObjectProperties m_before;
    ObjectProperties m_after;
    bool m_mergeable;
};

} // namespace vuzuda::ui
