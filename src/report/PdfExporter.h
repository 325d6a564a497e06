#pragma once
// Writes prepared pages to a PDF file through QPdfWriter: page sizes from the
// report, fonts embedded, text kept as text (Czech letters searchable).
// PdfStream takes the pages one at a time, so a long list never has all its
// pages in memory (see Report::prepareTo).

#include "report/PreparedReport.h"

#include <QSaveFile>

#include <memory>

class QIODevice;
class QPainter;
class QPdfWriter;

namespace vuzuda::report {

class PdfStream {
public:
    PdfStream();
    ~PdfStream();
    bool open(QIODevice* device, const QString& title = {});
    bool open(const QString& path, const QString& title = {});
    bool addPage(const PreparedPage& page);
    // Ends the document (and commits the file); false when anything failed or no page came.
    bool finish();

private:
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QString m_title;
    int m_pages = 0;
};

class PdfExporter {
public:
    static bool write(const PreparedReport& report, const QString& path, const QString& title = {});
    static bool write(const PreparedReport& report, QIODevice* device, const QString& title = {});
};

} // namespace vuzuda::report
