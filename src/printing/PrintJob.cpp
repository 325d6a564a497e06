/*
 * Runs one label print of the current record. It checks the record and its template, then lets the
 * print settings hook write the batch into the register. It loads the type's .fr3 report, fills it
 * with the batch rows read by reportData and shifts it by place. It then sends it either as a
 * dot-matrix raw job or through the output hook. Once the batch exists, every failure path ends in
 * withdraw unless the batch is a reprint, and only the operator's final yes ends in keep, which
 * stamps the rows, updates the record and advances the stored series.
 */
#include "PrintJob.h"

#include "DotMatrix.h"
#include "LabelReport.h"
#include "NumberSeries.h"
#include "QrCode.h"
#include "core/Cp1250.h"
#include "core/DataTable.h"
#include "core/Text.h"
#include "db/Session.h"
#include "report/Report.h"
#include "report/ReportObject.h"

#include <QDateTime>

namespace vuzuda::printing {

namespace {
// Screen pixels per millimetre used by place: an offset of 50 tenths is 5 mm and moves an object
// by 5 × 3.77953 ≈ 18.9 pixels.
constexpr double kPixelsPerMm = 3.77953;
} // namespace

PrintJob::PrintJob(db::Session& session, const InstalledPrinters& printers, Hooks hooks)
    : m_s(session), m_printers(printers), m_h(std::move(hooks)) {}

bool PrintJob::registrationMatches(const QString& partie, const QString& regNumber) {
    // True only when the field at index 1 of partie, split on '-', equals regNumber exactly.
    return core::Text::nthField(partie, QLatin1Char('-'), 1) == regNumber;
}

core::DataTable PrintJob::reportData(const QString& typ, const QString& first, const QString& last) {
    const bool smes = typ == QLatin1String("smes");
    // text_jin is not a column of any table; it is read from the session folder and bound as a
    // value like stredisko.
    const QString textJin = LabelReport::textJin(m_s.folder);
    QStringList lines;
    lines << (smes ? QStringLiteral("select nnavesky_tisk.*, nnavesky_smes_tisk.*, ")
                   : QStringLiteral("select nnavesky_tisk.*,"))
          << QStringLiteral("nnavesky_nast.text_obb, ") << QStringLiteral("nnavesky_nast.text_obn, ")
          << QStringLiteral("nnavesky_nast.text_obv, ") << QStringLiteral("nnavesky_nast.text_obz, ")
          << QStringLiteral("? as text_jin, ") << QStringLiteral("nnavesky_nast.text_gen, ")
          << QStringLiteral("nnavesky_nast.regcislo, ") << QStringLiteral("nnavesky_nast.zemevyroby, ")
          << QStringLiteral("nnavesky_nast.czbio, ") << QStringLiteral("nnavesky_nast.vynechat_osivo, ")
          << QStringLiteral("nnavesky_nast.druhy_brambory, ") << QStringLiteral("nnavesky_nast.email_ukzuz, ")
          << QStringLiteral("? as stredisko");
    if (smes) {
        // Mixture labels join their mixture row by ccislo, so a label without a nnavesky_smes_tisk
        // row drops out of the data.
        lines << QStringLiteral(
                     " from nnavesky_tisk, nnavesky_smes_tisk, nnavesky_nast where nnavesky_tisk.ccislo >= ? "
                     "and nnavesky_tisk.ccislo <= ?")
              << QStringLiteral("and nnavesky_smes_tisk.ccislo = nnavesky_tisk.ccislo");
    } else {
        lines << QStringLiteral(" from nnavesky_tisk, nnavesky_nast where nnavesky_tisk.ccislo >= ? and "
                                "nnavesky_tisk.ccislo <= ?");
    }
    lines << QStringLiteral("and nnavesky_nast.pc = ? order by nnavesky_tisk.ccislo");
    // The newline join is what separates the clauses that begin with "and" from the line before
    // them.
    const QString sql = lines.join(QLatin1Char('\n'));
    // Bound values in placeholder order: text_jin, stredisko, the lower and upper ccislo, then the
    // workstation for nnavesky_nast.pc; reordering the SQL lines means reordering this list.
    const QVariantList values{textJin, m_s.settings.branchDigit(), first, last, m_s.state.workstation};
    db::Db& d = m_s.current();
    // The statement with its values inlined is saved to tisk.sql in CP1250 before the query runs.
    core::Cp1250::writeFile(m_s.path(QStringLiteral("tisk.sql")), d.inlineValues(sql, values));
    return d.query(sql, values).table();
}

void PrintJob::place(report::Report& rep, int leftTenthsMm, int topTenthsMm) {
    const double dx = leftTenthsMm / 10.0 * kPixelsPerMm;
    const double dy = topTenthsMm / 10.0 * kPixelsPerMm;
    for (report::ReportObject* o : rep.objects()) {
        const bool memo = o->kind() == report::ObjectKind::Text;
        // Only text objects whose name starts with "Memo" (any case), and barcodes, lines and
        // pictures, are moved; other text objects keep their position.
        if (memo ? o->name().startsWith(QLatin1String("Memo"), Qt::CaseInsensitive)
                 : (o->kind() == report::ObjectKind::Barcode || o->kind() == report::ObjectKind::Line ||
                    o->kind() == report::ObjectKind::Picture)) {
            o->setLeft(o->left() + dx);
            o->setTop(o->top() + dy);
        }
    }
}

namespace {
// The register rows of a batch: its numbers, and of those only the rows it wrote.
QString batchRows(const PrintJob::Batch& b, QVariantList* values) {
    *values << b.firstNumber << b.lastNumber;
    // Values are appended after whatever the caller already put in the list, so the caller's own
    // placeholders must come before the where clause. A batch with no written rows (firstId 0, as
    // in reprint mode) is matched by number range alone, which also matches earlier rows with the
    // same numbers.
    if (b.firstId <= 0)
        return QStringLiteral("ccislo >= ? and ccislo <= ?");
    *values << b.firstId << b.lastId;
    return QStringLiteral("ccislo >= ? and ccislo <= ? and id >= ? and id <= ?");
}
} // namespace

void PrintJob::keep(const Record& record, const Batch& batch, const QString& designation,
                    const QString& longText) {
    db::Db& d = m_s.current();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The set values come first because batchRows appends the where values after them.
    QVariantList values{now, batch.count, designation};
    const QString rows = batchRows(batch, &values);
    d.exec(QStringLiteral("update nnavesky_tisk set tisk = ?, pocet = ?, vzor = ? where %1").arg(rows),
           values);
    // The record takes the first label's stored number as both ccislo and carkod, and its numeric
    // value as cislo.
    d.exec(QStringLiteral(
               "update nnavesky set tisk = ?, pocet = ?, ccislo = ?, cislo = ?, carkod = ? where id = ?"),
           {now, batch.count, batch.firstNumber, batch.first, batch.firstNumber, record.id});
    NumberSeries series(m_s);
    if (m_s.state.online()) {
        // A non-empty long mixture text is stored for the record only when online; clearLongText
        // runs even when the text was empty.
        if (!longText.isEmpty())
            d.exec(QStringLiteral("insert into nnavesky_smes_dlouha (nnavesky_id, text) values (?, ?)"),
                   {record.id, longText});
        if (m_h.clearLongText)
            m_h.clearLongText();
        series.advanceStored(batch.firstNumber.left(6));
    } else {
        // In both branches the series is advanced by the first six characters of the first stored
        // number.
        series.advanceStored(batch.firstNumber.left(6));
        // The local database keeps a copy of every printed record (it has no other history).
        const auto columns = [&](const QString& table, int skip) {
            // Field names come from a one-row select, and the first skip of them are dropped,
            // giving the list used on both sides of the insert … select.
            QStringList c = d.query(QStringLiteral("select * from %1 limit 1").arg(table)).fields();
            return c.mid(skip).join(QLatin1Char(','));
        };
        // The first column of nnavesky is left out, so it is not copied onto the new row.
        const QString l = columns(QStringLiteral("nnavesky"), 1);
        d.exec(QStringLiteral("insert into nnavesky (%1) select %1 from nnavesky where id = ?").arg(l),
               {record.id});
        // Read straight after the record copy and before any mixture insert, so pid is the id of
        // the copy.
        const qint64 pid = d.lastInsertId();
        // For nnavesky_smes the first two columns are left out, and nnavesky_id is supplied
        // explicitly as pid.
        const QString m = columns(QStringLiteral("nnavesky_smes"), 2);
        // A record without a mixture row gets an empty one linked to the copy; otherwise only its
        // lowest-id mixture row is copied.
        if (d.query(QStringLiteral("select id from nnavesky_smes where nnavesky_id = ?"), {record.id})
                .empty())
            d.exec(QStringLiteral("insert into nnavesky_smes (nnavesky_id) values (?)"), {pid});
        else
            d.exec(QStringLiteral(
                       "insert into nnavesky_smes (nnavesky_id, %1) select ?, %1 from nnavesky_smes where "
                       "nnavesky_id = ? order by id limit 1")
                       .arg(m),
                   {pid, record.id});
    }
    if (m_h.clearForm)
        m_h.clearForm();
}

void PrintJob::withdraw(const Batch& batch) {
    QVariantList values;
    const QString rows = batchRows(batch, &values);
    // With firstId 0 this deletes every register row in the batch's number range.
    m_s.current().exec(QStringLiteral("delete from nnavesky_tisk where %1").arg(rows), values);
}

bool PrintJob::run(const Record& record) {
    core::Operator& op = m_s.op;
    db::Db& d = m_s.current();
    const bool smes = record.typ == QLatin1String("smes");

    // storeEdits runs before any check, even when a check then stops the job.
    if (m_h.storeEdits)
        m_h.storeEdits();
    if (!smes) {
        const QString reg = m_s.settings.applicantRegNumber();
        // The question is asked only when partie and the applicant number are both set and differ;
        // answer 0 continues, any other answer stops.
        if (!record.partie.isEmpty() && !reg.isEmpty() && !registrationMatches(record.partie, reg) &&
            op.ask(QStringLiteral("Nesouhlas regis.čísla dodavatele a partie!"),
                   {QStringLiteral("pokračovat"), QStringLiteral("storno")}) != 0)
            return false;
    }
    QString longText;
    // Without a mixtureCheck hook a mixture passes; when the hook runs it may fill longText, which
    // keep later stores.
    if (smes && m_h.mixtureCheck && !m_h.mixtureCheck(&longText))
        return false;
    if (record.druh1.isEmpty()) {
        op.message(QStringLiteral("Nevyplněný druh! Nelze pokračovat."), core::Icon::Error);
        return false;
    }
    if (m_h.writeTexts)
        m_h.writeTexts();
    // A missing previewDone hook counts as not previewed and stops the job.
    if (!m_h.previewDone || !m_h.previewDone()) {
        op.message(QStringLiteral("Zkontrolujte náhled aktivní návěsky!"), core::Icon::Error);
        return false;
    }
    QString designation = m_h.templateDesignation ? m_h.templateDesignation() : QString();
    if (!smes) {
        // The newest register row (highest id) with the same druh1 gives the template last printed
        // for it.
        const QString vzor =
            d.query(
                 QStringLiteral("select vzor from nnavesky_tisk where druh1 = ?  order by id desc limit 1"),
                 {record.druh1})
                .text(QStringLiteral("vzor"));
        if (!vzor.isEmpty() && vzor != designation) {
            const int choice =
                op.ask(QStringLiteral("POZOR - poslední tisk se stejným druhem\rbyl tištěn na odlišný "
                                      "vzor něvěsky!\rPonechat vybraný vzor, načíst vzor\rnebo storno?"),
                       {QStringLiteral("ponechat"), QStringLiteral("načíst"), QStringLiteral("storno")});
            // Choice 0 keeps the selected template, 1 loads the last one, and any other answer
            // stops.
            if (choice != 0 && choice != 1)
                return false;
            if (choice == 1) {
                // The number is vzor with every occurrence of the record type removed: with typ
                // "osivo", "osivo12" gives 12, and a non-numeric rest gives 0.
                const int number = core::Text::replaceAll(vzor, record.typ, {}).trimmed().toInt();
                if (!m_h.activateTemplate || !m_h.activateTemplate(number)) {
                    op.message(QStringLiteral("Požadovaný vzor nenalezen, vyberte!"), core::Icon::Error);
                    return false;
                }
                designation = m_h.templateDesignation();
            }
        }
    }
    const LabelReport label(m_s, m_printers);
    // The applicant is stamped before the settings dialog, so this happens even when the dialog is
    // then cancelled.
    label.stampApplicant(record.id);

    // printSettings is the step that writes the batch; nullopt or no hook ends the job with
    // nothing written and nothing to withdraw.
    const std::optional<Batch> batch = m_h.printSettings ? m_h.printSettings() : std::nullopt;
    if (!batch)
        return false;
    if (!smes)
        d.exec(QStringLiteral("update nnavesky set vzor = ? where id = ?"), {designation, record.id});
    // From here on the batch is in the register: whatever keeps the labels from the printer
    // withdraws it, and nobody is asked whether they printed.
    const auto notPrinted = [&](const QString& reason) {
        // A reprint batch is never withdrawn: it wrote no rows (firstId 0), and withdraw would
        // then delete the earlier rows with the same numbers.
        if (!batch->reprint)
            withdraw(*batch);
        op.message(QStringLiteral("Návěsky nebyly vytištěny, záznam o tisku byl zrušen!\r") + reason,
                   core::Icon::Error);
        return false;
    };
    const std::optional<QString> printer = label.installedPrinter();
    if (!printer) {
        // This follows the same withdrawal rule as notPrinted, but the operator gets the
        // wrong-printer message instead.
        if (!batch->reprint)
            withdraw(*batch);
        label.tellWrongPrinter();
        return false;
    }
    d.exec(QStringLiteral("update nnavesky set vzor = ? where id = ?"), {designation, record.id});
    if (m_h.refreshThumbnail)
        m_h.refreshThumbnail(designation);

    const core::DataTable data = reportData(record.typ, batch->firstNumber, batch->lastNumber);
    // The edited long text is taken before the report loads and is applied only to mixtures.
    const QString edited = smes && m_h.editedLongText ? m_h.editedLongText() : QString();
    report::Report rep;
    if (!rep.load(m_s.path(record.typ + QStringLiteral(".fr3"))))
        return notPrinted(
            QStringLiteral("Vzor návěsky %1.fr3 nelze načíst: %2").arg(record.typ, rep.errorText()));
    rep.clearBackground();
    if (smes)
        LabelReport::setMixtureText(rep, edited);
    // Memo99 carries the printed label number and is removed when the dialog turned number
    // printing off.
    if (!batch->printNumber)
        rep.removeObject(QStringLiteral("Memo99"));
    place(rep, batch->leftOffset, batch->topOffset);
    rep.setPrinterName(*printer);
    LabelReport::bind(rep, data);
    // On dot-matrix printers DotMatrix builds a raw job from the bound report, using offsets and
    // step from the batch and the code page from the settings.
    if (m_s.settings.dotMatrix()) {
        DotMatrix::Setup setup;
        setup.step = batch->step;
        setup.secondShift = batch->secondTop;
        setup.rightOffset = batch->rightOffset;
        setup.twoByTwo = batch->twoByTwo;
        setup.codePage = m_s.settings.codePage();
        setup.printer = *printer;
        setup.folder = m_s.folder;
        // The sink forwards to sendRaw; without that hook it fails, and the message reaches
        // notPrinted as the reason.
        const DotMatrix::RawSink sink = [this](const QString& queue, const QByteArray& bytes,
                                               QString* error) {
            if (m_h.sendRaw)
                return m_h.sendRaw(queue, bytes, error);
            *error = QStringLiteral("Tisk není k dispozici.");
            return false;
        };
        QString reason;
        if (!DotMatrix(op, setup).print(rep, sink, &reason))
            return notPrinted(reason);
    } else {
        // The QR text is built from the first data row's columns only, and only when the report
        // has a "qr" object and the batch returned rows.
        if (rep.findObject(QStringLiteral("qr")) && !data.rows.isEmpty()) {
            const QString text =
                QrCode::printText([&](const QString& c) { return data.value(0, c).toString(); });
            if (const QString error = label.putQr(rep, text); !error.isEmpty())
                return notPrinted(error);
        }
        // For mixtures, the long mixture dialog text replaces what setMixtureText set from the
        // edited text above.
        if (smes && m_h.longMixtureDialogText)
            LabelReport::setMixtureText(rep, m_h.longMixtureDialogText());
        QString outputError;
        if (!m_h.output)
            return notPrinted(QStringLiteral("Tisk není k dispozici."));
        if (!m_h.output(rep, &outputError))
            return notPrinted(outputError);
    }

    // The labels did print here, so the batch is neither kept nor withdrawn, and the job still
    // returns false.
    if (m_h.dontStoreUntracked && m_h.dontStoreUntracked() && m_s.state.printTracking == QLatin1String("N")) {
        op.message(QStringLiteral("Informace o tisku neuloženy, nesledovaný tisk!"), core::Icon::Information);
        return false;
    }
    // A reprint without override also ends here, since it wrote nothing to keep or withdraw.
    const bool reprintOnly = batch->reprint && !batch->override;
    if (reprintOnly)
        return false;
    // Only answer 0 keeps the batch; any other answer withdraws a non-reprint batch, while an
    // override reprint leaves the register untouched.
    if (op.ask(QStringLiteral("Uložit záznam o vytištěných návěskách do seznamu vydaných návěsek?"),
               {QStringLiteral("uložit"), QStringLiteral("zrušit")}) == 0) {
        keep(record, *batch, designation, longText);
        return true;
    }
    if (!batch->reprint)
        withdraw(*batch);
    return false;
}

} // namespace vuzuda::printing
