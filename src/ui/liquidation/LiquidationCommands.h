#pragma once
// The register window's liquidation commands and the finalization order, each one call:
// the window hands over its reload, and for the order the current line's print time and
// its preview window.

#include "report/Report.h"

#include <QDateTime>
#include <functional>

class QWidget;

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::ui::liquidation {

class LiquidationCommands {
public:
    // "záznam o likvidaci návěsek"; true when a liquidation was recorded.
    static bool recordLiquidation(db::Session& s, QWidget* parent, const std::function<void()>& reload);
    // "Generace likvid.návěsek"; true when rows were written.
    static bool generateLiquidation(db::Session& s, QWidget* parent, const std::function<void()>& reload);
    // "Příkaz k finalizaci" for the batch printed at tisk; preview shows the prepared report.
    static bool finalizationOrder(db::Session& s, report::Report& report, const QDateTime& tisk,
                                  const std::function<void(report::Report&)>& preview);
    // "Odeslat měsíční seznam na ÚKZÚZ".
    static bool monthlyList(db::Session& s);
};

} // namespace vuzuda::ui::liquidation
