#pragma once
// An error that ends the running command; the window shows its text. Each layer that
// can fail so has its own kind (database, QR code), caught here as one.

#include "core/Operator.h"

#include <QString>
#include <functional>
#include <stdexcept>

namespace vuzuda::core {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Runs a command a window starts itself (a button of a dialog, outside the shell's command
// entry): its CommandError ends it with the text in the error box, and never passes through
// Qt's event loop. False when it ended so.
inline bool runReportingErrors(Operator& op, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const CommandError& e) {
        op.error(e.text());
        return false;
    }
}

} // namespace vuzuda::core
