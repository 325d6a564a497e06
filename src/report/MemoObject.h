#pragma once
// Text object ("memo"). Its text may hold expressions in square brackets that
// are filled in when the report is prepared (see Expression.h).

#include "report/ReportObject.h"

namespace vuzuda::report {

class MemoObject : public ReportObject {
public:
    MemoObject() : ReportObject(ObjectKind::Text) {}

    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    double fontSize() const override { return m_font.pointSize; }

    const FontSpec& font() const { return m_font; }
    void setFont(const FontSpec& font) { m_font = font; }
    HAlign hAlign() const { return m_hAlign; }
    void setHAlign(HAlign a) { m_hAlign = a; }
    VAlign vAlign() const { return m_vAlign; }
    void setVAlign(VAlign a) { m_vAlign = a; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on) { m_wordWrap = on; }
    // 0, 90, 180 or 270 degrees, counter-clockwise.
    int rotation() const { return m_rotation; }
    void setRotation(int degrees);
    // Off: the text is printed as written, brackets included.
    bool allowExpressions() const { return m_allowExpressions; }

    std::unique_ptr<ReportObject> clone() const override;
    void read(const XmlNode& node) override;
    void write(XmlNode& node) const override;

    static QString hAlignName(HAlign a);
    static QString vAlignName(VAlign a);

private:
    QString m_text;
    FontSpec m_font;
    HAlign m_hAlign = HAlign::Left;
    VAlign m_vAlign = VAlign::Top;
    bool m_wordWrap = true;
    int m_rotation = 0;
    bool m_allowExpressions = true;
};

} // namespace vuzuda::report
