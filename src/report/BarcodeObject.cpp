#include "report/BarcodeObject.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

namespace vuzuda::report {

namespace {

FontSpec defaultFont() {
    FontSpec f;
    f.pointSize = 8;
    return f;
}

} // namespace

QString BarcodeObject::typeName(BarcodeType type) {
    switch (type) {
    case BarcodeType::Code128:
        return QStringLiteral("bcCode128");
    case BarcodeType::Ean13:
        return QStringLiteral("bcCodeEAN13");
    case BarcodeType::Interleaved2of5:
        return QStringLiteral("bcCode2_5_interleaved");
    case BarcodeType::QrCode:
        return QStringLiteral("bcCodeQR");
    }
    return {};
}

BarcodeType BarcodeObject::typeOf(const QString& name) {
    const QString n = name.toLower();
    if (n.contains(u"ean13") || n.contains(u"ean-13"))
        return BarcodeType::Ean13;
    if (n.contains(u"interleaved") || n == u"bccode2_5_interleaved")
        return BarcodeType::Interleaved2of5;
    if (n.contains(u"qr"))
        return BarcodeType::QrCode;
    return BarcodeType::Code128;
}

void BarcodeObject::setText(const QString& text) {
    // The walk's text is what the caller sees; writing it replaces whichever
    // of the two carries the data.
    if (m_expression.isEmpty())
        m_text = text;
    else
        m_expression = text;
}

void BarcodeObject::setRotation(int degrees) {
    degrees = ((degrees % 360) + 360) % 360;
    m_rotation = (degrees / 90) * 90;
}

std::unique_ptr<ReportObject> BarcodeObject::clone() const {
    return std::unique_ptr<ReportObject>(new BarcodeObject(*this));
}

void BarcodeObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_type = typeOf(node.attribute(QStringLiteral("BarType")));
    m_expression = node.attribute(QStringLiteral("Expression"));
    m_text = node.attribute(QStringLiteral("Text"));
    m_showText = Fr3Values::readBool(node, QStringLiteral("ShowText"), true);
    setRotation(Fr3Values::readInt(node, QStringLiteral("Rotation"), 0));
    m_font = Fr3Values::readFont(node, defaultFont());
}

void BarcodeObject::write(XmlNode& node) const {
    ReportObject::write(node);
    if (!node.hasAttribute(QStringLiteral("BarType")) ||
        typeOf(node.attribute(QStringLiteral("BarType"))) != m_type)
        node.setAttribute(QStringLiteral("BarType"), typeName(m_type));
    Fr3Values::writeString(node, QStringLiteral("Expression"), m_expression, {});
    Fr3Values::writeString(node, QStringLiteral("Text"), m_text, {});
    Fr3Values::writeBool(node, QStringLiteral("ShowText"), m_showText, true);
    Fr3Values::writeInt(node, QStringLiteral("Rotation"), m_rotation, 0);
    Fr3Values::writeFont(node, m_font, defaultFont());
}

} // namespace vuzuda::report
