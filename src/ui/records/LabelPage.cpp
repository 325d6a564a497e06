/*
 * Builds one editor tab for a label type and wires its widgets to the shared LabelRecords object.
 * The constructor lays out captioned rows in a grid with addRow. It then hangs buttons onto those
 * rows by column name through m_rows, and adds check boxes, packaging buttons and, on the mixture
 * tab, the use list, translation and composition panels below the grid. Field edits and flag boxes
 * are bound to the record set themselves. The page only turns user actions into LabelRecords
 * commands through run, or re-emits them as signals for the window. addRow must come before
 * addPicker, addLookup or addCaseArrows for the same column, since those look the row up in
 * m_rows.
 */
#include "ui/records/LabelPage.h"

#include "core/CommandError.h"
#include "db/Session.h"
#include "records/LabelRecords.h"
#include "records/LabelType.h"
#include "ui/records/CaseArrows.h"
#include "ui/records/CompositionPanel.h"
#include "ui/records/FieldEdit.h"
#include "ui/records/FlagBox.h"
#include "ui/records/LongMixtureDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vuzuda::ui::records {

using vuzuda::records::LabelType;
using vuzuda::records::LotLookups;
using vuzuda::records::Packaging;
using vuzuda::records::Translation;

namespace {
// Column names used both to build the rows and to find them again when attaching pickers and case
// arrows.
const QString kDruh1 = QStringLiteral("druh1");
const QString kDruh2 = QStringLiteral("druh2");
const QString kOdruda = QStringLiteral("odruda");
} // namespace

// The empty first entry means no use chosen. showUse and the activated handler both map between
// stored text and combo index through this list, so its order is what gets stored.
const QStringList& LabelPage::useItems() {
    static const QStringList items{QString(), QStringLiteral("pícní využítí"),
                                   QStringLiteral("jiné než pícní využití")};
    return items;
}

