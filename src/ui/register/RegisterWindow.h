#pragma once
// "Seznam tištěných návěsek": the print batches of a date range and the branch,
// and the register commands. Lives for the whole run, so its dates, sorting and
// layout stay between openings.

#include "db/Session.h"
#include "printing/InstalledPrinters.h"
#include "register/RegisterLists.h"
#include "register/RegisterQuery.h"

#include <QDialog>
#include <functional>
#include <map>

class QAction;
class QDateEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace vuzuda::ui::reg {

class RegisterModel;

class RegisterWindow : public QDialog {
    Q_OBJECT
public:
    static inline const QDate kInitialDate{2000, 1, 1};

    // Commands of the window that other modules carry out.
    enum class Command { Liquidation, Finalization, GenerateLiquidation };

    RegisterWindow(db::Session& s, const printing::InstalledPrinters& printers, QWidget* parent = nullptr);

    // Opens modally (the opening steps, then exec).
    int run();
    // The opening steps without exec (also run by run()).
    void prepare();
    // "?": row selection off, the filter rebuilt from the dates and the branch, the query again.
    void reload();
    // A handler for a command of another module; without one its control stays disabled.
    void setCommand(Command c, std::function<void()> handler);

    // The list query with its current filter line (other commands copy it).
    const vuzuda::reg::RegisterQuery& query() const { return m_query; }
    vuzuda::reg::RegisterLists& lists() { return m_lists; }
    RegisterModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }
    QMenu* contextMenu() const { return m_menu; }
    QAction* action(const QString& caption) const;
    QPushButton* button(const QString& caption) const;
    bool rowSelection() const { return m_rowSelection; }
    void setRowSelection(bool on);
    // Shows the context menu's states for the current line without showing the menu.
    void updateMenu();
    // Runs a list (the buttons and menu items do).
    void runList(vuzuda::reg::ListKind kind);
    QStringList selectedMinc() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void toggleHeight();
    void centre();
    void applyCommandStates();

    db::Session& m_s;
    vuzuda::reg::RegisterQuery m_query;
    vuzuda::reg::RegisterLists m_lists;
    RegisterModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_finalization = nullptr;
    QAction* m_supplier = nullptr;
    QAction* m_liquidationList = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_activate = nullptr;
    QAction* m_selectionList = nullptr;
    QAction* m_generate = nullptr;
    QPushButton* m_liquidation = nullptr;
    std::map<Command, std::function<void()>> m_commands;
    bool m_rowSelection = false;
    bool m_inStateChange = false;
};

} // namespace vuzuda::ui::reg
