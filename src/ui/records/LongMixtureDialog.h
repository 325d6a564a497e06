#pragma once
// The dialog "Směs více jak 20 komponent" (TForm10): a free text for a mixture of
// more than 20 components. "uložit" closes and keeps the text, "storno" empties it.
// The text lives as long as the program and goes only into printed labels.

#include <QDialog>

class QPlainTextEdit;

namespace vuzuda::ui::records {

class LongMixtureDialog : public QDialog {
    Q_OBJECT
public:
    explicit LongMixtureDialog(QWidget* parent = nullptr);

    QString text() const;
    QPlainTextEdit* memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
};

} // namespace vuzuda::ui::records
