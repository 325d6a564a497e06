#pragma once
// Text object ("memo"). Its text may hold expressions in square brackets that
// are filled in when the report is prepared (see Expression.h). Elements:
//   TfrxMemoView     Text
//   TfrxSysMemoView  Text with system values such as [Page#] of [TotalPages#], [Date]
//   TfrxRichView     RTF in RichEdit.Text (or Text), printed as its plain text
// Attributes besides those of every object: Font.*, ParentFont (True: the
// band's font), HAlign, VAlign, WordWrap, AutoWidth (the width follows a
// one-line text), StretchMode (smDontStretch, smActualHeight: height follows
// the text, smMaxHeight: down to the bottom of the band), Rotation (0, 90,
// 180, 270), DisplayFormat.Kind (fkText, fkNumeric, fkDateTime, fkBoolean) with
// DisplayFormat.FormatStr and DisplayFormat.DecimalSeparator, HideZeros (a
// zero value prints empty), Highlight.Condition with Highlight.Font.Color,
// Highlight.Font.Style and Highlight.Color (used while the condition holds),
// CharSpacing and LineSpacing (pixels; lines are the font's full height plus
// LineSpacing, default 2), GapX and GapY (inner margin, default 2 and 1),
// Underlines (a rule under every line).

#include "report/ReportObject.h"
#include "report/ValueFormat.h"

#include <optional>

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
    bool isSystemMemo() const { return m_className == u"TfrxSysMemoView"; }
    bool isRich() const { return m_className == u"TfrxRichView"; }
    const DisplayFormat& displayFormat() const { return m_displayFormat; }
    bool hideZeros() const { return m_hideZeros; }
    bool autoWidth() const { return m_autoWidth; }
    StretchMode stretchMode() const { return m_stretchMode; }
    bool parentFont() const { return m_parentFont; }
    const QString& highlightCondition() const { return m_highlightCondition; }
    double charSpacing() const { return m_charSpacing; }
    double lineSpacing() const { return m_lineSpacing; }
    double gapX() const { return m_gapX; }
    double gapY() const { return m_gapY; }
    bool underlines() const { return m_underlines; }
    // The printed value of one expression of the text: DisplayFormat and HideZeros applied.
    QString format(const QVariant& value) const;
    // A copy printed in the band's font and, while its condition holds, the highlight.
    void useFont(const FontSpec& font) { m_font = font; }
    void useHighlight();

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
    QString m_className = QStringLiteral("TfrxMemoView");
    DisplayFormat m_displayFormat;
    bool m_hideZeros = false;
    bool m_autoWidth = false;
    StretchMode m_stretchMode = StretchMode::DontStretch;
    bool m_parentFont = false;
    QString m_highlightCondition;
    QColor m_highlightColor;
    std::optional<int> m_highlightStyle; // Font.Style bits, when the template gives them
    QColor m_highlightFill;
    double m_charSpacing = 0;
    double m_lineSpacing = 2;
    double m_gapX = 2;
    double m_gapY = 1;
    bool m_underlines = false;
};

} // namespace vuzuda::report
