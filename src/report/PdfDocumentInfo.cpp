/*
 * Appends an incremental PDF update that holds a new document information dictionary. It finds the
 * last trailer in the final 4096 bytes and takes that trailer's /Size as the new object number,
 * along with its /Root. It then writes the object, a cross-reference section with a single entry,
 * and a new trailer whose /Prev points to the previous cross-reference table.
 */
#include "report/PdfDocumentInfo.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace vuzuda::report {

namespace {

// A PDF text string as UTF-16BE with its byte order mark, in hex.
QByteArray textString(const QString& text) {
    // Each UTF-16 code unit becomes four upper-case hex digits: "A" gives 0041.
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

} // namespace

bool PdfDocumentInfo::writeTo(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const qint64 size = file.size();
    // Only the last 4096 bytes are searched, so a file whose trailer lies further back gives
    // false.
    file.seek(std::max<qint64>(0, size - 4096));
    const QByteArray tail = file.read(4096);
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression trailerSize(QStringLiteral("trailer\\s*<<.*?/Size\\s+(\\d+)"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression trailerRoot(
        QStringLiteral("trailer\\s*<<.*?/Root\\s+(\\d+\\s+\\d+\\s+R)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromLatin1(tail);
    const auto xref = startXref.match(text);
    // lastIndexOf picks the newest trailer, so trailers of earlier updates are ignored.
    const int trailerAt = text.lastIndexOf(QLatin1String("trailer"));
    if (!xref.hasMatch() || trailerAt < 0)
        return false;
    const auto sizeMatch = trailerSize.match(text, trailerAt);
    const auto rootMatch = trailerRoot.match(text, trailerAt);
    if (!sizeMatch.hasMatch() || !rootMatch.hasMatch())
        return false;
    const qint64 object = sizeMatch.captured(1).toLongLong();

    QByteArray update = "\n";
    const qint64 objectAt = size + update.size();
    update += QByteArray::number(object) + " 0 obj\n<<\n/Title " + textString(title) + "\n/Creator " +
              textString(creator) + "\n/Producer " + textString(producer) + "\n/CreationDate (D:" +
              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() +
              ")\n>>\nendobj\n";
    const qint64 xrefAt = size + update.size();
    // Each cross-reference entry is exactly 20 bytes: a 10-digit offset, a space, a 5-digit
    // generation number, a space, "n", then CR LF.
    update += "xref\n" + QByteArray::number(object) + " 1\n" +
              QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n\r\n";
    // /Size is one more than the new object number, and /Info points to the new object.
    update += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " +
              rootMatch.captured(1).toLatin1() + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " +
              xref.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    file.seek(size);
    return file.write(update) == update.size() && file.flush();
}

} // namespace vuzuda::report
