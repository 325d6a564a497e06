#pragma once
// The one place that converts between Qt text and the cp1250 bytes of the
// program's files (INI files, texts, saved scripts, templates without an XML
// declaration).

#include <QByteArray>
#include <QString>

namespace vuzuda::core {

class Cp1250 {
public:
    static QByteArray encode(const QString& text);
    static QString decode(const QByteArray& bytes);
    // Whole-file helpers; readFile gives an empty text for a missing file.
    static QString readFile(const QString& path, bool* ok = nullptr);
    static bool writeFile(const QString& path, const QString& text);
};

} // namespace vuzuda::core
