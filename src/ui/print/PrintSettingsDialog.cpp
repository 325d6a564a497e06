/*
 * Lays out number, count and placement controls whose object names match the stored keys. run
 * restores them from section TForm3, lets onShow set them from the session's settings, runs exec
 * and saves them back. Because onShow runs after the restore, the states it forces win over the
 * stored ones. onPrint gathers a PrintBatch::Input, lets validate check it, asks confirmPrinter
 * and writes the batch through NumberSeries. It then turns the result and the placement values
 * into m_batch before accepting; a DbError is reported and leaves the dialog open.
 */
#include "PrintSettingsDialog.h"

#include "db/DbError.h"
#include "db/Session.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"
#include "ui/forms/FormStorage.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vuzuda::ui::print {

namespace {
const QString kSection = QStringLiteral("TForm3");

// The range is set before the value: a QSpinBox starts at 0 to 99, so setting 1050 first would
// clamp it to 99.
QSpinBox* spin(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setValue(value);
    return s;
}
} // namespace

// The names are object names given in the constructor with a property suffix; suiEdit1 and
// suiSpinEdit6 are not among them.
const QStringList& PrintSettingsDialog::storedKeys() {
    static const QStringList keys = {
        "suiDBCheckBox1_Checked", "suiDBCheckBox2_Checked", "suiCheckBox2_Checked",
        "suiSpinEdit1_Text",      "suiSpinEdit2_Text",      "suiSpinEdit3_Text",
        "suiSpinEdit4_Text",      "suiSpinEdit5_Text",      "suiEdit3_Text"};
    return keys;
}

