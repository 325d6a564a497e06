/*
 * Builds the register dialog: a grid over RegisterModel showing the list query's rows for a date
 * range and the branch, a bottom bar of dates and buttons, and a context menu of lists and
 * commands. Lists run through RegisterLists with a ListRequest built from the dates, the branch,
 * the current line and the selected rows. The show hook set here either opens the report designer
 * or prepares the report and shows a preview. Commands carried out by other modules arrive through
 * setCommand and are looked up in m_commands when their control fires. prepare resets selection,
 * size, position and default dates before each opening and reloads. A maximise request is caught
 * in changeEvent and turned into a height toggle.
 */
#include "RegisterWindow.h"

#include "ListPreview.h"
#include "RegisterModel.h"
#include "core/CommandError.h"
#include "ui/report/ReportDesigner.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace vuzuda::ui::reg {

using vuzuda::reg::ListKind;

namespace {
// Default window height in pixels, restored by prepare and by toggleHeight.
constexpr int kHeight = 300;
// Both the supplier item's plain caption and the prefix of its caption once updateMenu appends a
// supplier name.
const QString kSupplier = QStringLiteral("Tisk pro dodavatele");
} // namespace

// m_lists starts with empty hooks; the show hook is set a few lines below through setHooks.
RegisterWindow::RegisterWindow(db::Session& s, const printing::InstalledPrinters& printers, QWidget* parent)
    : QDialog(parent), m_s(s), m_lists(s, printers, {}) {
    setObjectName(QStringLiteral("RegisterWindow"));
    setWindowTitle(QStringLiteral("Seznam tištěných návěsek"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    vuzuda::reg::RegisterLists::Hooks hooks;
    // With design set, the report opens in a modal designer and nothing is prepared. Otherwise the
    // report must prepare first; on failure its error goes to the session's error report and no
    // preview is shown.
    hooks.show = [this](report::Report& rep, bool design) {
        if (design) {
            ReportDesigner designer(rep, m_s.op, this);
            designer.exec();
            return;
        }
        if (!rep.prepare()) {
            m_s.op.error(rep.prepareError());
            return;
        }
        ListPreview preview(rep, this);
        preview.exec();
    };
    m_lists.setHooks(std::move(hooks));

    // The grid is read-only, and its context menu is opened by the lambda on
    // customContextMenuRequested at the clicked point mapped to global coordinates.
    m_model = new RegisterModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The column widths are the register's own: a small font fits a 12-digit number in 86 pixels.
    QFont small = m_grid->font();
    small.setPointSizeF(7);
    m_grid->setFont(small);
    m_grid->horizontalHeader()->setFont(small);
    // Rows 17 pixels high to match the 7-point font set above.
    m_grid->verticalHeader()->setDefaultSectionSize(17);
    m_grid->verticalHeader()->hide();
    m_grid->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: green; selection-color: white; }"));
    const auto& cols = RegisterModel::columns();
    // A column with width 0 stays in the model but is hidden in the grid.
    for (int c = 0; c < cols.size(); ++c) {
        if (cols.at(c).width == 0)
            m_grid->setColumnHidden(c, true);
        else
            m_grid->setColumnWidth(c, cols.at(c).width);
    }
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // A title click advances that column through ascending, descending and the query's order; the
    // viewport is repainted so the grid shows the new order.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_model->cycleSort(c);
        m_grid->viewport()->update();
    });

    // m_separator is kept so prepare can hide it together with the generate item in own-numbering
    // mode.
    m_menu = new QMenu(this);
    m_finalization = m_menu->addAction(QStringLiteral("Příkaz k finalizaci"));
    m_supplier = m_menu->addAction(kSupplier);
    m_liquidationList = m_menu->addAction(QStringLiteral("Tisk pouze likvidace"));
    m_separator = m_menu->addSeparator();
    m_activate = m_menu->addAction(QStringLiteral("Aktivace výběru řádků"));
    m_activate->setCheckable(true);
    m_selectionList = m_menu->addAction(QStringLiteral("Tisk vybraných řádků"));
    m_generate = m_menu->addAction(QStringLiteral("Generace likvid.návěsek"));
    // updateMenu runs each time the menu opens, so the enabled states and the supplier caption
    // follow the current line.
    connect(m_menu, &QMenu::aboutToShow, this, &RegisterWindow::updateMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->exec(m_grid->viewport()->mapToGlobal(p)); });
    connect(m_supplier, &QAction::triggered, this, [this] { runList(ListKind::Applicant); });
    connect(m_liquidationList, &QAction::triggered, this, [this] { runList(ListKind::Liquidation); });
    connect(m_selectionList, &QAction::triggered, this, [this] { runList(ListKind::Selection); });
    connect(m_activate, &QAction::triggered, this, [this] { setRowSelection(!m_rowSelection); });
    // Without a registered handler the finalization and generate items do nothing.
    connect(m_finalization, &QAction::triggered, this, [this] {
        if (auto it = m_commands.find(Command::Finalization); it != m_commands.end())
            it->second();
    });
    connect(m_generate, &QAction::triggered, this, [this] {
        if (auto it = m_commands.find(Command::GenerateLiquidation); it != m_commands.end())
            it->second();
    });

    // kInitialDate marks dates never set; prepare replaces them on the first opening only, so
    // later openings keep the user's range.
    m_from = new QDateEdit(kInitialDate, this);
    m_to = new QDateEdit(kInitialDate, this);
    for (QDateEdit* d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    m_from->setObjectName(QStringLiteral("odData"));
    m_to->setObjectName(QStringLiteral("doData"));
    auto* reloadButton = new QPushButton(QStringLiteral("?"), this);
    m_liquidation = new QPushButton(QStringLiteral("záznam o likvidaci návěsek"), this);
    auto* check = new QPushButton(QStringLiteral("kontrola integrity řady a tisk"), this);
    auto* back = new QPushButton(QStringLiteral("zpět"), this);
    // A failing query on reload goes to the error box instead of propagating out of the click.
    connect(reloadButton, &QPushButton::clicked, this,
            [this] { core::runReportingErrors(m_s.op, [this] { reload(); }); });
    connect(m_liquidation, &QPushButton::clicked, this, [this] {
        if (auto it = m_commands.find(Command::Liquidation); it != m_commands.end())
            it->second();
    });
    // The selection list runs only in row-selection mode with at least one whole row selected;
    // otherwise the whole list runs.
    connect(check, &QPushButton::clicked, this, [this] {
        const bool selection = m_rowSelection && !m_grid->selectionModel()->selectedRows().isEmpty();
        runList(selection ? ListKind::Selection : ListKind::Whole);
    });
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Od data"), this));
    bottom->addWidget(m_from);
    bottom->addWidget(new QLabel(QStringLiteral("Do data"), this));
    bottom->addWidget(m_to);
    bottom->addWidget(reloadButton);
    bottom->addStretch();
    bottom->addWidget(m_liquidation);
    bottom->addWidget(check);
    bottom->addWidget(back);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    // Starting width is the sum of the column widths plus 40 pixels; hidden columns have width 0
    // and add nothing.
    int width = 40;
    for (const auto& c : cols)
        width += c.width;
    resize(width, kHeight);
}

