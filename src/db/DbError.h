#pragma once
// A database error: ends the running command; the window shows its text.

#include <QString>
#include <stdexcept>

namespace vuzuda::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text, QString code = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_code(std::move(code)) {}
    const QString& text() const { return m_text; }
    // The server's own error number as text ("1213"), empty when there is none.
    const QString& code() const { return m_code; }

private:
    QString m_text;
    QString m_code;
};

} // namespace vuzuda::db
