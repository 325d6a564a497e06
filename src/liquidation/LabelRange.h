#pragma once
// A range of label numbers typed by the operator, read as whole numbers and stepped
// by one. Numbers go back into statements and messages as the register stores them:
// with own numbering always 12 digits (a number beginning with 0 keeps it), otherwise
// plain decimal numbers.

#include <QString>
#include <functional>
#include <optional>

namespace vuzuda::liquidation {

class LabelRange {
public:
    // The whole number a field holds; nullopt when it holds none, or 0.
    static std::optional<qint64> read(const QString& text);
    // The typed range's first failed check as its stop message (length by lengthOk, whole
    // numbers other than 0, order); empty when both numbers pass.
    static QString typingError(const QString& first, const QString& last,
                               const std::function<bool(const QString&)>& lengthOk);

    LabelRange(qint64 first, qint64 last, bool ownNumbering)
        : m_first(first), m_last(last), m_width(ownNumbering ? 12 : 0) {}

    qint64 first() const { return m_first; }
    qint64 last() const { return m_last; }
    qint64 count() const { return m_last - m_first + 1; }
    // n as the register's `ccislo`.
    QString text(qint64 n) const;

private:
    qint64 m_first;
    qint64 m_last;
    int m_width;
};

} // namespace vuzuda::liquidation
