/*
 * Stands in for the operator in tests. Each dialog call first appends a Shown record to shown,
 * then takes its answer from a queue the test filled beforehand. An empty queue throws
 * std::logic_error naming the text, so a test that forgets to queue an answer fails at that dialog
 * instead of going on with a made-up reply. pick() serves choose before picks, and the progress
 * calls only change progressVisible and progressAdvances.
 */
#include "ScriptedOperator.h"

#include <stdexcept>

namespace vuzuda::test {

void ScriptedOperator::message(const QString& text, core::Icon icon, const QString& caption) {
    shown.append({QStringLiteral("message"), text, icon, caption, {}});
}

int ScriptedOperator::ask(const QString& text, const QStringList& buttons, core::Icon icon,
                          const QString& caption) {
    shown.append({QStringLiteral("ask"), text, icon, caption, buttons});
    // The record is appended before the check, so a failing test can still find the unanswered
    // question in shown.
    if (answers.isEmpty())
        throw std::logic_error("ScriptedOperator: no answer queued for: " + text.toStdString());
    return answers.dequeue();
}

std::optional<QString> ScriptedOperator::input(const QString& caption, const QString& prompt,
                                               const QString& initial) {
    // The initial text goes into the buttons field, the only list the record has.
    shown.append({QStringLiteral("input"), prompt, core::Icon::Question, caption, {initial}});
    if (inputs.isEmpty())
        throw std::logic_error("ScriptedOperator: no input queued for: " + prompt.toStdString());
    return inputs.dequeue();
}

std::optional<int> ScriptedOperator::pick(const core::PickRequest& request) {
    shown.append({QStringLiteral("pick"), request.caption, core::Icon::Question, request.caption, {}});
    pickRequests.append(request);
    if (!choose.isEmpty()) {
        const QString text = choose.dequeue();
        // The row whose text in the searched column (of old always "hledam") is the one given.
        int column = request.table.columnIndex(request.searchColumn);
        if (column < 0)
            column = request.table.columnIndex(QStringLiteral("hledam"));
        int found = -1;
        // On duplicate texts the last matching row wins: rows A, B, A searched for A give 2.
        for (int row = 0; row < request.table.rows.size() && column >= 0; ++row)
            if (request.table.rows[row].value(column).toString() == text)
                found = row;
        if (found < 0)
            throw std::logic_error("ScriptedOperator: no row " + text.toStdString());
        return found;
    }
    if (picks.isEmpty())
        throw std::logic_error("ScriptedOperator: no pick queued for: " + request.caption.toStdString());
    return picks.dequeue();
}

void ScriptedOperator::error(const QString& text) {
    shown.append({QStringLiteral("error"), text, core::Icon::Error, core::kCaptionMain, {}});
}

void ScriptedOperator::showProgress(const QString& text) {
    progressVisible = true;
    shown.append({QStringLiteral("progress"), text, core::Icon::Information, {}, {}});
}

void ScriptedOperator::advanceProgress() {
    ++progressAdvances;
}

void ScriptedOperator::hideProgress() {
    progressVisible = false;
}

QStringList ScriptedOperator::texts(const QString& kind) const {
    QStringList out;
    for (const auto& s : shown)
        if (kind.isEmpty() || s.kind == kind)
            out << s.text;
    return out;
}

} // namespace vuzuda::test
