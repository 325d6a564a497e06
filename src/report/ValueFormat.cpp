/*
 * Turns report values into text the way templates ask. toNumber and toDateTime first bring a value
 * to a double or a date. formatFloat, formatDateTime and formatPrintf each interpret one kind of
 * format string; the first and last share the number helper for rounding, zero padding and
 * space-grouped thousands. display picks one of them from a DisplayFormat's kind and returns an
 * empty string when the value does not convert.
 */
#include "report/ValueFormat.h"

#include "core/ColumnValue.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace vuzuda::report {

namespace {

// Digits of value with the decimals given, thousands grouped when asked.
QString number(double value, int minDecimals, int maxDecimals, int minInteger, bool thousands,
               const QString& decimalSeparator) {
    // Rounds the magnitude to maxDecimals places, prints exactly that many, then drops trailing
    // zeros down to minDecimals; the sign is left to the caller. For 12345.5 with "#,##0.00" the
    // digits are "12345.50", grouping makes "12 345", and the result is "12 345,50".
    const double rounded =
        std::round(std::fabs(value) * std::pow(10.0, maxDecimals)) / std::pow(10.0, maxDecimals);
    QString digits = QString::number(rounded, 'f', std::clamp(maxDecimals, 0, 18));
    QString intPart = digits.section(u'.', 0, 0);
    QString frac = digits.section(u'.', 1);
    while (frac.size() > minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    // With no required integer digit a lone zero is dropped, so "#.##" prints 0.5 as ",5". When
    // nothing remains at all, as for "#" and 0.2, the result falls back to "0".
    if (intPart == u"0" && minInteger == 0)
        intPart.clear();
    while (intPart.size() < minInteger)
        intPart.prepend(u'0');
    if (thousands) {
        // A space goes in every three digits counted from the right: 1234567 becomes "1 234 567".
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u' ');
    }
    QString s = intPart;
    if (!frac.isEmpty())
        s += decimalSeparator + frac;
    if (s.isEmpty())
        s = QStringLiteral("0");
    return s;
}

} // namespace

// Values that core::ColumnValue::isNumber accepts, and booleans (true as 1), convert directly.
// Text has its spaces removed and commas turned into points, so "12 345,5" reads as 12345.5.
// Empty, unparsable or non-finite text fails and leaves *out untouched.
bool ValueFormat::toNumber(const QVariant& value, double* out) {
    if (core::ColumnValue::isNumber(value)) {
        *out = value.toDouble();
        return true;
    }
    if (value.typeId() == QMetaType::Bool) {
        *out = value.toBool() ? 1 : 0;
        return true;
    }
    QString t = value.toString().trimmed();
    if (t.isEmpty())
        return false;
    t.remove(u' ');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool ValueFormat::toDateTime(const QVariant& value, QDateTime* out) {
    if (value.typeId() == QMetaType::QDate) {
        *out = QDateTime(value.toDate(), QTime(0, 0));
        return out->isValid();
    }
    if (value.typeId() == QMetaType::QDateTime) {
        *out = value.toDateTime();
        return out->isValid();
    }
    const QString t = value.toString().trimmed();
    // Text is tried against day.month.year forms, the one with a time first, before the general
    // column conversion; a QDate gets midnight.
    for (const char* f : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            *out = d;
            return true;
        }
    }
    const QDateTime d = core::ColumnValue::dateTime(value);
    if (!d.isValid())
        return false;
    *out = d;
    return true;
}

