/*
 * Converts template text to and from bytes. decode picks the encoding from the bytes themselves,
 * and encode picks it from the template's XML declaration. readFile and writeFile wrap them around
 * whole-file reads and writes.
 */
#include "TemplateText.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace vuzuda::templates {

namespace {
bool declaresUtf8(const QByteArray& head) {
    static const QRegularExpression re(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']utf-?8[\"']"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Only the first 200 bytes are tested, read as Latin-1, so a declaration further in counts as
    // absent.
    return re.match(QString::fromLatin1(head.left(200))).hasMatch();
}
} // namespace

QString TemplateText::decode(const QByteArray& bytes) {
    // Templates travel both ways, whatever their declaration claims: valid UTF-8 is read as
    // UTF-8, anything else as cp1250 (as the report engine reads them).
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // One invalid sequence anywhere sends the whole file through cp1250 instead.
    return utf8.hasError() ? core::Cp1250::decode(bytes) : text;
}

QByteArray TemplateText::encode(const QString& text) {
    const QByteArray head = text.left(200).toLatin1();
    return declaresUtf8(head) ? text.toUtf8() : core::Cp1250::encode(text);
}

QString TemplateText::readFile(const QString& path, bool* ok) {
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? decode(f.readAll()) : QString();
}

bool TemplateText::writeFile(const QString& path, const QString& text) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old template in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(encode(text));
    return f.commit();
}

bool TemplateText::isDesignation(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]+[0-9]+$"));
    return re.match(name).hasMatch();
}

} // namespace vuzuda::templates
