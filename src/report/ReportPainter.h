#pragma once
// Draws report objects and prepared pages with QPainter. The painter works in
// report pixels (96 per inch); useReportUnits() scales it for a device, so the
// same code serves the preview, the printer, PDF and the designer.

#include "report/PreparedReport.h"

#include <QImage>

class QPainter;
class QPaintDevice;

namespace vuzuda::report {

class ReportPainter {
public:
    // Scales the painter so that one unit is one report pixel on the device.
    static void useReportUnits(QPainter& painter, const QPaintDevice& device);
    // Background picture (optional) and every object of the page.
    static void drawPage(QPainter& painter, const PreparedPage& page, bool withBackground = true);
    // One object with the style of source, at rect, showing text (memo text or
    // barcode data), a picture showing image when one is given.
    static void drawObject(QPainter& painter, const ReportObject& source, const QRectF& rect,
                           const QString& text, const QImage& image = {});
};

} // namespace vuzuda::report
