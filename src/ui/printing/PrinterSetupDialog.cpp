/*
 * Lets the user pick one of the installed print queues and its settings, starting from a given
 * printing::PrinterSetup and returning an edited copy of it. PrinterChooser lays out the queue
 * list, a plain-text description label and the setting widgets. Each change of the current queue
 * runs showPrinter, which refills the paper and resolution lists from what that queue reports and
 * applies the starting setup again where the queue supports it. chosen() reads the widgets back
 * over a copy of the starting setup. PrinterSetupDialog::show centres a modal chooser on the
 * primary screen and returns nothing when it is cancelled.
 */
#include "ui/printing/PrinterSetupDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vuzuda::ui {

namespace {

// Maps a queue state to the word shown after "Stav:"; any state other than the three listed, such
// as an error, reads as "chyba".
QString stateText(QPrinter::PrinterState state) {
    switch (state) {
    case QPrinter::Idle:
        return QStringLiteral("připravena");
    case QPrinter::Active:
        return QStringLiteral("tiskne");
    case QPrinter::Aborted:
        return QStringLiteral("zastavená");
    default:
        return QStringLiteral("chyba");
    }
}

// Duplex values stored in PrinterSetup::duplex, indexed like the entries of the duplex combo box:
// 0 one-sided, 1 long edge, 2 short edge.
const QString kSides[] = {QStringLiteral("none"), QStringLiteral("long"), QStringLiteral("short")};

} // namespace

