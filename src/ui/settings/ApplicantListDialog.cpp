/*
 * Lists the applicants of the register in a two-column read-only grid and hands back the id of the
 * one the operator takes. choose() runs an instance on the stack modally. Each time the dialog
 * shows, it is centred on its screen and load() refills the grid, keeping each applicant's id in
 * the user-role data of its name cell. take() reads that id from the current row into m_chosen and
 * accepts. choose() returns m_chosen only when the dialog was accepted.
 */
#include "ui/settings/ApplicantListDialog.h"

#include "db/DbError.h"
#include "settings/ApplicantRegister.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vuzuda::ui::settings {

ApplicantListDialog::ApplicantListDialog(db::Session& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("Seznam přihlašovatelů"));
    setFixedSize(312, 374);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Název přihlašovatele"), QStringLiteral("Reg.č.")});
    m_grid->setColumnWidth(0, 220);
    m_grid->setColumnWidth(1, 45);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();

    auto* take = new QPushButton(QStringLiteral("převzít"), this);
    take->setObjectName(QStringLiteral("takeButton"));
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(take, &QPushButton::clicked, this, &ApplicantListDialog::take);
    connect(cancel, &QPushButton::clicked, this, &ApplicantListDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(take);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);
}

std::optional<qint64> ApplicantListDialog::choose(db::Session& session, QWidget* parent) {
    ApplicantListDialog dialog(session, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_chosen;
}

void ApplicantListDialog::showEvent(QShowEvent* event) {
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    load();
    QDialog::showEvent(event);
}

void ApplicantListDialog::load() {
    // Cleared first so an earlier choice never survives a reload; only take() sets it again.
    m_chosen.reset();
    m_grid->setRowCount(0);
    QList<vuzuda::settings::Applicant> rows;
    try {
        rows = vuzuda::settings::ApplicantRegister(m_session).list();
    } catch (const db::DbError& e) {
        m_session.op.error(e.text());
    }
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        auto* name = new QTableWidgetItem(rows[r].name);
        // The id is kept on the column 0 item, and take() reads it back from there, so the name
        // column must stay first.
        name->setData(Qt::UserRole, rows[r].id);
        m_grid->setItem(r, 0, name);
        m_grid->setItem(r, 1, new QTableWidgetItem(rows[r].regNumber));
    }
    // Selecting the first row lets "převzít" take the first applicant without a click.
    if (!rows.isEmpty())
        m_grid->selectRow(0);
}

// Without a row there is nothing to take: "převzít" then closes like "storno".
void ApplicantListDialog::take() {
    const int row = m_grid->currentRow();
    if (row < 0 || !m_grid->item(row, 0)) {
        reject();
        return;
    }
    // toLongLong turns the stored id back into the qint64 that choose() returns.
    m_chosen = m_grid->item(row, 0)->data(Qt::UserRole).toLongLong();
    accept();
}

} // namespace vuzuda::ui::settings
