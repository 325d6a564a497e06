#pragma once
// How values print in templates: the format strings of FormatFloat,
// FormatDateTime and Format, and a memo's DisplayFormat. Czech conventions:
// decimal comma, a space between thousands, "." between date parts.
//
// FormatFloat:    0 digit, # optional digit, . decimal point, , thousands,
//                 'text' or "text" literal, ; separates the negative and
//                 zero sections. "#,##0.00" prints 12345.5 as "12 345,50".
// FormatDateTime: d dd ddd dddd, m mm mmm mmmm (minutes after h/hh), yy yyyy,
//                 h hh, n nn, s ss, z zzz, / and : separators, 'text' literal.
// Format (and a DisplayFormat.FormatStr with %): %d %f %n %e %g %s %m with
//                 width and precision, e.g. "%2.2f", "%.0n".

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vuzuda::report {

struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean };
    Kind kind = Kind::Text;
    QString format;
    QString decimalSeparator; // empty: the Czech ","

    bool isSet() const { return kind != Kind::Text || !format.isEmpty(); }
};

class ValueFormat {
public:
    // A number from a number, or from text with "." or "," as decimal separator.
    static bool toNumber(const QVariant& value, double* out);
    static bool toDateTime(const QVariant& value, QDateTime* out);
    static QString formatFloat(const QString& format, double value);
    static QString formatDateTime(const QString& format, const QDateTime& value);
    static QString formatPrintf(const QString& format, const QVariant& value);
    // The value as the memo's DisplayFormat prints it; a null string for a
    // value of another kind (it then prints as it is).
    static QString display(const DisplayFormat& format, const QVariant& value);
};

} // namespace vuzuda::report
