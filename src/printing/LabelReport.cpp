/*
 * Carries out the label-report steps that preview and printing share, using the session's local
 * settings file, current database connection, program folder and operator messages.
 * installedPrinter returns the configured label printer only when the installed list holds that
 * exact name; tellWrongPrinter is the message the caller shows otherwise. putQr loads the picture
 * only after the QR image has been written.
 */
#include "LabelReport.h"

#include "InstalledPrinters.h"
#include "QrCode.h"
#include "core/Cp1250.h"
#include "core/DataTable.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "report/Report.h"
#include "report/ReportObject.h"

namespace vuzuda::printing {

LabelReport::LabelReport(db::Session& session, const InstalledPrinters& printers)
    : m_s(session), m_printers(printers) {}

std::optional<QString> LabelReport::installedPrinter() const {
    const QString name =
        core::IniFile(m_s.localIni()).read(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"));
    // An empty configured name makes findExact return -1, so an unset printer yields nullopt, just
    // as an uninstalled one does.
    if (InstalledPrinters::findExact(m_printers.names(), name) < 0)
        return std::nullopt;
    return name;
}

void LabelReport::tellWrongPrinter() const {
    m_s.op.message(QStringLiteral("Pozor - zkontrolujte správný výběr tiskárny (nabídka Servis)!"),
                   core::Icon::Stop);
}

void LabelReport::stampApplicant(qint64 recordId) const {
    // The three applicant columns of the nnavesky row with that id are overwritten, with values
    // bound in placeholder order.
    m_s.current().exec(
        QStringLiteral("update nnavesky set dodavatel1 = ?, dodavatel2 = ?, dodavatel3 = ? where id = ?"),
        {m_s.settings.applicantName(), m_s.settings.applicantLine2(), m_s.settings.applicantRegNumber(),
         recordId});
}

QString LabelReport::putQr(report::Report& rep, const QString& text) const {
    const QString error = QrCode::makeImage(m_s.folder, text);
    // On failure the object "qr" is left as it was, and the caller receives the error text.
    if (error.isEmpty())
        rep.loadPicture(QStringLiteral("qr"), m_s.path(QStringLiteral("qr.bmp")));
    return error;
}

void LabelReport::bind(report::Report& rep, const core::DataTable& data) {
    // The data set gets a DataTable copy-constructed from data rather than data itself.
    rep.bindDataSet(QStringLiteral("frxDBDataset1"), std::make_shared<core::DataTable>(data));
}

void LabelReport::setMixtureText(report::Report& rep, const QString& text) {
    if (text.isEmpty())
        return;
    if (report::ReportObject* smes = rep.findObject(QStringLiteral("smes")))
        smes->setText(text);
}

QString LabelReport::textJin(const QString& folder) {
    // Only carriage returns are replaced, so each CRLF line end becomes a blank followed by the
    // kept line feed.
    return core::Cp1250::readFile(folder + QStringLiteral("text_jin.ini"))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
}

} // namespace vuzuda::printing
