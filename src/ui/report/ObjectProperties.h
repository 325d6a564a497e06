#pragma once
// The designer's editable properties of one object, taken and put back as a
// whole so an undo step restores exactly what was there.

#include "report/ReportObject.h"

namespace vuzuda::ui {

struct ObjectProperties {
    QString name;
    QString text;
    QRectF rect;
    int tag = 0;
    bool visible = true;
    report::FontSpec font;
    report::HAlign hAlign = report::HAlign::Left;
    report::VAlign vAlign = report::VAlign::Top;

    bool operator==(const ObjectProperties&) const = default;

    static ObjectProperties of(const report::ReportObject& object);
    // Font and alignment only reach kinds that have them.
    void applyTo(report::ReportObject& object) const;
};

} // namespace vuzuda::ui
