/*
 * Runs the register window's liquidation commands on a session. Each dialog checks its input
 * first, then the work runs inside guarded, which turns a CommandError into an error box and a
 * false result. After a successful write the caller's reload, when given, runs before the count of
 * labels is reported.
 */
#include "LiquidationCommands.h"

#include "LiquidationDialog.h"
#include "RangeDialog.h"
#include "core/CommandError.h"
#include "db/Session.h"
#include "liquidation/Finalization.h"
#include "liquidation/LiquidationGeneration.h"
#include "liquidation/LiquidationRecord.h"
#include "liquidation/MonthlyList.h"

namespace vuzuda::ui::liquidation {

namespace lq = vuzuda::liquidation;

namespace {
const QString kInserted = QStringLiteral("Vložen záznam o likvidovaných návěskách v počtu: ");

// A database or file error ends the command with its text in the error box.
template <typename F> bool guarded(db::Session& s, F&& f) {
    try {
        // Only CommandError is caught here; any other exception propagates to the caller.
        return f();
    } catch (const core::CommandError& e) {
        // Hiding progress first leaves no progress window open behind the error box.
        s.op.hideProgress();
        s.op.error(e.text());
        return false;
    }
}
} // namespace

bool LiquidationCommands::recordLiquidation(db::Session& s, QWidget* parent,
                                            const std::function<void()>& reload) {
    LiquidationDialog dialog(s, parent);
    if (!dialog.run())
        return false;
    return guarded(s, [&] {
        const qint64 count = lq::LiquidationRecord(s).record(dialog.reason(), dialog.first(), dialog.last());
        if (reload)
            reload();
        s.op.message(kInserted + QString::number(count));
        return true;
    });
}

bool LiquidationCommands::generateLiquidation(db::Session& s, QWidget* parent,
                                              const std::function<void()>& reload) {
    RangeDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Kontrola a doplnění likv.návěsek"));
    // An empty kind leaves the dialog's bold line blank.
    dialog.setKind(QString());
    dialog.setCheck([&s](const QString& first, const QString& last) {
        bool passed = false;
        // An error inside the check is reported and leaves passed false, so the dialog stays open.
        core::runReportingErrors(s.op, [&] { passed = lq::LiquidationGeneration(s).check(first, last); });
        return passed;
    });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return guarded(s, [&] {
        const qint64 count = lq::LiquidationGeneration(s).run(dialog.first(), dialog.last());
        // Zero generated rows end the command quietly: no reload and no message.
        if (count == 0)
            return false;
        if (reload)
            reload();
        s.op.message(kInserted + QString::number(count));
        return true;
    });
}

bool LiquidationCommands::finalizationOrder(db::Session& s, report::Report& report, const QDateTime& tisk,
                                            const std::function<void(report::Report&)>& preview) {
    return guarded(s, [&] {
        if (!lq::Finalization(s).prepare(report, tisk)) {
            // The report's own error text is preferred; prepareError is the fallback when it is
            // empty.
            s.op.error(report.errorText().isEmpty() ? report.prepareError() : report.errorText());
            return false;
        }
        if (preview)
            preview(report);
        return true;
    });
}

bool LiquidationCommands::monthlyList(db::Session& s) {
    return guarded(s, [&] {
        report::Report report;
        // The report lives only for this call; the command's result is whatever run returns.
        return lq::MonthlyList(s).run(report);
    });
}

} // namespace vuzuda::ui::liquidation
