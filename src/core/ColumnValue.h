#pragma once
// How a column value reads as text, a whole number, a number or a date-time, the same
// for a query result, the buffer of a record set, a pick list and a report expression:
// dates as "yyyy-mm-dd", numbers also from their text, NULL as empty text and zero.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vuzuda::core {

class ColumnValue {
public:
    static QString text(const QVariant& v);
    static qint64 integer(const QVariant& v);
    // A decimal comma in text reads as a point.
    static double number(const QVariant& v);
    // Text in "yyyy-mm-dd hh:nn:ss" or "yyyy-mm-dd" is read as well.
    static QDateTime dateTime(const QVariant& v);

    // Text to be written: an empty field is stored as an empty text, never as NULL.
    static QVariant stored(const QString& text);
    // As the operator reads it: dates as "dd.mm.yyyy" (with "hh:nn:ss" for a date-time),
    // NULL as empty text.
    static QString shown(const QVariant& v);

    // Whether the value holds a whole number (of any width), or any number.
    static bool isInteger(const QVariant& v);
    static bool isNumber(const QVariant& v);
};

} // namespace vuzuda::core