PrintSettingsDialog::PrintSettingsDialog(db::Session& session, Context context, QWidget* parent)
    : QDialog(parent), m_s(session), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Nastavení pro tisk"));
    auto* grid = new QGridLayout;
    int row = 0;
    m_printNumber = new QCheckBox(QStringLiteral("Tisk čísla na návěsku"), this);
    m_printNumber->setObjectName(QStringLiteral("suiDBCheckBox1"));
    m_vertical = new QCheckBox(QStringLiteral("Svislé číslování"), this);
    m_vertical->setObjectName(QStringLiteral("suiDBCheckBox2"));
    grid->addWidget(m_printNumber, row, 0);
    grid->addWidget(m_vertical, row++, 1);
    m_first = new QLineEdit(this);
    m_first->setObjectName(QStringLiteral("suiEdit1"));
    m_first->setMaxLength(12);
    m_fill = new QPushButton(QStringLiteral("?"), this);
    m_fill->setObjectName(QStringLiteral("suiButton3"));
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(m_first);
    firstRow->addWidget(m_fill);
    grid->addWidget(new QLabel(QStringLiteral("První číslo návěsky"), this), row, 0);
    grid->addLayout(firstRow, row++, 1);
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("suiEdit3"));
    m_count->setMaxLength(4);
    grid->addWidget(new QLabel(QStringLiteral("Počet návěsek"), this), row, 0);
    grid->addWidget(m_count, row++, 1);
    m_top = spin(this, "suiSpinEdit1", -100, 100, 0);
    m_left = spin(this, "suiSpinEdit2", -100, 200, 0);
    m_secondTop = spin(this, "suiSpinEdit3", -99, 299, 0);
    m_right = spin(this, "suiSpinEdit4", 900, 1150, 1050);
    m_dpi = spin(this, "suiSpinEdit5", 150, 250, 172);
    m_lineHeight = spin(this, "suiSpinEdit6", 0, 85, 0);
    m_lineHeight->hide();
    m_twoByTwo = new QCheckBox(QStringLiteral("Zaziduz 2 + 2"), this);
    m_twoByTwo->setObjectName(QStringLiteral("suiCheckBox2"));
    const std::pair<const char*, QWidget*> rows[] = {
        {"Horní posun\r\nv desetinách mm", m_top},
        {"Levý posun\r\nv desetinách mm", m_left},
        {"Horní posun druhé\r\nnáv.v desetinách mm", m_secondTop},
        {"", m_twoByTwo},
        {"Odsazení pravé \r\nv desetinách mm", m_right},
        {"Jemné nastavení\r\nbodů na palec", m_dpi},
    };
    for (const auto& [caption, widget] : rows) {
        grid->addWidget(
            new QLabel(QString::fromUtf8(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                       this),
            row, 0);
        grid->addWidget(widget, row++, 1);
    }
    auto* print = new QPushButton(QStringLiteral("tisknout"), this);
    print->setObjectName(QStringLiteral("suiButton1"));
    print->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("storno"), this);
    cancel->setObjectName(QStringLiteral("suiButton2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_count)})
        w->setStyleSheet(QStringLiteral("border: 1px solid #DDDDDD; background: #DDDDDD;"));

    // Unchecking a box that is already unchecked sends no toggled signal, so onShow also sets the
    // right offset's state itself.
    connect(m_twoByTwo, &QCheckBox::toggled, m_right, &QWidget::setEnabled);
    connect(m_fill, &QPushButton::clicked, this, [this] {
        QString field = m_first->text();
        // fillOrExpand is given the text in a variable that is written back, so any change it
        // makes shows in the field.
        printing::NumberSeries(m_s).fillOrExpand(field);
        m_first->setText(field);
    });
    connect(print, &QPushButton::clicked, this, &PrintSettingsDialog::onPrint);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintSettingsDialog::onShow() {
    // This runs only when the main window's flag is given and still false, and plantPassportListed
    // accepts the record's species. The flag is then set, so later shows skip this. The warning
    // appears unless the upper-cased heading contains "RLP" or "RL PAS", so "rl pas" in any case
    // counts.
    if (m_ctx.plantPassport && !*m_ctx.plantPassport &&
        printing::PrintBatch::plantPassportListed(m_s, m_ctx.species)) {
        *m_ctx.plantPassport = true;
        const QString heading = m_ctx.templateHeading.toUpper();
        if (!heading.contains(QLatin1String("RLP")) && !heading.contains(QLatin1String("RL PAS")))
            m_s.op.message(QStringLiteral("POZOR - na tuto partii se vztahuje pasová povinnost!"));
    }
    const bool dotMatrix = m_s.settings.dotMatrix();
    // Set again below once own numbering is known. A dot-matrix printer always has vertical
    // numbering off and 2 + 2 allowed; any other printer has the reverse, with vertical numbering
    // also needing own numbering.
    m_vertical->setEnabled(!dotMatrix);
    if (dotMatrix)
        m_vertical->setChecked(false);
    m_twoByTwo->setEnabled(dotMatrix);
    if (!dotMatrix)
        m_twoByTwo->setChecked(false);
    m_right->setEnabled(dotMatrix && m_twoByTwo->isChecked());
    // Own numbering shows the fill button and turns number printing on; without it, both check
    // boxes are forced off, whatever was restored.
    const bool own = m_s.settings.ownNumbering();
    m_fill->setVisible(own);
    m_printNumber->setEnabled(own);
    m_vertical->setEnabled(own && !dotMatrix);
    if (own) {
        m_printNumber->setChecked(true);
    } else {
        m_printNumber->setChecked(false);
        m_vertical->setChecked(false);
    }
    // Number and count always start empty, even after the restore.
    m_first->clear();
    m_count->clear();
    m_first->setEnabled(true);
    m_fill->setEnabled(true);
    // When untracked printing is not stored and tracking is "N", no number is proposed and the
    // number can be neither typed nor filled.
    if (m_ctx.dontStoreUntracked && m_s.state.printTracking == QLatin1String("N")) {
        m_first->setEnabled(false);
        m_fill->setEnabled(false);
    } else {
        printing::NumberSeries series(m_s);
        // When the stored number had to be settled, the number chosen is the one proposed.
        const std::optional<QString> chosen = series.initialiseStored(series.prefix());
        // A number is proposed only when one was settled and own numbering is on.
        if (chosen && own)
            m_first->setText(*chosen);
    }
}

void PrintSettingsDialog::onPrint() {
    try {
        printing::PrintBatch::Input in;
        in.recordId = m_ctx.recordId;
        in.firstNumber = m_first->text();
        in.count = m_count->text();
        in.rightOffset = QString::number(m_right->value());
        in.twoByTwo = m_twoByTwo->isChecked();
        in.ownNumbering = m_s.settings.ownNumbering();
        // Modifiers are read at the click and only when m_s.main is open; otherwise reprint and
        // override keep Input's defaults.
        if (m_s.main.isOpen()) {
            // Shift held: reprint; Ctrl held: override.
            const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
            in.reprint = mods.testFlag(Qt::ShiftModifier);
            in.override = mods.testFlag(Qt::ControlModifier);
        }
        printing::NumberSeries series(m_s);
        const bool ok = printing::PrintBatch::validate(m_s, series, in);
        // Both fields are written back whether or not validation passed, so any change validate
        // made to either shows.
        m_first->setText(in.firstNumber);
        m_count->setText(in.count);
        if (!ok)
            return;
        // An empty confirmPrinter skips this step; a refusal closes the dialog before anything is
        // written.
        if (m_ctx.confirmPrinter && !m_ctx.confirmPrinter()) {
            reject();
            return;
        }
        const auto r = printing::PrintBatch::write(m_s, series, in);
        if (!r) {
            // Numbers taken meanwhile: the next free one is proposed, the dialog stays open.
            m_first->setText(in.firstNumber);
            return;
        }
        // The batch takes the write's result, then this dialog's check boxes and spin values.
        printing::PrintJob::Batch b = printing::PrintJob::Batch::of(*r);
        b.printNumber = m_printNumber->isChecked();
        b.topOffset = m_top->value();
        b.leftOffset = m_left->value();
        b.secondTop = m_secondTop->value();
        b.rightOffset = m_right->value();
        b.step = m_dpi->value();
        b.twoByTwo = m_twoByTwo->isChecked();
        b.reprint = in.reprint;
        b.override = in.override;
        m_batch = b;
        accept();
    } catch (const db::DbError& e) {
        // The dialog stays open after the error; the progress display is hidden before the error
        // is shown.
        m_s.op.hideProgress();
        m_s.op.error(e.text());
    }
}

std::optional<printing::PrintJob::Batch> PrintSettingsDialog::run() {
    const FormStorage storage(this, m_s.localIni(), kSection, storedKeys());
    storage.restore();
    onShow();
    exec();
    // Saved after exec, whichever button closed the dialog.
    storage.save();
    return m_batch;
}

} // namespace vuzuda::ui::print
