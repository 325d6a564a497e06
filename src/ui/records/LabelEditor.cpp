/*
 * Ties the label-type tabs to vuzuda::records::LabelRecords. It fills the record hooks that select
 * a tab, focus a field, collapse the components and edit text, builds each tab's LabelPage on the
 * tab's first Show event, and turns tab changes into the lifecycle's leaveTab and enterTab steps.
 * Until startupShow has run, or while a hook selects a tab, a tab change only sets the lifecycle
 * type. After each type change, on record resets and on changes of ob_ columns, the built page of
 * the current type shows the packaging and every other built page shows none.
 */
#include "ui/records/LabelEditor.h"

#include "core/CommandError.h"
#include "db/Session.h"
#include "records/LabelRecords.h"
#include "records/LabelType.h"
#include "ui/records/CompositionPanel.h"
#include "ui/records/FieldEdit.h"
#include "ui/records/LabelPage.h"
#include "ui/records/TextEditDialog.h"

#include <QEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vuzuda::ui::records {

using vuzuda::records::LabelType;

QTabWidget* LabelEditor::createTabs(QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("suiPageControl1"));
    // One empty sheet per label type, in tab order; LabelEditor builds their pages later.
    for (int i = 0; i < LabelType::all().size(); ++i) {
        auto* page = new QWidget(tabs);
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        tabs->addTab(page, LabelType::tabCaption(LabelType::ofTab(i)));
    }
    return tabs;
}

LabelEditor::LabelEditor(vuzuda::records::LabelRecords& records, QTabWidget* tabs, QObject* parent)
    : QObject(parent), m_records(records), m_tabs(tabs) {
    for (int i = 0; i < LabelType::all().size(); ++i) {
        // Adds a sheet for any type the given tab widget has no tab for yet, so every label type
        // has a tab.
        if (m_tabs->count() <= i)
            m_tabs->addTab(new QWidget(m_tabs), LabelType::tabCaption(LabelType::ofTab(i)));
        // This filter on each sheet is what builds its page on the first show.
        m_tabs->widget(i)->installEventFilter(this);
        m_pages << nullptr;
    }
    // Clicking a tab takes the focus, so the field being left runs its exit handler first.
    m_tabs->tabBar()->setFocusPolicy(Qt::StrongFocus);
    connect(m_tabs, &QTabWidget::currentChanged, this, &LabelEditor::tabChanged);

    auto& hooks = m_records.hooks();
    hooks.selectTab = [this](const QString& typ) {
        // Setting m_quiet makes tabChanged only set the type, without the leaving and entering
        // steps.
        m_quiet = true;
        m_tabs->setCurrentIndex(LabelType::tabIndex(typ));
        m_quiet = false;
    };
    hooks.focusField = [this](const QString& column) {
        // page() builds the page of the current type if needed, so the field exists to take the
        // focus.
        if (LabelPage* p = page(m_records.lifecycle().type()))
            if (FieldEdit* f = p->field(column))
                f->setFocus(Qt::OtherFocusReason);
    };
    hooks.collapseComponents = [this] {
        // A page not built yet shows its panel collapsed anyway.
        if (LabelPage* p = m_pages.value(LabelType::tabIndex(LabelType::mixture)))
            if (CompositionPanel* panel = p->components11to20())
                panel->setExpanded(false);
    };
    // An editText hook already filled in by the caller is kept.
    if (!hooks.editText)
        hooks.editText = [this](const QString& heading, const QStringList& lines) {
            return TextEditDialog::edit(m_tabs->window(), heading, lines);
        };

    db::RecordSet& record = m_records.lifecycle().record();
    connect(&record, &db::RecordSet::reset, this, &LabelEditor::refreshPackaging);
    connect(&record, &db::RecordSet::valueChanged, this, [this](const QString& column) {
        if (column.startsWith(QLatin1String("ob_"), Qt::CaseInsensitive))
            refreshPackaging();
    });
    // The lifecycle starts on the type of the tab that is current in the widget.
    m_records.lifecycle().setType(currentType());
    refreshPackaging();
}

