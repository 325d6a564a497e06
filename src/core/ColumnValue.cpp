/*
 * Turns a QVariant column value into text, a whole number, a double or a date-time. When the value
 * is not already of the wanted type, each conversion reads the value's text instead. text and
 * shown differ only in their date formats: text gives "yyyy-MM-dd" for storing and comparing,
 * shown gives "dd.MM.yyyy" for the operator. stored goes the other way and turns a null string
 * into a non-null empty one.
 */
#include "ColumnValue.h"

namespace vuzuda::core {

QString ColumnValue::text(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString();
}

qint64 ColumnValue::integer(const QVariant& v) {
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // Text such as " 12.7 " fails toLongLong, is read as the double 12.7 and cut toward zero to
    // 12; text that is no number gives 0.
    return static_cast<qint64>(v.toString().trimmed().toDouble());
}

double ColumnValue::number(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The comma is swapped only in the text fallback, so "3,5" reads as 3.5; a value that already
    // converts to a double is returned as it is.
    return ok ? d : v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

QDateTime ColumnValue::dateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Text with a date but no time fails the first format and is taken at the start of that day;
    // text matching neither format gives an invalid QDateTime.
    if (!dt.isValid())
        dt = QDate::fromString(s, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

QVariant ColumnValue::stored(const QString& text) {
    // A null QString would be bound as NULL.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QString ColumnValue::shown(const QVariant& v) {
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default:
        return v.toString();
    }
}

bool ColumnValue::isInteger(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool ColumnValue::isNumber(const QVariant& v) {
    return isInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

} // namespace vuzuda::core