LabelPage::LabelPage(const QString& typ, vuzuda::records::LabelRecords& records, QWidget* parent)
    : QWidget(parent), m_type(typ), m_records(records) {
    setObjectName(typ + QStringLiteral("_page"));
    m_layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_grid->setVerticalSpacing(3);
    m_layout->addLayout(m_grid);
    auto& pickers = m_records.pickers();

    // Seed and potato share one layout. Seed differs in captions, widths, button names, lot
    // lookups and the treatment rows, and it alone offers all four packaging kinds.
    if (typ == LabelType::seed || typ == LabelType::potato) {
        const bool seed = typ == LabelType::seed;
        addRow(QStringLiteral("druh"), {{kDruh1, 40}});
        // The picker lambdas pass m_type so the pickers know which label they fill.
        addPicker(kDruh1, typ + QStringLiteral("_druh1_vyber"),
                  [this, &pickers] { pickers.pickSpecies(m_type); });
        addCaseArrows(kDruh1);
        addRow(QString(), {{kDruh2, 40}});
        addPicker(kDruh2, seed ? QStringLiteral("suiButton7") : QStringLiteral("suiButton11"),
                  [this, &pickers] { pickers.pickForeignName(m_type); });
        addCaseArrows(kDruh2);
        addRow(QStringLiteral("odrůda"), {{kOdruda, 50}});
        addPicker(kOdruda, seed ? QStringLiteral("suiButton8") : QStringLiteral("suiButton12"),
                  [this, &pickers] { pickers.pickVariety(m_type); });
        addCaseArrows(kOdruda);
        // Both generation fields sit in one row, so the case arrows for generace2 land at the end
        // of that row, after both fields.
        addRow(seed ? QStringLiteral("kategorie, generace")
                    : QStringLiteral("kategorie, generace,\npřípadně třída"),
               {{QStringLiteral("generace1"), 3}, {QStringLiteral("generace2"), seed ? 40 : 50}});
        addCaseArrows(QStringLiteral("generace2"));
        addRow(QStringLiteral("číslo partie"), {{QStringLiteral("partie"), 16}});
        // Seed gets two lookups beside the lot number and potato one; each only emits
        // lotLookupRequested with its kind and leaves running it to the window.
        if (seed) {
            addLookup(QStringLiteral("partie"), QStringLiteral("?PP"), QStringLiteral("suiButton23"),
                      LotLookups::Lookup::SeedPp);
            addLookup(QStringLiteral("partie"), QStringLiteral("?SK"), QStringLiteral("suiButton27"),
                      LotLookups::Lookup::SeedSk);
        } else {
            addLookup(QStringLiteral("partie"), QStringLiteral("?"), QStringLiteral("suiButton24"),
                      LotLookups::Lookup::Potato);
        }
        // On potato the widths 7, 3 and 8 are all at most 8, so addRow keeps all three narrow and
        // non-stretching; on seed the 30-wide first field takes the spare room.
        addRow(seed ? QStringLiteral("hmotnost nebo počet kusů") : QStringLiteral("hmotnost"),
               {{QStringLiteral("hmotnost1"), seed ? 30 : 7},
                {QStringLiteral("hmotnost2"), seed ? 5 : 3},
                {QStringLiteral("hmotnost3"), 8}});
        addRow(seed ? QStringLiteral("měsíc a rok vzorkování") : QStringLiteral("měsíc a rok uzavření"),
               {{QStringLiteral("vzorkovani"), 7}});
        if (seed) {
            addRow(QStringLiteral("mořidlo"), {{QStringLiteral("moridlo1"), 100}});
            // The first treatment picker calls the lookups directly through run, while the second
            // only emits secondTreatmentRequested for the window to handle.
            addPicker(QStringLiteral("moridlo1"), QStringLiteral("osivo_moridlo1_vyber"),
                      [this] { m_records.lookups().pickTreatment(); });
            addCaseArrows(QStringLiteral("moridlo1"));
            addRow(QString(), {{QStringLiteral("moridlo2"), 100}});
            addPicker(QStringLiteral("moridlo2"), QStringLiteral("suiButton25"),
                      [this] { emit secondTreatmentRequested(); });
            addCaseArrows(QStringLiteral("moridlo2"));
            addChecks({{QStringLiteral("mo"), QStringLiteral("gen.modif.organismus")},
                       {QStringLiteral("ep"), QStringLiteral("ekologický produkt")},
                       {QStringLiteral("jt"), QStringLiteral("jiný text")}});
            addPackaging({{Packaging::None, QStringLiteral("žádný")},
                          {Packaging::Safe, QStringLiteral("bezpečný")},
                          {Packaging::Dangerous, QStringLiteral("nebezpečný")},
                          {Packaging::Returnable, QStringLiteral("vratný obal")}});
        } else {
            addRow(QStringLiteral("velikostní třídění"), {{QStringLiteral("trideni"), 5}});
            addRow(QStringLiteral("kód chráněné zóny"), {{QStringLiteral("kodzony"), 7}});
            addChecks({{QStringLiteral("mo"), QStringLiteral("geneticky modif.organismus")},
                       {QStringLiteral("jt"), QStringLiteral("jiný text")}});
            addPackaging({{Packaging::None, QStringLiteral("žádný")},
                          {Packaging::Returnable, QStringLiteral("vratný obal")}});
        }
    } else {
        // Mixture tab: its species picker only emits a signal, and the second species row also
        // carries the long-mixture button and the use list.
        addRow(QStringLiteral("směs osiv"), {{kDruh1, 40}});
        addPicker(kDruh1, QStringLiteral("smes_druh1_vyber"), [this] { emit mixturePickRequested(); });
        QWidget* second = addRow(QString(), {{kDruh2, 40}});
        // Created once per page, so the text typed into it stays between openings.
        m_longMixture = new LongMixtureDialog(this);
        auto* longText = new QPushButton(QStringLiteral("?"), second);
        longText->setObjectName(QStringLiteral("smes_vice_komponent"));
        longText->setFixedWidth(24);
        longText->setToolTip(m_longMixture->windowTitle());
        // exec blocks until the dialog closes; its text is read elsewhere through
        // longMixtureDialog().
        connect(longText, &QPushButton::clicked, m_longMixture, &QDialog::exec);
        second->layout()->addWidget(longText);
        m_use = new QComboBox(second);
        m_use->setObjectName(QStringLiteral("vyuziti"));
        m_use->setProperty("dataField", QStringLiteral("vyuziti"));
        m_use->addItems(useItems());
        second->layout()->addWidget(m_use);
        auto& record = m_records.lifecycle().record();
        // Enabled only on an open, non-empty record. A stored text that is not in useItems gives
        // indexOf -1, which leaves the combo box with no current item.
        const auto showUse = [this, &record] {
            m_use->setEnabled(record.isOpen() && !record.isEmpty());
            m_use->setCurrentIndex(useItems().indexOf(record.text(QStringLiteral("vyuziti"))));
        };
        // Using m_use as context ties both connections to the combo box's lifetime. A reset
        // reloads the whole record, while valueChanged matters only for the vyuziti column,
        // compared case-insensitively.
        connect(&record, &db::RecordSet::reset, m_use, showUse);
        connect(&record, &db::RecordSet::valueChanged, m_use, [showUse](const QString& column) {
            if (column.compare(QLatin1String("vyuziti"), Qt::CaseInsensitive) == 0)
                showUse();
        });
        // activated fires on a user's choice, not on setCurrentIndex, so writing the text back
        // here does not loop with showUse; index 0 writes the empty string.
        connect(m_use, &QComboBox::activated, this, [this, &record](int index) {
            run([&record, index] { record.setText(QStringLiteral("vyuziti"), useItems().value(index)); });
        });
        // Fills the combo box from the record as it is now, before any reset or change signal
        // arrives.
        showUse();
        addRow(QStringLiteral("číslo partie"), {{QStringLiteral("partie"), 16}});
        addLookup(QStringLiteral("partie"), QStringLiteral("?MP"), QStringLiteral("suiButton39"),
                  LotLookups::Lookup::Mixture);
        // Adds two grid rows of its own right after the lot number row.
        addTranslation();
        addRow(QStringLiteral("hmotnost/počet kusů"),
               {{QStringLiteral("hmotnost1"), 7}, {QStringLiteral("hmotnost2"), 5}});
        addRow(QStringLiteral("měsíc a rok uzavření"), {{QStringLiteral("vzorkovani"), 7}});
        addRow(QStringLiteral("datum expirace"), {{QStringLiteral("expirace"), 10}});
        // The lookup relies on addRow having stored the edit under this column one line earlier;
        // without it value() would return nullptr.
        m_fields.value(QStringLiteral("expirace"))->setDate(true);
        addRow(QStringLiteral("EAN"), {{QStringLiteral("ean"), 13}});
        addChecks({{QStringLiteral("mo"), QStringLiteral("geneticky modif.organismus")},
                   {QStringLiteral("jt"), QStringLiteral("jiný text")}});
        addPackaging({{Packaging::None, QStringLiteral("žádný")},
                      {Packaging::Returnable, QStringLiteral("vratný obal")}});
        // Must precede the loop below: it adds the composition panels' edits to m_fields, so they
        // also get the exit handler.
        addComposition();
    }
    // Pushes the spare height below the last group so the rows stay at the top.
    m_layout->addStretch(1);

    // Leaving a field runs its exit handler.
    for (FieldEdit* edit : std::as_const(m_fields))
        connect(edit, &FieldEdit::left, this, [this](const QString& column, const QString& text) {
            // m_type tells fieldLeft which label the column belongs to; a database error from the
            // handler is reported through run instead of leaving the slot.
            run([this, column, text] { m_records.pickers().fieldLeft(m_type, column, text); });
        });
}

