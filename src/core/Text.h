#pragma once
// Small text routines shared by every module; behaviour follows the routines
// the rest of the program was written against (1-based positions where noted).

#include <QChar>
#include <QString>

namespace vuzuda::core {

class Text {
public:
    // First n characters (all of s when shorter).
    static QString leftPart(const QString& s, int n);
    // Last n characters when n < length, else s unchanged.
    static QString rightPart(const QString& s, int n);
    // Path with "/" appended unless it already ends with one.
    static QString withTrailingSlash(const QString& path);
    // Text before the first c; s loses that text and the c. Without c: all of s, s becomes empty.
    static QString takeField(QString& s, QChar c);
    // How often takeField applies until s is empty.
    static int countFields(const QString& s, QChar c);
    // Characters between the n-th and (n+1)-th c (n from 0); empty past the end.
    static QString nthField(const QString& s, QChar c, int n);
    static QString upperCase(const QString& s);
    static QString lowerCase(const QString& s);
    static bool contains(const QString& sub, const QString& s);
    static QString replaceChar(const QString& s, QChar c, const QString& r);
    // 1-based position of sub in s at or after p; 0 when none.
    static int findFrom(const QString& sub, const QString& s, int p);
    // Case-insensitive replace of every old by new; search resumes after the inserted text.
    static QString replaceAll(const QString& s, const QString& oldText, const QString& newText);
    static QChar lastChar(const QString& s);
    static QString stripLeading(const QString& s, QChar c);
    static QString stripTrailing(const QString& s, QChar c);
    static QString stripBoth(const QString& s, QChar c);
};

} // namespace vuzuda::core
