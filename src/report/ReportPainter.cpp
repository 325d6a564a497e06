/*
 * Renders report objects with QPainter in report pixels. drawObject() saves the painter,
 * dispatches on the object's kind to one drawing helper and then restores it, so rotations, clips,
 * pens and brushes set by a helper do not reach the next object. drawPage() first stretches the
 * background over the whole sheet, then draws every prepared object band by band in list order, so
 * later objects paint over earlier ones. Texts and barcodes show the prepared text rather than the
 * template's, and a picture prefers a data-field image over its own. useReportUnits() must be
 * applied first so that report-pixel sizes land at their true size on the device.
 */
#include "report/ReportPainter.h"

#include "report/Barcode.h"
#include "report/BarcodeObject.h"
#include "report/LineObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/ShapeObject.h"
#include "report/TextLayout.h"
#include "report/Units.h"

#include <QPaintDevice>
#include <QPainter>

namespace vuzuda::report {

namespace {

// Point sizes are real points; the painter is already scaled from report
// pixels to the device, so the font is sized for 96 dpi.
QFont fontFor(const FontSpec& spec, const QPainter& painter) {
    // The device dpi falls back to 96 when the painter has no device or reports a dpi that is not
    // positive.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const int dpi = deviceDpi > 0 ? deviceDpi : 96;
    // The last font asked for: a list draws the same font row after row.
    static FontSpec lastSpec;
    static int lastDpi = 0;
    static QFont last;
    // The cache is keyed on both the spec and the dpi, so a change in either builds a new font. It
    // is a function-local static shared by every caller.
    if (lastDpi == dpi && lastSpec == spec)
        return last;
    QFont f = TextLayout::font(spec);
    // Multiplying by kPixelsPerInch / dpi cancels the painter's device scaling. For example, on a
    // 300 dpi printer a 10 pt font is set to 3.2 pt, and the 300/96 scale from useReportUnits
    // brings it back to 10 pt. A missing size becomes 10 pt, and sizes are capped at 2000 pt.
    f.setPointSizeF(std::min(spec.pointSize > 0 ? spec.pointSize : 10, 2000.0) * kPixelsPerInch / dpi);
    lastSpec = spec;
    lastDpi = dpi;
    last = f;
    return f;
}

// Turns the painter for a rotated object and returns the rectangle to draw in.
QRectF rotate(QPainter& painter, const QRectF& rect, int rotation) {
    // The rotation is in degrees and turns counter-clockwise, because the painter rotates by the
    // negative. The returned rectangle is centred on the new origin. For 90 and 270 degrees its
    // width and height swap, so after turning it covers the object's area again; any other angle
    // keeps the size unchanged.
    if (rotation == 0)
        return rect;
    painter.translate(rect.center());
    painter.rotate(-rotation);
    const bool turned = rotation == 90 || rotation == 270;
    const QSizeF size = turned ? rect.size().transposed() : rect.size();
    return QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
}

void drawFrame(QPainter& painter, const ReportObject& o, const QRectF& r) {
    const FrameSpec& f = o.frame();
    // Nothing is drawn when no side is set or the width is zero. Each side is drawn as its own
    // line, with square caps so that the corners meet.
    if (f.sides == 0 || f.width <= 0)
        return;
    painter.setPen(QPen(f.color, f.width, f.style, Qt::SquareCap));
    if (f.sides & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (f.sides & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (f.sides & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawMemo(QPainter& painter, const MemoObject& m, const QRectF& rect, const QString& text) {
    // The rectangle is turned first, so the fill, underlines, text and frame all follow the
    // rotation.
    const QRectF r = rotate(painter, rect, m.rotation());
    if (m.fill().isValid())
        painter.fillRect(r, m.fill());
    const QRectF inner = r.adjusted(m.gapX(), m.gapY(), -m.gapX(), -m.gapY());
    const MemoLayout layout = TextLayout::layout(m, text, r.width());
    // Only the first `shown` lines, those that fit into the height inside the gaps, are drawn; the
    // rest are not shown.
    const qsizetype shown = layout.fitting(inner.height());
    const double step = layout.lineHeight + layout.lineSpacing;
    // Underlines fill the whole inner height, one per line step starting at the first line's
    // bottom, even where there is no text. They use the frame colour with at least 0.1 width. The
    // step > 0 test keeps the loop from running forever.
    if (m.underlines() && step > 0) {
        painter.setPen(QPen(m.frame().color, std::max(0.1, m.frame().width)));
        for (double y = inner.top() + layout.lineHeight; y <= inner.bottom() + 0.5; y += step)
            painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    if (shown > 0 && !text.isEmpty()) {
        double top = inner.top();
        // Vertical alignment uses the height of the shown lines only, so an overflowing text still
        // starts at the top.
        const double used = layout.height(shown);
        if (m.vAlign() == VAlign::Bottom)
            top = inner.bottom() - used;
        else if (m.vAlign() == VAlign::Center)
            top = inner.top() + (inner.height() - used) / 2;
        // The drawing font is scaled for the device, while measureFont is the unscaled TextLayout
        // font. Word widths for block alignment are therefore measured the same way the layout
        // measured its line widths.
        QFont font = fontFor(m.font(), painter);
        if (m.charSpacing() != 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, m.charSpacing());
        QFont measureFont = TextLayout::font(m.font());
        painter.setFont(font);
        painter.setPen(m.font().color);
        // A line wider than the object (no word wrap) is cut at its edges, as the designer shows it.
        if (layout.widest > inner.width() + 0.5) {
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
        }
        for (qsizetype i = 0; i < shown; ++i) {
            const QString& line = layout.lines[i];
            if (line.isEmpty())
                continue;
            const double baseline = top + i * step + layout.ascent;
            const double width = layout.widths[i];
            double x = inner.left();
            if (m.hAlign() == HAlign::Right)
                x = inner.right() - width;
            else if (m.hAlign() == HAlign::Center)
                x = inner.left() + (inner.width() - width) / 2;
            // Block alignment justifies every line that contains a space, except the last line of
            // a paragraph. For example, an inner width of 200 and three words measuring 140 in
            // total give a gap of 30 after each of the first two words. If splitting leaves a
            // single word, the gap is 0.
            if (m.hAlign() == HAlign::Block && !layout.paragraphEnds[i] && line.contains(u' ')) {
                // Spread the words over the whole width.
                const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
                double wordsWidth = 0;
                for (const QString& w : words)
                    wordsWidth += TextLayout::textWidth(measureFont, w, m.charSpacing());
                const double gap =
                    words.size() > 1 ? (inner.width() - wordsWidth) / double(words.size() - 1) : 0;
                for (const QString& w : words) {
                    painter.drawText(QPointF(x, baseline), w);
                    x += TextLayout::textWidth(measureFont, w, m.charSpacing()) + gap;
                }
                continue;
            }
            painter.drawText(QPointF(x, baseline), line);
        }
        if (layout.widest > inner.width() + 0.5)
            painter.restore();
    }
    drawFrame(painter, m, r);
}

// The fill is drawn under the image. The image goes first into the object's area and then the
// frame goes on top.
void drawPicture(QPainter& painter, const PictureObject& p, const QRectF& r, const QImage& fieldImage) {
    if (p.fill().isValid())
        painter.fillRect(r, p.fill());
    // A non-null image from a data field replaces the picture's own image.
    const QImage& image = fieldImage.isNull() ? p.image() : fieldImage;
    if (!image.isNull()) {
        QRectF target;
        // Without stretching, the image keeps its pixel size and sits at the top-left corner, or
        // in the centre when centered is set. With keepAspectRatio it is scaled to fit inside r.
        // Otherwise it fills r exactly.
        if (!p.stretched()) {
            target = QRectF(r.topLeft(), QSizeF(image.size()));
            if (p.centered())
                target.moveCenter(r.center());
        } else if (p.keepAspectRatio()) {
            QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.topLeft(), size);
            if (p.centered())
                target.moveCenter(r.center());
        } else {
            target = r;
        }
        painter.save();
        // The clip keeps an oversized or centred image inside the object. Smooth scaling is turned
        // off so the pixels stay sharp.
        painter.setClipRect(r, Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, image);
        painter.restore();
    }
    drawFrame(painter, p, r);
}

void drawBarcode(QPainter& painter, const BarcodeObject& b, const QRectF& rect, const QString& data) {
    const QRectF r = rotate(painter, rect, b.rotation());
    if (b.fill().isValid())
        painter.fillRect(r, b.fill());
    const BarcodeSymbol symbol = Barcode::encode(b.barcodeType(), data, b.calcCheckSum());
    // An invalid symbol is shown as a red box with a notice instead. The notice is the encoder's
    // error, nothing when the data is empty, or the type name read from the template plus the data
    // when the type is unknown.
    if (!symbol.isValid()) {
        // Say so on the label rather than print a wrong symbol.
        painter.setPen(Qt::red);
        painter.setFont(fontFor(b.font(), painter));
        QString notice = data.isEmpty() ? QString() : symbol.error;
        if (b.barcodeType() == BarcodeType::Unknown)
            notice = QStringLiteral("%1: %2").arg(b.typeNameRead(), data);
        painter.drawRect(r);
        painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, notice);
        drawFrame(painter, b, r);
        return;
    }
    // Two-dimensional codes show no text line and keep their modules square.
    const bool square = Barcode::isTwoDimensional(b.barcodeType());
    QRectF area = r;
    const QFont font = fontFor(b.font(), painter);
    if (b.showText() && !square) {
        // The text strip is 1.25 times the font's pixel height and is taken from the bottom. For
        // example, a 10 pt font gives 10 * 96 / 72 * 1.25 ≈ 16.7 px. At least 1 px of height is
        // always left for the bars.
        const double textHeight = b.font().pointSize * kPixelsPerInch / 72.0 * 1.25;
        area.setBottom(std::max(area.top() + 1, r.bottom() - textHeight));
        painter.setFont(font);
        painter.setPen(b.font().color);
        painter.drawText(QRectF(r.left(), area.bottom(), r.width(), r.bottom() - area.bottom()),
                         Qt::AlignHCenter | Qt::AlignTop, symbol.text.isEmpty() ? data : symbol.text);
    }
    // The symbol size is counted in modules, and sx and sy stretch it onto the area. For a 2D code
    // the smaller factor is used for both and the symbol is centred. For example, an area of
    // 100×60 with a 25×25 symbol gives 2.4, a 60×60 symbol, and an offset of 20 from the left.
    double sx = area.width() / symbol.size.width();
    double sy = area.height() / symbol.size.height();
    QPointF origin = area.topLeft();
    if (square) {
        sx = sy = std::min(sx, sy);
        origin = area.center() - QPointF(symbol.size.width() * sx / 2, symbol.size.height() * sy / 2);
    } else if (b.autoSize()) {
        // With autoSize only the horizontal scale is limited. The bars still fill the area's
        // height and start at its left edge.
        sx = std::min(sx, b.zoom()); // Zoom pixels per module, as far as the rectangle allows
    }
    painter.save();
    painter.translate(origin);
    painter.scale(sx, sy);
    // Antialiasing is off so the bar edges stay crisp at fractional scales.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(symbol.bars, Qt::black);
    painter.restore();
    drawFrame(painter, b, r);
}

void drawShape(QPainter& painter, const ShapeObject& s, const QRectF& r) {
    // The pen is the shape's outline, so shapes draw no separate frame. With no frame width the
    // outline is off, and an invalid fill colour leaves the inside empty.
    painter.setBrush(s.fill().isValid() ? QBrush(s.fill()) : Qt::NoBrush);
    painter.setPen(s.frame().width > 0 ? QPen(s.frame().color, s.frame().width, s.frame().style)
                                       : QPen(Qt::NoPen));
    switch (s.shape()) {
    case ShapeType::Rectangle:
        painter.drawRect(r);
        break;
    case ShapeType::RoundRectangle: {
        // A zero curve gives a default radius of an eighth of the shorter side; for example, an
        // 80×40 shape gets a radius of 5.
        const double radius = s.curve() > 0 ? s.curve() : std::min(r.width(), r.height()) / 8;
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    case ShapeType::Ellipse:
        painter.drawEllipse(r);
        break;
    case ShapeType::Triangle:
        painter.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), r.bottomRight(), r.bottomLeft()});
        break;
    case ShapeType::Diamond:
        painter.drawPolygon(QPolygonF{QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                                      QPointF(r.center().x(), r.bottom()),
                                      QPointF(r.left(), r.center().y())});
        break;
    case ShapeType::Diagonal1:
        painter.drawLine(r.bottomLeft(), r.topRight());
        break;
    case ShapeType::Diagonal2:
        painter.drawLine(r.topLeft(), r.bottomRight());
        break;
    }
}

// The axis runs from the tip back towards the other end. The head's length is arrowLength, capped
// by the line's length, and the barbs stand arrowWidth to either side at that point. For example,
// a tip at (100,0) on a line from (0,0) with length 10 and width 4 gives a base at (90,0) and
// barbs at (90,4) and (90,-4). A zero-length line draws no head.
void drawArrow(QPainter& painter, const QPointF& tip, const QPointF& from, const LineObject& l) {
    const QLineF axis(tip, from);
    if (axis.length() <= 0)
        return;
    QLineF back = axis;
    back.setLength(std::min(l.arrowLength(), axis.length()));
    const QPointF base = back.p2();
    QLineF side = back.normalVector();
    side.setLength(l.arrowWidth());
    const QPointF offset = side.p2() - side.p1();
    const QPolygonF head{base + offset, tip, base - offset};
    // A solid head is filled in the frame colour and outlined with the current pen. Otherwise the
    // head is drawn as two open strokes.
    if (l.arrowSolid()) {
        painter.setBrush(l.frame().color);
        painter.drawPolygon(head);
    } else {
        painter.drawPolyline(head);
    }
}

void drawLine(QPainter& painter, const LineObject& l, const QRectF& rect) {
    // The width is at least 0.1. Flat caps make the line end exactly at its two points, where the
    // arrow tips sit.
    painter.setPen(QPen(l.frame().color, std::max(0.1, l.frame().width), l.frame().style, Qt::FlatCap));
    // The line runs from the rectangle's top-left corner to its bottom-right corner, so its slope
    // comes from the rectangle's size. A zero height gives a horizontal line, and a zero width a
    // vertical one.
    const QPointF a = rect.topLeft();
    const QPointF b = rect.bottomRight();
    painter.drawLine(a, b);
    if (l.arrowStart())
        drawArrow(painter, a, b, l);
    if (l.arrowEnd())
        drawArrow(painter, b, a, l);
}

} // namespace

void ReportPainter::useReportUnits(QPainter& painter, const QPaintDevice& device) {
    // For example, on a 300 dpi device each axis is scaled by 300/96 = 3.125, so 96 report pixels
    // cover one inch.
    painter.scale(device.logicalDpiX() / kPixelsPerInch, device.logicalDpiY() / kPixelsPerInch);
}

void ReportPainter::drawObject(QPainter& painter, const ReportObject& source, const QRectF& rect,
                               const QString& text, const QImage& image) {
    painter.save();
    // The static casts rely on kind() matching the concrete class of the object.
    switch (source.kind()) {
    case ObjectKind::Text:
        drawMemo(painter, static_cast<const MemoObject&>(source), rect, text);
        break;
    case ObjectKind::Picture:
        drawPicture(painter, static_cast<const PictureObject&>(source), rect, image);
        break;
    case ObjectKind::Barcode:
        drawBarcode(painter, static_cast<const BarcodeObject&>(source), rect, text);
        break;
    case ObjectKind::Line:
        drawLine(painter, static_cast<const LineObject&>(source), rect);
        break;
    case ObjectKind::Shape:
        drawShape(painter, static_cast<const ShapeObject&>(source), rect);
        break;
    }
    painter.restore();
}

void ReportPainter::drawPage(QPainter& painter, const PreparedPage& page, bool withBackground) {
    // The background is drawn first so that every band paints over it, stretched to the page's
    // full size in pixels.
    if (withBackground && !page.background.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), page.sizePixels()), page.background);
    for (const PreparedBand& band : page.bands) {
        for (const PreparedObject& o : band.objects)
            drawObject(painter, *o.source, o.rect, o.text, o.image);
    }
}

} // namespace vuzuda::report
