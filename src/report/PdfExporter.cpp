/*
 * Writes prepared report pages into a PDF through QPdfWriter. A PdfStream must be used in the
 * order open, addPage for each page, then finish; PdfExporter::write does this for a whole report,
 * to a device or to a file. For a path the output goes through QSaveFile, so the target file is
 * replaced only when finish succeeds, and the writing is cancelled otherwise.
 */
#include "report/PdfExporter.h"

#include "report/ReportPainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace vuzuda::report {

namespace {

QPageLayout layoutFor(const PreparedPage& page) {
    // Pages are always portrait with zero margins; the page size comes from sizeMm alone, so width
    // and height alone set the orientation.
    return QPageLayout(QPageSize(page.sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

PdfStream::PdfStream() = default;

PdfStream::~PdfStream() {
    // Destroying an unfinished stream ends the painter and cancels the save file, so no partial
    // output replaces the target.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    if (m_file)
        m_file->cancelWriting();
}

bool PdfStream::open(QIODevice* device, const QString& title) {
    m_writer = std::make_unique<QPdfWriter>(device);
    m_writer->setCreator(QStringLiteral("Zelvor návěsky"));
    m_writer->setTitle(title);
    // The resolution is set to 1200 dpi; useReportUnits maps report units onto the writer.
    m_writer->setResolution(1200);
    m_title = title;
    m_pages = 0;
    // Opening on a device always returns true.
    return true;
}

bool PdfStream::open(const QString& path, const QString& title) {
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly))
        return false;
    return open(m_file.get(), title);
}

bool PdfStream::addPage(const PreparedPage& page) {
    if (!m_writer)
        return false;
    // The page layout is set before the painter starts (first page) or before newPage.
    m_writer->setPageLayout(layoutFor(page));
    // On the first page the painter begins on the writer, using the layout just set; every later
    // page starts with newPage instead.
    if (m_pages == 0) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get()))
            return false;
    } else if (!m_writer->newPage()) {
        return false;
    }
    ++m_pages;
    // save and restore keep the unit transform of one page from stacking onto the next page.
    m_painter->save();
    ReportPainter::useReportUnits(*m_painter, *m_writer);
    ReportPainter::drawPage(*m_painter, page);
    m_painter->restore();
    return true;
}

bool PdfStream::finish() {
    // A stream with no pages counts as failed, and its save file is cancelled.
    const bool ok = m_pages > 0 && m_painter && m_painter->end();
    m_painter.reset();
    m_writer.reset();
    if (m_file) {
        const bool committed = ok ? m_file->commit() : (m_file->cancelWriting(), false);
        m_file.reset();
        return committed;
    }
    return ok;
}

bool PdfExporter::write(const PreparedReport& report, QIODevice* device, const QString& title) {
    // An empty report returns false before anything is written.
    if (report.isEmpty())
        return false;
    PdfStream pdf;
    if (!pdf.open(device, title))
        return false;
    for (const PreparedPage& page : report.pages()) {
        if (!pdf.addPage(page))
            return false;
    }
    return pdf.finish();
}

bool PdfExporter::write(const PreparedReport& report, const QString& path, const QString& title) {
    // An empty report returns false before the file is opened, so an existing file stays as it is.
    if (report.isEmpty())
        return false;
    PdfStream pdf;
    if (!pdf.open(path, title))
        return false;
    for (const PreparedPage& page : report.pages()) {
        if (!pdf.addPage(page))
            return false;
    }
    return pdf.finish();
}

} // namespace vuzuda::report
