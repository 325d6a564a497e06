/*
 * Implements the core operator interface with the main window's Qt dialogs. Each dialog call first
 * runs the optional before-dialog hook, then shows a modal MessageDialog or InputBox parented to
 * the given widget. Progress calls forward to the shared ProgressWindow and pump the event loop so
 * the window paints while the caller keeps working.
 */
#include "ui/main/QtOperator.h"

#include "ui/main/InputBox.h"
#include "ui/main/MessageDialog.h"
#include "ui/main/ProgressWindow.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace vuzuda::ui {

QtOperator::QtOperator(QWidget* parent, ProgressWindow& progress) : m_parent(parent), m_progress(progress) {}

void QtOperator::before() {
    if (m_beforeDialog)
        m_beforeDialog();
}

void QtOperator::message(const QString& text, core::Icon icon, const QString& caption) {
    before();
    MessageDialog dialog(text, icon, {QStringLiteral("OK")}, caption, m_parent);
    // The result is ignored, since there is only the one button.
    dialog.exec();
}

int QtOperator::ask(const QString& text, const QStringList& buttons, core::Icon icon,
                    const QString& caption) {
    before();
    MessageDialog dialog(text, icon, buttons, caption, m_parent);
    dialog.exec();
    // -1 when the dialog was closed without pressing a button.
    return dialog.choice();
}

std::optional<QString> QtOperator::input(const QString& caption, const QString& prompt,
                                         const QString& initial) {
    before();
    InputBox box(caption, prompt, initial, m_parent);
    // Cancelling or closing gives nullopt, which stays distinct from an accepted empty value.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.value();
}

std::optional<int> QtOperator::pick(const core::PickRequest& request) {
    if (m_pick) {
        // The hook runs only when a pick dialog is installed.
        before();
        return m_pick(request);
    }
    // No command that needs the pick dialog is enabled before its module exists.
    qWarning("vuzuda: the search and pick dialog is not part of this build");
    return std::nullopt;
}

void QtOperator::error(const QString& text) {
    before();
    // Errors always carry the Error icon and the main caption.
    MessageDialog dialog(text, core::Icon::Error, {QStringLiteral("OK")}, core::kCaptionMain, m_parent);
    dialog.exec();
}

void QtOperator::showProgress(const QString& text) {
    m_progress.showStatus(text);
    // The events are processed so the window appears and paints before the caller's work goes on.
    QCoreApplication::processEvents();
}

void QtOperator::advanceProgress() {
    m_progress.advance();
    QCoreApplication::processEvents();
}

void QtOperator::hideProgress() {
    // No events are processed here; the hide takes effect when the event loop next runs.
    m_progress.hideWindow();
}

} // namespace vuzuda::ui
