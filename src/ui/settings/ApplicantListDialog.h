#pragma once
// "Seznam přihlašovatelů" (TForm8): the applicants saved on this workstation, one
// of which "<" of the settings dialog takes over.

#include "db/Session.h"

#include <QDialog>
#include <optional>

class QTableWidget;

namespace vuzuda::ui::settings {

class ApplicantListDialog : public QDialog {
    Q_OBJECT
public:
    ApplicantListDialog(db::Session& session, QWidget* parent = nullptr);

    // Shows the list modally: the id of the chosen applicant, nullopt on "storno".
    static std::optional<qint64> choose(db::Session& session, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void take();

    db::Session& m_session;
    QTableWidget* m_grid = nullptr;
    std::optional<qint64> m_chosen;
};

} // namespace vuzuda::ui::settings