QString ValueFormat::formatFloat(const QString& format, double value) {
    // Sections: positive;negative;zero.
    QStringList sections;
    // The first pass splits on semicolons outside quotes, keeping the quotes in place so the
    // second pass can still tell literals apart.
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    sections.append(current);
    QString section = sections[0];
    bool sign = true;
    // The negative section prints the magnitude with no minus of its own, so with "0;(0)" the
    // value -5 prints "(5)". An empty or missing section falls back to the first one.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    // An empty section, as from an empty format, prints the value with up to 15 significant digits
    // and a decimal comma.
    if (section.isEmpty())
        return QString::number(value, 'g', 15).replace(u'.', u',');

    // Split into literal prefix, the number pattern and a literal suffix.
    QString prefix, suffix, pattern;
    // The second pass takes the first run of 0 # . , as the number pattern. Text before it is the
    // prefix; everything after it, including quoted text and later pattern characters, is the
    // suffix.
    bool inPattern = false, patternDone = false;
    quote = QChar();
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inPattern || patternDone ? suffix : prefix) += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            if (inPattern) {
                inPattern = false;
                patternDone = true;
            }
            quote = c;
            continue;
        }
        const bool patternChar = c == u'0' || c == u'#' || c == u'.' || c == u',';
        if (patternChar && !patternDone) {
            inPattern = true;
            pattern += c;
        } else {
            if (inPattern) {
                inPattern = false;
                patternDone = true;
            }
            (patternDone ? suffix : prefix) += c;
        }
    }
    const qsizetype dot = pattern.indexOf(u'.');
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int minInteger = int(intPattern.count(u'0'));
    const int minDecimals = int(fracPattern.count(u'0'));
    // The pattern's 0s set the minimum integer and decimal digits, and its #s the optional
    // decimals. A comma anywhere before the point turns grouping on.
    const int maxDecimals = int(fracPattern.count(u'0') + fracPattern.count(u'#'));
    const bool thousands = intPattern.contains(u',');
    QString digits = pattern.isEmpty() ? QString()
                                       : number(value, minDecimals, maxDecimals, minInteger, thousands,
                                                QStringLiteral(","));
    // A minus is added only when the negative section did not take over the sign and a nonzero
    // digit is shown, so -0.004 with "0.00" prints "0,00".
    const bool negative = value < 0 && sign && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative ? QStringLiteral("-") : QString()) + prefix + digits + suffix;
}

QString ValueFormat::formatDateTime(const QString& format, const QDateTime& value) {
    static const char* const days[] = {"pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota", "neděle"};
    static const char* const months[] = {"leden",    "únor",  "březen", "duben", "květen",   "červen",
                                         "červenec", "srpen", "září",   "říjen", "listopad", "prosinec"};
    QString out;
    const QDate d = value.date();
    const QTime t = value.time();
    // Set by an h run and kept across spaces and colons, so an m or mm straight after the hour
    // prints minutes; any other character clears it.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = format.indexOf(c, i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        qsizetype n = 1;
        // A run of the same letter in either case is one field, so "dd", "Dd" and "DD" all print
        // the two-digit day.
        while (i + n < format.size() && format[i + n].toLower() == c.toLower())
            ++n;
        const QChar l = c.toLower();
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
        if (l == u'd') {
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += two(d.day());
            else if (n == 3)
                out += QString::fromUtf8(days[d.dayOfWeek() - 1]).left(2);
            else
                out += QString::fromUtf8(days[d.dayOfWeek() - 1]);
        } else if (l == u'm') {
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : two(t.minute());
                afterHour = false;
            } else if (n == 1) {
                out += QString::number(d.month());
            } else if (n == 2) {
                out += two(d.month());
            } else if (n == 3) {
                out += QString::fromUtf8(months[d.month() - 1]).left(3);
            } else {
                out += QString::fromUtf8(months[d.month() - 1]);
            }
        } else if (l == u'y') {
            // One or two y give the year modulo 100 in two digits; three or more give the full
            // year.
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (l == u'h') {
            out += n == 1 ? QString::number(t.hour()) : two(t.hour());
            afterHour = true;
            i += n;
            continue;
        } else if (l == u'n') {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (l == u's') {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
        } else if (l == u'z') {
            out +=
                n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QChar(u'0')) : QString::number(t.msec());
        } else if (c == u'/') {
            out += u'.';
        } else {
            out += QString(n, c);
        }
        if (l != u' ' && l != u':')
            afterHour = afterHour && l == u':';
        i += n;
    }
    return out;
}

