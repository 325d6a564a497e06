#pragma once
// The input box: caption, prompt, one text field and the buttons "uložit" / "storno".

#include <QDialog>

class QLineEdit;

namespace vuzuda::ui {

class InputBox : public QDialog {
    Q_OBJECT

public:
    InputBox(const QString& caption, const QString& prompt, const QString& initial,
             QWidget* parent = nullptr);
    QString value() const;
    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
};

} // namespace vuzuda::ui
