#pragma once
// A database error: ends the running command; the window shows its text.

#include <QString>
#include <stdexcept>

namespace vuzuda::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace vuzuda::db
