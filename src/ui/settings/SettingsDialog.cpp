/*
 * Builds the settings dialog and ties its controls to three stores: the window-state section
 * "TForm2" through the object names in storedKeys(), the producer settings row held by m_editor,
 * and the applicant register. run() restores the stored controls and calls showHandler() to load
 * the editor's row and set protection. After the modal loop it writes the section back. Row fields
 * copy each operator edit straight into m_editor.row() through a member pointer, and showRow()
 * copies the row back. "uložit" saves the row through the editor, and "storno" cancels it.
 */
#include "ui/settings/SettingsDialog.h"

#include "db/DbError.h"
#include "settings/ApplicantRegister.h"
#include "ui/forms/FormStorage.h"
#include "ui/settings/ApplicantListDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vuzuda::ui::settings {

using vuzuda::settings::ProducerSettings;

namespace {
const QString kSection = QStringLiteral("TForm2");
} // namespace

// Each key is an object name set in buildForm() followed by an underscore and a property, so
// renaming a control there means changing its key here too; the list is built once as a
// function-local static.
const QStringList& SettingsDialog::storedKeys() {
    static const QStringList keys = {
        QStringLiteral("suiDBEdit5_Text"),      QStringLiteral("suiDBCheckBox1_Checked"),
        QStringLiteral("suiCheckBox1_Checked"), QStringLiteral("suiCheckBox2_Checked"),
        QStringLiteral("suiDBEdit1_Text"),      QStringLiteral("suiDBEdit3_Text"),
        QStringLiteral("suiCheckBox3_Checked"), QStringLiteral("suiRadioGroup1_ItemIndex"),
        QStringLiteral("suiCheckBox4_Checked"), QStringLiteral("suiEdit1_Text"),
        QStringLiteral("tiskqr_Checked")};
    return keys;
}

