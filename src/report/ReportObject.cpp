/*
 * Holds the attributes common to all object kinds and maps template element names to kinds and
 * classes. kindOfElement, create and elementName turn an element into a concrete object and back
 * again. read parses the common attributes, and subclasses call it and write before handling their
 * own. write leaves the Frame.Typ text as it was when the sides did not change.
 */
#include "report/ReportObject.h"

#include "report/BarcodeObject.h"
#include "report/Fr3Values.h"
#include "report/LineObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/ShapeObject.h"
#include "report/XmlNode.h"

#include <algorithm>

namespace vuzuda::report {

ReportObject::~ReportObject() = default;

namespace {

// A number (1 left, 2 right, 4 top, 8 bottom) or a set such as "[ftLeft,ftTop]".
int frameSides(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    // Text without "ft" is taken as a numeric bit mask clamped to 0–15, e.g. "5" gives left and
    // top (1 + 4), and "20" becomes 15.
    if (!t.contains(u"ft", Qt::CaseInsensitive))
        return std::clamp(int(Fr3Values::toDouble(t, 0)), 0, 15);
    int sides = 0;
    // Each side name is matched as a substring of the lowered text, so "[ftLeft,ftBottom]" gives
    // left and bottom in any letter case.
    const QString l = t.toLower();
    if (l.contains(u"ftleft"))
        sides |= FrameLeft;
    if (l.contains(u"ftright"))
        sides |= FrameRight;
    if (l.contains(u"fttop"))
        sides |= FrameTop;
    if (l.contains(u"ftbottom"))
        sides |= FrameBottom;
    return sides;
}

// Only the exact style names, in any case, give dash or dot pens. Empty or unknown text gives a
// solid line.
Qt::PenStyle frameStyle(const QString& text) {
    const QString t = text.toLower();
    if (t == u"fsdash")
        return Qt::DashLine;
    if (t == u"fsdot")
        return Qt::DotLine;
    if (t == u"fsdashdot")
        return Qt::DashDotLine;
    if (t == u"fsdashdotdot")
        return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

} // namespace

// Copies kind, name, geometry, tag, visibility, frame and fill. Any other member is
// default-initialised in the copy.
ReportObject::ReportObject(const ReportObject& other)
    : m_kind(other.m_kind), m_name(other.m_name), m_rect(other.m_rect), m_tag(other.m_tag),
      m_visible(other.m_visible), m_frame(other.m_frame), m_fill(other.m_fill) {}

// All three memo classes give Text and both barcode classes give Barcode. Any other element gives
// nullopt.
std::optional<ObjectKind> ReportObject::kindOfElement(const QString& element) {
    if (element == u"TfrxMemoView" || element == u"TfrxSysMemoView" || element == u"TfrxRichView")
        return ObjectKind::Text;
    if (element == u"TfrxPictureView")
        return ObjectKind::Picture;
    if (element == u"TfrxBarCodeView" || element == u"TfrxBarcode2DView")
        return ObjectKind::Barcode;
    if (element == u"TfrxLineView")
        return ObjectKind::Line;
    if (element == u"TfrxShapeView")
        return ObjectKind::Shape;
    return std::nullopt;
}

// One class is chosen per kind, so a new Text object is written as TfrxMemoView. A value outside
// the enum gives an empty name, as create() gives null.
QString ReportObject::elementName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("TfrxMemoView");
    case ObjectKind::Picture:
        return QStringLiteral("TfrxPictureView");
    case ObjectKind::Barcode:
        return QStringLiteral("TfrxBarCodeView");
    case ObjectKind::Line:
        return QStringLiteral("TfrxLineView");
    case ObjectKind::Shape:
        return QStringLiteral("TfrxShapeView");
    }
    return {};
}

std::unique_ptr<ReportObject> ReportObject::create(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Text:
        return std::make_unique<MemoObject>();
    case ObjectKind::Picture:
        return std::make_unique<PictureObject>();
    case ObjectKind::Barcode:
        return std::make_unique<BarcodeObject>();
    case ObjectKind::Line:
        return std::make_unique<LineObject>();
    case ObjectKind::Shape:
        return std::make_unique<ShapeObject>();
    }
    return nullptr;
}

// A missing position or size reads as 0, frame width as 1 and frame colour as black. The fill
// takes Color first, then Fill.BackColor, and otherwise an invalid QColor.
void ReportObject::read(const XmlNode& node) {
    m_name = node.attribute(QStringLiteral("Name"));
    m_rect = QRectF(Fr3Values::readDouble(node, QStringLiteral("Left"), 0),
                    Fr3Values::readDouble(node, QStringLiteral("Top"), 0),
                    Fr3Values::readDouble(node, QStringLiteral("Width"), 0),
                    Fr3Values::readDouble(node, QStringLiteral("Height"), 0));
    m_tag = Fr3Values::readInt(node, QStringLiteral("Tag"), 0);
    m_visible = Fr3Values::readBool(node, QStringLiteral("Visible"), true);
    m_frame.sides = frameSides(node.attribute(QStringLiteral("Frame.Typ")));
    m_frame.width = Fr3Values::readDouble(node, QStringLiteral("Frame.Width"), 1);
    m_frame.color = Fr3Values::readColor(node, QStringLiteral("Frame.Color"), Qt::black);
    m_frame.style = frameStyle(node.attribute(QStringLiteral("Frame.Style")));
    // Newer designers write the fill as Fill.BackColor.
    m_fill = Fr3Values::readColor(node, QStringLiteral("Color"),
                                  Fr3Values::readColor(node, QStringLiteral("Fill.BackColor"), QColor()));
}

void ReportObject::write(XmlNode& node) const {
    Fr3Values::writeString(node, QStringLiteral("Name"), m_name, {});
    Fr3Values::writeDouble(node, QStringLiteral("Left"), m_rect.left(), 0);
    Fr3Values::writeDouble(node, QStringLiteral("Top"), m_rect.top(), 0);
    Fr3Values::writeDouble(node, QStringLiteral("Width"), m_rect.width(), 0);
    Fr3Values::writeDouble(node, QStringLiteral("Height"), m_rect.height(), 0);
    Fr3Values::writeInt(node, QStringLiteral("Tag"), m_tag, 0);
    Fr3Values::writeBool(node, QStringLiteral("Visible"), m_visible, true);
    // Sides are compared after parsing, so "[ftLeft,ftTop]" stays as text while unchanged. A
    // changed value is written as a number, e.g. left and top as 5.
    if (frameSides(node.attribute(QStringLiteral("Frame.Typ"))) != m_frame.sides)
        node.setAttribute(QStringLiteral("Frame.Typ"), QString::number(m_frame.sides));
    Fr3Values::writeDouble(node, QStringLiteral("Frame.Width"), m_frame.width, 1);
    Fr3Values::writeColor(node, QStringLiteral("Frame.Color"), m_frame.color, Qt::black);
    // The fill is always written to Color, even when it was read from Fill.BackColor.
    Fr3Values::writeColor(node, QStringLiteral("Color"), m_fill, QColor());
}

} // namespace vuzuda::report
