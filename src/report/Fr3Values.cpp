/*
 * Converts template attribute text to and from doubles, bools, colours and fonts, and writes
 * values back through XmlNode so that a template changes only where a value really differs. The
 * read helpers fall back to the given default when the attribute is absent or cannot be parsed.
 * The write helpers first reread an existing attribute with the matching to* parser and overwrite
 * it only when its meaning differs; a missing attribute is added only when the value differs from
 * the default. readFont and writeFont combine these helpers with fontStyle to handle the Font.*
 * attributes as one group.
 */
#include "report/Fr3Values.h"

#include <algorithm>
#include <cmath>

namespace vuzuda::report {

namespace {

constexpr qint64 kNoColor = 536870911;

// Tolerance for comparing a stored double with a new one, so text such as "2.00000" counts as
// unchanged for the value 2.
bool sameDouble(double a, double b) {
    return std::fabs(a - b) < 1e-6;
}

} // namespace

double Fr3Values::toDouble(const QString& text, double def) {
    bool ok = false;
    QString t = text.trimmed();
    // The comma is replaced so that "1,5" reads as 1.5; text that does not parse, and infinite or
    // NaN results, give def.
    t.replace(u',', u'.');
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

QString Fr3Values::fromDouble(double value) {
    // Five decimals, then trailing zeros and a trailing dot are removed: 2.5 prints "2.5" and 3.0
    // prints "3". A tiny negative that rounds to "-0.00000" ends as "0".
    QString s = QString::number(value, 'f', 5);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s == u"-0")
        s = QStringLiteral("0");
    return s;
}

bool Fr3Values::toBool(const QString& text, bool def) {
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"1")
        return true;
    if (t == u"false" || t == u"0")
        return false;
    return def;
}

QString Fr3Values::fromBool(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QColor Fr3Values::toColor(const QString& text, const QColor& def) {
    bool ok = false;
    const QString t = text.trimmed();
    // A leading "$" means hexadecimal, otherwise the text is read as decimal; "$0000FF" and "255"
    // both give 255, which is red.
    qint64 v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok) {
        const QString n = t.toLower();
        if (n == u"clnone")
            return QColor();
        if (n == u"clblack")
            return Qt::black;
        if (n == u"clwhite")
            return Qt::white;
        return def;
    }
    // The no-colour number, negative values and anything above 24 bits all give an invalid QColor
    // (no colour).
    if (v == kNoColor || v < 0 || v > 0xFFFFFF)
        return QColor();
    // The low byte is red, the next green and the next blue: 255 is red and 65280 is green.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString Fr3Values::fromColor(const QColor& color) {
    // A fully transparent colour is written as the no-colour number, so it reads back as an
    // invalid QColor.
    if (!color.isValid() || color.alpha() == 0)
        return QString::number(kNoColor);
    return QString::number(qint64(color.red()) + 256 * qint64(color.green()) + 65536 * qint64(color.blue()));
}

double Fr3Values::readDouble(const XmlNode& node, const QString& name, double def) {
    return node.hasAttribute(name) ? toDouble(node.attribute(name), def) : def;
}

// The double is rounded to the nearest integer, so "12.6" gives 13.
int Fr3Values::readInt(const XmlNode& node, const QString& name, int def) {
    // Clamped: a hostile template must not overflow the conversion.
    return int(std::lround(std::clamp(readDouble(node, name, def), -2.0e9, 2.0e9)));
}

int Fr3Values::fontStyle(const QString& text) {
    const QString t = text.trimmed().toLower();
    // Text without any "fs" token is taken as the numeric bit mask, limited to 0..15.
    if (!t.contains(u"fs"))
        return std::clamp(int(toDouble(t, 0)), 0, 15);
    return (t.contains(u"fsbold") ? 1 : 0) | (t.contains(u"fsitalic") ? 2 : 0) |
           (t.contains(u"fsunderline") ? 4 : 0) | (t.contains(u"fsstrikeout") ? 8 : 0);
}

bool Fr3Values::readBool(const XmlNode& node, const QString& name, bool def) {
    return node.hasAttribute(name) ? toBool(node.attribute(name), def) : def;
}

QColor Fr3Values::readColor(const XmlNode& node, const QString& name, const QColor& def) {
    return node.hasAttribute(name) ? toColor(node.attribute(name), def) : def;
}

void Fr3Values::writeDouble(XmlNode& node, const QString& name, double value, double def) {
    if (node.hasAttribute(name)) {
        // The fallback value + 1 can never equal value, so an attribute that does not parse is
        // always rewritten.
        if (!sameDouble(toDouble(node.attribute(name), value + 1), value))
            node.setAttribute(name, fromDouble(value));
    } else if (!sameDouble(value, def)) {
        node.setAttribute(name, fromDouble(value));
    }
}

