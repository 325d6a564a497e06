/*
 * Parses CSV bytes into a DataTable in one pass. The bytes are decoded to text and the separator
 * is chosen from the first line. A character loop then builds fields and records, tracking whether
 * it is inside quotes. The first record becomes the column names and every later record becomes a
 * row cut or padded to the column count. read() opens a file and hands its bytes to parse(),
 * putting the path in front of any error.
 */
#include "report/CsvData.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QStringDecoder>

namespace vuzuda::report {

bool CsvData::parse(const QByteArray& bytes, DataTable* out, QString* error) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // UTF-8 is tried first; if any sequence is invalid, the whole input is decoded again as
    // cp1250.
    if (utf8.hasError())
        text = core::Cp1250::decode(bytes);
    // A leading byte order mark is dropped so it does not end up in the first column name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const qsizetype firstEnd = text.indexOf(u'\n');
    const QString firstLine = text.left(firstEnd < 0 ? text.size() : firstEnd);
    // Ties go to the comma: a first line "a;b,c" has one of each, so ',' is chosen.
    const QChar separator = firstLine.count(u';') > firstLine.count(u',') ? u';' : u',';

    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // any records that the current line produced a quote, separator or character, so a line
    // holding only "" still yields a record with one empty field while blank lines are skipped.
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote is one literal quote, and separators and line
                // breaks are kept as text, so a quoted field may span lines.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote may open mid-field and its content joins the field: ab"c"d reads as abcd.
        if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == separator) {
            record.append(field);
            field.clear();
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one line break; a lone CR also ends the line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            if (any || !field.isEmpty()) {
                record.append(field);
                records.append(record);
            }
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) {
        *error = QStringLiteral("neukončené uvozovky");
        return false;
    }
    // The last line needs no trailing line break to be kept.
    if (any || !field.isEmpty()) {
        record.append(field);
        records.append(record);
    }
    if (records.isEmpty()) {
        *error = QStringLiteral("soubor nemá řádek s názvy sloupců");
        return false;
    }
    out->columns = records.takeFirst();
    out->rows.clear();
    out->rows.reserve(records.size());
    for (const QStringList& r : records) {
        QVariantList row;
        row.reserve(out->columns.size());
        for (qsizetype c = 0; c < out->columns.size(); ++c)
            row.append(c < r.size() ? QVariant(r[c]) : QVariant());
        out->rows.append(row);
    }
    return true;
}

bool CsvData::read(const QString& path, DataTable* out, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("soubor %1 nelze otevřít").arg(path);
        return false;
    }
    QString message;
    if (!parse(file.readAll(), out, &message)) {
        *error = QStringLiteral("%1: %2").arg(path, message);
        return false;
    }
    return true;
}

} // namespace vuzuda::report