void LabelPage::run(const std::function<void()>& command) {
    core::runReportingErrors(m_records.session().op, command);
}

// Appends one grid row: the caption in column 0 and a holder widget in column 1 with one FieldEdit
// per (column, width) pair. An empty caption adds no label, so a continuation row sits under the
// caption above. Every column of the row maps to the same holder in m_rows, and a repeated column
// name replaces the earlier entry in both maps.
QWidget* LabelPage::addRow(const QString& caption, const QList<QPair<QString, int>>& fields) {
    const int row = m_grid->rowCount();
    if (!caption.isEmpty())
        m_grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* holder = new QWidget(this);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(3);
    for (const auto& [column, width] : fields) {
        auto* edit = new FieldEdit(m_records.lifecycle().record(), column, width, holder);
        // Object names take the form type_column, so the same column gets distinct names on
        // different tabs.
        edit->setObjectName(m_type + QLatin1Char('_') + column);
        // Short fields stay short; the long ones take the room.
        if (width <= 8)
            edit->setMaximumWidth(edit->minimumWidth() + 8);
        // Example: width 7 caps the edit at its minimum width plus 8 pixels with stretch 0, while
        // width 40 has no cap and stretch 1.
        line->addWidget(edit, width <= 8 ? 0 : 1);
        m_fields.insert(column, edit);
        m_rows.insert(column, holder);
    }
    m_grid->addWidget(holder, row, 1);
    // Returned so callers can append their own widgets to the row, as the mixture tab does with
    // its second species row.
    return holder;
}

