#include "report/PdfExporter.h"

#include "report/ReportPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace vuzuda::report {

namespace {

QPageLayout layoutFor(const PreparedPage& page) {
    return QPageLayout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool PdfExporter::write(const PreparedReport& report, QIODevice* device, const QString& title) {
    if (report.isEmpty())
        return false;
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Zelvor návěsky"));
    writer.setTitle(title);
    writer.setResolution(1200);
    writer.setPageLayout(layoutFor(report.pages().front()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    bool first = true;
    for (const PreparedPage& page : report.pages()) {
        if (!first) {
            writer.setPageLayout(layoutFor(page));
            writer.newPage();
        }
        first = false;
        painter.save();
        ReportPainter::useReportUnits(painter, writer);
        ReportPainter::drawPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

bool PdfExporter::write(const PreparedReport& report, const QString& path, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(report, &file, title)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vuzuda::report
