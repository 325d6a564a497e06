#pragma once
// Writes prepared pages to a PDF file through QPdfWriter: page sizes from the
// report, fonts embedded, text kept as text (Czech letters searchable).

#include "report/PreparedReport.h"

class QIODevice;

namespace vuzuda::report {

class PdfExporter {
public:
    static bool write(const PreparedReport& report, const QString& path, const QString& title = {});
    static bool write(const PreparedReport& report, QIODevice* device, const QString& title = {});
};

} // namespace vuzuda::report
