#pragma once
// "Záznam likvidace návěsek" (TForm5): the reason and the range of destroyed labels.
// "uložit" runs the checks and closes the dialog when they pass; the reason is kept in
// section "TForm5" of the local settings file for the next time.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::ui::liquidation {

class LiquidationDialog : public QDialog {
    Q_OBJECT
public:
    explicit LiquidationDialog(db::Session& session, QWidget* parent = nullptr);

    // Shows the dialog with the stored reason; true when "uložit" passed its checks.
    bool run();

    QString reason() const;
    QString first() const;
    QString last() const;

private:
    void onSave();

    db::Session& m_s;
    QLineEdit* m_reason;
    QLineEdit* m_first;
    QLineEdit* m_last;
};

} // namespace vuzuda::ui::liquidation
