#pragma once
// The non-official part of treated seed ("tisk neúřední"): the hazard and precaution
// sentences and the pictograms of the record's active substances, looked up in the
// maker's central catalogue, ordered, edited by the operator and shown as a report with
// one part per label (plain sheets, or the back of the labels).

#include <QByteArray>
#include <QString>
#include <QStringList>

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

class NonOfficialPart {
public:
    // What the dialog "Nastavení pro tisk" hands back.
    struct Choice {
        QString text;       // the edited sentences
        int count = 1;      // "Počet návěsek"
        int firstLabel = 1; // "První etiketa", 1 … 8
    };
    struct Hooks {
        // The dialog with the sentences; nullopt: "storno". backSide hides "První etiketa".
        std::function<std::optional<Choice>(const QString& text, bool backSide)> dialog;
        std::function<void()> hideStartWindow;
        // The prepared report in the preview (print dialog off), or the designer in service mode.
        std::function<void(report::Report&)> preview;
        std::function<void(report::Report&)> designer;
    };
    struct Collected {
        QStringList sentences;  // entries "H410" or "P501,parameter", in the order found
        QStringList pictograms; // `poradi` codes
    };

    static constexpr int kMaxSentences = 50;
    static constexpr int kMaxPictograms = 5; // picture columns p1 … p5 of the report

    NonOfficialPart(db::Session& session, Hooks hooks);

    // The command for the record's treatment lines; false when nothing was shown.
    bool run(const QString& moridlo1, const QString& moridlo2);

    // The typed substance codes: "a, b,c," gives a, b, c.
    static QStringList substanceCodes(const QString& moridlo2);
    // Sentence and pictogram codes of the substance rows (`srvety`, `ikony`): the first row's
    // as they come, later ones only when not listed yet.
    static Collected collect(const core::DataTable& substances);
    // The listed lines: texts filled in ("..." takes the parameter), "E" sentences left out,
    // ordered by category H, R, P, S and text. textOf gives a code's text, nullopt when unknown.
    static QStringList orderedLines(const QStringList& entries,
                                    const std::function<std::optional<QString>(const QString& code)>& textOf);
    // More than 23 lines become one, separated by "; ".
    static QString folded(const QString& text);

private:
    db::Session& m_s;
    Hooks m_h;
};

} // namespace vuzuda::printing
