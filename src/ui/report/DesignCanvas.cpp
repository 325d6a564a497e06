/*
 * Paints the report's first page for editing and turns mouse and key input into edits through
 * ReportDesigner. Object rectangles are band-relative report pixels; bandOrigin adds the page
 * margins and the band's offset, and widgetRect scales by zoom and screen DPI and adds origin().
 * During a mouse drag the canvas keeps its own m_dragRect, painted in place of the dragged
 * object's rectangle, and hands it to the designer only on release. Arrow keys move or resize the
 * selection through the designer instead.
 */
#include "ui/report/DesignCanvas.h"

#include "report/PictureObject.h"
#include "report/ReportPainter.h"
#include "report/Units.h"
#include "ui/report/ReportDesigner.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vuzuda::ui {

namespace {

// Side of the painted corner handles in widget pixels; handleAt accepts clicks in a square twice
// as wide.
constexpr double kHandle = 6;

} // namespace

DesignCanvas::DesignCanvas(report::Report& report, ReportDesigner* designer)
    : QWidget(designer), m_report(report), m_designer(designer) {
    setObjectName(QStringLiteral("designCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    resize(sizeHint());
}

// At zoom 2 on a screen whose logical DPI equals kPixelsPerInch, one report pixel spans two widget
// pixels.
double DesignCanvas::scale() const {
    return m_zoom * logicalDpiX() / report::kPixelsPerInch;
}

// Zoom is held between 0.25 and 4, so 5 becomes 4; the size is redone because sizeHint depends on
// scale.
void DesignCanvas::setZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    resize(sizeHint());
    update();
}

// The height grows to the lowest band bottom plus 10 when bands reach past the paper; 40 widget
// pixels are added around. A report without pages gets 400 by 300.
QSize DesignCanvas::sizeHint() const {
    if (m_report.pages().empty())
        return QSize(400, 300);
    const report::ReportPage& page = *m_report.pages().front();
    QSizeF size = page.paperSizePixels();
    for (const auto& band : page.bands())
        size.setHeight(std::max(size.height(), bandOrigin(*band).y() + band->height() + 10));
    return (size * scale()).toSize() + QSize(40, 40);
}

QPointF DesignCanvas::bandOrigin(const report::Band& band) const {
    const report::ReportPage& page = *band.page();
    return QPointF(report::mmToPixels(page.marginsMm().left()) + band.left(),
                   report::mmToPixels(page.marginsMm().top()) + band.top());
}

// The drag rectangle replaces the stored one only for the object being dragged and only while a
// drag is active.
QRectF DesignCanvas::pageRect(const report::ReportObject& object) const {
    const QRectF r =
        m_designer->dragging() == object.name() && m_drag != Drag::None ? m_dragRect : object.rect();
    return r.translated(bandOrigin(*object.band()));
}

QRectF DesignCanvas::widgetRect(const report::ReportObject& object) const {
    const QRectF r = pageRect(object);
    const double s = scale();
    return QRectF(origin() + r.topLeft() * s, r.size() * s);
}

// Page content is painted in report pixels under the translate and scale; the selection frame is
// painted after restore in widget pixels, so its handles keep their size at every zoom.
void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(160, 160, 160));
    if (m_report.pages().empty())
        return;
    const report::ReportPage& page = *m_report.pages().front();
    const double s = scale();
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(origin());
    p.scale(s, s);
    const QRectF paper(QPointF(0, 0), page.paperSizePixels());
    p.fillRect(paper, Qt::white);
    if (!page.background().isNull())
        p.drawImage(paper, page.background());
    const QMarginsF m = page.marginsMm();
    p.setPen(QPen(QColor(180, 180, 220), 0, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(paper.adjusted(report::mmToPixels(m.left()), report::mmToPixels(m.top()),
                              -report::mmToPixels(m.right()), -report::mmToPixels(m.bottom())));
    QFont bandFont = font();
    // Divides by the screen DPI to offset the painter's scale, so band names come out near 7
    // points times the zoom.
    bandFont.setPointSizeF(7 * report::kPixelsPerInch / logicalDpiY());
    for (const auto& band : page.bands()) {
        const QPointF o = bandOrigin(*band);
        // A band's area runs from its origin to the right page margin.
        const QRectF area(o, QSizeF(paper.width() - o.x() - report::mmToPixels(m.right()), band->height()));
        p.fillRect(area, QColor(240, 244, 255));
        p.setPen(QPen(QColor(150, 160, 200), 0, Qt::DotLine));
        p.drawLine(area.bottomLeft(), area.bottomRight());
        if (band->height() > 0) {
            // The band's name in its top right corner, under the objects.
            p.setFont(bandFont);
            p.setPen(QColor(150, 150, 190));
            p.drawText(area.adjusted(2, 1, -2, 0), Qt::AlignRight | Qt::AlignTop, band->name());
        }
        for (const auto& object : band->objects()) {
            const QRectF r = pageRect(*object);
            // Hidden objects are painted at 40% opacity, reset after each object.
            if (!object->isVisible())
                p.setOpacity(0.4);
            // An empty picture is marked by a grey cross so its place stays visible.
            if (object->kind() == report::ObjectKind::Picture &&
                static_cast<const report::PictureObject&>(*object).image().isNull()) {
                p.setPen(QPen(QColor(170, 170, 170), 0));
                p.drawLine(r.topLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomLeft());
            }
            report::ReportPainter::drawObject(p, *object, r, object->text());
            p.setOpacity(1);
            p.setPen(QPen(QColor(190, 190, 190), 0, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
        }
    }
    p.restore();
    if (report::ReportObject* selected = m_report.findObject(m_designer->selectedName())) {
        const QRectF r = widgetRect(*selected);
        p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 200));
        for (const QPointF& c : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
            p.drawRect(QRectF(c - QPointF(kHandle / 2, kHandle / 2), QSizeF(kHandle, kHandle)));
    }
}

// Only objects on the first page count; each rectangle is normalised and widened by 3 pixels, and
// the last hit in objects() order wins.
report::ReportObject* DesignCanvas::objectAt(const QPointF& widgetPos) const {
    report::ReportObject* hit = nullptr;
    for (report::ReportObject* o : m_report.objects()) {
        if (o->band()->page() != m_report.pages().front().get())
            continue;
        if (widgetRect(*o).normalized().adjusted(-3, -3, 3, 3).contains(widgetPos))
            hit = o;
    }
    return hit;
}

// Returns 0 to 3 for top left, top right, bottom right and bottom left, the same order
// mouseMoveEvent switches on; -1 when nothing is selected or missed.
int DesignCanvas::handleAt(const QPointF& widgetPos) const {
    report::ReportObject* selected = m_report.findObject(m_designer->selectedName());
    if (!selected)
        return -1;
    const QRectF r = widgetRect(*selected);
    const QPointF corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        if (QRectF(corners[i] - QPointF(kHandle, kHandle), QSizeF(2 * kHandle, 2 * kHandle))
                .contains(widgetPos))
            return i;
    }
    return -1;
}

// Handles are tested before objects so a click on a handle just outside the selected object keeps
// that object. A click on empty space clears the selection and starts no drag.
void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    m_handle = handleAt(pos);
    report::ReportObject* target =
        m_handle >= 0 ? m_report.findObject(m_designer->selectedName()) : objectAt(pos);
    m_designer->select(target ? target->name() : QString());
    if (!target) {
        m_drag = Drag::None;
        return;
    }
    m_drag = m_handle >= 0 ? Drag::Resize : Drag::Move;
    m_pressPos = pos;
    m_startRect = target->rect();
    m_dragRect = m_startRect;
    m_designer->setDragging(target->name());
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (m_drag == Drag::None)
        return;
    // Widget movement is turned into report pixels: 20 widget pixels at scale 2 move the object by
    // 10.
    const QPointF d = (event->position() - m_pressPos) / scale();
    if (m_drag == Drag::Move) {
        m_dragRect = m_startRect.translated(d);
    } else {
        // Only the grabbed corner moves; the opposite corner stays put, and the rectangle may turn
        // inside out.
        QRectF r = m_startRect;
        switch (m_handle) {
        case 0:
            r.setTopLeft(r.topLeft() + d);
            break;
        case 1:
            r.setTopRight(r.topRight() + d);
            break;
        case 2:
            r.setBottomRight(r.bottomRight() + d);
            break;
        case 3:
            r.setBottomLeft(r.bottomLeft() + d);
            break;
        }
        // Lines may be flat, everything else keeps a usable size.
        m_dragRect = r;
    }
    update();
}

// Dragging is cleared before setObjectRect, so painting goes back to the object's stored
// rectangle; an unchanged rectangle sends nothing to the designer.
void DesignCanvas::mouseReleaseEvent(QMouseEvent*) {
    if (m_drag == Drag::None)
        return;
    m_drag = Drag::None;
    const QString name = m_designer->dragging();
    m_designer->setDragging(QString());
    if (m_dragRect != m_startRect)
        m_designer->setObjectRect(name, m_dragRect, false);
    update();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    double dx = 0;
    double dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Delete:
        m_designer->deleteSelected();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrows step one report pixel, with Ctrl one millimetre; Shift resizes instead of moving.
    if (event->modifiers() & Qt::ControlModifier) {
        dx *= report::kPixelsPerMm;
        dy *= report::kPixelsPerMm;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_designer->resizeSelected(dx, dy);
    else
        m_designer->moveSelected(dx, dy);
}

} // namespace vuzuda::ui
