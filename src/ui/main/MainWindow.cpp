/*
 * Builds the main label window and wires its controls to the shell's commands. Menu actions, push
 * buttons and arrow-button menus take each command's caption and control name, run it through the
 * shell, and are enabled only while the shell has a handler for it. Construction shows the start
 * window, waits for the font scan, and builds the central widgets and the stored-state storage.
 * The first show restores stored controls and, after the first paint, runs the shell's start-up
 * sequence and emits startupFinished. Closing tells the shell, saves the stored controls and hides
 * the helper windows.
 */
#include "ui/main/MainWindow.h"

#include "core/CommandLine.h"

#include "shell/ConnectionStart.h"
#include "shell/Titles.h"
#include "ui/forms/FormStorage.h"
#include "ui/main/ProgressWindow.h"
#include "ui/main/QtOperator.h"
#include "ui/main/Skin.h"
#include "ui/main/StartWindow.h"
#include "ui/main/StartupWarmup.h"
#include "ui/qr/QrContentDialog.h"
#include "ui/search/PickDialog.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/templates/TemplateList.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vuzuda::ui {

using shell::Command;
using shell::Commands;

namespace {

core::Operator& chooseOperator(const MainWindowSetup& setup, std::unique_ptr<QtOperator>& own,
                               QWidget* parent, ProgressWindow& progress) {
    // A supplied operator wins; otherwise the window owns a QtOperator kept in own, so
    // m_ownOperator stays null when the operator comes from the setup.
    if (setup.op)
        return *setup.op;
    own = std::make_unique<QtOperator>(parent, progress);
    return *own;
}

// Stored checks of section "TForm1" and the selected label tab.
QStringList storedKeys() {
    // The active tab is stored by its page's object name.
    QStringList keys{QStringLiteral("suiPageControl1_ActivePage")};
    for (Command c : {Command::FilterMyTemplates, Command::WarnOldReplica, Command::WarnRegNumbers,
                      Command::NoPrintWithoutOwnNumbers})
        keys << Commands::checkKey(c);
    return keys;
}

const char* const kServiceHotKey = "Ctrl+Shift+F12";

} // namespace

