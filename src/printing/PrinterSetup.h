#pragma once
// A printer with the settings chosen in the printer setup dialog, as kept in
// the setup files "aktisk2.set" and "aktisk.set" of the program folder.
//
// File layout (text, cp1250, one "key=value" per line after the first):
//   vuzuda printer setup 1
//   printer=<name of the printer>
//   paper=<paper name, e.g. A4, or Custom>
//   paperwidth=<mm>            paperheight=<mm>
//   orientation=portrait|landscape
//   copies=<n>
//   resolution=<dpi, 0 = driver default>
//   duplex=none|long|short
//   color=1|0
//   source=<paper source or empty>
// Unknown keys are ignored, missing ones keep their defaults.

#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

#include <optional>

namespace vuzuda::printing {

struct PrinterSetup {
    QString printerName;
    QString paperName;
    QSizeF paperSizeMm;
    bool landscape = false;
    int copies = 1;
    int resolution = 0;
    QString duplex = QStringLiteral("none");
    bool color = true;
    QString paperSource;

    bool operator==(const PrinterSetup&) const = default;

    QString toText() const;
    // The setup as options of a print job (CUPS names); a queue ignores what it does not offer.
    QList<QPair<QString, QString>> jobOptions() const;
    // nullopt when the text is not a setup file.
    static std::optional<PrinterSetup> fromText(const QString& text);
    static std::optional<PrinterSetup> readFile(const QString& path);
    bool writeFile(const QString& path) const;
};

} // namespace vuzuda::printing
