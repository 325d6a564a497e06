#pragma once
// Template files as text. Written, the bytes follow the template's XML declaration
// (UTF-8 when it says so, otherwise cp1250); read, valid UTF-8 is UTF-8 and anything
// else cp1250. The database keeps the text itself, so nothing is decoded twice.

#include <QByteArray>
#include <QString>

namespace vuzuda::templates {

class TemplateText {
public:
    static QString decode(const QByteArray& bytes);
    static QByteArray encode(const QString& text);
    static QString readFile(const QString& path, bool* ok = nullptr);
    static bool writeFile(const QString& path, const QString& text);
    // "osivo12": letters followed by digits; anything else never becomes a file name.
    static bool isDesignation(const QString& name);
};

} // namespace vuzuda::templates