MainWindow::MainWindow(const MainWindowSetup& setup)
    : m_progress(new ProgressWindow(setup.state.cancel, this)), m_session{setup.main,
                                                                          setup.local,
                                                                          setup.state,
                                                                          chooseOperator(setup, m_ownOperator,
                                                                                         this, *m_progress),
                                                                          core::Settings(setup.localIni),
                                                                          setup.folder},
      m_shell(std::make_unique<shell::Shell>(m_session, *this)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zelvor - návěsky"));
    m_progress->hide();

    buildMenus();
    buildShortcuts();
    // The start window shows while the connection is decided. It needs no font until its
    // texts come, so it shows while the system's fonts are still being read.
    if (setup.showStartWindow) {
        m_start = new StartWindow(this);
        const auto texts = StartWindow::openingTexts(QDate::currentDate().year());
        for (StartWindow::Line line : {StartWindow::Line::Title, StartWindow::Line::Version})
            m_start->setLineText(line, texts[int(line)]);
        m_start->showCentred();
    }
    // The central widgets are the first to need fonts.
    StartupWarmup::awaitFontScan();
    buildCentral();
    m_storage = std::make_unique<FormStorage>(this, setup.localIni, QStringLiteral("TForm1"), storedKeys());

    // Sets each control's enabled state from the handlers the shell has at this point;
    // setCommandHandler repeats it after each change.
    refreshEnabled();

    if (m_ownOperator) {
        // Both hooks are installed only on the window's own operator; an operator from the setup
        // gets neither.
        m_ownOperator->setPickDialog(
            [this](const core::PickRequest& r) { return search::PickDialog::run(r, *m_ownOperator, this); });
    }
    if (m_ownOperator)
        m_ownOperator->setBeforeDialog([this] {
            hideStartWindow();
            if (m_session.state.starting)
                m_progress->hideWindow();
        });
    // Filtering the whole application lets eventFilter see paints and key releases of every
    // widget; the destructor removes the filter.
    qApp->installEventFilter(this);

    resize(1100, 720);
    // The size is set before centring because the offset uses rect(), the window's own size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

db::ConnectionSetup::Result MainWindow::decideConnection(const QStringList& arguments,
                                                         const QString& sharedIni) {
    // Paint the start window before the connection attempt, which may take seconds; with
    // its texts, which otherwise come after the main window's first paint.
    if (!core::CommandLine::parse(arguments).offline) {
        StartupWarmup::windowFontsLoaded();
        StartWindow::awaitDrawnAhead();
    }
    // One round of events paints what is pending before decide runs.
    QCoreApplication::processEvents();
    return shell::ConnectionStart::decide(arguments, sharedIni, m_session.settings, m_session.main,
                                          m_session.state);
}

QAction* MainWindow::addCommand(QMenu* menu, Command command) {
    const shell::CommandInfo& info = Commands::info(command);
    auto* action = new QAction(info.caption, this);
    action->setObjectName(info.control);
    // Checkable actions start in the command's initial state; toggling runs the command only when
    // a handler exists, so without one the check just changes and is still stored.
    if (info.checkable) {
        action->setCheckable(true);
        action->setChecked(info.initiallyChecked);
        connect(action, &QAction::toggled, this, [this, command] {
            if (m_shell->hasHandler(command))
                m_shell->run(command);
        });
    } else {
        connect(action, &QAction::triggered, this, [this, command] { m_shell->run(command); });
    }
    menu->addAction(action);
    // The map keeps one action per command; adding the same command again replaces the one
    // refreshEnabled and action() see.
    m_actions[command] = action;
    return action;
}

QPushButton* MainWindow::addButton(Command command) {
    const shell::CommandInfo& info = Commands::info(command);
    auto* button = new QPushButton(info.caption, this);
    button->setObjectName(info.control);
    connect(button, &QPushButton::clicked, this, [this, command] { m_shell->run(command); });
    m_buttons[command] = button;
    return button;
}

QToolButton* MainWindow::addArrow(const QString& name, const QList<Command>& commands) {
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(name);
    arrow->setArrowType(Qt::DownArrow);
    // InstantPopup opens the menu on any click; the arrow has no action of its own.
    arrow->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(arrow);
    for (Command c : commands)
        addCommand(menu, c);
    arrow->setMenu(menu);
    m_arrows << arrow;
    return arrow;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* main = bar->addMenu(QStringLiteral("Hlavní"));
    main->setObjectName(QStringLiteral("Hlavn1"));
    for (Command c : {Command::SeedTab, Command::PotatoTab, Command::MixtureTab})
        addCommand(main, c);
    main->addSeparator();
    addCommand(main, Command::Register);
    addCommand(main, Command::MonthlyList);
    main->addSeparator();
    addCommand(main, Command::MainQuit);

    QMenu* service = bar->addMenu(QStringLiteral("Servis"));
    service->setObjectName(QStringLiteral("Servis1"));
    addCommand(service, Command::AppSettings);
    QMenu* texts = service->addMenu(QStringLiteral("Text návěsky"));
    texts->setObjectName(QStringLiteral("Textnvsky1"));
    for (Command c : {Command::TextNoPackaging, Command::TextDangerousPackaging, Command::TextSafePackaging,
                      Command::TextReturnablePackaging, Command::TextGmo, Command::TextOther})
        addCommand(texts, c);
    service->addSeparator();
    addCommand(service, Command::LabelPrinter);
    addCommand(service, Command::OtherPrinter);
    service->addSeparator();
    addCommand(service, Command::FilterMyTemplates);
    addCommand(service, Command::ResetTemplatesAndPrinters);
    service->addSeparator();
    addCommand(service, Command::ReplicaRefresh);
    addCommand(service, Command::WarnOldReplica);
    // Hidden but still built, so its check is stored and restored with the others.
    addCommand(service, Command::WarnRegNumbers)->setVisible(false);
    addCommand(service, Command::NoPrintWithoutOwnNumbers);
    service->addSeparator();
    addCommand(service, Command::VersionCheck);

    QMenu* help = bar->addMenu(QStringLiteral("Pomoc"));
    help->setObjectName(QStringLiteral("Pomoc1"));
    addCommand(help, Command::HelpSummary);
    addCommand(help, Command::HelpChanges);

    QMenu* quit = bar->addMenu(QStringLiteral("Konec"));
    quit->setObjectName(QStringLiteral("Konec2"));
    addCommand(quit, Command::Quit);
}

void MainWindow::buildCentral() {
    auto* central = new QWidget(this);
    auto* halves = new QHBoxLayout(central);

    // Left half: the label editor.
    auto* left = new QVBoxLayout;
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("suiPageControl1"));
    const QString captions[] = {QStringLiteral("Zaziduz osivo"), QStringLiteral("Zaziduz brambory"),
                                QStringLiteral("Zaziduz směsi")};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(m_tabs);
        // The page's object name is what the ActivePage key stores, and the page order (seed,
        // potatoes, mixtures) is what currentLabelType maps.
        page->setObjectName(QString::fromLatin1(kTabPages[i]));
        m_tabs->addTab(page, captions[i]);
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // Shown only on the seed tab when online (the end of the start-up sets it first).
        if (!m_session.state.starting)
            if (QPushButton* b = m_buttons[Command::PrintNonOfficial]; b && m_session.state.online())
                b->setVisible(m_tabs->currentIndex() == 0);
    });
    left->addWidget(m_tabs, 1);
    auto* recordButtons = new QHBoxLayout;
    recordButtons->addWidget(addButton(Command::NewRecord));
    recordButtons->addWidget(
        addArrow(QStringLiteral("suiArrowButton1"),
                 {Command::ClearForm, Command::NewFromLastPrinted, Command::NewFromChosenPrinted}));
    recordButtons->addStretch(1);
    recordButtons->addWidget(addButton(Command::PrintNonOfficial));
    recordButtons->addWidget(addButton(Command::Print));
    left->addLayout(recordButtons);

    // Right half: the preview pane or the template list.
    auto* right = new QVBoxLayout;
    m_templateTitle = new QLabel(central);
    m_templateTitle->setObjectName(QStringLiteral("suiLabelVzor"));
    m_templateTitle->setAlignment(Qt::AlignCenter);
    m_templateTitle->setMinimumHeight(22);
    m_templateTitle->setFrameShape(QFrame::StyledPanel);
    right->addWidget(m_templateTitle);
    m_templateSide = new QStackedWidget(central);
    m_preview = new QFrame(m_templateSide);
    m_preview->setObjectName(QStringLiteral("frxPreview1"));
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setFocusPolicy(Qt::StrongFocus);
    m_preview->setAutoFillBackground(true);
    m_templateList = new templates::TemplateList(m_templateSide);
    m_templateList->setObjectName(QStringLiteral("JvImageListBox1"));
    m_templateList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listMenu = new QMenu(m_templateList);
    m_listMenu->setObjectName(QStringLiteral("PopupMenu2"));
    addCommand(m_listMenu, Command::AddToMyTemplates);
    addCommand(m_listMenu, Command::RemoveFromMyTemplates);
    // serviceModeChanged shows or hides this action.
    addCommand(m_listMenu, Command::RenameTemplate)->setVisible(false);
    addCommand(m_listMenu, Command::TemplateOrder)->setVisible(false);
    connect(m_templateList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_listMenu->popup(m_templateList->viewport()->mapToGlobal(at)); });
    connect(m_templateList, &QListWidget::itemDoubleClicked, this,
            [this] { m_shell->run(Command::ActivateTemplate); });
    // The preview is page 0 and the list page 1 of the stack; showTemplateList switches between
    // them.
    m_templateSide->addWidget(m_preview);
    m_templateSide->addWidget(m_templateList);
    right->addWidget(m_templateSide, 1);
    auto* templateButtons = new QHBoxLayout;
    templateButtons->addWidget(addButton(Command::Preview));
    templateButtons->addWidget(addButton(Command::NewTemplate));
    templateButtons->addWidget(
        addArrow(QStringLiteral("suiArrowButton2"), {Command::CloneTemplate, Command::ScanTemplate}));
    templateButtons->addStretch(1);
    templateButtons->addWidget(addButton(Command::ChooseTemplate));
    right->addLayout(templateButtons);

    halves->addLayout(left, 1);
    halves->addLayout(right, 1);
    setCentralWidget(central);
}

