#pragma once
// The main window (TForm1): menu bar "Hlavní", "Servis", "Pomoc", "Konec"; on the left
// the three label tabs with the record buttons, on the right the preview pane or the
// template list with the template buttons. Every command goes through the shell's
// run(); a command without a handler (its module is not built yet) stays disabled.

#include "db/ConnectionSetup.h"
#include "db/Session.h"
#include "shell/Command.h"
#include "shell/Shell.h"
#include "shell/ShellView.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace vuzuda::ui {

namespace templates {
class TemplateList;
}

class FormStorage;
class ProgressWindow;
class QtOperator;
class StartWindow;

struct MainWindowSetup {
    db::Db& main;
    db::Db& local;
    core::AppState& state;
    QString folder;               // program folder, ends with "/"
    QString localIni;             // local settings file
    core::Operator* op = nullptr; // nullptr: the window's own dialogs
    bool showStartWindow = true;
};

class MainWindow : public QMainWindow, public shell::ShellView {
    Q_OBJECT

public:
    explicit MainWindow(const MainWindowSetup& setup);
    ~MainWindow() override;

    shell::Shell& shell() { return *m_shell; }
    db::Session& session() { return m_session; }
    ProgressWindow& progressWindow() { return *m_progress; }
    // nullptr once the start-up version check has ended.
    StartWindow* startWindow() const { return m_start; }

    QTabWidget* labelTabs() const { return m_tabs; }
    QLabel* templateTitle() const { return m_templateTitle; }
    QFrame* previewPane() const { return m_preview; }
    templates::TemplateList* templateList() const { return m_templateList; }
    QMenu* templateListMenu() const { return m_listMenu; }
    // The right half shows either the template list or the preview pane.
    void showTemplateList(bool list);
    bool templateListShown() const;

    // The connection state from the command line and the shared settings file, while the
    // start window shows.
    db::ConnectionSetup::Result decideConnection(const QStringList& arguments, const QString& sharedIni);
    // The program gives each command its handler once; its controls come alive.
    void setCommandHandler(shell::Command command, std::function<void()> handler);
    QAction* action(shell::Command command) const;
    QAbstractButton* button(shell::Command command) const;

    // The stored control states, before the first show (the show restores them otherwise).
    void restoreStoredControls();
    // Controls added after the start-up (a label tab built on first use) get the visibility,
    // enabling and colours the start-up gave the controls of their names.
    void applyControlStates(QWidget* root);

    // A second start asked for this window.
    void bringToFront();
    bool restartRequested() const { return m_restart; }
    const QStringList& restartArguments() const { return m_restartArguments; }

    static constexpr const char* kTabPages[3] = {"TabSheet1", "TabSheet2", "TabSheet3"};
    // Widgets with this dynamic property are bound to a column of the label record.
    static constexpr const char* kDataField = "dataField";

    // ShellView
    void hideStartWindow() override;
    void setStartStatus(const QString& text) override;
    void processEvents() override;
    void setControlVisible(const QString& name, bool visible) override;
    void setControlEnabled(const QString& name, bool enabled) override;
    void removeTemplateListMenu() override;
    void applyEditColours() override;
    void setTitle(const QString& title) override;
    QString currentLabelType() const override;
    void startVersionTimer() override;
    void serviceModeChanged(bool on) override;
    bool showSettingsDialog() override;
    void restartAfterClose(const QStringList& arguments) override;
    void closeWindow() override;

signals:
    // The start-up sequence ended (completed: all steps ran).
    void startupFinished(bool completed);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildCentral();
    void buildShortcuts();
    QAction* addCommand(QMenu* menu, shell::Command command);
    QPushButton* addButton(shell::Command command);
    QToolButton* addArrow(const QString& name, const QList<shell::Command>& commands);
    void refreshEnabled();
    QObject* findControl(const QString& name) const;

    ProgressWindow* m_progress;
    std::unique_ptr<QtOperator> m_ownOperator;
    db::Session m_session;
    std::unique_ptr<shell::Shell> m_shell;
    std::unique_ptr<FormStorage> m_storage;
    StartWindow* m_start = nullptr;

    QTabWidget* m_tabs = nullptr;
    QLabel* m_templateTitle = nullptr;
    QStackedWidget* m_templateSide = nullptr;
    QFrame* m_preview = nullptr;
    templates::TemplateList* m_templateList = nullptr;
    QMenu* m_listMenu = nullptr;
    std::map<shell::Command, QAction*> m_actions;
    std::map<shell::Command, QPushButton*> m_buttons;
    QList<QToolButton*> m_arrows;

    void startAfterFirstPaint();
    void paintDataFields(QWidget* root);

    // Visibility and enabling set by name, kept for controls built later.
    QHash<QString, bool> m_visibleByName;
    QHash<QString, bool> m_enabledByName;
    bool m_editColours = false;
    bool m_restoredBeforeShow = false;
    bool m_shown = false;
    bool m_startPending = false;
    bool m_restart = false;
    QStringList m_restartArguments;
};

} // namespace vuzuda::ui
