/*
 * Qt front end for a PickList, which owns the search text, the selected row, the column and the
 * option state. The dialog only forwards the operator's input to the list and then calls sync() to
 * redraw from it. Typing, column choice and both check boxes each call a PickList method and then
 * sync. A row clicked in the view goes back through rowChosen, which m_syncing mutes while sync
 * itself moves the selection. Up, Down and the page keys in the search field move the list
 * selection, and OK closes only when PickList::accept agrees.
 */
#include "ui/search/PickDialog.h"

#include "ui/search/PickListModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vuzuda::ui::search {

namespace {
constexpr int kDefaultWidth = 500;
constexpr int kListRows = 10;
} // namespace

PickDialog::PickDialog(const core::PickRequest& request, core::Operator& op, QWidget* parent)
    : QDialog(parent), m_op(op), m_list(request) {
    setObjectName(QStringLiteral("SearchForm2"));
    // The dialog takes the top-level window's font, so the row height measured below matches it.
    if (parent)
        setFont(parent->window()->font());
    setWindowTitle(request.caption.isEmpty() ? QStringLiteral("Hledat") : request.caption);

    m_top = new QWidget(this);
    auto* grid = new QGridLayout(m_top);
    grid->setContentsMargins(8, 8, 8, 4);
    m_fieldsLabel = new QLabel(QStringLiteral("Prohledávat"), m_top);
    m_fields = new QComboBox(m_top);
    m_fields->setObjectName(QStringLiteral("fields"));
    m_fields->addItems(m_list.columns());
    // At least one visible item, so an empty column list does not set a limit of zero.
    m_fields->setMaxVisibleItems(std::max<int>(1, int(m_list.columns().size())));
    m_fields->setCurrentIndex(m_list.column());
    auto* textLabel = new QLabel(QStringLiteral("Co hledat"), m_top);
    m_text = new QLineEdit(m_top);
    m_text->setObjectName(QStringLiteral("searchText"));
    m_clear = new QToolButton(m_top);
    m_clear->setObjectName(QStringLiteral("clearText"));
    m_clear->setText(QStringLiteral("X"));
    m_clear->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_fieldsLabel, 0, 0);
    grid->addWidget(m_fields, 0, 1, 1, 2);
    grid->addWidget(textLabel, 1, 0);
    grid->addWidget(m_text, 1, 1);
    grid->addWidget(m_clear, 1, 2);
    grid->setColumnStretch(1, 1);
    textLabel->setBuddy(m_text);
    if (!request.selectFields) {
        m_fieldsLabel->hide();
        m_fields->hide();
    }

    m_middle = new QWidget(this);
    auto* middle = new QVBoxLayout(m_middle);
    middle->setContentsMargins(8, 0, 8, 0);
    m_model = new PickListModel(m_list, this);
    m_view = new QListView(m_middle);
    m_view->setObjectName(QStringLiteral("values"));
    m_view->setUniformItemSizes(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setModel(m_model);
    // The font height plus two pixels; applySize and visibleRows both use this value.
    m_rowHeight = m_view->fontMetrics().height() + 2;
    m_model->setRowHeight(m_rowHeight);
    middle->addWidget(m_view);

    m_bottom = new QWidget(this);
    auto* bottom = new QHBoxLayout(m_bottom);
    bottom->setContentsMargins(8, 4, 8, 8);
    m_showList = new QCheckBox(QStringLiteral("zobrazit výběr"), m_bottom);
    m_showList->setObjectName(QStringLiteral("showList"));
    m_parts = new QCheckBox(QStringLiteral("hledat i části"), m_bottom);
    m_parts->setObjectName(QStringLiteral("searchParts"));
    m_ok = new QPushButton(request.okCaption.isEmpty() ? QStringLiteral("převzít") : request.okCaption,
                           m_bottom);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(QStringLiteral("storno"), m_bottom);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Enter presses OK only while the rule of okIsDefault() says so.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    bottom->addWidget(m_showList);
    bottom->addWidget(m_parts);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_top);
    layout->addWidget(m_middle, 1);
    layout->addWidget(m_bottom);

    m_showList->setChecked(m_list.listShown());
    m_parts->setChecked(m_list.parts());
    m_parts->setVisible(m_list.listShown());
    m_view->setVisible(m_list.listShown());

    // The filter sees keys before the line edit does, so the arrow and page keys move the list
    // instead of the text cursor.
    m_text->installEventFilter(this);
    connect(m_fields, &QComboBox::activated, this, &PickDialog::columnChosen);
    connect(m_text, &QLineEdit::textEdited, this, &PickDialog::textEdited);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_text->clear();
        textEdited(QString());
        m_text->setFocus();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { rowChosen(current); });
    connect(m_view, &QListView::doubleClicked, this, [this] { okClicked(); });
    connect(m_showList, &QCheckBox::toggled, this, &PickDialog::showListToggled);
    connect(m_parts, &QCheckBox::toggled, this, &PickDialog::partsToggled);
    connect(m_ok, &QPushButton::clicked, this, &PickDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &PickDialog::reject);

    // Only the width is set here; applySize fixes the height.
    resize(request.width > 0 ? request.width : kDefaultWidth, height());
    applySize();
    sync(true);
    // Without part search the text is selected, so the first key typed replaces it.
    if (!m_list.parts())
        m_text->selectAll();
    m_text->setFocus();
}

