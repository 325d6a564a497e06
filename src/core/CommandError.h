#pragma once
// An error that ends the running command; the window shows its text. Each layer that
// can fail so has its own kind (database, QR code), caught here as one.

#include <QString>
#include <stdexcept>

namespace vuzuda::core {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace vuzuda::core
