#pragma once
// The search and pick dialog "Hledat": the one picker of the program. The
// operator finds a row of a query's result by its display column and takes it
// with OK; the Qt operator's pick() calls run(). Its own message goes through the
// operator as well.

#include "core/Operator.h"
#include "search/PickList.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

namespace vuzuda::ui::search {

class PickListModel;

class PickDialog : public QDialog {
    Q_OBJECT
public:
    PickDialog(const core::PickRequest& request, core::Operator& op, QWidget* parent = nullptr);
    ~PickDialog() override;

    // Shows the dialog modally: the chosen row, -1 for OK on an empty table, nullopt on "storno".
    static std::optional<int> run(const core::PickRequest& request, core::Operator& op,
                                  QWidget* parent = nullptr);

    // The row the result stands on (after exec: the chosen one, or the starting one on cancel).
    int currentRow() const { return m_list.currentRow(); }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClicked();
    void columnChosen(int index);
    void showListToggled(bool on);
    void partsToggled(bool on);
    void textEdited(const QString& text);
    void rowChosen(const QModelIndex& index);
    void sync(bool listChanged);
    void applySize();
    int visibleRows() const;

    core::Operator& m_op;
    vuzuda::search::PickList m_list;
    PickListModel* m_model = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_middle = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_fieldsLabel = nullptr;
    QComboBox* m_fields = nullptr;
    QLineEdit* m_text = nullptr;
    QToolButton* m_clear = nullptr;
    QListView* m_view = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QCheckBox* m_showList = nullptr;
    QCheckBox* m_parts = nullptr;
    int m_rowHeight = 0;
    bool m_syncing = false;
};

} // namespace vuzuda::ui::search
