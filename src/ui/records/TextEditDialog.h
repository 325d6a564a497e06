#pragma once
// The label text editor "Kopie/oprava/kontrola textů" (Teditext): a heading naming
// the text, a multi-line field with the note "(nepoužívejte konce řádků)" and the
// buttons "uložit" and "storno".

#include <QDialog>
#include <QStringList>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace vuzuda::ui::records {

class TextEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit TextEditDialog(QWidget* parent = nullptr);

    void setText(const QString& heading, const QStringList& lines);
    QStringList lines() const;
    QLabel* heading() const { return m_heading; }
    QPlainTextEdit* editor() const { return m_edit; }

    // Modal: the edited lines on "uložit", nullopt on "storno".
    static std::optional<QStringList> edit(QWidget* parent, const QString& heading, const QStringList& lines);

private:
    QLabel* m_heading;
    QPlainTextEdit* m_edit;
};

} // namespace vuzuda::ui::records
