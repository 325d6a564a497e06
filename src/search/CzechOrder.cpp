#include "search/CzechOrder.h"

#include <QLocale>

namespace vuzuda::search {

// Qt is built with ICU here, so the locale's own rules give the digraph "ch"
// its place after "h"; a collator without ICU would fall back to code points.
CzechOrder::CzechOrder() : m_collator(QLocale(QLocale::Czech, QLocale::CzechRepublic)) {
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    m_collator.setIgnorePunctuation(false);
}

int CzechOrder::compare(const QString& a, const QString& b) const {
    return m_collator.compare(a, b);
}

} // namespace vuzuda::search