// Searches only the menu's actions by text. The supplier item's caption may carry ": name" after
// updateMenu, so asking for the plain kSupplier caption still finds it by identity. Returns null
// when nothing matches.
QAction* RegisterWindow::action(const QString& caption) const {
    for (QAction* a : m_menu->actions())
        if (a->text() == caption || (caption == kSupplier && a == m_supplier))
            return a;
    return nullptr;
}

// Returns the first child push button whose text equals the caption exactly, or null.
QPushButton* RegisterWindow::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// A second handler for the same command replaces the first; control states are refreshed at once.
void RegisterWindow::setCommand(Command c, std::function<void()> handler) {
    m_commands[c] = std::move(handler);
    applyCommandStates();
}

// The liquidation button needs a handler and no fallback-offline state; finalization is hidden in
// offline mode and its enabled state is set only in updateMenu; generation needs only a handler.
void RegisterWindow::applyCommandStates() {
    const auto has = [this](Command c) { return m_commands.count(c) > 0; };
    m_liquidation->setEnabled(has(Command::Liquidation) && !m_s.state.fallbackOffline());
    m_finalization->setVisible(!m_s.state.offlineMode());
    m_generate->setEnabled(has(Command::GenerateLiquidation));
}

// Row selection goes off and the height returns to kHeight before centring, so a window left at
// full height opens small and centred.
void RegisterWindow::prepare() {
    setRowSelection(false);
    resize(width(), kHeight);
    centre();
    const bool own = m_s.settings.ownNumbering();
    m_generate->setVisible(!own);
    m_separator->setVisible(!own);
    if (m_from->date() == kInitialDate) {
        const QDate today = QDate::currentDate();
        // First opening: from the first day of the current month to today.
        m_from->setDate(QDate(today.year(), today.month(), 1));
        m_to->setDate(today);
    }
    // Command states are recomputed each opening because the session's offline states may have
    // changed since the last one.
    applyCommandStates();
    reload();
}

