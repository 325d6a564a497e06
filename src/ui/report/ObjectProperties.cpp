/*
 * Copies an object's editable properties into a plain value and writes them back, so an undo step
 * can hold whole before and after snapshots. Shared fields go to every object. Font and alignment
 * are read and written only for the kinds that carry them, chosen by kind() before a static_cast.
 */
#include "ui/report/ObjectProperties.h"

#include "report/BarcodeObject.h"
#include "report/MemoObject.h"

namespace vuzuda::ui {

ObjectProperties ObjectProperties::of(const report::ReportObject& object) {
    ObjectProperties p;
    p.name = object.name();
    p.text = object.text();
    p.rect = object.rect();
    p.tag = object.tag();
    p.visible = object.isVisible();
    // For any other kind, font and alignments keep their defaults, so two snapshots of such an
    // object compare equal on them.
    if (object.kind() == report::ObjectKind::Text) {
        const auto& memo = static_cast<const report::MemoObject&>(object);
        p.font = memo.font();
        p.hAlign = memo.hAlign();
        p.vAlign = memo.vAlign();
    } else if (object.kind() == report::ObjectKind::Barcode) {
        p.font = static_cast<const report::BarcodeObject&>(object).font();
    }
    return p;
}

void ObjectProperties::applyTo(report::ReportObject& object) const {
    object.setName(name);
    object.setText(text);
    object.setRect(rect);
    object.setTag(tag);
    object.setVisible(visible);
    if (object.kind() == report::ObjectKind::Text) {
        auto& memo = static_cast<report::MemoObject&>(object);
        memo.setFont(font);
        memo.setHAlign(hAlign);
        memo.setVAlign(vAlign);
    } else if (object.kind() == report::ObjectKind::Barcode) {
        static_cast<report::BarcodeObject&>(object).setFont(font);
    }
}

} // namespace vuzuda::ui