void MainWindow::buildShortcuts() {
    auto* hide = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F9")), this);
    // The application-wide context makes the shortcut work while another window of the program has
    // focus.
    hide->setContext(Qt::ApplicationShortcut);
    connect(hide, &QShortcut::activated, this, [this] {
        if (m_start && m_start->isVisible())
            m_start->hide();
    });
    // The same key sequence is handed to the settings dialog in showSettingsDialog.
    auto* service = new QShortcut(QKeySequence(QString::fromLatin1(kServiceHotKey)), this);
    service->setContext(Qt::ApplicationShortcut);
    connect(service, &QShortcut::activated, this, [this] { m_shell->run(Command::ServiceHotKey); });
}

void MainWindow::setCommandHandler(Command command, std::function<void()> handler) {
    m_shell->setHandler(command, std::move(handler));
    refreshEnabled();
}

void MainWindow::refreshEnabled() {
    // Checkable actions are never disabled here, so their checks can always change.
    for (auto& [command, action] : m_actions)
        if (!action->isCheckable())
            action->setEnabled(m_shell->hasHandler(command));
    for (auto& [command, button] : m_buttons)
        button->setEnabled(m_shell->hasHandler(command));
    for (QToolButton* arrow : m_arrows) {
        bool any = false;
        // An arrow is enabled while at least one of its menu items is; an empty menu disables it.
        for (QAction* a : arrow->menu()->actions())
            any = any || a->isEnabled();
        arrow->setEnabled(any);
    }
}

