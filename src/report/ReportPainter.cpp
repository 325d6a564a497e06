#include "report/ReportPainter.h"

#include "report/Barcode.h"
#include "report/BarcodeObject.h"
#include "report/MemoObject.h"
#include "report/PictureObject.h"
#include "report/ShapeObject.h"
#include "report/Units.h"

#include <QPaintDevice>
#include <QPainter>

namespace vuzuda::report {

namespace {

// Point sizes are real points; the painter is already scaled from report
// pixels to the device, so the font is sized for 96 dpi.
QFont fontFor(const FontSpec& spec, const QPainter& painter) {
    QFont f(spec.family);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    f.setPointSizeF(spec.pointSize * kPixelsPerInch / (dpi > 0 ? dpi : 96));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Turns the painter for a rotated object and returns the rectangle to draw in.
QRectF rotate(QPainter& painter, const QRectF& rect, int rotation) {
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
    if (f.sides == 0 || f.width <= 0)
        return;
    painter.setPen(QPen(f.color, f.width, Qt::SolidLine, Qt::SquareCap));
    if (f.sides & FrameLeft)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & FrameRight)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (f.sides & FrameTop)
        painter.drawLine(r.topLeft(), r.topRight());
    if (f.sides & FrameBottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

void drawMemo(QPainter& painter, const MemoObject& m, const QRectF& rect, QString text) {
    const QRectF r = rotate(painter, rect, m.rotation());
    if (m.fill().isValid())
        painter.fillRect(r, m.fill());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (!text.isEmpty()) {
        int flags = 0;
        switch (m.hAlign()) {
        case HAlign::Left:
            flags |= Qt::AlignLeft;
            break;
        case HAlign::Right:
            flags |= Qt::AlignRight;
            break;
        case HAlign::Center:
            flags |= Qt::AlignHCenter;
            break;
        case HAlign::Block:
            flags |= Qt::AlignJustify;
            break;
        }
        switch (m.vAlign()) {
        case VAlign::Top:
            flags |= Qt::AlignTop;
            break;
        case VAlign::Bottom:
            flags |= Qt::AlignBottom;
            break;
        case VAlign::Center:
            flags |= Qt::AlignVCenter;
            break;
        }
        if (m.wordWrap())
            flags |= Qt::TextWordWrap;
        painter.setFont(fontFor(m.font(), painter));
        painter.setPen(m.font().color);
        painter.drawText(r.adjusted(2, 1, -2, -1), flags, text);
    }
    drawFrame(painter, m, r);
}

void drawPicture(QPainter& painter, const PictureObject& p, const QRectF& r) {
    if (p.fill().isValid())
        painter.fillRect(r, p.fill());
    const QImage& image = p.image();
    if (!image.isNull()) {
        QRectF target;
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
    const BarcodeSymbol symbol = Barcode::encode(b.barcodeType(), data);
    if (!symbol.isValid()) {
        // Say so on the label rather than print a wrong symbol.
        painter.setPen(Qt::red);
        painter.setFont(fontFor(b.font(), painter));
        painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, data.isEmpty() ? QString() : symbol.error);
        drawFrame(painter, b, r);
        return;
    }
    const bool qr = b.barcodeType() == BarcodeType::QrCode;
    QRectF area = r;
    const QFont font = fontFor(b.font(), painter);
    if (b.showText() && !qr) {
        const double textHeight = b.font().pointSize * kPixelsPerInch / 72.0 * 1.25;
        area.setBottom(std::max(area.top() + 1, r.bottom() - textHeight));
        painter.setFont(font);
        painter.setPen(b.font().color);
        painter.drawText(QRectF(r.left(), area.bottom(), r.width(), r.bottom() - area.bottom()),
                         Qt::AlignHCenter | Qt::AlignTop, symbol.text.isEmpty() ? data : symbol.text);
    }
    double sx = area.width() / symbol.size.width();
    double sy = area.height() / symbol.size.height();
    QPointF origin = area.topLeft();
    if (qr) {
        sx = sy = std::min(sx, sy);
        origin = area.center() - QPointF(symbol.size.width() * sx / 2, symbol.size.height() * sy / 2);
    }
    painter.save();
    painter.translate(origin);
    painter.scale(sx, sy);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(symbol.bars, Qt::black);
    painter.restore();
    drawFrame(painter, b, r);
}

void drawShape(QPainter& painter, const ShapeObject& s, const QRectF& r) {
    painter.setBrush(s.fill().isValid() ? QBrush(s.fill()) : Qt::NoBrush);
    painter.setPen(s.frame().width > 0 ? QPen(s.frame().color, s.frame().width) : QPen(Qt::NoPen));
    switch (s.shape()) {
    case ShapeType::Rectangle:
        painter.drawRect(r);
        break;
    case ShapeType::RoundRectangle: {
        const double radius = std::min(r.width(), r.height()) / 8;
        painter.drawRoundedRect(r, radius, radius);
        break;
    }
    case ShapeType::Ellipse:
        painter.drawEllipse(r);
        break;
    }
}

} // namespace

void ReportPainter::useReportUnits(QPainter& painter, const QPaintDevice& device) {
    painter.scale(device.logicalDpiX() / kPixelsPerInch, device.logicalDpiY() / kPixelsPerInch);
}

void ReportPainter::drawObject(QPainter& painter, const ReportObject& source, const QRectF& rect,
                               const QString& text) {
    painter.save();
    switch (source.kind()) {
    case ObjectKind::Text:
        drawMemo(painter, static_cast<const MemoObject&>(source), rect, text);
        break;
    case ObjectKind::Picture:
        drawPicture(painter, static_cast<const PictureObject&>(source), rect);
        break;
    case ObjectKind::Barcode:
        drawBarcode(painter, static_cast<const BarcodeObject&>(source), rect, text);
        break;
    case ObjectKind::Line:
        painter.setPen(
            QPen(source.frame().color, std::max(0.1, source.frame().width), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case ObjectKind::Shape:
        drawShape(painter, static_cast<const ShapeObject&>(source), rect);
        break;
    }
    painter.restore();
}

void ReportPainter::drawPage(QPainter& painter, const PreparedPage& page, bool withBackground) {
    if (withBackground && !page.background.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), page.sizePixels()), page.background);
    for (const PreparedBand& band : page.bands) {
        for (const PreparedObject& o : band.objects)
            drawObject(painter, *o.source, o.rect, o.text);
    }
}

} // namespace vuzuda::report
