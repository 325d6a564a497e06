#include "report/MemoObject.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

namespace vuzuda::report {

namespace {

HAlign hAlignOf(const QString& s) {
    if (s == u"haRight")
        return HAlign::Right;
    if (s == u"haCenter")
        return HAlign::Center;
    if (s == u"haBlock")
        return HAlign::Block;
    return HAlign::Left;
}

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
    degrees = ((degrees % 360) + 360) % 360;
    m_rotation = (degrees / 90) * 90;
}

std::unique_ptr<ReportObject> MemoObject::clone() const {
    return std::unique_ptr<ReportObject>(new MemoObject(*this));
}

void MemoObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_text = node.attribute(QStringLiteral("Text"));
    m_font = Fr3Values::readFont(node, FontSpec());
    m_hAlign = hAlignOf(node.attribute(QStringLiteral("HAlign")));
    m_vAlign = vAlignOf(node.attribute(QStringLiteral("VAlign")));
    m_wordWrap = Fr3Values::readBool(node, QStringLiteral("WordWrap"), true);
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
    Fr3Values::writeString(node, QStringLiteral("Text"), m_text, {});
}

} // namespace vuzuda::report