QAction* MainWindow::action(Command command) const {
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QAbstractButton* MainWindow::button(Command command) const {
    const auto it = m_buttons.find(command);
    return it == m_buttons.end() ? nullptr : it->second;
}

QObject* MainWindow::findControl(const QString& name) const {
    // An empty name would match the first child of any name, so it is refused.
    if (name.isEmpty())
        return nullptr;
    if (auto* w = findChild<QWidget*>(name))
        return w;
    return findChild<QAction*>(name);
}

void MainWindow::bringToFront() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::hideStartWindow() {
    if (m_start)
        m_start->hide();
}

void MainWindow::setStartStatus(const QString& text) {
    if (m_start)
        m_start->setLineText(StartWindow::Line::Status, text);
}

void MainWindow::processEvents() {
    QCoreApplication::processEvents();
}

void MainWindow::setControlVisible(const QString& name, bool visible) {
    // The state is remembered even when no control has that name yet, so applyControlStates can
    // apply it to widgets made later.
    m_visibleByName.insert(name, visible);
    QObject* c = findControl(name);
    if (auto* w = qobject_cast<QWidget*>(c))
        w->setVisible(visible);
    else if (auto* a = qobject_cast<QAction*>(c))
        a->setVisible(visible);
}

void MainWindow::setControlEnabled(const QString& name, bool enabled) {
    m_enabledByName.insert(name, enabled);
    QObject* c = findControl(name);
    if (auto* w = qobject_cast<QWidget*>(c))
        w->setEnabled(enabled);
    else if (auto* a = qobject_cast<QAction*>(c))
        a->setEnabled(enabled);
}

void MainWindow::removeTemplateListMenu() {
    m_templateList->setContextMenuPolicy(Qt::NoContextMenu);
}

void MainWindow::applyEditColours() {
    // The flag makes applyControlStates paint the data fields of widgets built later too.
    m_editColours = true;
    QPalette p = m_preview->palette();
    p.setColor(QPalette::Window, Skin::colour(4));
    m_preview->setPalette(p);
    m_preview->setFocus();
    paintDataFields(centralWidget());
}

void MainWindow::applyControlStates(QWidget* root) {
    // Only widgets under root are matched; remembered states of actions are not reapplied here.
    for (auto it = m_visibleByName.cbegin(); it != m_visibleByName.cend(); ++it)
        if (auto* w = root->findChild<QWidget*>(it.key()))
            w->setVisible(it.value());
    for (auto it = m_enabledByName.cbegin(); it != m_enabledByName.cend(); ++it)
        if (auto* w = root->findChild<QWidget*>(it.key()))
            w->setEnabled(it.value());
    if (m_editColours)
        paintDataFields(root);
}

void MainWindow::paintDataFields(QWidget* root) {
    const QString edit =
        QStringLiteral("background: %1; border: 1px solid %1;").arg(Skin::editColour().name());
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->property(kDataField).isValid())
            w->setStyleSheet(edit);
}

