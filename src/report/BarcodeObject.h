#pragma once
// Barcode object. Its data comes from Expression (for example
// frxDBDataset1."carkod") or, without one, from Text with bracket expressions.
// Symbols are made by libzint (see Barcode.h).

#include "report/ReportObject.h"

namespace vuzuda::report {

class BarcodeObject : public ReportObject {
public:
    BarcodeObject() : ReportObject(ObjectKind::Barcode) { m_font.pointSize = 8; }

    BarcodeType barcodeType() const { return m_type; }
    const QString& expression() const { return m_expression; }
    void setExpression(const QString& expression) { m_expression = expression; }
    // Walk text: the expression, or the literal text when there is none.
    QString text() const override { return m_expression.isEmpty() ? m_text : m_expression; }
    void setText(const QString& text) override;
    const QString& literalText() const { return m_text; }
    bool showText() const { return m_showText; }
    int rotation() const { return m_rotation; }
    void setRotation(int degrees);
    const FontSpec& font() const { return m_font; }
    void setFont(const FontSpec& font) { m_font = font; }
    double fontSize() const override { return m_font.pointSize; }

    // BarType values: bcCode128, bcCodeEAN13, bcCode2_5_interleaved, bcCodeQR.
    static QString typeName(BarcodeType type);
    static BarcodeType typeOf(const QString& name);

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

private:
    BarcodeType m_type = BarcodeType::Code128;
    QString m_expression;
    QString m_text;
    bool m_showText = true;
    int m_rotation = 0;
    FontSpec m_font;
};

} // namespace vuzuda::report
