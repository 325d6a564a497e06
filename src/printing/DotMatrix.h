#pragma once
// Labels on a 24-pin dot-matrix printer: the report engine prepares the labels, the
// prepared pages are saved as "hotova.fr3" and read back, and only the texts of the
// "Memo…" objects go to the printer, as raw ESC/P at the objects' positions. Two labels
// go on one sheet, one above the other; with "Zaziduz 2 + 2" pairs also side by side.
// Each stage leaves a log in "log_prn".

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace vuzuda::core {
class Operator;
}
namespace vuzuda::report {
class Report;
}

namespace vuzuda::printing {

// One placed text.
struct TJehla {
    QString name; // "m12" for the object "Memo12"
    QString text;
    double size = 0; // points
    int lines = 0;
    double x = 0; // report pixels, later centimetres
    double y = 0;
    QString side; // "N" left, "A" right label of a 2 + 2 pair
};

constexpr int kNeedlesPerPage = 81;
constexpr int kMaxPages = 1000;

// An entry with an empty name ends the used part of a page.
using TStranka = std::array<TJehla, kNeedlesPerPage>;

class DotMatrix {
public:
    struct Setup {
        int step = 172;        // "Jemné nastavení bodů na palec": ESC J units per 2.4 cm
        int secondShift = 0;   // second label of a sheet, tenths of a millimetre
        int rightOffset = 0;   // right label of a 2 + 2 pair, tenths of a millimetre
        bool twoByTwo = false; // "Zaziduz 2 + 2"
        int codePage = 0;      // 0 CP852, 1 CP862, 2 CP1250, 3 CZ
        QString printer;       // empty: the system default queue
        QString folder;        // program folder: logs and "hotova.fr3"
    };
    // Hands the whole stream to the printer as one raw job; false with the reason.
    using RawSink = std::function<bool(const QString& printer, const QByteArray& bytes, QString* error)>;

    // What a stream is made from: pages 1 … P in centimetres, already split into lines.
    // The log gets each entry's bytes (no set-up bytes, no form feeds).
    static QByteArray escp(const std::vector<TStranka>& pages, const Setup& setup, QByteArray* log = nullptr);
    // Text in the chosen code page; bytes below 128 stay.
    static QByteArray encode(const QString& text, int codePage);

    // The template's "Memo…" objects as placed for printing, sorted by y.
    static bool layoutPage(const report::Report& rep, TStranka* page, QString* error);
    // Reads the saved prepared pages into the store (index 1 …); false with a reason.
    static bool readPrepared(const QByteArray& xml, const report::Report& rep, const TStranka& layout,
                             std::vector<TStranka>* store, double* headerHeight, int* labels, QString* error);
    // Lines of text as a word-wrapping box of that width (report pixels) in Courier New.
    static QStringList wrap(const QString& text, double width, double size);
    // 2 + 2 pairing of pages 1 … count, then empty pages closed up.
    static void pair(std::vector<TStranka>& store, int count, int rightOffset);
    static void compact(std::vector<TStranka>& store);
    // Pages up to the first empty one, in centimetres with the page header height.
    static std::vector<TStranka> toCentimetres(const std::vector<TStranka>& store, double headerHeight);
    // One entry per printed line, 0.3 cm apart.
    static TStranka splitLines(const TStranka& page);
    static void sortByY(TStranka& page);
    static QString logLine(int page, const TJehla& entry);

    DotMatrix(core::Operator& op, Setup setup) : m_op(op), m_setup(std::move(setup)) {}
    // Prepares the placed report and sends its labels; false with the reason when nothing was
    // sent because the report could not be prepared or is too big. A printer that cannot take the job is
    // reported and counts as sent: the operator answers the keep question.
    bool print(report::Report& rep, const RawSink& sink, QString* reason);

private:
    core::Operator& m_op;
    Setup m_setup;
};

} // namespace vuzuda::printing
