/*
 * Reads the one line of a published version file that matters, its second line, and takes it apart
 * at tabs into two time stamps, two lowercase digests and a signature. load reduces the file's
 * text to that line, and every accessor then works only on the stored line. signedText gives back
 * the exact bytes the signature covers, encoded as CP1250. makeSignedPart builds the first five
 * fields the same way, so what a maker signs matches what signedText later cuts out.
 */
#include "update/VersionFile.h"

#include "core/Cp1250.h"
#include "core/Text.h"

#include <QFile>

namespace vuzuda::update {

namespace {
constexpr QChar kTab = QLatin1Char('\t');
constexpr int kSignatureField = 5; // from 0
} // namespace

VersionFile::VersionFile(const QString& secondLine) : m_line(secondLine) {}

VersionFile VersionFile::load(const QString& path, bool* exists) {
    if (exists)
        *exists = QFile::exists(path);
    QString text = core::Cp1250::readFile(path);
    // CRLF is folded to LF first so that the second line keeps no trailing carriage return, which
    // would otherwise end up in the signature field.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // With fewer than two lines, the line is empty and every field reads as empty.
    return VersionFile(lines.size() > 1 ? lines[1] : QString());
}

QString VersionFile::field(int n) const {
    return core::Text::nthField(m_line, kTab, n);
}

QString VersionFile::ftpStamp() const {
    // Only the date and time part is kept, which drops the ".000" that makeSignedPart appends to
    // the stamp.
    return core::Text::leftPart(field(2), 19);
}

QString VersionFile::httpStamp() const {
    // Both markers become '|', so field 1 is whatever lies between them. For example,
    // "vuzuda.exe\t\tSTAMP.000\t…" becomes "|\t\tSTAMP|\t…", whose field 1 is "\t\tSTAMP", and
    // that trims to "STAMP".
    QString s = core::Text::replaceAll(m_line, QString::fromLatin1(kProgramName), QStringLiteral("|"));
    s = core::Text::replaceAll(s, QStringLiteral(".000"), QStringLiteral("|"));
    // Blanks and control characters go from both ends.
    QString between = core::Text::nthField(s, QLatin1Char('|'), 1);
    qsizetype from = 0;
    qsizetype to = between.size();
    // Everything up to and including the space character counts as blank, so the leading tabs are
    // stripped too.
    while (from < to && between[from] <= QLatin1Char(' '))
        ++from;
    while (to > from && between[to - 1] <= QLatin1Char(' '))
        --to;
    return between.mid(from, to - from);
}

QString VersionFile::installerDigest() const {
    return field(3).trimmed().toLower();
}

QString VersionFile::programDigest() const {
    return field(4).trimmed().toLower();
}

QString VersionFile::signature() const {
    return field(kSignatureField).trimmed();
}

QByteArray VersionFile::signedText() const {
    qsizetype at = -1;
    // This finds the fifth tab, the one just before field 5. The text left of it is fields 0 to 4
    // with their inner tabs and no trailing tab. A line with fewer than five tabs has no signed
    // part and yields empty bytes.
    for (int i = 0; i < kSignatureField; ++i) {
        at = m_line.indexOf(kTab, at + 1);
        if (at < 0)
            return {};
    }
    return core::Cp1250::encode(m_line.left(at));
}

QString VersionFile::makeSignedPart(const QString& stamp, const QString& installerDigest,
                                    const QString& programDigest) {
    // The second field is left empty and ".000" is appended to the stamp, so the line matches the
    // published layout.
    return QStringList{QString::fromLatin1(kProgramName), QString(), stamp + QStringLiteral(".000"),
                       installerDigest, programDigest}
        .join(kTab);
}

} // namespace vuzuda::update
