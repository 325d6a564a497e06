/*
 * Gathers statements into one text, each trimmed, ended with ";" and followed by CRLF, with bound
 * values inlined by the database. run() first writes the text to a file when a name is given, then
 * splits it into statements and executes them one at a time. split() is a small scanner that
 * tracks quotes and comments, so a semicolon inside a literal or comment does not end a statement.
 */
#include "Script.h"

#include "DbError.h"
#include "core/Cp1250.h"

namespace vuzuda::db {

Script& Script::add(const QString& sql, const QVariantList& values) {
    // Values are inlined because the script is kept as plain text and may be written to a file,
    // where no bound parameters go with it.
    QString stmt = values.isEmpty() ? sql : m_db.inlineValues(sql, values);
    stmt = stmt.trimmed();
    if (!stmt.endsWith(QLatin1Char(';')))
        stmt += QLatin1Char(';');
    m_text += stmt + QStringLiteral("\r\n");
    return *this;
}

void Script::run(const QString& file) {
    run(m_db, m_text, file);
}

void Script::run(Db& db, const QString& text, const QString& file) {
    // The file is written before any statement runs, so a failed write stops the script with
    // nothing executed.
    if (!file.isEmpty() && !core::Cp1250::writeFile(file, text))
        throw DbError(QStringLiteral("Cannot write file %1").arg(file));
    for (const QString& stmt : split(text, db.dialect()))
        db.exec(stmt);
}

QStringList Script::split(const QString& text, Dialect dialect) {
    QStringList out;
    QString cur;
    QChar quote;
    const int n = text.size();
    auto flush = [&] {
        const QString s = cur.trimmed();
        if (!s.isEmpty())
            out << s;
        cur.clear();
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            cur += c;
            // Backslash escapes count only in MySQL and not inside backticks; the escaped
            // character is copied, so in 'it\'s;x' the quote and semicolon stay in the literal.
            if (c == QLatin1Char('\\') && dialect == Dialect::MySql && quote != QLatin1Char('`') && i + 1 < n)
                cur += text.at(++i);
            else if (c == quote) {
                // A doubled quote stays inside the literal.
                if (i + 1 < n && text.at(i + 1) == quote)
                    cur += text.at(++i);
                else
                    quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-') &&
                   (i + 2 >= n || text.at(i + 2).isSpace())) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const int end = text.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 1;
            cur += QLatin1Char(' ');
        } else if (c == QLatin1Char(';')) {
            // The semicolon itself is not kept in the statement, and empty statements such as ";;"
            // are dropped by flush().
            flush();
        } else {
            cur += c;
        }
    }
    // A last statement without a closing semicolon is still kept.
    flush();
    return out;
}

} // namespace vuzuda::db
