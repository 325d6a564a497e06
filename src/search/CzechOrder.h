#pragma once
// Order of texts as a Czech operator reads a list: "č" after "c", "ch" after "h",
// case ignored. The pick lists are searched in this order.

#include <QCollator>
#include <QString>

namespace vuzuda::search {

class CzechOrder {
public:
    CzechOrder();

    // <0, 0, >0 as a sorts before, with or after b.
    int compare(const QString& a, const QString& b) const;
    bool less(const QString& a, const QString& b) const { return compare(a, b) < 0; }

private:
    QCollator m_collator;
};

} // namespace vuzuda::search
