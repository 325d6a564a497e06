#pragma once
// "Nastavení pro tisk" of the non-official part (Tform for "tisk neúřední"): the sentences
// to print (editable), the number of parts and, on plain sheets, the first label position.

#include "printing/NonOfficialPart.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace vuzuda::core {
class Operator;
}

namespace vuzuda::ui::print {

class NonOfficialDialog : public QDialog {
    Q_OBJECT
public:
    NonOfficialDialog(core::Operator& op, const QString& text, bool backSide, QWidget* parent = nullptr);

    // The choice after "tisknout"; nullopt after "storno".
    std::optional<printing::NonOfficialPart::Choice> run();

private:
    void confirm();

    core::Operator& m_op;
    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_count = nullptr;
    QGroupBox* m_firstBox = nullptr;
    QButtonGroup* m_first = nullptr;
    std::optional<printing::NonOfficialPart::Choice> m_choice;
};

} // namespace vuzuda::ui::print