void Fr3Values::writeInt(XmlNode& node, const QString& name, int value, int def) {
    if (node.hasAttribute(name)) {
        // The same value + 1 fallback makes an attribute that cannot be read compare unequal, so
        // it is rewritten.
        if (readInt(node, name, value + 1) != value)
            node.setAttribute(name, QString::number(value));
    } else if (value != def) {
        node.setAttribute(name, QString::number(value));
    }
}

void Fr3Values::writeBool(XmlNode& node, const QString& name, bool value, bool def) {
    if (node.hasAttribute(name)) {
        // The fallback !value makes an attribute that cannot be read compare unequal, so it is
        // rewritten.
        if (toBool(node.attribute(name), !value) != value)
            node.setAttribute(name, fromBool(value));
    } else if (value != def) {
        node.setAttribute(name, fromBool(value));
    }
}

void Fr3Values::writeColor(XmlNode& node, const QString& name, const QColor& value, const QColor& def) {
    const auto same = [](const QColor& a, const QColor& b) {
        // Two invalid colours are equal; otherwise colours match on RGB only, and alpha is
        // ignored.
        return (!a.isValid() && !b.isValid()) || (a.isValid() && b.isValid() && a.rgb() == b.rgb());
    };
    if (node.hasAttribute(name)) {
        if (!same(toColor(node.attribute(name), QColor(1, 2, 3)), value))
            node.setAttribute(name, fromColor(value));
    } else if (!same(value, def)) {
        node.setAttribute(name, fromColor(value));
    }
}

void Fr3Values::writeString(XmlNode& node, const QString& name, const QString& value, const QString& def) {
    // Strings are compared as plain text. An existing attribute is always set again, while a
    // missing one is added only when the value differs from def.
    if (node.hasAttribute(name) || value != def)
        node.setAttribute(name, value);
}

FontSpec Fr3Values::readFont(const XmlNode& node, const FontSpec& def) {
    FontSpec f = def;
    f.family = node.attribute(QStringLiteral("Font.Name"), def.family);
    // Font.Size takes precedence over Font.Height. A height is read as pixels at 96 per inch, so
    // -16 gives 12 points.
    if (node.hasAttribute(QStringLiteral("Font.Size")))
        f.pointSize = readDouble(node, QStringLiteral("Font.Size"), def.pointSize);
    else if (node.hasAttribute(QStringLiteral("Font.Height")))
        f.pointSize = std::fabs(readDouble(node, QStringLiteral("Font.Height"), 0)) * 72.0 / 96.0;
    // A size that is zero, negative or unreadable falls back to the default size.
    if (f.pointSize <= 0)
        f.pointSize = def.pointSize;
    // A missing Font.Style gives empty text, which fontStyle reads as 0, so every style flag is
    // off whatever def holds.
    const int style = fontStyle(node.attribute(QStringLiteral("Font.Style")));
    f.bold = style & 1;
    f.italic = style & 2;
    f.underline = style & 4;
    f.strikeOut = style & 8;
    f.color = readColor(node, QStringLiteral("Font.Color"), def.color);
    return f;
}

void Fr3Values::writeFont(XmlNode& node, const FontSpec& font, const FontSpec& def) {
    writeString(node, QStringLiteral("Font.Name"), font.family, def.family);
    // A template that gives the size only as Font.Height keeps that form; 12 points is written as
    // -16.
    if (node.hasAttribute(QStringLiteral("Font.Height")) && !node.hasAttribute(QStringLiteral("Font.Size"))) {
        if (std::fabs(readFont(node, def).pointSize - font.pointSize) > 1e-6)
            node.setAttribute(QStringLiteral("Font.Height"),
                              QString::number(-std::lround(font.pointSize * 96.0 / 72.0)));
    } else {
        writeDouble(node, QStringLiteral("Font.Size"), font.pointSize, def.pointSize);
    }
    const int style =
        (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.strikeOut ? 8 : 0);
    // The style is compared by meaning, so "[fsBold]" stays when bold is the only style; otherwise
    // the style is rewritten as a number.
    if (fontStyle(node.attribute(QStringLiteral("Font.Style"))) != style)
        node.setAttribute(QStringLiteral("Font.Style"), QString::number(style));
    writeColor(node, QStringLiteral("Font.Color"), font.color, def.color);
}

} // namespace vuzuda::report