SettingsDialog::SettingsDialog(db::Session& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_editor(session) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("Nastavení pro aplikaci"));
    setFixedSize(576, 633);
    // Disabled line edits get grey text, which is how closed protected fields look.
    setStyleSheet(QStringLiteral("QLineEdit { background-color: #DDDDDD; border: 1px solid #DDDDDD; }"
                                 "QLineEdit:disabled { color: #808080; }"
                                 "QFrame#applicantArea { background-color: #E3ECD6; }"));
    buildForm();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::buildForm() {
    auto edit = [this](const QString& name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        return e;
    };
    auto caption = [this](const QString& text, QLineEdit* buddy = nullptr) {
        auto* l = new QLabel(text, this);
        if (buddy)
            l->setBuddy(buddy);
        return l;
    };
    // A producer field: bound to its column of the settings row, editable only when protection allows.
    auto rowField = [&](QGridLayout* grid, int row, const QString& text, const QString& column, int maxLength,
                        QString ProducerSettings::*value) {
        // The settings column name doubles as the object name, for example "regcislo".
        QLineEdit* e = edit(column, maxLength);
        QLabel* l = caption(text, e);
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        // Kept so showRow() can refill every row field from the editor's row.
        m_rowFields.append({e, value});
        // Caption and edit both join the protected set, so applyProtection() enables or greys the
        // pair together.
        m_protected << l << e;
        // textEdited fires only on operator edits, not on setText, so showRow() filling a field
        // never writes back into the row; typing in the "czbio" edit sets row().czbio at once.
        connect(e, &QLineEdit::textEdited, this,
                [this, value](const QString& t) { m_editor.row().*value = t; });
        return e;
    };

    // Tinted area: the applicant, the registration numbers, branch, country, CZ-BIO.
    auto* area = new QFrame(this);
    area->setObjectName(QStringLiteral("applicantArea"));
    area->setAutoFillBackground(true);
    auto* top = new QGridLayout(area);
    // Name, second line, registration number and branch are plain edits outside the row: the
    // window-state keys keep them, and takeApplicant() fills them.
    m_name = edit(QStringLiteral("suiDBEdit1"), 100);
    m_line2 = edit(QStringLiteral("suiDBEdit3"), 100);
    auto* save = new QPushButton(QStringLiteral("!"), area);
    save->setObjectName(QStringLiteral("saveApplicant"));
    auto* take = new QPushButton(QStringLiteral("<"), area);
    take->setObjectName(QStringLiteral("takeApplicant"));
    for (QPushButton* b : {save, take}) {
        b->setFixedWidth(28);
        // Not auto-default, so pressing Enter in a line edit does not trigger "!" or "<".
        b->setAutoDefault(false);
    }
    top->addWidget(caption(QStringLiteral("Dodavatel"), m_name), 0, 0);
    top->addWidget(m_name, 0, 1);
    top->addWidget(save, 0, 2);
    top->addWidget(m_line2, 1, 1);
    top->addWidget(take, 1, 2);
    m_regNumber = edit(QStringLiteral("suiEdit1"), 10);
    top->addWidget(caption(QStringLiteral("Reg.čís.dodavatele"), m_regNumber), 2, 0);
    top->addWidget(m_regNumber, 2, 1);
    rowField(top, 3, QStringLiteral("Reg.číslo (CCCC)"), QStringLiteral("regcislo"), 8,
             &ProducerSettings::regcislo);
    m_branch = edit(QStringLiteral("suiDBEdit5"), 1);
    // One character, starting at "0" until a stored value or a taken applicant replaces it.
    m_branch->setText(QStringLiteral("0"));
    QLabel* branchCaption = caption(QStringLiteral("Filiálka (F)"), m_branch);
    top->addWidget(branchCaption, 4, 0);
    top->addWidget(m_branch, 4, 1);
    // The branch is protected like the row fields, although it is not part of the row.
    m_protected << branchCaption << m_branch;
    rowField(top, 5, QStringLiteral("Země výroby"), QStringLiteral("zemevyroby"), 25,
             &ProducerSettings::zemevyroby);
    rowField(top, 6, QStringLiteral("CZ-BIO-"), QStringLiteral("czbio"), 3, &ProducerSettings::czbio);
    top->setColumnStretch(1, 1);
    connect(save, &QPushButton::clicked, this, &SettingsDialog::saveApplicant);
    connect(take, &QPushButton::clicked, this, &SettingsDialog::takeApplicant);

    // Species lists of the pickers and the authority's e-mail.
    auto* lists = new QGridLayout;
    lists->addWidget(
        caption(QStringLiteral("Úprava nabídek, čísla druhů oddělovat čárkou, rozsahy pomlčkou")), 0, 0, 1,
        2);
    rowField(lists, 1, QStringLiteral("Vynechat druhy"), QStringLiteral("vynechat_osivo"), 255,
             &ProducerSettings::vynechatOsivo);
    rowField(lists, 2, QStringLiteral("Druhy pro brambory"), QStringLiteral("druhy_brambory"), 255,
             &ProducerSettings::druhyBrambory);
    rowField(lists, 3, QStringLiteral("Druhy pro směsi"), QStringLiteral("druhy_smesi"), 50,
             &ProducerSettings::druhySmesi);
    rowField(lists, 4, QStringLiteral("Druhy pro RLP"), QStringLiteral("druhy_rlp"), 255,
             &ProducerSettings::druhyRlp);
    rowField(lists, 5, QStringLiteral("Email UKZUZ"), QStringLiteral("email_ukzuz"), 100,
             &ProducerSettings::emailUkzuz);
    lists->setColumnStretch(1, 1);

    // "Tisk QR kodů " shows whether a QR content is defined; clicking it opens the content dialog.
    m_qr = new QRadioButton(QStringLiteral("Tisk QR kodů "), this);
    m_qr->setObjectName(QStringLiteral("tiskqr"));
    // Not auto-exclusive, so a click can uncheck it; qrClicked() then sets its state from the
    // editor anyway.
    m_qr->setAutoExclusive(false);
    m_protected << m_qr;
    connect(m_qr, &QRadioButton::clicked, this, &SettingsDialog::qrClicked);

    // Switches of this computer.
    m_ownNumbering = new QCheckBox(QStringLiteral("Vlastní číslování"), this);
    m_ownNumbering->setObjectName(QStringLiteral("suiCheckBox1"));
    m_centreCaption = new QLabel(QStringLiteral("Režim centrum"), this);
    m_centre = new QCheckBox(this);
    m_centre->setObjectName(QStringLiteral("suiCheckBox2"));
    m_centreCaption->setBuddy(m_centre);
    // The centre switch is itself protected, so it can change only while protection is open.
    m_protected << m_centreCaption << m_centre;
    m_dotMatrix = new QCheckBox(QStringLiteral("Jehličková tiskárna"), this);
    m_dotMatrix->setObjectName(QStringLiteral("suiDBCheckBox1"));
    m_codePage = new QGroupBox(this);
    m_codePage->setObjectName(QStringLiteral("suiRadioGroup1"));
    auto* pages = new QHBoxLayout(m_codePage);
    for (const QString& cp :
         {QStringLiteral("CP852"), QStringLiteral("CP862"), QStringLiteral("CP1250"), QStringLiteral("CZ")})
        pages->addWidget(new QRadioButton(cp, m_codePage));
    // CP852, the first code page, is checked as the default; a restored ItemIndex can replace it.
    m_codePage->findChildren<QRadioButton*>().first()->setChecked(true);
    // From here on the code-page group follows the dot-matrix box. showHandler() syncs it once
    // more, because a restore that leaves the box unchanged emits no toggled signal.
    connect(m_dotMatrix, &QCheckBox::toggled, m_codePage, &QWidget::setEnabled);
    auto* backSide = new QCheckBox(QStringLiteral("Tisk neúřední části na zadní stranu"), this);
    backSide->setObjectName(QStringLiteral("suiCheckBox3"));
    auto* latin = new QCheckBox(QStringLiteral("Osivo, bramory - doplnit lat.název"), this);
    latin->setObjectName(QStringLiteral("suiCheckBox4"));

    auto* centreRow = new QHBoxLayout;
    centreRow->addWidget(m_centreCaption);
    centreRow->addWidget(m_centre);
    centreRow->addStretch(1);
    auto* dotRow = new QHBoxLayout;
    dotRow->addWidget(m_dotMatrix);
    dotRow->addWidget(m_codePage, 1);

    auto* saveButton = new QPushButton(QStringLiteral("uložit"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto* cancelButton = new QPushButton(QStringLiteral("storno"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Same for "uložit" and "storno": Enter alone neither saves nor cancels.
    saveButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &SettingsDialog::saveClicked);
    connect(cancelButton, &QPushButton::clicked, this, &SettingsDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area);
    layout->addLayout(lists);
    layout->addWidget(m_qr);
    layout->addWidget(m_ownNumbering);
    layout->addLayout(centreRow);
    layout->addLayout(dotRow);
    layout->addWidget(backSide);
    layout->addWidget(latin);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

bool SettingsDialog::run() {
    const FormStorage storage(this, m_session.localIni(), kSection, storedKeys());
    // Restored before showHandler(), so protection reads the restored centre-mode box.
    storage.restore();
    showHandler();
    const bool saved = exec() == QDialog::Accepted;
    // Written even after "storno"; reject() has disabled the centre box by then but has left its
    // check state.
    storage.save();
    return saved;
}

// Runs after the stored controls are back, before the dialog shows.
void SettingsDialog::showHandler() {
    try {
        // A load error is reported, and the dialog still opens with whatever row the editor holds.
        m_editor.load();
    } catch (const db::DbError& e) {
        m_session.op.error(e.text());
    }
    showRow();
    applyProtection();
    // Same rule as applyProtection(), so the QR content is copied only when the protected fields
    // are open.
    if (vuzuda::settings::SettingsEditor::protectedEditable(m_session.state.serviceMode,
                                                            m_centre->isChecked()))
        m_editor.copyQrContentToFile();
    // The QR button reflects the editor, overriding the tiskqr value that was just restored.
    m_qr->setChecked(m_editor.qrContentDefined());
    m_codePage->setEnabled(m_dotMatrix->isChecked());
}

void SettingsDialog::showRow() {
    // Each field reads its own member; for example, the "czbio" edit shows row().czbio.
    for (const RowField& f : m_rowFields)
        f.edit->setText(m_editor.row().*f.value);
}

void SettingsDialog::applyProtection() {
    // Evaluated again after each press of the service hot key, so the fields follow service mode
    // while the dialog is open.
    const bool open = vuzuda::settings::SettingsEditor::protectedEditable(m_session.state.serviceMode,
                                                                          m_centre->isChecked());
    for (QWidget* w : m_protected)
        w->setEnabled(open);
}

void SettingsDialog::setServiceHotKey(const QKeySequence& key, std::function<void()> toggle) {
    auto* shortcut = new QShortcut(key, this);
    // The shortcut belongs to the dialog, so it fires inside the modal loop. Protection is
    // re-applied even when no toggle handler was given.
    connect(shortcut, &QShortcut::activated, this, [this, toggle = std::move(toggle)] {
        if (toggle)
            toggle();
        applyProtection();
    });
}

void SettingsDialog::setQrContentDialog(std::function<void(QWidget*)> open) {
    m_qrDialog = std::move(open);
}

// Without a content dialog, the click only resets the button. Either way the check state ends up
// as qrContentDefined(), which undoes the click's own toggle.
void SettingsDialog::qrClicked() {
    if (m_qrDialog)
        m_qrDialog(this);
    m_qr->setChecked(m_editor.qrContentDefined());
}

void SettingsDialog::saveClicked() {
    try {
        // The centre box state is passed along with the save.
        m_editor.save(m_centre->isChecked());
    } catch (const db::DbError& e) {
        m_session.op.error(e.text());
        // On a database error the dialog stays open, so the operator can retry or cancel.
        return;
    }
    accept();
}

void SettingsDialog::reject() {
    // Cancelling disables the centre controls, drops the editor's unsaved changes and shows the
    // row the editor then holds before the dialog closes.
    m_centre->setEnabled(false);
    m_centreCaption->setEnabled(false);
    m_editor.cancel();
    showRow();
    QDialog::reject();
}

void SettingsDialog::saveApplicant() {
    vuzuda::settings::Applicant a;
    a.name = m_name->text();
    a.line2 = m_line2->text();
    a.regNumber = m_regNumber->text();
    // These values come from m_editor.row() rather than the edits, which the row fields keep
    // current on each keystroke; only a database error is reported to the operator.
    a.regcislo = m_editor.row().regcislo;
    a.branch = m_branch->text();
    a.country = m_editor.row().zemevyroby;
    a.czbio = m_editor.row().czbio;
    try {
        vuzuda::settings::ApplicantRegister(m_session).save(a);
    } catch (const db::DbError& e) {
        m_session.op.error(e.text());
    }
}

void SettingsDialog::takeApplicant() {
    const std::optional<qint64> id = ApplicantListDialog::choose(m_session, this);
    // "storno" in the list leaves everything unchanged.
    if (!id)
        return;
    try {
        const std::optional<vuzuda::settings::Applicant> a = m_editor.takeApplicant(*id);
        // If the id gives no applicant, the form stays as it is.
        if (!a)
            return;
        m_name->setText(a->name);
        m_line2->setText(a->line2);
        m_regNumber->setText(a->regNumber);
        m_branch->setText(a->branch);
        // Refreshes the row fields from the editor's row after takeApplicant().
        showRow();
    } catch (const db::DbError& e) {
        m_session.op.error(e.text());
    }
}

} // namespace vuzuda::ui::settings
