#pragma once
// How property values are spelled in template attributes, and the write rule
// that keeps a template byte-stable: an attribute whose text already means
// the value is left as it is, a missing one is added only when the value
// differs from the default.

#include "report/ReportTypes.h"
#include "report/XmlNode.h"

#include <QColor>
#include <QString>

namespace vuzuda::report {

class Fr3Values {
public:
    // Numbers use "." as decimal separator (a "," is read too).
    static double toDouble(const QString& text, double def);
    static QString fromDouble(double value);
    // "True"/"False" in any case, also "1"/"0".
    static bool toBool(const QString& text, bool def);
    static QString fromBool(bool value);
    // Colours are the Windows colour number: red + 256 × green + 65536 × blue;
    // 536870911 means no colour (transparent). Invalid QColor = no colour.
    static QColor toColor(const QString& text, const QColor& def);
    static QString fromColor(const QColor& color);

    static double readDouble(const XmlNode& node, const QString& name, double def);
    static int readInt(const XmlNode& node, const QString& name, int def);
    static bool readBool(const XmlNode& node, const QString& name, bool def);
    static QColor readColor(const XmlNode& node, const QString& name, const QColor& def);

    static void writeDouble(XmlNode& node, const QString& name, double value, double def);
    static void writeInt(XmlNode& node, const QString& name, int value, int def);
    static void writeBool(XmlNode& node, const QString& name, bool value, bool def);
    static void writeColor(XmlNode& node, const QString& name, const QColor& value, const QColor& def);
    static void writeString(XmlNode& node, const QString& name, const QString& value, const QString& def);

    // Font.Name, Font.Size in points (or Font.Height, negative pixels, when a
    // template has that instead), Font.Style (1 bold, 2 italic, 4 underline,
    // 8 strike-out), Font.Color.
    // Font.Style as a number or a set such as "[fsBold,fsItalic]".
    static int fontStyle(const QString& text);
    static FontSpec readFont(const XmlNode& node, const FontSpec& def);
    static void writeFont(XmlNode& node, const FontSpec& font, const FontSpec& def);
};

} // namespace vuzuda::report