void MainWindow::setTitle(const QString& title) {
    setWindowTitle(title);
}

QString MainWindow::currentLabelType() const {
    static const QString types[] = {QStringLiteral("osivo"), QStringLiteral("brambory"),
                                    QStringLiteral("smes")};
    // No current tab gives -1, which the clamp turns into 0, so the result is "osivo".
    return types[qBound(0, m_tabs->currentIndex(), 2)];
}

void MainWindow::startVersionTimer() {
    // The shell's version timer fires once, 200 ms later, before the start window is released.
    QTimer::singleShot(200, this, [this] {
        m_shell->versionTimerFired();
        // From here on the main window no longer refers to the start window.
        if (m_start) {
            m_start->deleteLater();
            // Clearing the pointer turns hideStartWindow and setStartStatus into no-ops.
            m_start = nullptr;
        }
    });
}

void MainWindow::serviceModeChanged(bool on) {
    if (QAction* rename = action(Command::RenameTemplate))
        rename->setVisible(on);
}

bool MainWindow::showSettingsDialog() {
    settings::SettingsDialog dialog(m_session, this);
    dialog.setServiceHotKey(QKeySequence(QString::fromLatin1(kServiceHotKey)),
                            [this] { m_shell->run(Command::ServiceHotKey); });
    dialog.setQrContentDialog(
        [this](QWidget* parent) { qr::QrContentDialog::open(m_session.folder, parent); });
    return dialog.run();
}

void MainWindow::showTemplateList(bool list) {
    m_templateSide->setCurrentWidget(list ? static_cast<QWidget*>(m_templateList) : m_preview);
}

bool MainWindow::templateListShown() const {
    return m_templateSide->currentWidget() == m_templateList;
}

void MainWindow::restartAfterClose(const QStringList& arguments) {
    // Only records the request; the window closes when something calls close.
    m_restart = true;
    m_restartArguments = arguments;
}

void MainWindow::closeWindow() {
    close();
}

void MainWindow::restoreStoredControls() {
    m_storage->restore();
    // Marks the restore so that the next show does not repeat it.
    m_restoredBeforeShow = true;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Shows coming from the window system, such as restoring a minimised window, neither restore
    // controls nor start anything.
    if (event->spontaneous())
        return;
    // The stored control states come back before the show handler runs.
    if (!m_restoredBeforeShow)
        m_storage->restore();
    // Reset after each show, so a later non-spontaneous show restores again unless
    // restoreStoredControls ran just before it.
    m_restoredBeforeShow = false;
    if (m_shown)
        return;
    m_shown = true;
    // The sequence runs once the window is on the screen: after its first paint, or a
    // moment later when nothing paints it (a minimised start).
    m_startPending = true;
    // Whichever comes first, a paint seen in eventFilter or this timer, starts the sequence; the
    // other finds m_startPending false and does nothing.
    QTimer::singleShot(500, this, [this] { startAfterFirstPaint(); });
}

void MainWindow::startAfterFirstPaint() {
    if (!m_startPending)
        return;
    m_startPending = false;
    StartupWarmup::windowFontsLoaded();
    // runStartup runs on a later event-loop turn, after the paint that triggered it has been
    // handled, and its result is emitted as startupFinished.
    QTimer::singleShot(0, this, [this] { emit startupFinished(m_shell->runStartup()); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The shell is told before the controls are saved, and the close is always accepted.
    m_shell->closing();
    m_storage->save();
    m_progress->hideWindow();
    hideStartWindow();
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (m_startPending && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        startAfterFirstPaint();
    // The window sees Esc before its controls: released anywhere in it, it sets the cancel flag.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() &&
            static_cast<QWidget*>(watched)->window() == this)
            m_session.state.cancel = true;
    }
    // The Esc release is not consumed, so the focused control still receives it.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vuzuda::ui
