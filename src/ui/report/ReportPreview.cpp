/*
 * Shows a prepared report's pages stacked vertically in a scroll area, each centred on the widest
 * page and scaled by zoom and the screen's logical DPI. contentSize() and pageOrigin() compute the
 * layout. The canvas paints with it and hitTest() uses the same layout, so clicks map back onto
 * the painted pages. A double-click on a Text object whose source tag is positive opens a value
 * editor and writes the result straight into the prepared page. A notice label above the viewport
 * lists the notes the prepared report carries.
 */
#include "ui/report/ReportPreview.h"

#include "report/ReportPainter.h"
#include "report/Units.h"
#include "ui/report/ValueEditDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace vuzuda::ui {

namespace {

// Gap in widget pixels between pages and around them; it is not scaled by zoom.
constexpr int kGap = 12;

} // namespace

// The scrolled surface that paints the pages.
class PreviewCanvas : public QWidget {
public:
    explicit PreviewCanvas(ReportPreview* preview) : QWidget(preview), m_preview(preview) {
        // paintEvent fills the whole exposed rect itself, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(128, 128, 128));
        const report::PreparedReport* prepared = m_preview->m_prepared;
        if (!prepared)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Converts report pixels to widget pixels. For example, zoom 2 on a screen whose logical
        // DPI equals kPixelsPerInch draws each report pixel as 2 widget pixels.
        const double scale = m_preview->m_zoom * logicalDpiX() / report::kPixelsPerInch;
        for (int i = 0; i < int(prepared->pages().size()); ++i) {
            const report::PreparedPage& page = prepared->pages()[size_t(i)];
            const QPoint origin = m_preview->pageOrigin(i);
            const QRectF area(origin, page.sizePixels() * scale);
            // Pages outside the exposed rect are skipped, so a repaint costs only the visible
            // pages.
            if (!area.intersects(event->rect()))
                continue;
            p.fillRect(area.translated(3, 3), QColor(64, 64, 64));
            p.fillRect(area, Qt::white);
            p.save();
            p.translate(origin);
            p.scale(scale, scale);
            // The clip is set in report units after scaling, so objects that run past the page
            // edge do not draw over the grey.
            p.setClipRect(QRectF(QPointF(0, 0), page.sizePixels()));
            report::ReportPainter::drawPage(p, page);
            p.restore();
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_preview->editAt(event->position().toPoint());
    }

private:
    ReportPreview* m_preview;
};

ReportPreview::ReportPreview(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("frxPreview1"));
    setWidget(new PreviewCanvas(this));
    // The canvas size is set explicitly from contentSize(), so the scroll bars follow the page
    // count and the zoom.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    widget()->resize(contentSize());
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setWordWrap(true);
    // Colours by palette: a style sheet here cost a noticeable part of the window's start.
    QPalette colours = m_notice->palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf3, 0xcd));
    colours.setColor(QPalette::WindowText, QColor(0x8a, 0x1c, 0x00));
    m_notice->setPalette(colours);
    m_notice->setAutoFillBackground(true);
    m_notice->setMargin(3);
    // Stays hidden until setPrepared is given a report with notes.
    m_notice->hide();
}

// A null pointer empties the preview, which is how clear() works. The notes are joined with "; "
// after a fixed heading.
void ReportPreview::setPrepared(report::PreparedReport* prepared) {
    m_prepared = prepared;
    const QStringList notes = prepared ? prepared->notes() : QStringList();
    m_notice->setText(notes.isEmpty() ? QString()
                                      : QStringLiteral("Šablona obsahuje, co se netiskne: ") +
                                            notes.join(QStringLiteral("; ")));
    m_notice->setVisible(!notes.isEmpty());
    // The notice is placed before the canvas is resized, because its height becomes the viewport's
    // top margin.
    placeNotice();
    widget()->resize(contentSize());
    widget()->update();
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeNotice();
}

