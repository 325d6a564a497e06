#pragma once
// The three label types: the value of column `typ`, the tab that edits them and
// the caption of that tab.

#include <QString>
#include <QStringList>

namespace vuzuda::records {

class LabelType {
public:
    static inline const QString seed = QStringLiteral("osivo");
    static inline const QString potato = QStringLiteral("brambory");
    static inline const QString mixture = QStringLiteral("smes");

    // In tab order.
    static const QStringList& all();
    static bool isKnown(const QString& typ) { return all().contains(typ); }
    // Tab index 0..2; -1 for an unknown type.
    static int tabIndex(const QString& typ) { return all().indexOf(typ); }
    // Type of a tab index; "osivo" outside the range.
    static QString ofTab(int index);
    static QString tabCaption(const QString& typ);
};

} // namespace vuzuda::records
