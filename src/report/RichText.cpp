/*
 * Reduces an RTF document to its plain text in one left-to-right scan. A stack of flags, one per
 * open brace group, says whether text in that group is dropped. Control words either set that
 * flag, add a newline, tab or character, or are ignored, and hex escapes are decoded as single
 * cp1250 bytes.
 */
#include "report/RichText.h"

#include "core/Cp1250.h"

#include <vector>

namespace vuzuda::report {

QString RichText::plainText(const QString& rtf) {
    if (!rtf.trimmed().startsWith(QStringLiteral("{\\rtf")))
        return rtf;
    QString out;
    // Per group: whether its text is skipped (font table, colours, pictures, \* destinations).
    std::vector<bool> skip{false};
    int skipChars = 0; // characters after \uN that stand in for it
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == u'{') {
            skip.push_back(skip.back());
            continue;
        }
        if (c == u'}') {
            // Keeps the bottom level so that an unmatched closing brace cannot leave the stack
            // empty.
            if (skip.size() > 1)
                skip.pop_back();
            continue;
        }
        if (c == u'\r' || c == u'\n')
            continue;
        if (c != u'\\') {
            if (skipChars > 0)
                --skipChars;
            else if (!skip.back())
                out += c;
            continue;
        }
        if (++i >= n)
            break;
        const QChar d = rtf[i];
        if (d == u'\\' || d == u'{' || d == u'}') {
            if (!skip.back())
                out += d;
            continue;
        }
        if (d == u'*') {
            skip.back() = true;
            continue;
        }
        if (d == u'\'') { // \'hh: a byte of the document's code page (cp1250 here)
            const QString hex = rtf.mid(i + 1, 2);
            i += 2;
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (skipChars > 0)
                --skipChars;
            else if (ok && !skip.back())
                out += core::Cp1250::decode(QByteArray(1, char(byte)));
            continue;
        }
        // Control symbols other than \~ (a non-breaking space), such as \- or \_, print nothing.
        if (!d.isLetter()) {
            if (d == u'~' && !skip.back())
                out += QChar(0xA0);
            continue;
        }
        qsizetype j = i;
        while (j < n && rtf[j].isLetter())
            ++j;
        const QString word = rtf.mid(i, j - i);
        qsizetype k = j;
        if (k < n && (rtf[k] == u'-' || rtf[k].isDigit()))
            ++k;
        while (k < n && rtf[k].isDigit())
            ++k;
        const int param = rtf.mid(j, k - j).toInt();
        if (k < n && rtf[k] == u' ')
            ++k;
        i = k - 1;
        // These destinations mark the whole current group as skipped, and the flag goes away with
        // that group's closing brace.
        if (word == u"fonttbl" || word == u"colortbl" || word == u"stylesheet" || word == u"info" ||
            word == u"pict" || word == u"header" || word == u"footer") {
            skip.back() = true;
        } else if (skip.back()) {
            continue;
        } else if (word == u"par" || word == u"line") {
            out += u'\n';
        } else if (word == u"tab") {
            out += u'\t';
        } else if (word == u"u") {
            // Negative parameters are the signed 16-bit form, so -3913 becomes 61623. The
            // character after it is the fallback for readers without Unicode and is swallowed.
            out += QChar(char16_t(param < 0 ? param + 65536 : param));
            skipChars = 1;
        }
    }
    while (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

} // namespace vuzuda::report