PrinterChooser::PrinterChooser(const printing::PrinterSetup& start, QWidget* parent)
    : QDialog(parent), m_start(start) {
    setObjectName(QStringLiteral("PrinterChooser"));
    setWindowTitle(QStringLiteral("Výběr tiskárny"));
    m_queues = new QListWidget(this);
    m_queues->setObjectName(QStringLiteral("tiskarny"));
    m_about = new QLabel(this);
    m_about->setObjectName(QStringLiteral("vlastnosti"));
    m_about->setTextFormat(Qt::PlainText);
    m_about->setWordWrap(true);
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("papir"));
    m_orientation = new QComboBox(this);
    m_orientation->setObjectName(QStringLiteral("orientace"));
    m_orientation->addItems({QStringLiteral("na výšku"), QStringLiteral("na šířku")});
    // Index 1 is the landscape entry, and chosen() maps it back the same way.
    m_orientation->setCurrentIndex(start.landscape ? 1 : 0);
    m_copies = new QSpinBox(this);
    m_copies->setObjectName(QStringLiteral("kopie"));
    m_copies->setRange(1, 99);
    // A stored count below 1, such as 0 from an unset setup, starts at 1, and one above 99 is
    // clamped by the spin box range.
    m_copies->setValue(qMax(1, start.copies));
    m_color = new QCheckBox(QStringLiteral("barevně"), this);
    m_color->setObjectName(QStringLiteral("barevne"));
    m_duplex = new QComboBox(this);
    m_duplex->setObjectName(QStringLiteral("oboustranne"));
    m_duplex->addItems({QStringLiteral("jednostranně"), QStringLiteral("oboustranně, dlouhá hrana"),
                        QStringLiteral("oboustranně, krátká hrana")});
    m_resolution = new QComboBox(this);
    m_resolution->setObjectName(QStringLiteral("rozliseni"));

    auto* settings = new QFormLayout;
    settings->addRow(QStringLiteral("papír"), m_paper);
    settings->addRow(QStringLiteral("orientace"), m_orientation);
    settings->addRow(QStringLiteral("počet kopií"), m_copies);
    settings->addRow(QString(), m_color);
    settings->addRow(QStringLiteral("tisk"), m_duplex);
    settings->addRow(QStringLiteral("rozlišení"), m_resolution);
    auto* right = new QVBoxLayout;
    right->addWidget(m_about);
    right->addLayout(settings);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_queues, 1);
    top->addLayout(right, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("vybrat tiskárnu"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("vybrat"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("storno"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("storno"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(buttons);

    m_queues->addItems(QPrinterInfo::availablePrinterNames());
    // Connected before the starting queue is selected, so the selection below already fills the
    // description and the settings through showPrinter.
    connect(m_queues, &QListWidget::currentTextChanged, this, &PrinterChooser::showPrinter);
    connect(m_queues, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Falls back to the system default queue when the stored name is not in the list; if neither
    // is there, the first row is taken, and with no queues at all nothing is selected, the paper
    // and resolution lists stay empty and the OK button stays disabled.
    QString first = start.printerName;
    if (m_queues->findItems(first, Qt::MatchExactly).isEmpty())
        first = QPrinterInfo::defaultPrinterName();
    const auto found = m_queues->findItems(first, Qt::MatchExactly);
    if (!found.isEmpty())
        m_queues->setCurrentItem(found.last());
    else if (m_queues->count() > 0)
        m_queues->setCurrentRow(0);
    ok->setEnabled(m_queues->count() > 0);
    resize(640, 360);
}

// Runs on each change of the current row, so the paper, colour, duplex and resolution choices the
// user made for the previous queue are replaced by those of the starting setup; orientation and
// copies are kept.
void PrinterChooser::showPrinter(const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    QStringList about{QStringLiteral("Tiskárna: ") + name};
    if (!info.description().isEmpty())
        about << QStringLiteral("Popis: ") + info.description();
    if (!info.location().isEmpty())
        about << QStringLiteral("Umístění: ") + info.location();
    if (!info.makeAndModel().isEmpty())
        about << QStringLiteral("Model: ") + info.makeAndModel();
    about << QStringLiteral("Stav: ") + stateText(info.state());
    if (info.defaultPageSize().isValid())
        about << QStringLiteral("Výchozí papír: ") + info.defaultPageSize().name();
    m_about->setText(about.join(QLatin1Char('\n')));

    // What this queue offers; the setup it starts on is kept where the queue allows it.
    m_paper->clear();
    // Entry 0 carries an empty size, which chosen() turns into an empty paper name and an empty
    // size.
    m_paper->addItem(QStringLiteral("podle návěsky"), QSizeF());
    for (const QPageSize& size : info.supportedPageSizes())
        m_paper->addItem(size.name(), size.size(QPageSize::Millimeter));
    const int paper = m_paper->findText(m_start.paperName);
    // The stored paper is kept only if this queue offers its name and the setup had a size;
    // otherwise entry 0 is selected.
    m_paper->setCurrentIndex(paper >= 0 && !m_start.paperSizeMm.isEmpty() ? paper : 0);
    const bool colour = info.supportedColorModes().contains(QPrinter::Color);
    m_color->setEnabled(colour);
    // On a queue without colour the box is disabled and unchecked, and chosen() then keeps the
    // starting colour flag instead of reading the box.
    m_color->setChecked(colour && m_start.color);
    const QList<QPrinter::DuplexMode> duplex = info.supportedDuplexModes();
    // Only the long-edge or the automatic mode enables two-sided printing, so a queue reporting
    // the short edge alone stays one-sided.
    const bool twoSided = duplex.contains(QPrinter::DuplexLongSide) || duplex.contains(QPrinter::DuplexAuto);
    m_duplex->setEnabled(twoSided);
    int side = 0;
    // An unknown stored duplex value matches no entry and leaves side at 0.
    for (int i = 0; i < 3; ++i)
        if (kSides[i] == m_start.duplex)
            side = i;
    m_duplex->setCurrentIndex(twoSided ? side : 0);
    m_resolution->clear();
    m_resolution->addItem(QStringLiteral("výchozí"), 0);
    for (int dpi : info.supportedResolutions())
        m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    // The default entry carries 0, so a starting resolution of 0, or one this queue does not list
    // (findData gives -1), selects "výchozí".
    m_resolution->setCurrentIndex(qMax(0, m_resolution->findData(m_start.resolution)));
}

printing::PrinterSetup PrinterChooser::chosen() const {
    printing::PrinterSetup s = m_start;
    // No current item gives an empty printer name.
    s.printerName = m_queues->currentItem() ? m_queues->currentItem()->text() : QString();
    s.paperSizeMm = m_paper->currentData().toSizeF();
    s.paperName = s.paperSizeMm.isEmpty() ? QString() : m_paper->currentText();
    s.landscape = m_orientation->currentIndex() == 1;
    s.copies = m_copies->value();
    s.color = m_color->isEnabled() ? m_color->isChecked() : m_start.color;
    // The clamp keeps the index inside kSides even when the combo box has no current entry (-1).
    s.duplex = kSides[qBound(0, m_duplex->currentIndex(), 2)];
    // 0 comes from the "výchozí" entry, or from an empty list when no queue was shown.
    s.resolution = m_resolution->currentData().toInt();
    return s;
}

std::optional<printing::PrinterSetup> PrinterSetupDialog::show(const printing::PrinterSetup& start) {
    PrinterChooser dialog(start, m_parent);
    // Sized first, so the frame geometry used for centring is the final one.
    dialog.adjustSize();
    // Without a primary screen the dialog keeps the placement Qt gives it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    // Runs modally; cancelling or closing gives no setup.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace vuzuda::ui
