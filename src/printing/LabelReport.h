#pragma once
// What the preview and the print job do alike to a label report: the label printer of
// this computer checked, the applicant stamped into the record, the rows bound as the
// data set, the QR picture drawn and the long mixture text put in.

#include "core/DataTable.h"
#include "report/Report.h"

#include <QString>
#include <optional>

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::printing {

class InstalledPrinters;

class LabelReport {
public:
    LabelReport(db::Session& session, const InstalledPrinters& printers);

    // The label printer chosen in the local settings, when the print system has it.
    std::optional<QString> installedPrinter() const;
    // "Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!"
    void tellWrongPrinter() const;
    // The applicant of the local settings, written into the label record.
    void stampApplicant(qint64 recordId) const;
    // Draws text as "qr.bmp" and loads it into the object "qr"; the error text, empty when done.
    [[nodiscard]] QString putQr(report::Report& rep, const QString& text) const;

    // The rows as the report's data set "frxDBDataset1".
    static void bind(report::Report& rep, const core::DataTable& data);
    // A text that is not empty replaces the text of the object "smes".
    static void setMixtureText(report::Report& rep, const QString& text);
    // The text of "text_jin.ini" in folder with every carriage return a blank; empty when missing.
    static QString textJin(const QString& folder);

private:
    db::Session& m_s;
    const InstalledPrinters& m_printers;
};

} // namespace vuzuda::printing
