#pragma once
// The preview of the current label record with the active template of its type,
// the save of a designed template back to the catalogue, cloning and renaming.
// The widgets (preview pane, designer, title strip) stay in the window; this part
// decides, reads and writes.

#include "core/DataTable.h"
#include "printing/LabelReport.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vuzuda::db {
class Query;
struct Session;
} // namespace vuzuda::db
namespace vuzuda::report {
class Report;
}
namespace vuzuda::printing {
class InstalledPrinters;
}

namespace vuzuda::templates {

class Catalogue;

class Preview {
public:
    enum class Outcome { Shown, Design, Stopped };

    // The label texts step of the record editor, run before the data are read.
    std::function<void()> writeTexts;
    // While the start window is up, the missing-template messages stay silent.
    bool startWindowShown = false;
    // The long mixture text (memo of the value edit dialog).
    QString longMixtureText;

    Preview(db::Session& session, Catalogue& catalogue, const printing::InstalledPrinters& printers);

    // Loads, binds and prepares rep; Design in service mode (the window opens the designer).
    Outcome run(report::Report& rep, const QString& typ, qint64 recordId);
    // After the designer closed: asks, stores the template into the catalogue and prepares
    // the reloaded report. False when nothing was stored.
    bool saveDesigned(report::Report& rep, const QString& typ, qint64 recordId);
    // Clone: number, description, files, catalogue row; the report is loaded and, unless
    // Design is returned, prepared. nullopt when refused or cancelled (catalogue to show).
    // The fallback offline mode is refused before, by the shell's table of refusals.
    std::optional<Outcome> clone(report::Report& rep, const QString& typ, qint64 recordId);
    // New template from a scanned label (the file of the scan dialog): number, description,
    // the scan as the first page's background, thumbnail, files, catalogue row; then as clone.
    std::optional<Outcome> fromScan(report::Report& rep, const QString& typ, qint64 recordId,
                                    const QString& scan);
    // The catalogue's picture of a scan: 200 pixels high, 24 bits per pixel.
    static QImage thumbnail(const QImage& scan);
    // Rename (service mode); true when the catalogue should be shown anew.
    bool rename(const QString& typ, int number);

    core::DataTable labelData(const QString& typ, qint64 recordId, bool cloneVariant = false);
    // Lowest number 1..50 without a description; nullopt when all are taken.
    std::optional<int> freeNumber(const QString& typ) const;
    // The free number of a new template and its description from the operator; none when
    // every number is taken, the input is cancelled or left empty (each with its message).
    std::optional<std::pair<int, QString>> numberAndDescription(const QString& typ) const;

private:
    // The label printer checked, then the designer (service mode) or the prepared preview.
    Outcome present(report::Report& rep, const QString& typ, const core::DataTable& data);
    // The new template's catalogue row, filled from its files.
    void insertRow(const QString& designation, const QString& description, const QString& bmp,
                   const QString& fr3);
    Outcome prepare(report::Report& rep, const QString& typ, const core::DataTable& data,
                    bool onlineOnlyMixture);

    db::Session& m_s;
    Catalogue& m_catalogue;
    printing::LabelReport m_label;
};

} // namespace vuzuda::templates
