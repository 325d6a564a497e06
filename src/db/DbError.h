#pragma once
// A database error: ends the running command; the window shows its text.

#include "core/CommandError.h"

namespace vuzuda::db {

class DbError : public core::CommandError {
public:
    explicit DbError(const QString& text, QString code = {})
        : core::CommandError(text), m_code(std::move(code)) {}
    // The server's own error number as text ("1213"), empty when there is none.
    const QString& code() const { return m_code; }

private:
    QString m_code;
};

} // namespace vuzuda::db
