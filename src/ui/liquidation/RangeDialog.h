#pragma once
// The range dialog (TForm6): a bold line naming the kind of records, the first and the
// last label number, "pokračovat" and "storno". The caller sets the caption and the
// check that "pokračovat" runs.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace vuzuda::ui::liquidation {

class RangeDialog : public QDialog {
    Q_OBJECT
public:
    // Takes the two numbers; true lets the dialog close.
    using Check = std::function<bool(const QString& first, const QString& last)>;

    explicit RangeDialog(QWidget* parent = nullptr);

    void setKind(const QString& text);
    void setCheck(Check check) { m_check = std::move(check); }
    QString first() const;
    QString last() const;

private:
    QLabel* m_kind;
    QLineEdit* m_first;
    QLineEdit* m_last;
    Check m_check;
};

} // namespace vuzuda::ui::liquidation
