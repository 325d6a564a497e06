#pragma once
// The commands of the settings dialog "Nastavení pro aplikaci" without its
// widgets: this workstation's settings row, the shared species lists and e-mail
// that "uložit" gives to every workstation, the QR content, and "<".

#include "db/Session.h"
#include "settings/Applicant.h"
#include "settings/ProducerSettings.h"

#include <optional>

namespace vuzuda::settings {

class SettingsEditor {
public:
    explicit SettingsEditor(db::Session& session);

    // The producer fields may be edited only in service mode or in centre mode.
    static bool protectedEditable(bool serviceMode, bool centreMode);

    // Showing the dialog: rereads this workstation's row (empty fields without one).
    void load();
    bool hasRow() const { return m_hasRow; }
    const ProducerSettings& row() const { return m_row; }
    // The dialog's fields edit the row; nothing is stored before save().
    ProducerSettings& row() { return m_row; }

    // With the producer fields open: the QR content file follows the row (written,
    // or removed when the row has no content).
    void copyQrContentToFile();
    bool qrContentDefined() const;

    // "uložit": posts the row, gives the species lists and the e-mail to every row, in
    // centre mode stores the QR content for every row, closes the main connection and
    // tells the operator to restart. A DbError leaves the dialog open.
    void save(bool centreMode);
    // "storno": the row's edits are dropped and the QR content file is removed.
    void cancel();
    // "<" confirmed: the chosen applicant; the row takes over its country and CZ-BIO code.
    std::optional<Applicant> takeApplicant(qint64 id);

private:
    db::Session& m_session;
    qint64 m_id = 0;
    bool m_hasRow = false;
    ProducerSettings m_loaded;
    ProducerSettings m_row;
};

} // namespace vuzuda::settings
