#pragma once
// The register window's list query (one line per print batch) with another filter
// line or last line, for the finalization order and the monthly list. Values are
// bound, never written into the text.
// TODO(lead): one list query for the register window and these commands; replace this
// with the register module's query (reg::RegisterQuery) once both are on main.

#include <QString>

namespace vuzuda::liquidation {

class ListQuery {
public:
    static const QString&
    selectLine();                     // select *, min(ccislo) as minc, max(ccislo) as maxc from nnavesky_tisk
    static const QString& lastLine(); // group by tisk order by min(ccislo)

    // The three lines with filter as the second line and last as the third.
    static QString with(const QString& filter, const QString& last = lastLine());
};

} // namespace vuzuda::liquidation
