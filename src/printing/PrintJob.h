#pragma once
// The label print job of the current record ("tisk"): the checks before anything is
// written, the print settings dialog that writes the batch, the report data of the
// batch, placement, QR and output, and the keep question that stamps or withdraws the
// batch. Window work (preview, dialogs, printing through the printer) is reached through
// hooks the main window sets.

#include "PrintBatch.h"

#include <QString>
#include <functional>
#include <optional>

namespace vuzuda::core {
struct DataTable;
}
namespace vuzuda::db {
struct Session;
}
namespace vuzuda::report {
class Report;
}

namespace vuzuda::printing {

class InstalledPrinters;

class PrintJob {
public:
    struct Record {
        qint64 id = 0;
        QString typ;
        QString druh1;
        QString partie;
    };
    // What the print settings dialog hands back.
    struct Batch {
        qint64 first = 0;
        qint64 last = 0;
        qint64 count = 0;
        QString firstNumber; // `ccislo` of the first and last label as stored (a zero in front kept)
        QString lastNumber;
        qint64 firstId = 0;      // the register rows written for this batch; keep and withdraw touch
        qint64 lastId = 0;       // only these (0: nothing written, as in reprint mode)
        bool printNumber = true; // "Tisk čísla na návěsku"
        int topOffset = 0;       // tenths of a millimetre
        int leftOffset = 0;
        int secondTop = 0;     // dot-matrix: second label of a sheet, tenths of a millimetre
        int rightOffset = 0;   // dot-matrix: right label of "Zaziduz 2 + 2"
        int step = 172;        // dot-matrix: "Jemné nastavení bodů na palec"
        bool twoByTwo = false; // "Zaziduz 2 + 2"
        bool reprint = false;
        bool override = false;

        // The numbers and rows of a written batch; the dialog's own settings stay default.
        static Batch of(const PrintBatch::Result& r) {
            Batch b;
            b.first = r.first;
            b.last = r.last;
            b.count = r.count;
            b.firstNumber = r.firstNumber;
            b.lastNumber = r.lastNumber;
            b.firstId = r.firstId;
            b.lastId = r.lastId;
            return b;
        }
    };
    struct Hooks {
        std::function<void()> storeEdits;                    // pending edits posted (clears the preview mark)
        std::function<bool(QString* longText)> mixtureCheck; // percentages; false stops
        std::function<void()> writeTexts;
        std::function<bool()> previewDone;
        std::function<QString()> templateDesignation;        // "osivo12"
        std::function<bool(int number)> activateTemplate;    // select, activate, preview; false: not found
        std::function<std::optional<Batch>()> printSettings; // the dialog; nullopt: cancelled
        std::function<void(const QString& designation)> refreshThumbnail;
        std::function<QString()> editedLongText;        // value edit dialog of the preview
        std::function<QString()> longMixtureDialogText; // the long mixture dialog
        std::function<void()> clearLongText;            // the kept long mixture text is stored
        // Prepares and prints; false with the reason when nothing reached the printer.
        std::function<bool(report::Report&, QString* error)> output;
        // A dot-matrix printer's raw job (see DotMatrix).
        std::function<bool(const QString& printer, const QByteArray& bytes, QString* error)> sendRaw;
        std::function<bool()> dontStoreUntracked; // menu "Neukládat tisk bez vlastních čísel"
        std::function<void()> clearForm;          // "vymazat obsah formuláře"
    };

    PrintJob(db::Session& session, const InstalledPrinters& printers, Hooks hooks);

    // Runs the job for the record; true when the batch was kept.
    bool run(const Record& record);

    // Pieces with their own rules.
    static bool registrationMatches(const QString& partie, const QString& regNumber);
    // Report data of the batch; the statement is saved as "tisk.sql" too.
    core::DataTable reportData(const QString& typ, const QString& first, const QString& last);
    // Moves text objects named "Memo…", barcodes, lines and pictures by the offsets.
    static void place(report::Report& rep, int leftTenthsMm, int topTenthsMm);
    void keep(const Record& record, const Batch& batch, const QString& designation, const QString& longText);
    void withdraw(const Batch& batch);

private:
    db::Session& m_s;
    const InstalledPrinters& m_printers;
    Hooks m_h;
};

} // namespace vuzuda::printing
