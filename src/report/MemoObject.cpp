/*
 * Reads and writes the text object's attributes, maps alignment names to enum values in both
 * directions, normalises rotation, and formats values for printing. read fills every field from
 * the node and uses a default for each missing attribute. write updates only the font, alignment,
 * word wrap, rotation, AllowExpressions and plain text, so other attributes stay as the template
 * has them. format and useHighlight change how one value, or the whole memo, prints.
 */
#include "report/MemoObject.h"

#include "core/ColumnValue.h"
#include "report/Fr3Values.h"
#include "report/RichText.h"
#include "report/XmlNode.h"

#include <algorithm>

namespace vuzuda::report {

namespace {

// Any unknown or missing name, haLeft included, gives Left.
HAlign hAlignOf(const QString& s) {
    if (s == u"haRight")
        return HAlign::Right;
    if (s == u"haCenter")
        return HAlign::Center;
    if (s == u"haBlock")
        return HAlign::Block;
    return HAlign::Left;
}

// Any unknown or missing name, vaTop included, gives Top.
VAlign vAlignOf(const QString& s) {
    if (s == u"vaBottom")
        return VAlign::Bottom;
    if (s == u"vaCenter")
        return VAlign::Center;
    return VAlign::Top;
}

} // namespace

QString MemoObject::hAlignName(HAlign a) {
    switch (a) {
    case HAlign::Left:
        return QStringLiteral("haLeft");
    case HAlign::Right:
        return QStringLiteral("haRight");
    case HAlign::Center:
        return QStringLiteral("haCenter");
    case HAlign::Block:
        return QStringLiteral("haBlock");
    }
    // Reached only for a value outside the listed cases, which gets an empty name.
    return {};
}

QString MemoObject::vAlignName(VAlign a) {
    switch (a) {
    case VAlign::Top:
        return QStringLiteral("vaTop");
    case VAlign::Bottom:
        return QStringLiteral("vaBottom");
    case VAlign::Center:
        return QStringLiteral("vaCenter");
    }
    return {};
}

void MemoObject::setRotation(int degrees) {
    // Brings any angle, negative ones too, into 0..359, then rounds down to a multiple of 90: -90
    // gives 270 and 135 gives 90.
    degrees = ((degrees % 360) + 360) % 360;
    m_rotation = (degrees / 90) * 90;
}

std::unique_ptr<ReportObject> MemoObject::clone() const {
    return std::unique_ptr<ReportObject>(new MemoObject(*this));
}

void MemoObject::read(const XmlNode& node) {
    ReportObject::read(node);
    // The element name decides isRich and isSystemMemo, so it must be set before isRich is used
    // below.
    m_className = node.name();
    m_text = node.attribute(QStringLiteral("Text"));
    if (isRich()) {
        // RichEdit.Text is preferred and Text is the fallback; the RTF is reduced to plain text,
        // which is why write does not store it as Text.
        const QString rtf = node.attribute(QStringLiteral("RichEdit.Text"), m_text);
        m_text = RichText::plainText(rtf);
    }
    const QString kind = node.attribute(QStringLiteral("DisplayFormat.Kind")).toLower();
    // Kind names are matched in lower case; any other kind, or none, gives Text.
    m_displayFormat.kind = kind == u"fknumeric"    ? DisplayFormat::Kind::Numeric
                           : kind == u"fkdatetime" ? DisplayFormat::Kind::DateTime
                           : kind == u"fkboolean"  ? DisplayFormat::Kind::Boolean
                                                   : DisplayFormat::Kind::Text;
    m_displayFormat.format = node.attribute(QStringLiteral("DisplayFormat.FormatStr"));
    m_displayFormat.decimalSeparator = node.attribute(QStringLiteral("DisplayFormat.DecimalSeparator"));
    m_hideZeros = Fr3Values::readBool(node, QStringLiteral("HideZeros"), false);
    m_autoWidth = Fr3Values::readBool(node, QStringLiteral("AutoWidth"), false);
    const QString stretch = node.attribute(QStringLiteral("StretchMode")).toLower();
    m_stretchMode = stretch == u"smactualheight" ? StretchMode::ActualHeight
                    : stretch == u"smmaxheight"  ? StretchMode::MaxHeight
                                                 : StretchMode::DontStretch;
    m_parentFont = Fr3Values::readBool(node, QStringLiteral("ParentFont"), false);
    m_highlightCondition = node.attribute(QStringLiteral("Highlight.Condition"));
    m_highlightColor = Fr3Values::readColor(node, QStringLiteral("Highlight.Font.Color"), Qt::red);
    // Reset so that rereading a node without Highlight.Font.Style does not keep a style from an
    // earlier read.
    m_highlightStyle.reset();
    if (node.hasAttribute(QStringLiteral("Highlight.Font.Style")))
        m_highlightStyle = Fr3Values::fontStyle(node.attribute(QStringLiteral("Highlight.Font.Style")));
    m_highlightFill = Fr3Values::readColor(node, QStringLiteral("Highlight.Color"), QColor());
    m_charSpacing = std::clamp(Fr3Values::readDouble(node, QStringLiteral("CharSpacing"), 0), -100.0, 100.0);
    m_lineSpacing = std::clamp(Fr3Values::readDouble(node, QStringLiteral("LineSpacing"), 2), -100.0, 1000.0);
    m_gapX = std::clamp(Fr3Values::readDouble(node, QStringLiteral("GapX"), 2), 0.0, 1000.0);
    m_gapY = std::clamp(Fr3Values::readDouble(node, QStringLiteral("GapY"), 1), 0.0, 1000.0);
    m_underlines = Fr3Values::readBool(node, QStringLiteral("Underlines"), false);
    m_font = Fr3Values::readFont(node, FontSpec());
    m_hAlign = hAlignOf(node.attribute(QStringLiteral("HAlign")));
    m_vAlign = vAlignOf(node.attribute(QStringLiteral("VAlign")));
    m_wordWrap = Fr3Values::readBool(node, QStringLiteral("WordWrap"), true);
    // The rotation is rounded to an integer, then setRotation normalises it to 0, 90, 180 or 270.
    setRotation(Fr3Values::readInt(node, QStringLiteral("Rotation"), 0));
    m_allowExpressions = Fr3Values::readBool(node, QStringLiteral("AllowExpressions"), true);
}

void MemoObject::write(XmlNode& node) const {
    ReportObject::write(node);
    Fr3Values::writeFont(node, m_font, FontSpec());
    // Compared by meaning, so an odd spelling in a template stays as it is.
    if (hAlignOf(node.attribute(QStringLiteral("HAlign"))) != m_hAlign)
        node.setAttribute(QStringLiteral("HAlign"), hAlignName(m_hAlign));
    if (vAlignOf(node.attribute(QStringLiteral("VAlign"))) != m_vAlign)
        node.setAttribute(QStringLiteral("VAlign"), vAlignName(m_vAlign));
    Fr3Values::writeBool(node, QStringLiteral("WordWrap"), m_wordWrap, true);
    Fr3Values::writeInt(node, QStringLiteral("Rotation"), m_rotation, 0);
    Fr3Values::writeBool(node, QStringLiteral("AllowExpressions"), m_allowExpressions, true);
    // A rich memo's text is plain text derived from the RTF, so writing it back would replace the
    // template's Text.
    if (!isRich())
        Fr3Values::writeString(node, QStringLiteral("Text"), m_text, {});
}

QString MemoObject::format(const QVariant& value) const {
    if (m_hideZeros) {
        double v = 0;
        // Numbers are compared directly; any other value counts as zero only when
        // ValueFormat::toNumber reads it as the number 0.
        if (core::ColumnValue::isNumber(value) ? value.toDouble() == 0
                                               : (ValueFormat::toNumber(value, &v) && v == 0))
            return QStringLiteral("");
    }
    // A null string tells Expression::expandText to print with toText instead; the empty, non-null
    // string from HideZeros prints nothing.
    if (!m_displayFormat.isSet())
        return {};
    return ValueFormat::display(m_displayFormat, value);
}

void MemoObject::useHighlight() {
    // Colour and style over the font the memo prints in (its own or the band's).
    m_font.color = m_highlightColor;
    if (m_highlightStyle) {
        m_font.bold = *m_highlightStyle & 1;
        m_font.italic = *m_highlightStyle & 2;
        m_font.underline = *m_highlightStyle & 4;
        m_font.strikeOut = *m_highlightStyle & 8;
    }
    // The fill changes only when the template gave a valid Highlight.Color.
    if (m_highlightFill.isValid())
        setFill(m_highlightFill);
}

} // namespace vuzuda::report
