#pragma once
// "Nastavení pro tisk" (TForm3): first number, count and placement of a label batch;
// "tisknout" checks them, confirms the label printer and writes the batch.

#include "printing/PrintJob.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vuzuda::db {
struct Session;
}

namespace vuzuda::ui::print {

class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    struct Context {
        qint64 recordId = 0;
        QStringList species;     // druh, csdruh1..20 of the record
        QString templateHeading; // title strip above the preview
        bool dontStoreUntracked = false;
        bool* plantPassport = nullptr; // the main window's flag
        std::function<bool()> confirmPrinter;
    };

    PrintSettingsDialog(db::Session& session, Context context, QWidget* parent = nullptr);

    // Runs the dialog; the batch when "tisknout" wrote it.
    std::optional<printing::PrintJob::Batch> run();

    // Controls kept in section "TForm3" of the local settings file, in the order written.
    static const QStringList& storedKeys();

private:
    void onShow();
    void onPrint();

    db::Session& m_s;
    Context m_ctx;
    std::optional<printing::PrintJob::Batch> m_batch;
    QCheckBox* m_printNumber;
    QCheckBox* m_vertical;
    QLineEdit* m_first;
    QPushButton* m_fill;
    QLineEdit* m_count;
    QSpinBox* m_top;
    QSpinBox* m_left;
    QSpinBox* m_secondTop;
    QCheckBox* m_twoByTwo;
    QSpinBox* m_right;
    QSpinBox* m_dpi;
    QSpinBox* m_lineHeight;
};

} // namespace vuzuda::ui::print
