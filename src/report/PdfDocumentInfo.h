#pragma once
// The document information of a finished PDF file (title, creator, producer), written
// as an incremental update at the end of the file: Qt's PDF writer names itself as the
// producer and offers no way to change that.

#include <QString>

namespace vuzuda::report {

class PdfDocumentInfo {
public:
    QString title;
    QString creator;
    QString producer;

    // Appends the new information to the file; false when the file is no PDF with a
    // classic cross-reference table, or cannot be written.
    bool writeTo(const QString& path) const;
};

} // namespace vuzuda::report
