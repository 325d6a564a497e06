#pragma once
// Template files as text: the bytes on disk follow the XML declaration of the
// template (UTF-8 when it says so), otherwise the program's code page cp1250.
// The database keeps the text itself, so reading and writing never decode twice.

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
