/*
 * Drives the label preview of one record. run loads the active "<typ>.fr3" of the type, reads the
 * record's row with labelData and hands both to present, which checks the label printer, then
 * binds for the designer in service mode or prepares the preview. saveDesigned, clone and fromScan
 * write a template to "vzory_fr3/<designation>.fr3", make that text the active file and store it
 * in nnavesky_vzory, keeping the NAVESKY "<typ>_aktivni" number in step with the file. New
 * templates take the lowest number 1 to 50 that has no description in the local settings.
 */
#include "Preview.h"

#include "Catalogue.h"
#include "TemplateText.h"
#include "core/CommandError.h"
#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "printing/QrCode.h"
#include "printing/QrError.h"
#include "report/Report.h"
#include "report/ReportObject.h"

#include <QFile>
#include <QImage>

namespace vuzuda::templates {

namespace {
const QString kNavesky = QStringLiteral("NAVESKY");

// Hides the progress window however the command ends.
struct Progress {
    // Shows on construction and hides in the destructor, so a thrown database error still hides
    // the window.
    core::Operator& op;
    Progress(core::Operator& o, const QString& text) : op(o) { op.showProgress(text); }
    ~Progress() { op.hideProgress(); }
};
} // namespace

Preview::Preview(db::Session& session, Catalogue& catalogue, const printing::InstalledPrinters& printers)
    : m_s(session), m_catalogue(catalogue), m_label(session, printers) {}

// Builds one select over the record, this workstation's nnavesky_nast row and, for mixtures,
// nnavesky_smes. The values follow the order of the '?' marks: text_jin, then the three applicant
// values in the clone variant, then the branch digit, the record id and the workstation. In the
// clone variant the supplier columns come from the applicant settings, obsahqr is not selected and
// the mixture table is left out.
core::DataTable Preview::labelData(const QString& typ, qint64 recordId, bool cloneVariant) {
    db::Db& d = m_s.current();
    const bool smes = typ == QLatin1String("smes") && !cloneVariant;
    // A mixture needs an nnavesky_smes row to satisfy the join, so an empty one is inserted first
    // when missing.
    if (smes &&
        d.query(QStringLiteral("select nnavesky_id from nnavesky_smes where nnavesky_id = ?"), {recordId})
            .empty())
        d.exec(QStringLiteral("insert into nnavesky_smes (nnavesky_id) values (?)"), {recordId});
    QString sql = QStringLiteral("select nnavesky.*, ");
    if (smes)
        sql += QStringLiteral("nnavesky_smes.*, ");
    sql += QStringLiteral(
        "nnavesky_nast.text_obb, nnavesky_nast.text_obn, nnavesky_nast.text_obv, nnavesky_nast.text_obz, ? "
        "as "
        "text_jin, nnavesky_nast.text_gen, nnavesky_nast.regcislo, nnavesky_nast.zemevyroby, "
        "nnavesky_nast.czbio, "
        "nnavesky_nast.vynechat_osivo, nnavesky_nast.druhy_brambory, nnavesky_nast.email_ukzuz, ");
    QVariantList values{printing::LabelReport::textJin(m_s.folder)};
    if (cloneVariant) {
        sql += QStringLiteral("? as dodavatel1, ? as dodavatel2, ? as dodavatel3, ");
        values << m_s.settings.applicantName() << m_s.settings.applicantLine2()
               << m_s.settings.applicantRegNumber();
    } else {
        sql += QStringLiteral("nnavesky_nast.obsahqr, ");
    }
    sql += QStringLiteral("? as stredisko ");
    values << m_s.settings.branchDigit();
    if (smes)
        sql += QStringLiteral("from nnavesky, nnavesky_smes, nnavesky_nast where nnavesky.id = ? and "
                              "nnavesky_smes.nnavesky_id = nnavesky.id and nnavesky_nast.pc = ?");
    else
        sql += QStringLiteral("from nnavesky, nnavesky_nast where nnavesky.id = ? and nnavesky_nast.pc = ?");
    values << recordId << m_s.state.workstation;
    return d.query(sql, values).table();
}

// Without an installed label printer nothing is bound. In service mode the data are bound only and
// Design is returned for the designer; otherwise the preview is prepared, with the mixture text
// only online.
Preview::Outcome Preview::present(report::Report& rep, const QString& typ, const core::DataTable& data) {
    const std::optional<QString> printer = m_label.installedPrinter();
    if (!printer) {
        m_label.tellWrongPrinter();
        return Outcome::Stopped;
    }
    rep.setPrinterName(*printer);
    if (m_s.state.serviceMode) {
        printing::LabelReport::bind(rep, data);
        return Outcome::Design;
    }
    return prepare(rep, typ, data, true);
}

Preview::Outcome Preview::prepare(report::Report& rep, const QString& typ, const core::DataTable& data,
                                  bool onlineOnlyMixture) {
    // An empty obsahqr hides the qr object. Otherwise previewText fills the content by asking the
    // callback for columns of row 0, and an error from putQr is thrown as QrError.
    if (report::ReportObject* qr = rep.findObject(QStringLiteral("qr"))) {
        const QString obsahqr = data.value(0, QStringLiteral("obsahqr")).toString();
        if (obsahqr.isEmpty()) {
            qr->setVisible(false);
        } else {
            const QString text = printing::QrCode::previewText(
                obsahqr, [&](const QString& c) { return data.value(0, c).toString(); });
            if (const QString error = m_label.putQr(rep, text); !error.isEmpty())
                throw printing::QrError(error);
        }
    }
    // saveDesigned passes false, so its preview gets the mixture text offline too.
    if (typ == QLatin1String("smes") && (!onlineOnlyMixture || m_s.state.online()))
        printing::LabelReport::setMixtureText(rep, longMixtureText);
    printing::LabelReport::bind(rep, data);
    if (!rep.prepare()) {
        // Falls back to a generic message when the report gives no error text.
        m_s.op.message(rep.prepareError().isEmpty() ? QStringLiteral("Náhled návěsky nelze připravit!")
                                                    : rep.prepareError(),
                       core::Icon::Error);
        return Outcome::Stopped;
    }
    return Outcome::Shown;
}

Preview::Outcome Preview::run(report::Report& rep, const QString& typ, qint64 recordId) {
    core::IniFile ini(m_s.localIni());
    m_s.state.printTracking =
        ini.read(QStringLiteral("NAVESKY_TISK"), typ + QStringLiteral("_sledovat_tisk"), QStringLiteral("A"));
    // Optional; the label texts are written before stampApplicant and labelData read the record.
    if (writeTexts)
        writeTexts();
    m_label.stampApplicant(recordId);

    const QString file = m_catalogue.activeFile(typ);
    if (!QFile::exists(file)) {
        // While the start window is shown this stays silent. Otherwise the message depends on
        // whether "vzory/<typ>1.bmp" exists, telling a type that has templates to choose from
        // apart from one with none.
        if (!startWindowShown)
            m_s.op.message((QFile::exists(m_s.path(QStringLiteral("vzory/") + typ + QStringLiteral("1.bmp")))
                                ? QStringLiteral("Vyberte vzor návěsky pro typ ")
                                : QStringLiteral("Není vzor návěsky pro typ ")) +
                               typ + QLatin1Char('!'),
                           core::Icon::Stop);
        return Outcome::Stopped;
    }
    if (!rep.load(file)) {
        m_s.op.message(rep.errorText(), core::Icon::Error);
        return Outcome::Stopped;
    }
    const core::DataTable data = labelData(typ, recordId);
    if (data.rows.isEmpty()) {
        // An empty row set stops the preview; it is reported only when the program is not
        // starting.
        if (!m_s.state.starting)
            m_s.op.message(QStringLiteral("Pozor - chyba v definici firmy, nelze pokračovat!"),
                           core::Icon::Stop);
        return Outcome::Stopped;
    }
    return present(rep, typ, data);
}

bool Preview::saveDesigned(report::Report& rep, const QString& typ, qint64 recordId) {
    if (m_s.op.ask(QStringLiteral("Uložit upravenou návěsku do vzorů?"),
                   {QStringLiteral("OK"), QStringLiteral("storno")}) != 0)
        return false;
    // The number stored by activate or a new template; without it the designation cannot be built.
    const QString number =
        core::IniFile(m_s.localIni()).read(QStringLiteral("NAVESKY"), typ + QStringLiteral("_aktivni"));
    if (number.isEmpty()) {
        m_s.op.message(QStringLiteral("Není identifikace aktivní návěsky. Nelze uložit do vzorů!"),
                       core::Icon::Stop);
        return false;
    }
    const QString designation = typ + number;
    // The designation becomes part of a file name below, so anything not in designation form is
    // rejected with CommandError.
    if (!TemplateText::isDesignation(designation))
        throw core::CommandError(QStringLiteral("Neplatné označení vzoru: %1").arg(designation));
    const QString active = m_catalogue.activeFile(typ);
    const QString copy = m_s.path(QStringLiteral("vzory_fr3/") + designation + QStringLiteral(".fr3"));
    core::Files::makeFolder(m_s.path(QStringLiteral("vzory_fr3")));
    QFile::remove(copy);
    // The file's own declaration tells its encoding, in every mode; the text itself is stored.
    core::Files::copyFile(active, copy);
    {
        Progress progress(m_s.op, QStringLiteral("... ukládání vzoru ..."));
        db::Db& d = m_s.current();
        const qint64 id =
            d.query(
                 QStringLiteral("select id as posl from nnavesky_vzory where zrusena = 'N' and oznaceni = ?"),
                 {designation})
                .integer(QStringLiteral("posl"));
        // Only a non-withdrawn row is updated, its bitmap first when the file exists, then its fr3
        // text read from the copy.
        if (id > 0) {
            const QString bmp = m_s.path(QStringLiteral("vzory/") + designation + QStringLiteral(".bmp"));
            if (QFile::exists(bmp))
                d.blobFromFile(QStringLiteral("nnavesky_vzory"), QStringLiteral("bmp"), id, bmp);
            d.exec(QStringLiteral("update nnavesky_vzory set fr3 = ? where id = ?"),
                   {TemplateText::readFile(copy), id});
        }
        // Copying back makes the active file equal to the stored text before the report is
        // reloaded from it.
        core::Files::copyFile(copy, active);
    }
    if (!rep.load(active)) {
        m_s.op.message(rep.errorText(), core::Icon::Error);
        return false;
    }
    // The prepare outcome is not checked; true is returned once the operator agreed and the files
    // were written.
    prepare(rep, typ, labelData(typ, recordId), false);
    return true;
}

// Reads the local settings only: with "osivo1" and "osivo2" described and "osivo3" empty, 3 is
// returned.
std::optional<int> Preview::freeNumber(const QString& typ) const {
    core::IniFile ini(m_s.localIni());
    for (int n = 1; n <= 50; ++n)
        if (ini.read(kNavesky, typ + QString::number(n)).isEmpty())
            return n;
    return std::nullopt;
}

std::optional<std::pair<int, QString>> Preview::numberAndDescription(const QString& typ) const {
    const std::optional<int> n = freeNumber(typ);
    if (!n) {
        m_s.op.message(QStringLiteral("Není volné číslo nového vzoru (1 - 50)!"), core::Icon::Stop);
        return std::nullopt;
    }
    const std::optional<QString> description =
        m_s.op.input(QStringLiteral("Zaziduz"), QStringLiteral("Popis nového vzoru návěsky"));
    // A cancelled input returns nothing, without a message.
    if (!description)
        return std::nullopt;
    // An empty description would leave the number looking free for the next new template.
    if (description->isEmpty()) {
        m_s.op.message(QStringLiteral("Nelze pokračovat bez popisu vzoru!"), core::Icon::Stop);
        return std::nullopt;
    }
    return std::pair{*n, *description};
}

std::optional<Preview::Outcome> Preview::clone(report::Report& rep, const QString& typ, qint64 recordId) {
    const auto named = numberAndDescription(typ);
    if (!named)
        return std::nullopt;
    const auto& [n, description] = *named;
    const QString designation = typ + QString::number(n);
    core::IniFile ini(m_s.localIni());
    // Read before the new number is written, so the thumbnail copied below is the previous active
    // template's.
    const QString activeNumber = ini.read(kNavesky, typ + QStringLiteral("_aktivni"));
    const QString active = m_catalogue.activeFile(typ);
    const QString fr3 = m_s.path(QStringLiteral("vzory_fr3/") + designation + QStringLiteral(".fr3"));
    const QString bmp = m_s.path(QStringLiteral("vzory/") + designation + QStringLiteral(".bmp"));
    core::Files::makeFolder(m_s.path(QStringLiteral("vzory_fr3")));
    core::Files::makeFolder(m_s.path(QStringLiteral("vzory")));
    core::Files::copyFile(active, fr3);
    core::Files::copyFile(m_s.path(QStringLiteral("vzory/") + typ + activeNumber + QStringLiteral(".bmp")),
                          bmp);
    // The description is written first, so the number no longer looks free, and the new number
    // becomes active.
    ini.write(kNavesky, designation, description);
    ini.write(kNavesky, typ + QStringLiteral("_aktivni"), QString::number(n));
    // The active file now holds the clone's text, matching the active number just written.
    core::Files::copyFile(fr3, active);
    insertRow(designation, description, bmp, fr3);
    // The clone variant takes the supplier columns from the applicant settings instead of the
    // record.
    const core::DataTable data = labelData(typ, recordId, true);
    if (!rep.load(active)) {
        m_s.op.message(rep.errorText(), core::Icon::Error);
        return std::nullopt;
    }
    return present(rep, typ, data);
}

// The new row is inserted as not withdrawn. Its id is read straight after the insert, then the
// bitmap is stored when the file exists and the fr3 text is read from the template file.
void Preview::insertRow(const QString& designation, const QString& description, const QString& bmp,
                        const QString& fr3) {
    Progress progress(m_s.op, QStringLiteral("... ukládání vzoru ..."));
    db::Db& d = m_s.current();
    d.exec(QStringLiteral("insert into nnavesky_vzory (oznaceni, popis, zrusena) values (?, ?, 'N')"),
           {designation, description});
    const qint64 id = d.lastInsertId();
    if (QFile::exists(bmp))
        d.blobFromFile(QStringLiteral("nnavesky_vzory"), QStringLiteral("bmp"), id, bmp);
    d.exec(QStringLiteral("update nnavesky_vzory set fr3 = ? where id = ?"),
           {TemplateText::readFile(fr3), id});
}

QImage Preview::thumbnail(const QImage& scan) {
    // A null or zero-height scan gives a null image, which the caller's save then fails on.
    if (scan.isNull() || scan.height() <= 0)
        return {};
    // A 1000 by 2000 scan gives factor 0.1, so 100 by 200; each side is kept at least 1 pixel.
    const double factor = 200.0 / scan.height();
    const QSize size(qMax(1, qRound(scan.width() * factor)), qMax(1, qRound(scan.height() * factor)));
    // Smooth scaling averages the source pixels under each target pixel when reducing.
    return scan.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

// The active template is the base, and the scan becomes the background of its first page. The
// thumbnail is written to "_strmini.bmp" before any settings change, so a scan that cannot be
// loaded or saved leaves the settings untouched. The template is then saved, copied and stored as
// a clone is.
std::optional<Preview::Outcome> Preview::fromScan(report::Report& rep, const QString& typ, qint64 recordId,
                                                  const QString& scan) {
    const auto named = numberAndDescription(typ);
    if (!named)
        return std::nullopt;
    const auto& [n, description] = *named;
    const QString active = m_catalogue.activeFile(typ);
    if (!rep.load(active)) {
        m_s.op.message(rep.errorText(), core::Icon::Error);
        return std::nullopt;
    }
    if (!rep.setBackgroundFromFile(scan)) {
        m_s.op.message(QStringLiteral("Naskenovanou návěsku %1 nelze načíst!").arg(scan), core::Icon::Stop);
        return std::nullopt;
    }
    const QString mini = m_s.path(QStringLiteral("_strmini.bmp"));
    QFile::remove(mini);
    // QImage(scan) loads the image from the scan file's path.
    if (!thumbnail(QImage(scan)).save(mini, "BMP"))
        throw core::CommandError(QStringLiteral("Nelze uložit obrázek %1").arg(mini));

    const QString designation = typ + QString::number(n);
    core::IniFile ini(m_s.localIni());
    ini.write(kNavesky, designation, description);
    ini.write(kNavesky, typ + QStringLiteral("_aktivni"), QString::number(n));

    const QString fr3 = m_s.path(QStringLiteral("vzory_fr3/") + designation + QStringLiteral(".fr3"));
    const QString bmp = m_s.path(QStringLiteral("vzory/") + designation + QStringLiteral(".bmp"));
    core::Files::makeFolder(m_s.path(QStringLiteral("vzory_fr3")));
    core::Files::makeFolder(m_s.path(QStringLiteral("vzory")));
    // Saves the report with the scan background as the new template's fr3 file.
    if (!rep.save(fr3))
        throw core::CommandError(QStringLiteral("Nelze uložit vzor %1").arg(fr3));
    core::Files::copyFile(mini, bmp);
    // As with a clone, the new template becomes the active file too, so the active number
    // and the file printed agree.
    core::Files::copyFile(fr3, active);
    insertRow(designation, description, bmp, fr3);

    // The clone variant of the data is used, as in clone.
    return present(rep, typ, labelData(typ, recordId, true));
}

// A cancelled or blank input, after trimming, changes nothing. Otherwise the untrimmed text
// becomes the description of the non-withdrawn rows and of the local settings key.
bool Preview::rename(const QString& typ, int number) {
    const std::optional<QString> description =
        m_s.op.input(QStringLiteral("Zelvor"), QStringLiteral("Nový popis vzoru"));
    if (!description || description->trimmed().isEmpty())
        return false;
    const QString designation = typ + QString::number(number);
    m_s.current().exec(
        QStringLiteral("update nnavesky_vzory set popis = ? where oznaceni = ? and zrusena = 'N'"),
        {*description, designation});
    core::IniFile(m_s.localIni()).write(kNavesky, designation, *description);
    return true;
}

} // namespace vuzuda::templates
