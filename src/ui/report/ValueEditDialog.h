#pragma once
// The value edit dialog (TFormvst) of the preview: a text of at most 1000
// characters; "převzít" takes the trimmed text, "X" empties it, "storno"
// leaves. The main window keeps one instance: its text stays between uses and
// also holds the long mixture text.

#include <QDialog>

#include <optional>

class QPlainTextEdit;

namespace vuzuda::ui {

class ValueEditDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxLength = 1000;

    explicit ValueEditDialog(QWidget* parent = nullptr);

    // The memo's text, trimmed.
    QString text() const;
    void setText(const QString& text);
    QPlainTextEdit* memo() const { return m_memo; }

    // Shows the dialog on text; the trimmed text when "převzít" was pressed.
    std::optional<QString> edit(const QString& text);

private:
    void limitLength();

    QPlainTextEdit* m_memo;
    int m_limit = kMaxLength;
};

} // namespace vuzuda::ui
