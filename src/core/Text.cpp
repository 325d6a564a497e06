#include "core/Text.h"

namespace vuzuda::core {

QString Text::leftPart(const QString& s, int n) {
    // QString::left gives all of s for a negative count; here it gives nothing.
    return n <= 0 ? QString() : s.left(n);
}

QString Text::rightPart(const QString& s, int n) {
    if (n >= s.size())
        return s;
    return n <= 0 ? QString() : s.right(n);
}

QString Text::withTrailingSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString Text::takeField(QString& s, QChar c) {
    const qsizetype at = s.indexOf(c);
    if (at < 0) {
        QString all = s;
        s.clear();
        return all;
    }
    QString field = s.left(at);
    s.remove(0, at + 1);
    return field;
}

int Text::countFields(const QString& s, QChar c) {
    if (s.isEmpty())
        return 0;
    // Each separator ends one field; the text after the last one is a field unless empty.
    const int separators = int(s.count(c));
    return s.endsWith(c) ? separators : separators + 1;
}

QString Text::nthField(const QString& s, QChar c, int n) {
    if (n < 0)
        return {};
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = s.indexOf(c, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    const qsizetype end = s.indexOf(c, start);
    return s.mid(start, end < 0 ? -1 : end - start);
}

QString Text::upperCase(const QString& s) {
    return s.toUpper();
}

QString Text::lowerCase(const QString& s) {
    return s.toLower();
}

bool Text::contains(const QString& sub, const QString& s) {
    // An empty text is not found anywhere, as with Pos.
    return !sub.isEmpty() && s.contains(sub, Qt::CaseSensitive);
}

QString Text::replaceChar(const QString& s, QChar c, const QString& r) {
    QString result = s;
    return result.replace(c, r);
}

int Text::findFrom(const QString& sub, const QString& s, int p) {
    if (sub.isEmpty())
        return 0;
    const qsizetype at = s.indexOf(sub, qMax(p, 1) - 1);
    return at < 0 ? 0 : int(at) + 1;
}

namespace {

// Upper case character by character, so positions in the result match those in s
// (QString::toUpper may turn one character into two).
QString upperSameLength(const QString& s) {
    QString u = s;
    for (QChar& ch : u)
        ch = ch.toUpper();
    return u;
}

} // namespace

QString Text::replaceAll(const QString& s, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty())
        return s;
    const QString upper = upperSameLength(s);
    const QString needle = upperSameLength(oldText);
    QString result;
    result.reserve(s.size());
    qsizetype from = 0;
    for (qsizetype at = upper.indexOf(needle, from); at >= 0; at = upper.indexOf(needle, from)) {
        result += QStringView(s).mid(from, at - from);
        result += newText;
        from = at + oldText.size();
    }
    result += QStringView(s).mid(from);
    return result;
}

QChar Text::lastChar(const QString& s) {
    return s.isEmpty() ? QChar() : s.back();
}

QString Text::stripLeading(const QString& s, QChar c) {
    qsizetype start = 0;
    while (start < s.size() && s.at(start) == c)
        ++start;
    return s.mid(start);
}

QString Text::stripTrailing(const QString& s, QChar c) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == c)
        --end;
    return s.left(end);
}

QString Text::stripBoth(const QString& s, QChar c) {
    return stripTrailing(stripLeading(s, c), c);
}

} // namespace vuzuda::core
