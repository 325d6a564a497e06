#pragma once
// Barcode object (TfrxBarCodeView, TfrxBarcode2DView). Its data comes from
// Expression (for example frxDBDataset1."carkod") or, without one, from Text
// with bracket expressions. Symbols are made by libzint (see Barcode.h).
// BarType: bcCode128, bcCode128A/B/C (also bcCodeEAN128A/B/C), bcCode39,
// bcCode39Extended, bcCode93, bcCode93Extended, bcCodeEAN8, bcCodeEAN13,
// bcCodeUPC_A, bcCodeUPC_E0/E1, bcCode_2_5_interleaved, bcCode_2_5_industrial,
// bcCode_2_5_matrix, bcCodeCodabar, bcCodePDF417, bcCodeDataMatrix, bcCodeQR.
// Another BarType is kept as written and prints as a framed notice, never as
// another symbology. ShowText (the human-readable line), Rotation, Zoom (with
// AutoSize: pixels per module, otherwise the symbol fills the rectangle),
// CalcCheckSum (adds the optional check digit of Code 39, 2 of 5 and Codabar).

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

    const QString& typeNameRead() const { return m_typeName; }
    double zoom() const { return m_zoom; }
    bool calcCheckSum() const { return m_checksum; }
    bool autoSize() const { return m_autoSize; }
    QString unsupported() const override;

    static QString typeName(BarcodeType type);
    static BarcodeType typeOf(const QString& name);

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

private:
    BarcodeType m_type = BarcodeType::Code128;
    QString m_typeName;
    double m_zoom = 1;
    bool m_checksum = false;
    bool m_autoSize = false;
    QString m_expression;
    QString m_text;
    bool m_showText = true;
    int m_rotation = 0;
    FontSpec m_font;
};

} // namespace vuzuda::report