// The action is moved into the click handler and run through run, so a failing pick is reported
// rather than thrown out of the slot. The column's row must already exist, or m_rows.value returns
// nullptr.
void LabelPage::addPicker(const QString& column, const QString& name, std::function<void()> action) {
    auto* button = new QPushButton(QStringLiteral("<"), this);
    button->setObjectName(name);
    button->setFixedWidth(24);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] { run(action); });
    m_rows.value(column)->layout()->addWidget(button);
}

void LabelPage::addLookup(const QString& column, const QString& caption, const QString& name,
                          LotLookups::Lookup lookup) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The caption's text width plus 16 pixels, so "?PP" and "?" each get a button just wide enough
    // for their text.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    connect(button, &QPushButton::clicked, this, [this, lookup] { emit lotLookupRequested(lookup); });
    // addRow gives every row a QHBoxLayout, which is what this cast relies on.
    auto* line = static_cast<QHBoxLayout*>(m_rows.value(column)->layout());
    line->addWidget(button);
}

// Case arrows append to the column's row. Each change sends the arrow value, the column and the
// field's current text to caseArrow.
void LabelPage::addCaseArrows(const QString& column) {
    auto* arrows = new CaseArrows(this);
    arrows->setObjectName(m_type + QLatin1Char('_') + column + QStringLiteral("_velikost"));
    m_rows.value(column)->layout()->addWidget(arrows);
    connect(arrows, &CaseArrows::valueChanged, this, [this, column](int value) {
        FieldEdit* edit = m_fields.value(column);
        // Arrows on a read-only field do nothing.
        if (!edit->isReadOnly())
            run([&] { m_records.pickers().caseArrow(m_type, column, value, edit->text()); });
    });
}

// Puts a line of FlagBoxes below the grid. Each box is bound to its record column, and its
// toggledByUser signal is what writes the flag through setFlag.
void LabelPage::addChecks(const QList<QPair<QString, QString>>& checks) {
    auto* line = new QHBoxLayout;
    for (const auto& [column, caption] : checks) {
        auto* box = new FlagBox(caption, m_records.lifecycle().record(), column, this);
        box->setObjectName(m_type + QLatin1Char('_') + column);
        connect(box, &FlagBox::toggledByUser, this,
                [this](const QString& c, bool on) { run([&] { m_records.lifecycle().setFlag(c, on); }); });
        line->addWidget(box);
    }
    line->addStretch(1);
    m_layout->addLayout(line);
}

// Button ids are the Packaging values cast to int, and m_packagingOf maps an id back, so idClicked
// becomes setPackaging directly. The static table only supplies object name suffixes, and a tab
// lists just the kinds it offers.
void LabelPage::addPackaging(const QList<QPair<Packaging, QString>>& buttons) {
    auto* box = new QGroupBox(QStringLiteral("obal"), this);
    box->setObjectName(m_type + QStringLiteral("_obal"));
    auto* line = new QHBoxLayout(box);
    m_packaging = new QButtonGroup(this);
    static const QHash<Packaging, QString> flag{{Packaging::None, QStringLiteral("ob_za")},
                                                {Packaging::Safe, QStringLiteral("ob_be")},
                                                {Packaging::Dangerous, QStringLiteral("ob_ne")},
                                                {Packaging::Returnable, QStringLiteral("ob_vr")}};
    for (const auto& [packaging, caption] : buttons) {
        auto* radio = new QRadioButton(caption, box);
        radio->setObjectName(m_type + QLatin1Char('_') + flag.value(packaging));
        const int id = static_cast<int>(packaging);
        m_packaging->addButton(radio, id);
        m_packagingOf.insert(id, packaging);
        line->addWidget(radio);
    }
    line->addStretch(1);
    connect(m_packaging, &QButtonGroup::idClicked, this,
            [this](int id) { run([&] { m_records.lifecycle().setPackaging(m_packagingOf.value(id)); }); });
    m_layout->addWidget(box);
}

// Example: on a tab offering only None and Returnable, a record whose packaging is Dangerous finds
// no button and so clears them all, as nullopt does.
void LabelPage::showPackaging(std::optional<Packaging> packaging) {
    if (!m_packaging)
        return;
    QAbstractButton* button = packaging ? m_packaging->button(static_cast<int>(*packaging)) : nullptr;
    if (button) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    m_packaging->setExclusive(false);
    for (QAbstractButton* b : m_packaging->buttons())
        b->setChecked(false);
    m_packaging->setExclusive(true);
}