int RegisterWindow::run() {
    prepare();
    return exec();
}

// Leaving row selection first clears the selection, so no rows of the old result stay selected.
// The model is closed before the filter is rebuilt from the dates and the branch digit and the new
// result handed over.
void RegisterWindow::reload() {
    if (m_rowSelection)
        setRowSelection(false);
    m_model->close();
    m_query.setFilter(m_from->date(), m_to->date(), m_s.settings.branchDigit());
    m_model->open(m_s.current().query(m_query.sql(), m_query.values()));
    // Reads the first chunk at once instead of waiting for the view to ask for it.
    m_model->fetchMore({});
}

// Row mode selects whole rows with extended selection and enables the selection list; single mode
// selects one cell. The selection is cleared on every switch, and grey liquidation shading is
// shown only outside row mode.
void RegisterWindow::setRowSelection(bool on) {
    m_rowSelection = on;
    m_grid->clearSelection();
    m_grid->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_activate->setChecked(on);
    m_selectionList->setEnabled(on);
    m_model->setShadeLiquidation(!on);
}

// Finalization needs single mode, no fallback-offline state and a handler. The supplier item shows
// "Tisk pro dodavatele: ABC" for a current line whose supplier is "ABC", and is disabled with its
// plain caption when the supplier is empty or row mode is on.
void RegisterWindow::updateMenu() {
    m_finalization->setEnabled(!m_rowSelection && !m_s.state.fallbackOffline() &&
                               m_commands.count(Command::Finalization));
    m_liquidationList->setEnabled(!m_rowSelection);
    // -1 stands for no current line.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
    const QString supplier = m_model->text(row, QStringLiteral("dodavatel1"));
    m_supplier->setText(supplier.isEmpty() ? kSupplier : kSupplier + QStringLiteral(": ") + supplier);
    m_supplier->setEnabled(!m_rowSelection && !supplier.isEmpty());
}

// selectedRows lists only fully selected rows, which row-selection mode produces; outside it the
// result is normally empty.
QStringList RegisterWindow::selectedMinc() const {
    QStringList out;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        out << m_model->text(i.row(), QStringLiteral("minc"));
    return out;
}

// The request is built fresh on each run from the window's present dates, branch and lines.
void RegisterWindow::runList(ListKind kind) {
    // Started from the window's own buttons: a database error ends up in the error box.
    core::runReportingErrors(m_s.op, [&] {
        vuzuda::reg::ListRequest r;
        r.kind = kind;
        r.from = m_from->date();
        r.to = m_to->date();
        r.branch = m_s.settings.branchDigit();
        // An unopened model counts as an empty list just like an open one with no rows.
        r.listEmpty = !m_model->isOpen() || m_model->rowCount() == 0;
        const QModelIndex current = m_grid->currentIndex();
        // With no current line the supplier is read from the first row.
        r.currentD3 = m_model->text(current.isValid() ? current.row() : 0, QStringLiteral("dodavatel3"));
        // Selected minc values are gathered only for the selection list.
        if (kind == ListKind::Selection)
            r.selectedMinc = selectedMinc();
        m_lists.run(r);
        // The lists ran their own statements; the window's line stays where it was.
        if (current.isValid())
            m_grid->setCurrentIndex(current);
    });
}

// Uses the window's screen, else the primary screen; with neither the window is not moved.
void RegisterWindow::centre() {
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center().x() - width() / 2, a.center().y() - height() / 2);
    }
}

// The maximise button switches between 300 pixels and the screen's height; the window is
// never maximised the standard way.
void RegisterWindow::toggleHeight() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect a = s->availableGeometry();
    // At or above the available height the window goes back to kHeight and is centred; otherwise
    // it takes the full available height and moves to its top edge, keeping its x position.
    if (height() >= a.height()) {
        resize(width(), kHeight);
        centre();
    } else {
        resize(width(), a.height());
        move(x(), a.top());
    }
}

// setWindowState inside this handler raises another WindowStateChange; m_inStateChange stops that
// nested event from toggling again. The maximised flag is stripped before toggleHeight so the
// dialog never stays maximised, and the event still reaches QDialog.
void RegisterWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && !m_inStateChange && (windowState() & Qt::WindowMaximized)) {
        m_inStateChange = true;
        setWindowState(windowState() & ~Qt::WindowMaximized);
        toggleHeight();
        m_inStateChange = false;
    }
    QDialog::changeEvent(e);
}

} // namespace vuzuda::ui::reg
