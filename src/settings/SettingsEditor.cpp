/*
 * Edits this workstation's row of nnavesky_nast through an in-memory copy. load() fills both the
 * working row and a snapshot of it; save() compares the two to decide whether the row itself is
 * updated, and cancel() restores the snapshot. The QR content moves between the obsahqr column and
 * the file in the program folder: copyQrContentToFile() writes the row into the file, and save()
 * in centre mode reads the file back into the column.
 */
#include "settings/SettingsEditor.h"

#include "core/ColumnValue.h"
#include "db/Query.h"
#include "settings/ApplicantRegister.h"
#include "settings/QrContentFile.h"

namespace vuzuda::settings {

namespace {
// Every text is written through the one conversion: never NULL.
constexpr auto text = &core::ColumnValue::stored;
} // namespace

SettingsEditor::SettingsEditor(db::Session& session) : m_session(session) {}

bool SettingsEditor::protectedEditable(bool serviceMode, bool centreMode) {
    return serviceMode || centreMode;
}

void SettingsEditor::load() {
    db::Query q = m_session.current().query(QStringLiteral("select * from nnavesky_nast\n"
                                                           "where pc = ?"),
                                            {m_session.state.workstation});
    // The snapshot taken at the end of load() is what save() compares against and what cancel()
    // returns to.
    m_hasRow = !q.empty();
    m_id = q.integer(QStringLiteral("id"));
    m_row.regcislo = q.text(QStringLiteral("regcislo"));
    m_row.zemevyroby = q.text(QStringLiteral("zemevyroby"));
    m_row.czbio = q.text(QStringLiteral("czbio"));
    m_row.vynechatOsivo = q.text(QStringLiteral("vynechat_osivo"));
    m_row.druhyBrambory = q.text(QStringLiteral("druhy_brambory"));
    m_row.druhySmesi = q.text(QStringLiteral("druhy_smesi"));
    m_row.druhyRlp = q.text(QStringLiteral("druhy_rlp"));
    m_row.emailUkzuz = q.text(QStringLiteral("email_ukzuz"));
    m_row.obsahqr = q.text(QStringLiteral("obsahqr"));
    m_loaded = m_row;
}

void SettingsEditor::copyQrContentToFile() {
    const QrContentFile file(m_session.folder);
    if (m_row.obsahqr.isEmpty())
        file.remove();
    else
        file.write(m_row.obsahqr);
}

bool SettingsEditor::qrContentDefined() const {
    return QrContentFile(m_session.folder).exists();
}

void SettingsEditor::save(bool centreMode) {
    db::Db& db = m_session.current();
    // Skipped when there is no row or nothing changed; this statement leaves obsahqr alone, and
    // only the centre-mode step below writes that column.
    if (m_hasRow && m_row != m_loaded) {
        db.exec(QStringLiteral("update nnavesky_nast set regcislo = ?, zemevyroby = ?, czbio = ?, "
                               "vynechat_osivo = ?, druhy_brambory = ?, druhy_smesi = ?, druhy_rlp = ?, "
                               "email_ukzuz = ? where id = ?"),
                {text(m_row.regcislo), text(m_row.zemevyroby), text(m_row.czbio), text(m_row.vynechatOsivo),
                 text(m_row.druhyBrambory), text(m_row.druhySmesi), text(m_row.druhyRlp),
                 text(m_row.emailUkzuz), m_id});
        m_loaded = m_row;
    }

    // The species lists and the authority's address are the same on every workstation.
    db.exec(QStringLiteral("update nnavesky_nast set druhy_rlp = ?,\n"
                           "vynechat_osivo = ?,\n"
                           "druhy_brambory = ?,\n"
                           "druhy_smesi = ?,\n"
                           "email_ukzuz = ?"),
            {text(m_row.druhyRlp), text(m_row.vynechatOsivo), text(m_row.druhyBrambory),
             text(m_row.druhySmesi), text(m_row.emailUkzuz)});

    // Every row of the table gets the file's text, or an empty text when the file is missing, so a
    // removed file clears the QR content everywhere.
    if (centreMode) {
        const QrContentFile file(m_session.folder);
        db.exec(QStringLiteral("update nnavesky_nast set obsahqr = ?"),
                {text(file.exists() ? file.text() : QString())});
    }

    // Reached only after all the statements above have run; the operator is then told to restart.
    m_session.main.close();
    m_session.op.message(QStringLiteral("Aplikace musí být po změne restartována!"), core::Icon::Stop);
}

void SettingsEditor::cancel() {
    m_row = m_loaded;
    // The file is removed even when it existed before the dialog opened.
    QrContentFile(m_session.folder).remove();
}

std::optional<Applicant> SettingsEditor::takeApplicant(qint64 id) {
    // Only the country and the CZ-BIO code reach the row; the applicant's name lines are only
    // returned to the caller.
    std::optional<Applicant> a = ApplicantRegister(m_session).find(id);
    if (a) {
        m_row.zemevyroby = a->country;
        m_row.czbio = a->czbio;
    }
    return a;
}

} // namespace vuzuda::settings