void LabelPage::addTranslation() {
    // Two lines of their own under the lot number: beside it the tab would not fit the left half.
    const auto line = [this] {
        auto* row = new QWidget(this);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        m_grid->addWidget(row, m_grid->rowCount(), 1);
        return row;
    };
    QWidget* first = line();
    QWidget* second = line();
    Translation& translation = m_records.translation();
    auto* on = new QCheckBox(QStringLiteral("    název druhu"), first);
    on->setObjectName(QStringLiteral("suiCheckBox8"));
    auto* append = new QRadioButton(QStringLiteral("   doplnit"), first);
    append->setObjectName(QStringLiteral("suiRadioButton5"));
    auto* replace = new QRadioButton(QStringLiteral("   nahradit"), first);
    replace->setObjectName(QStringLiteral("suiRadioButton8"));
    auto* caption = new QLabel(QStringLiteral("překladem do jazyka"), second);
    caption->setObjectName(QStringLiteral("Label51"));
    auto* languages = new QComboBox(second);
    languages->setObjectName(QStringLiteral("suiComboBox1"));
    for (const Translation::Language& l : Translation::languages())
        languages->addItem(l.caption, l.code);
    // Only the two mode buttons are grouped; the check box stays independent of them.
    auto* modes = new QButtonGroup(first);
    modes->addButton(append);
    modes->addButton(replace);
    for (QWidget* w :
         {static_cast<QWidget*>(on), static_cast<QWidget*>(append), static_cast<QWidget*>(replace)})
        first->layout()->addWidget(w);
    static_cast<QHBoxLayout*>(first->layout())->addStretch(1);
    second->layout()->addWidget(caption);
    second->layout()->addWidget(languages);
    static_cast<QHBoxLayout*>(second->layout())->addStretch(1);

    // Copies the Translation state into the widgets. When translation is off, the mode buttons and
    // the language list are disabled and emptied. Exclusivity is lifted around the setChecked
    // calls so that both mode buttons can end up unchecked.
    const auto show = [=, &translation] {
        const bool enabled = translation.on();
        append->setEnabled(enabled);
        replace->setEnabled(enabled);
        languages->setEnabled(enabled);
        modes->setExclusive(false);
        append->setChecked(enabled && translation.mode() == Translation::Mode::Append);
        replace->setChecked(enabled && translation.mode() == Translation::Mode::Replace);
        modes->setExclusive(true);
        if (!enabled)
            languages->setCurrentIndex(-1);
    };
    // setOn and setMode are called directly; only translate runs through run and can report a
    // database error.
    connect(on, &QCheckBox::toggled, this, [show, &translation](bool checked) {
        translation.setOn(checked);
        show();
    });
    connect(append, &QRadioButton::clicked, this,
            [&translation] { translation.setMode(Translation::Mode::Append); });
    connect(replace, &QRadioButton::clicked, this,
            [&translation] { translation.setMode(Translation::Mode::Replace); });
    connect(languages, &QComboBox::activated, this, [this, languages, &translation](int index) {
        // The item data holds the language code added from Translation::languages().
        const QString code = languages->itemData(index).toString();
        run([&] { translation.translate(code); });
    });
    // Sets the initial enabled and checked states before any user action.
    show();
}

// The first panel binds the record and the second the components result set. Entering the first
// panel or expanding the second opens the components, and collapsing the second closes them. Pick
// requests from both panels are forwarded as componentPickRequested, and their edits join m_fields
// under their own column names.
void LabelPage::addComposition() {
    auto& life = m_records.lifecycle();
    m_panel10 = new CompositionPanel(life.record(), 1, 13, false, this);
    m_panel20 = new CompositionPanel(life.components(), 11, 29, true, this);
    m_layout->addWidget(m_panel10);
    m_layout->addWidget(m_panel20);
    connect(m_panel10, &CompositionPanel::entered, this,
            [this] { run([this] { m_records.lifecycle().openComponents(); }); });
    connect(m_panel20, &CompositionPanel::expandedChanged, this, [this](bool expanded) {
        run([this, expanded] {
            if (expanded)
                m_records.lifecycle().openComponents();
            else
                m_records.lifecycle().closeComponents();
        });
    });
    for (CompositionPanel* panel : {m_panel10, m_panel20}) {
        connect(panel, &CompositionPanel::pickRequested, this, &LabelPage::componentPickRequested);
        for (FieldEdit* edit : panel->edits())
            m_fields.insert(edit->column(), edit);
    }
}

} // namespace vuzuda::ui::records
