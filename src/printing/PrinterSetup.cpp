/*
 * Converts a printer setup to and from a small text file: a fixed header line, then key=value
 * lines ended by CRLF, read and written in CP1250. jobOptions turns the same fields into IPP job
 * attribute names and values for a print job. readFile and fromText return nullopt rather than a
 * partial setup when the file is missing, unreadable or lacks the header.
 */
#include "printing/PrinterSetup.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QStringList>

namespace vuzuda::printing {

namespace {

const QString kHeader = QStringLiteral("vuzuda printer setup 1");

QString number(double v) {
    // Numbers are written with ten significant digits and no padding: 210.0 becomes "210" and
    // 105.5 becomes "105.5".
    return QString::number(v, 'g', 10);
}

} // namespace

QList<QPair<QString, QString>> PrinterSetup::jobOptions() const {
    QList<QPair<QString, QString>> o;
    // Media is sent only when width and height are both positive. Sizes outside the named list
    // become a custom size in whole millimetres, so 105.4 × 74 gives "Custom.105x74mm". The name
    // check is case-sensitive, so "a4" also goes custom.
    if (!paperSizeMm.isEmpty()) {
        static const QStringList named{QStringLiteral("A3"),     QStringLiteral("A4"),
                                       QStringLiteral("A5"),     QStringLiteral("A6"),
                                       QStringLiteral("Letter"), QStringLiteral("Legal")};
        o.append({QStringLiteral("media"), named.contains(paperName)
                                               ? paperName
                                               : QStringLiteral("Custom.%1x%2mm")
                                                     .arg(qRound(paperSizeMm.width()))
                                                     .arg(qRound(paperSizeMm.height()))});
    }
    // IPP orientation values: 4 is landscape, 3 is portrait.
    o.append(
        {QStringLiteral("orientation-requested"), landscape ? QStringLiteral("4") : QStringLiteral("3")});
    if (!paperSource.isEmpty())
        o.append({QStringLiteral("media-source"), paperSource});
    // copies and resolution are sent only above their neutral values, that is more than one copy
    // or a positive dpi.
    if (copies > 1)
        o.append({QStringLiteral("copies"), QString::number(copies)});
    if (resolution > 0)
        o.append({QStringLiteral("printer-resolution"), QStringLiteral("%1dpi").arg(resolution)});
    o.append(
        {QStringLiteral("print-color-mode"), color ? QStringLiteral("color") : QStringLiteral("monochrome")});
    // Duplex "long" and "short" map to the two-sided modes; any other value, including empty,
    // prints one-sided.
    o.append({QStringLiteral("sides"), duplex == u"long"    ? QStringLiteral("two-sided-long-edge")
                                       : duplex == u"short" ? QStringLiteral("two-sided-short-edge")
                                                            : QStringLiteral("one-sided")});
    return o;
}

QString PrinterSetup::toText() const {
    QStringList lines{kHeader,
                      QStringLiteral("printer=") + printerName,
                      QStringLiteral("paper=") + paperName,
                      QStringLiteral("paperwidth=") + number(paperSizeMm.width()),
                      QStringLiteral("paperheight=") + number(paperSizeMm.height()),
                      QStringLiteral("orientation=") +
                          (landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")),
                      QStringLiteral("copies=") + QString::number(copies),
                      QStringLiteral("resolution=") + QString::number(resolution),
                      QStringLiteral("duplex=") + duplex,
                      QStringLiteral("color=") + (color ? QStringLiteral("1") : QStringLiteral("0")),
                      QStringLiteral("source=") + paperSource};
    // Every line, the last included, ends in CRLF.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

std::optional<PrinterSetup> PrinterSetup::fromText(const QString& text) {
    const QStringList lines = text.split(u'\n');
    // Empty text, or a first line other than the header after trimming, is rejected.
    if (lines.isEmpty() || lines.first().trimmed() != kHeader)
        return std::nullopt;
    PrinterSetup s;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines are split on LF and a trailing CR is dropped, so files with either line ending
        // read the same.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // Keys are trimmed and lower-cased; unknown keys and lines without '=' are ignored, and a
        // later duplicate key wins.
        const QString key = line.left(eq).trimmed().toLower();
        // printer, paper and source keep their value's spaces, while orientation, duplex and color
        // trim them. Non-numeric copies read as 1, and a negative resolution reads as 0.
        const QString value = line.mid(eq + 1);
        if (key == u"printer")
            s.printerName = value;
        else if (key == u"paper")
            s.paperName = value;
        else if (key == u"paperwidth")
            s.paperSizeMm.setWidth(value.toDouble());
        else if (key == u"paperheight")
            s.paperSizeMm.setHeight(value.toDouble());
        else if (key == u"orientation")
            s.landscape = value.trimmed() == u"landscape";
        else if (key == u"copies")
            s.copies = std::max(1, value.toInt());
        else if (key == u"resolution")
            s.resolution = std::max(0, value.toInt());
        else if (key == u"duplex")
            s.duplex = value.trimmed();
        else if (key == u"color")
            s.color = value.trimmed() != u"0";
        else if (key == u"source")
            s.paperSource = value;
    }
    return s;
}

std::optional<PrinterSetup> PrinterSetup::readFile(const QString& path) {
    if (!QFile::exists(path))
        return std::nullopt;
    bool ok = false;
    const QString text = core::Cp1250::readFile(path, &ok);
    if (!ok)
        return std::nullopt;
    return fromText(text);
}

bool PrinterSetup::writeFile(const QString& path) const {
    // The result is whatever the CP1250 write reports.
    return core::Cp1250::writeFile(path, toText());
}

} // namespace vuzuda::printing
