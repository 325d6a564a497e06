/*
 * Lets the user tick which of the QR code items go into the QR code, reading and writing the
 * ticked positions through printing::QrCode for the given folder.
 */
#include "QrContentDialog.h"

#include "printing/QrCode.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vuzuda::ui::qr {

QrContentDialog::QrContentDialog(QString folder, QWidget* parent)
    : QDialog(parent), m_folder(std::move(folder)) {
    setObjectName(QStringLiteral("Tqrobsah"));
    setWindowTitle(QStringLiteral("Zelvor05 - obsah qrkodu"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("CheckListBox1"));
    // Ticks are matched by position: item i is checked when i is among the saved positions.
    const QList<int> ticked = printing::QrCode::readTicked(m_folder);
    for (int i = 0; i < printing::QrCode::items().size(); ++i) {
        auto* item = new QListWidgetItem(printing::QrCode::items().at(i).caption, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    auto* ok = new QPushButton(QStringLiteral("převzít"), this);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(m_list);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QrContentDialog::take);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Collects the row numbers of the checked items in list order, writes them and only then closes as
// accepted; cancelling writes nothing.
void QrContentDialog::take() {
    QList<int> ticked;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            ticked << i;
    printing::QrCode::writeTicked(m_folder, ticked);
    accept();
}

void QrContentDialog::open(const QString& folder, QWidget* parent) {
    QrContentDialog dialog(folder, parent);
    // Without a parent the dialog keeps the placement Qt gives it.
    if (parent)
        dialog.move(parent->geometry().center() - dialog.rect().center());
    dialog.exec();
}

} // namespace vuzuda::ui::qr
