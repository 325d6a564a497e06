/*
 * Stores which label columns go into the preview's QR text and turns a text into QR images. The
 * content file is cp1250: its first line holds the ticked item positions between bars, and each
 * later line holds one column name. readTicked reads back what contentText and writeTicked
 * produce. previewText reads the same layout from obsahqr, while printText always uses a fixed set
 * of three columns. makeImage encodes UTF-8 text with the Zint library into qr.png, then copies it
 * onto a white RGB bitmap qr.bmp, and it reports failure as a returned text rather than by
 * throwing.
 */
#include "QrCode.h"

#include "core/Cp1250.h"

#include "report/Zint.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace vuzuda::printing {

// Built once on first call. Positions in the content file are indices into this list, so changing
// its order changes what existing files mean. The weight item adds two column lines.
const QList<QrCode::Item>& QrCode::items() {
    static const QList<Item> list = {
        {QStringLiteral("partie"), {QStringLiteral("partie")}},
        {QStringLiteral("název druhu"), {QStringLiteral("druh1")}},
        {QStringLiteral("cizí název druhu"), {QStringLiteral("druh2")}},
        {QStringLiteral("název odrůdy"), {QStringLiteral("odruda")}},
        {QStringLiteral("generace"), {QStringLiteral("generace1")}},
        {QStringLiteral("hmotnost"), {QStringLiteral("hmotnost1"), QStringLiteral("hmotnost2")}},
        {QStringLiteral("vzorkování"), {QStringLiteral("vzorkovani")}},
    };
    return list;
}

// Gives an empty list when the file is missing or cannot be read.
QList<int> QrCode::readTicked(const QString& folder) {
    QList<int> out;
    bool ok = false;
    const QString text = core::Cp1250::readFile(contentFile(folder), &ok);
    if (!ok)
        return out;
    // Only the first line counts. For example, "|0|3|" splits into "", "0", "3", "", so the loop
    // reads indices 1 to size-2 and yields 0 and 3. Non-numeric or out-of-range pieces are
    // dropped.
    const QStringList parts = text.section(QLatin1Char('\n'), 0, 0).trimmed().split(QLatin1Char('|'));
    for (int i = 1; i + 1 < parts.size(); ++i) {
        bool num = false;
        const int pos = parts.at(i).toInt(&num);
        if (num && pos >= 0 && pos < items().size())
            out << pos;
    }
    return out;
}

// Walks the items in list order, so the output follows that order whatever the order of ticked,
// and a position ticked twice appears once. For example, ticked {5,0} gives "|0|5|", then partie,
// hmotnost1 and hmotnost2, each ending in CRLF.
QString QrCode::contentText(const QList<int>& ticked) {
    QStringList lines;
    QString first;
    for (int i = 0; i < items().size(); ++i)
        if (ticked.contains(i)) {
            first += QLatin1Char('|') + QString::number(i);
            lines += items().at(i).columns;
        }
    // With nothing ticked the text is empty, and writeTicked takes that as a request to delete the
    // file.
    if (lines.isEmpty())
        return {};
    lines.prepend(first + QLatin1Char('|'));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool QrCode::writeTicked(const QString& folder, const QList<int>& ticked) {
    const QString text = contentText(ticked);
    if (text.isEmpty()) {
        // The result of the removal is not checked, so a file that was already missing still
        // returns true.
        QFile::remove(contentFile(folder));
        return true;
    }
    // The folder is joined without a separator, so it has to end with one. The same holds for
    // contentFile and makeImage.
    QDir().mkpath(folder + QStringLiteral("qr_obsah"));
    return core::Cp1250::writeFile(contentFile(folder), text);
}

QString QrCode::previewText(const QString& obsahqr, const std::function<QString(const QString&)>& column) {
    QStringList lines = obsahqr.split(QLatin1Char('\n'));
    QStringList values;
    for (int i = 1; i < lines.size(); ++i) {
        const QString name = lines.at(i).trimmed();
        if (!name.isEmpty())
            values << column(name);
    }
    return values.join(QStringLiteral(", "));
}

// Ignores the content file. Empty column values are still joined, so three empty values give ", ,
// ".
QString QrCode::printText(const std::function<QString(const QString&)>& column) {
    return QStringList{column(QStringLiteral("druh2")), column(QStringLiteral("odruda")),
                       column(QStringLiteral("generace1"))}
        .join(QStringLiteral(", "));
}

// Both images are removed first, so a failed run never leaves an older image in place to be
// loaded.
QString QrCode::makeImage(const QString& folder, const QString& text) {
    const QString png = folder + QStringLiteral("qr.png");
    const QString bmp = folder + QStringLiteral("qr.bmp");
    QFile::remove(png);
    QFile::remove(bmp);

    // Without the library the result is its own explanatory text.
    const report::Zint* zint = report::Zint::instance();
    if (!zint)
        return QString::fromUtf8(report::Zint::missingText());
    zint_symbol* symbol = zint->create();
    if (!symbol)
        return QStringLiteral("QR: out of memory");
    symbol->symbology = BARCODE_QRCODE;
    symbol->scale = 3;
    // UTF-8 announced by its ECI marker: phones and decoders then read Czech letters right
    // (without it a reader has to guess the code page of the bytes).
    symbol->input_mode = UNICODE_MODE;
    symbol->eci = 26;
    const QByteArray out = QFile::encodeName(png);
    // Copies at most the buffer size with a terminating zero, so a long path is cut short.
    qstrncpy(symbol->outfile, out.constData(), sizeof(symbol->outfile));
    const QByteArray data = text.toUtf8();
    const int rc = zint->encodeAndPrint(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                                        static_cast<int>(data.size()), 0);
    // Copied before remove(), which releases the symbol together with its error text.
    const QString error = QString::fromLatin1(symbol->errtxt);
    zint->remove(symbol);
    // Return codes below ZINT_ERROR are warnings, and the image is still used.
    if (rc >= ZINT_ERROR)
        return QStringLiteral("QR: %1").arg(error);

    QImage image;
    if (!image.load(png, "PNG"))
        return QStringLiteral("Nelze načíst obrázek %1").arg(png);
    // Drawn unchanged onto a plain bitmap of the same size.
    QImage plain(image.size(), QImage::Format_RGB888);
    // The white fill sits beneath the PNG, so transparent pixels come out white in the alpha-free
    // bitmap.
    plain.fill(Qt::white);
    QPainter(&plain).drawImage(0, 0, image);
    if (!plain.save(bmp, "BMP"))
        return QStringLiteral("Nelze uložit obrázek %1").arg(bmp);
    return {};
}

} // namespace vuzuda::printing