QString ValueFormat::formatPrintf(const QString& format, const QVariant& value) {
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A % as the last character is copied literally, and %% gives one percent sign.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        bool left = false;
        if (j < format.size() && format[j] == u'-') {
            left = true;
            ++j;
        }
        int width = 0, precision = -1;
        while (j < format.size() && format[j].isDigit())
            width = std::min(width * 10 + format[j++].digitValue(), 200);
        if (j < format.size() && format[j] == u'.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j].isDigit())
                precision = std::min(precision * 10 + format[j++].digitValue(), 18);
        }
        // A spec with no type letter ends the output there.
        if (j >= format.size())
            break;
        const QChar type = format[j].toLower();
        double v = 0;
        const bool isNumber = toNumber(value, &v);
        QString piece;
        // %d rounds to the nearest whole number, halves away from zero. A value that is not a
        // number falls through to the text branch below.
        if (type == u'd' && isNumber) {
            piece = QString::number(qint64(std::llround(v)));
        } else if (type == u'f' && isNumber) {
            // Without a precision, %f, %n and %m show two decimals and at least one integer digit;
            // %n and %m also group thousands, and %m appends the currency. "%.0n" prints 1234.5 as
            // "1 235".
            piece = number(v, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, 1, false,
                           QStringLiteral(","));
            if (v < 0 && piece.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                piece.prepend(u'-');
        } else if ((type == u'n' || type == u'm') && isNumber) {
            piece = number(v, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, 1, true,
                           QStringLiteral(","));
            if (v < 0 && piece.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                piece.prepend(u'-');
            if (type == u'm')
                piece += QStringLiteral(" Kč");
        } else if ((type == u'e' || type == u'g') && isNumber) {
            piece = QString::number(v, type.toLatin1(), precision < 0 ? 6 : precision).replace(u'.', u',');
        } else {
            // Null prints as nothing; %s with a precision keeps at most that many characters.
            piece = value.isNull() ? QString() : core::ColumnValue::shown(value);
            if (type == u's' && precision >= 0)
                piece = piece.left(precision);
        }
        // Padding uses spaces, on the right with - and on the left otherwise; longer pieces are
        // not cut.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        i = j;
    }
    return out;
}

QString ValueFormat::display(const DisplayFormat& format, const QVariant& value) {
    if (value.isNull())
        return {};
    QString out;
    switch (format.kind) {
    case DisplayFormat::Kind::Text:
        return {};
    case DisplayFormat::Kind::Numeric: {
        double v = 0;
        if (!toNumber(value, &v))
            return {};
        // A format containing % is a printf form, and anything else is a FormatFloat pattern.
        // Every comma in the result is then replaced by a set separator that is not a comma.
        out = format.format.contains(u'%') ? formatPrintf(format.format, v) : formatFloat(format.format, v);
        if (!format.decimalSeparator.isEmpty() && format.decimalSeparator != u",")
            out.replace(u',', format.decimalSeparator);
        return out;
    }
    case DisplayFormat::Kind::DateTime: {
        QDateTime d;
        if (!toDateTime(value, &d))
            return {};
        // An empty date format falls back to dd.mm.yyyy, where mm is the month because no hour
        // precedes it.
        return formatDateTime(format.format.isEmpty() ? QStringLiteral("dd.mm.yyyy") : format.format, d);
    }
    case DisplayFormat::Kind::Boolean: {
        const QStringList names = format.format.split(u',');
        double v = 0;
        // Truth is a boolean's own value, otherwise a nonzero number, otherwise any non-empty
        // text. A format of exactly two comma-separated names, such as "No,Yes", picks the second
        // for true and the first for false.
        bool truth = value.typeId() == QMetaType::Bool
                         ? value.toBool()
                         : (toNumber(value, &v) ? v != 0 : !value.toString().isEmpty());
        if (names.size() == 2)
            return names[truth ? 1 : 0];
        return truth ? QStringLiteral("True") : QStringLiteral("False");
    }
    }
    return {};
}

} // namespace vuzuda::report
