/*
 * Produces the list of labels issued in the previous month. It fills the template, runs the
 * register query over that month for all branches, and exports a PDF with document info. The PDF
 * is then offered to the mailer addressed to the authority. Failures up to the PDF return false;
 * once the file is written, the result is true, and a missing address or a failed mailer only adds
 * a message naming the saved file.
 */
#include "MonthlyList.h"

#include "register/RegisterQuery.h"
#include "report/PdfDocumentInfo.h"
#include "report/PdfExporter.h"
#include "settings/SharedSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <memory>

namespace vuzuda::liquidation {

const QString MonthlyList::kAuthor = QStringLiteral("Doridiz Kobrix");

namespace {

// The first non-letter character of the Czech short date format, or "." when it has none.
QString czechDateSeparator() {
    for (const QChar c : QLocale(QLocale::Czech).dateFormat(QLocale::ShortFormat))
        if (!c.isLetter())
            return c;
    return QStringLiteral(".");
}

const QString kDataSet = QStringLiteral("frxDBDatasetq1");

} // namespace

MonthlyList::Period MonthlyList::period(const QDate& today) {
    const QDate thisMonth(today.year(), today.month(), 1);
    // Example: any day in March gives the first and the last day of February, leap years included,
    // since addDays(-1) steps back from the first of March.
    return {thisMonth.addMonths(-1), thisMonth.addDays(-1)};
}

QString MonthlyList::fileName(const Period& p) {
    // Relative to the program folder, with one name per month, so a rerun for the same month
    // writes the same file.
    return QStringLiteral("pdf/") + p.first.toString(QStringLiteral("yyyy_MM")) + QStringLiteral(".pdf");
}

QString MonthlyList::monthText(const Period& p) {
    return p.first.toString(QStringLiteral("MM")) + czechDateSeparator() +
           p.first.toString(QStringLiteral("yyyy"));
}

QString MonthlyList::subject(const Period& p, const QString& code, const QString& name) {
    return QStringLiteral("Přehled vydaných návěsek ") + monthText(p) + QStringLiteral(" - ") + code +
           QLatin1Char(' ') + name;
}

QString MonthlyList::body(const Period& p, const QString& code, const QString& name) {
    return QStringLiteral("V příloze pdf Seznam použitých návěsek za období  ") + monthText(p) +
           QStringLiteral("\n\n") + code + QLatin1Char(' ') + name;
}

bool MonthlyList::run(report::Report& report, const QDate& today) {
    const Period p = period(today);
    db::Db& d = m_s.current();
    const QString code = settings::SharedSettings::applicantCode(m_s);
    const QString name = m_s.settings.applicantName();

    if (!report.loadTemplate(m_s.path(QStringLiteral("seznam.fr3")))) {
        m_s.op.error(report.errorText());
        return false;
    }
    report.setTextVariable(QStringLiteral("oddata"), p.first.toString(QStringLiteral("dd.MM.yyyy")));
    report.setTextVariable(QStringLiteral("dodata"), p.last.toString(QStringLiteral("dd.MM.yyyy")));
    report.setTextVariable(QStringLiteral("nazev"), name);
    report.setTextVariable(QStringLiteral("regc"), code);
    // Every branch: the authority gets the applicant's whole list.
    reg::RegisterQuery query;
    query.setFilterLine(QStringLiteral("where tisk >= ? and tisk <= ?"),
                        {p.first.toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                         p.last.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))});
    db::Query list = d.query(query.sql(), query.values());
    // An empty month stops here, before any PDF is made.
    if (list.empty()) {
        m_s.op.message(QStringLiteral("Prázdný výběr pro tisk!"), core::Icon::Stop);
        return false;
    }
    report.bindDataSet(kDataSet, std::make_shared<core::DataTable>(list.table()));
    if (!report.prepare())
        return false;

    const QString pdf = QFileInfo(m_s.path(fileName(p))).absoluteFilePath();
    // Creates the pdf folder when it is missing; the result is not checked, so a failure shows up
    // as the write message below.
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    const QString subjectText = subject(p, code, name);
    // Document info is written into the exported file afterwards; either step failing gives the
    // same message.
    if (!report::PdfExporter::write(report.prepared(), pdf, subjectText) ||
        !report::PdfDocumentInfo{subjectText, kAuthor, kAuthor}.writeTo(pdf)) {
        m_s.op.message(QStringLiteral("Soubor %1 nelze zapsat!").arg(QDir::toNativeSeparators(pdf)),
                       core::Icon::Stop);
        return false;
    }

    const QString address = settings::SharedSettings::authorityEmail(m_s).trimmed();
    if (address.isEmpty()) {
        m_s.op.message(
            QStringLiteral("Adresa ÚKZÚZ (Email UKZUZ v nastavení pro aplikaci) není vyplněna, e-mail "
                           "nebyl připraven.\rMěsíční seznam je uložen v souboru %1")
                .arg(QDir::toNativeSeparators(pdf)),
            core::Icon::Stop);
        // True because the file is saved; only the mail is skipped.
        return true;
    }
    QString error;
    // The mailer gets recipient, subject, body and attachment path, and fills error with the
    // reason when it fails.
    if (!m_mailer({QStringLiteral("Doridiz UKZUZ <%1>").arg(address), subjectText, body(p, code, name), pdf},
                  &error))
        m_s.op.message(
            QStringLiteral("Poštovní program nelze spustit (%1).\rMěsíční seznam je uložen v souboru %2")
                .arg(error, QDir::toNativeSeparators(pdf)),
            core::Icon::Stop);
    return true;
}

} // namespace vuzuda::liquidation