LabelPage* LabelEditor::page(const QString& typ) {
    const int i = LabelType::tabIndex(typ);
    // A type whose index is out of range gives nullptr instead of a page.
    return i >= 0 && i < m_pages.size() ? build(i) : nullptr;
}

QList<LabelPage*> LabelEditor::builtPages() const {
    QList<LabelPage*> built;
    for (LabelPage* p : m_pages)
        if (p)
            built << p;
    return built;
}

LabelPage* LabelEditor::build(int index) {
    if (m_pages[index])
        return m_pages[index];
    QWidget* sheet = m_tabs->widget(index);
    // Reuses a layout the sheet already has.
    auto* layout = sheet->layout() ? sheet->layout() : new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(sheet);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* page = new LabelPage(LabelType::ofTab(index), m_records, scroll);
    scroll->setWidget(page);
    layout->addWidget(scroll);
    // The sheet may be showing already; the layout would only show it later.
    if (sheet->isVisible())
        scroll->show();
    m_pages[index] = page;
    connect(page, &LabelPage::mixturePickRequested, this, &LabelEditor::mixturePickRequested);
    connect(page, &LabelPage::componentPickRequested, this, &LabelEditor::componentPickRequested);
    connect(page, &LabelPage::secondTreatmentRequested, this, &LabelEditor::secondTreatmentRequested);
    connect(page, &LabelPage::lotLookupRequested, this, &LabelEditor::lotLookupRequested);
    const auto& life = m_records.lifecycle();
    // A new page gets the packaging only when it is the lifecycle's current type.
    page->showPackaging(page->type() == life.type() ? life.packaging() : std::nullopt);
    emit pageBuilt(page);
    return page;
}

bool LabelEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        if (const int i = m_tabs->indexOf(static_cast<QWidget*>(watched)); i >= 0 && !m_pages.value(i))
            build(i);
    return QObject::eventFilter(watched, event);
}

QString LabelEditor::currentType() const {
    return LabelType::ofTab(m_tabs->currentIndex());
}

void LabelEditor::run(const std::function<void()>& command) {
    core::runReportingErrors(m_records.session().op, command);
}

void LabelEditor::startupSelect() {
    m_records.lifecycle().setType(currentType());
    // The type is set first, so the start-up selection reads the record of the restored tab.
    m_records.lifecycle().selectAtStartup();
}

void LabelEditor::startupShow() {
    m_records.lifecycle().showStartupRecord();
    // From here on, tab changes run the leaving and entering steps.
    m_active = true;
    refreshPackaging();
}

void LabelEditor::showType(const QString& typ) {
    // Selecting the tab that is already current emits no currentChanged, so the steps run
    // directly.
    if (typ == currentType()) {
        switchTo(typ);
        return;
    }
    // The change reaches tabChanged, which runs the steps only once start-up has finished.
    m_tabs->setCurrentIndex(LabelType::tabIndex(typ));
}

void LabelEditor::tabChanged(int index) {
    const QString typ = LabelType::ofTab(index);
    if (m_quiet || !m_active) {
        m_records.lifecycle().setType(typ);
        refreshPackaging();
        return;
    }
    switchTo(typ);
}

void LabelEditor::switchTo(const QString& typ) {
    // Leaving the old tab and entering the new one run as one command through
    // core::runReportingErrors.
    run([&] {
        m_records.lifecycle().leaveTab();
        m_records.lifecycle().enterTab(typ);
    });
    refreshPackaging();
}

void LabelEditor::refreshPackaging() {
    const auto& life = m_records.lifecycle();
    for (LabelPage* p : builtPages())
        p->showPackaging(p->type() == life.type() ? life.packaging() : std::nullopt);
}

} // namespace vuzuda::ui::records
