/*
 * Maps a template's barcode object to and from its XML attributes. Reading turns BarType into a
 * type through a name table, clamps the zoom and snaps the rotation to a quarter turn. Writing
 * puts back the data, text line, rotation and font, and leaves BarType untouched when it is
 * unknown or already names the same type. unsupported gives the message for a type that cannot
 * print.
 */
#include "report/BarcodeObject.h"

#include "report/Fr3Values.h"
#include "report/XmlNode.h"

#include <algorithm>

namespace vuzuda::report {

namespace {

// Serves as the fallback font when reading and as the reference font when writing.
FontSpec defaultFont() {
    FontSpec f;
    f.pointSize = 8;
    return f;
}

} // namespace

namespace {

// Several names can map to one type (the EAN128 forms, Code93Extended, UPC_E0 and UPC_E1, two
// spellings of interleaved 2 of 5): reading accepts all of them, and typeName returns the first.
struct TypeName {
    BarcodeType type;
    const char* name;
};

// The first name of a type is the one written for it.
constexpr TypeName kTypeNames[] = {
    {BarcodeType::Code128, "bcCode128"},
    {BarcodeType::Code128A, "bcCode128A"},
    {BarcodeType::Code128B, "bcCode128B"},
    {BarcodeType::Code128C, "bcCode128C"},
    {BarcodeType::Code128A, "bcCodeEAN128A"},
    {BarcodeType::Code128B, "bcCodeEAN128B"},
    {BarcodeType::Code128C, "bcCodeEAN128C"},
    {BarcodeType::Code39, "bcCode39"},
    {BarcodeType::Code39Extended, "bcCode39Extended"},
    {BarcodeType::Code93, "bcCode93"},
    {BarcodeType::Code93, "bcCode93Extended"},
    {BarcodeType::Ean8, "bcCodeEAN8"},
    {BarcodeType::Ean13, "bcCodeEAN13"},
    {BarcodeType::UpcA, "bcCodeUPC_A"},
    {BarcodeType::UpcE, "bcCodeUPC_E0"},
    {BarcodeType::UpcE, "bcCodeUPC_E1"},
    {BarcodeType::Interleaved2of5, "bcCode_2_5_interleaved"},
    {BarcodeType::Interleaved2of5, "bcCode2_5_interleaved"},
    {BarcodeType::Industrial2of5, "bcCode_2_5_industrial"},
    {BarcodeType::Matrix2of5, "bcCode_2_5_matrix"},
    {BarcodeType::Codabar, "bcCodeCodabar"},
    {BarcodeType::Pdf417, "bcCodePDF417"},
    {BarcodeType::DataMatrix, "bcCodeDataMatrix"},
    {BarcodeType::QrCode, "bcCodeQR"},
};

} // namespace

QString BarcodeObject::typeName(BarcodeType type) {
    for (const TypeName& t : kTypeNames) {
        if (t.type == type)
            return QString::fromLatin1(t.name);
    }
    return {};
}

// A blank name gives Code128; matching ignores case and surrounding spaces, so " bccode39 " gives
// Code39, and a name not in the table gives Unknown.
BarcodeType BarcodeObject::typeOf(const QString& name) {
    if (name.trimmed().isEmpty())
        return BarcodeType::Code128;
    for (const TypeName& t : kTypeNames) {
        if (name.trimmed().compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    }
    return BarcodeType::Unknown;
}

QString BarcodeObject::unsupported() const {
    // m_typeName keeps BarType exactly as read, so the message shows the template's own spelling.
    return m_type == BarcodeType::Unknown ? QStringLiteral("typ čárového kódu %1 se netiskne").arg(m_typeName)
                                          : QString();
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
    // Brings any value into 0..359, negatives included, then rounds down to a multiple of 90: -90
    // becomes 270, and 135 becomes 90.
    degrees = ((degrees % 360) + 360) % 360;
    m_rotation = (degrees / 90) * 90;
}

std::unique_ptr<ReportObject> BarcodeObject::clone() const {
    return std::unique_ptr<ReportObject>(new BarcodeObject(*this));
}

void BarcodeObject::read(const XmlNode& node) {
    ReportObject::read(node);
    m_typeName = node.attribute(QStringLiteral("BarType"));
    m_type = typeOf(m_typeName);
    // Zoom defaults to 1 and is kept between 0.05 and 100.
    m_zoom = std::clamp(Fr3Values::readDouble(node, QStringLiteral("Zoom"), 1), 0.05, 100.0);
    m_checksum = Fr3Values::readBool(node, QStringLiteral("CalcCheckSum"), false);
    m_autoSize = Fr3Values::readBool(node, QStringLiteral("AutoSize"), false);
    m_expression = node.attribute(QStringLiteral("Expression"));
    m_text = node.attribute(QStringLiteral("Text"));
    m_showText = Fr3Values::readBool(node, QStringLiteral("ShowText"), true);
    setRotation(Fr3Values::readInt(node, QStringLiteral("Rotation"), 0));
    m_font = Fr3Values::readFont(node, defaultFont());
}

void BarcodeObject::write(XmlNode& node) const {
    ReportObject::write(node);
    // A known type is written only when BarType is missing or reads as another type, so an alias
    // such as bcCodeEAN128B stays while it still means Code128B; Unknown never overwrites the
    // template's name.
    if (m_type != BarcodeType::Unknown && (!node.hasAttribute(QStringLiteral("BarType")) ||
                                           typeOf(node.attribute(QStringLiteral("BarType"))) != m_type))
        node.setAttribute(QStringLiteral("BarType"), typeName(m_type));
    // Zoom, CalcCheckSum and AutoSize are only read; write leaves those attributes as they stand
    // in the element.
    Fr3Values::writeString(node, QStringLiteral("Expression"), m_expression, {});
    Fr3Values::writeString(node, QStringLiteral("Text"), m_text, {});
    Fr3Values::writeBool(node, QStringLiteral("ShowText"), m_showText, true);
    Fr3Values::writeInt(node, QStringLiteral("Rotation"), m_rotation, 0);
    Fr3Values::writeFont(node, m_font, defaultFont());
}

} // namespace vuzuda::report
