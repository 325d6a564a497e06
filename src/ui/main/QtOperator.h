#pragma once
// The operator port with the program's real dialogs: message dialog, question, input
// box, error box and the progress window.

#include "core/Operator.h"

#include <functional>

class QWidget;

namespace vuzuda::ui {

class ProgressWindow;

class QtOperator : public core::Operator {
public:
    using PickDialog = std::function<std::optional<int>(const core::PickRequest&)>;

    QtOperator(QWidget* parent, ProgressWindow& progress);

    // Runs before every dialog (the main window hides its start window there, so the
    // stay-on-top window never covers a message).
    void setBeforeDialog(std::function<void()> beforeDialog) { m_beforeDialog = std::move(beforeDialog); }
    // The search and pick dialog comes with its own module.
    void setPickDialog(PickDialog dialog) { m_pick = std::move(dialog); }

    void message(const QString& text, core::Icon icon, const QString& caption) override;
    int ask(const QString& text, const QStringList& buttons, core::Icon icon,
            const QString& caption) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    std::optional<int> pick(const core::PickRequest& request) override;
    void error(const QString& text) override;
    void showProgress(const QString& text) override;
    void advanceProgress() override;
    void hideProgress() override;

private:
    void before();

    QWidget* m_parent;
    ProgressWindow& m_progress;
    std::function<void()> m_beforeDialog;
    PickDialog m_pick;
};

} // namespace vuzuda::ui