PickDialog::~PickDialog() = default;

std::optional<int> PickDialog::run(const core::PickRequest& request, core::Operator& op, QWidget* parent) {
    PickDialog dialog(request, op, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.currentRow();
}

void PickDialog::reject() {
    // The list is told first, so currentRow reports the starting row after a cancel.
    m_list.cancel();
    QDialog::reject();
}

void PickDialog::okClicked() {
    // A refused OK beeps and shows a message, and the dialog stays open.
    if (m_list.accept()) {
        accept();
        return;
    }
    QApplication::beep();
    m_op.message(QStringLiteral("Record not found"), core::Icon::Error);
}

void PickDialog::columnChosen(int index) {
    m_list.chooseColumn(index);
    sync(true);
    m_text->setFocus();
}

// With the list: ten rows plus the two panels plus 45 pixels; without: the panels plus 35.
void PickDialog::applySize() {
    // The layouts are activated first so that the size hints reflect the current widgets,
    // including the hidden field choice.
    m_top->layout()->activate();
    m_bottom->layout()->activate();
    const int panels = m_top->sizeHint().height() + m_bottom->sizeHint().height();
    // For example, with a row height of 18 and panels of 70: 10*18+70+45 = 295 with the list, and
    // 70+35 = 105 without it.
    const int h = m_list.listShown() ? kListRows * m_rowHeight + panels + 45 : panels + 35;
    setFixedHeight(h);
}

void PickDialog::showListToggled(bool on) {
    m_list.setListShown(on);
    m_parts->setVisible(on);
    m_view->setVisible(on);
    applySize();
    sync(true);
    m_text->setFocus();
}

void PickDialog::partsToggled(bool on) {
    m_list.setParts(on);
    sync(true);
    m_text->selectAll();
}

void PickDialog::textEdited(const QString& text) {
    const int before = m_list.count();
    m_list.editText(text);
    // The model is reset only when part search is on or the row count changed; otherwise sync only
    // moves the selection and updates the text.
    sync(m_list.parts() || before != m_list.count());
}

void PickDialog::rowChosen(const QModelIndex& index) {
    // Ignored while sync moves the selection itself, and for the invalid index that comes when the
    // selection is cleared.
    if (m_syncing || !index.isValid())
        return;
    m_list.select(index.row());
    if (!m_list.parts()) {
        // Without part search the field follows the chosen row's text, selected so that the next
        // key replaces it.
        m_text->setText(m_list.searchText());
        m_text->selectAll();
    }
    m_ok->setDefault(m_list.okIsDefault());
}

int PickDialog::visibleRows() const {
    // Integer division of the viewport height by the row height, at least 1; for example, 190/18
    // gives 10 rows.
    return std::max(1, m_view->viewport()->height() / std::max(1, m_rowHeight));
}

bool PickDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int delta = 0;
        switch (key->key()) {
        case Qt::Key_Up:
            delta = -1;
            break;
        case Qt::Key_Down:
            delta = 1;
            break;
        case Qt::Key_PageUp:
            delta = -visibleRows();
            break;
        case Qt::Key_PageDown:
            delta = visibleRows();
            break;
        default:
            break;
        }
        // Movement keys are consumed only while the list is shown; otherwise they fall through to
        // the character check and then to the line edit.
        if (delta != 0 && m_list.listShown()) {
            m_list.move(delta);
            sync(false);
            if (!m_list.parts())
                m_text->selectAll();
            return true;
        }
        const QString typed = key->text();
        // A printable character that PickList rejects is swallowed with a beep and never reaches
        // the field.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !m_list.accepts(typed.at(0))) {
            QApplication::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Brings the widgets in line with the logic without feeding their signals back into it.
void PickDialog::sync(bool listChanged) {
    m_syncing = true;
    // A model reset drops the view's selection, so the selection is set again below from
    // m_list.selected().
    if (listChanged)
        m_model->refresh();
    const int selected = m_list.selected();
    if (selected >= 0) {
        const QModelIndex index = m_model->index(selected);
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_view->scrollTo(index);
    } else {
        m_view->selectionModel()->clear();
    }
    // The texts are compared first, so the field is rewritten, losing its cursor and selection,
    // only when the text actually differs.
    if (m_text->text() != m_list.searchText())
        m_text->setText(m_list.searchText());
    m_ok->setDefault(m_list.okIsDefault());
    m_syncing = false;
}

} // namespace vuzuda::ui::search
