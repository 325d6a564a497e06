#pragma once
// Operator for tests: answers from queues filled by the test and records every
// text it was shown, so a test can assert the exact Czech messages.

#include "core/Operator.h"

#include <QQueue>

namespace vuzuda::test {

class ScriptedOperator : public core::Operator {
public:
    struct Shown {
        QString kind; // "message", "ask", "input", "pick", "error", "progress"
        QString text;
        core::Icon icon = core::Icon::Information;
        QString caption;
        QStringList buttons;
    };

    QQueue<int> answers;                   // for ask(); -1 closes
    QQueue<std::optional<QString>> inputs; // for input()
    QQueue<std::optional<int>> picks;      // for pick()
    QQueue<QString> choose; // for pick(), before picks: the row of this text of the searched column
    QList<Shown> shown;
    QList<core::PickRequest> pickRequests;
    int progressAdvances = 0;
    bool progressVisible = false;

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

    // Texts shown with kind (all kinds when empty), in order.
    QStringList texts(const QString& kind = {}) const;
};

} // namespace vuzuda::test
