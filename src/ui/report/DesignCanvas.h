#pragma once
// The designer's drawing surface: the first page of the report at scale with
// its bands and objects (texts show their expressions). Click selects, drag
// moves, the corner handles resize; arrow keys move by a pixel (Ctrl: a
// millimetre), Shift with an arrow resizes, Delete deletes.

#include "report/Report.h"

#include <QWidget>

namespace vuzuda::ui {

class ReportDesigner;

class DesignCanvas : public QWidget {
    Q_OBJECT

public:
    DesignCanvas(report::Report& report, ReportDesigner* designer);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // Rectangle of an object on this widget.
    QRectF widgetRect(const report::ReportObject& object) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Resize };

    double scale() const;
    QPointF origin() const { return QPointF(20, 20); }
    // Where the band's top is on the page, report pixels.
    QPointF bandOrigin(const report::Band& band) const;
    QRectF pageRect(const report::ReportObject& object) const;
    report::ReportObject* objectAt(const QPointF& widgetPos) const;
    int handleAt(const QPointF& widgetPos) const;

    report::Report& m_report;
    ReportDesigner* m_designer;
    double m_zoom = 1.0;
    Drag m_drag = Drag::None;
    int m_handle = -1; // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
    QPointF m_pressPos;
    QRectF m_startRect; // object rect (band units) when the drag began
    QRectF m_dragRect;
};

} // namespace vuzuda::ui