void ReportPreview::placeNotice() {
    if (!m_notice->isVisible()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    // The notice spans the inside of the frame and is at least 50 wide. Its word-wrapped height
    // becomes the top viewport margin, so the pages scroll below it instead of under it.
    const int width = std::max(50, this->width() - 2 * frameWidth());
    const int height = m_notice->heightForWidth(width);
    setViewportMargins(0, height, 0, 0);
    m_notice->setGeometry(frameWidth(), frameWidth(), width, height);
}

void ReportPreview::clear() {
    setPrepared(nullptr);
}

void ReportPreview::setZoom(double zoom) {
    // Zoom is held between 0.1 and 8, so asking for 10 gives 8.
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    widget()->resize(contentSize());
    widget()->update();
}

ValueEditDialog* ReportPreview::valueEditor() {
    // Created on first use and reused for later edits.
    if (!m_editor)
        m_editor = new ValueEditDialog(this);
    return m_editor;
}

// Width is the widest scaled page plus a gap on each side. Height starts with one gap and adds
// each page plus a gap after it. Two pages 100 and 200 high at scale 1 give 12+100+12+200+12 =
// 336; fractions are truncated by the int casts.
QSize ReportPreview::contentSize() const {
    const double scale = m_zoom * logicalDpiX() / report::kPixelsPerInch;
    double width = 0;
    double height = kGap;
    if (m_prepared) {
        for (const report::PreparedPage& page : m_prepared->pages()) {
            width = std::max(width, page.sizePixels().width() * scale);
            height += page.sizePixels().height() * scale + kGap;
        }
    }
    return QSize(int(width) + 2 * kGap, int(height));
}

// A page's top is one gap plus every earlier page's height and gap. Its x centres it in the widest
// page's column: with a widest page of 800 and this page at 600, x = 12 + 100 = 112. A page index
// out of range gets x = 12.
QPoint ReportPreview::pageOrigin(int page) const {
    const double scale = m_zoom * logicalDpiX() / report::kPixelsPerInch;
    double y = kGap;
    double widest = 0;
    if (m_prepared) {
        for (const report::PreparedPage& p : m_prepared->pages())
            widest = std::max(widest, p.sizePixels().width() * scale);
        for (int i = 0; i < page && i < int(m_prepared->pages().size()); ++i)
            y += m_prepared->pages()[size_t(i)].sizePixels().height() * scale + kGap;
    }
    double x = kGap;
    if (m_prepared && page >= 0 && page < int(m_prepared->pages().size()))
        x += (widest - m_prepared->pages()[size_t(page)].sizePixels().width() * scale) / 2;
    return QPoint(int(x), int(y));
}

bool ReportPreview::hitTest(const QPoint& widgetPos, int* page, QPointF* reportPos) const {
    if (!m_prepared)
        return false;
    const double scale = m_zoom * logicalDpiX() / report::kPixelsPerInch;
    for (int i = 0; i < int(m_prepared->pages().size()); ++i) {
        // Subtracting the page origin and dividing by the scale turns the widget point into the
        // page's report pixels. The first page containing the point wins, with edges inclusive. A
        // point in a gap returns false.
        const QPointF local = QPointF(widgetPos - pageOrigin(i)) / scale;
        const QSizeF size = m_prepared->pages()[size_t(i)].sizePixels();
        if (local.x() >= 0 && local.y() >= 0 && local.x() <= size.width() && local.y() <= size.height()) {
            *page = i;
            *reportPos = local;
            return true;
        }
    }
    return false;
}

bool ReportPreview::editAt(const QPoint& widgetPos) {
    int page = 0;
    QPointF pos;
    if (!hitTest(widgetPos, &page, &pos))
        return false;
    // The topmost editable text under the point, even below a line or a frame.
    report::PreparedObject* object = nullptr;
    for (report::PreparedBand& band : m_prepared->pages()[size_t(page)].bands) {
        for (report::PreparedObject& o : band.objects) {
            // Later matches overwrite earlier ones, so the last match in band and object order
            // wins. Only Text objects whose source tag is above 0 qualify, and objects of other
            // kinds under the point do not block them.
            if (o.kind() == report::ObjectKind::Text && o.source->tag() > 0 && o.rect.contains(pos))
                object = &o;
        }
    }
    if (!object)
        return false;
    QString text = object->text;
    // Line breaks are removed, so the editor receives the value as a single line.
    text.remove(u'\r');
    text.remove(u'\n');
    const auto edited = valueEditor()->edit(text);
    if (edited) {
        object->text = *edited;
        m_prepared->setModified(true);
        widget()->update();
    } else {
        m_prepared->setModified(false);
    }
    // Emitted for both a confirmed and a cancelled edit, with the object's name and whether a
    // value came back. editAt returns true in both cases, because an editable object was hit.
    emit valueEdited(object->name(), edited.has_value());
    return true;
}

QImage ReportPreview::shownPages() const {
    // Returns an empty image when there is no page widget.
    return pageWidget() ? pageWidget()->grab().toImage() : QImage();
}

} // namespace vuzuda::ui
