#pragma once
// The version file "derozuvur.ver" the maker publishes. Only its second line is read,
// tab-separated:
//   1 "vuzuda.exe"   2 (empty)   3 "yyyy-mm-dd hh:nn:ss.000", the published program's time
//   4 SHA-256 of "derozuvur.exe" (hex)   5 SHA-256 of the published program file (hex)
//   6 Ed25519 signature (base64) of fields 1 to 5 as they stand, tabs included.
// The two stamp rules are the FTP and the HTTP path's own; both agree while field 2 is empty.

#include <QByteArray>
#include <QString>

namespace vuzuda::update {

class VersionFile {
public:
    explicit VersionFile(const QString& secondLine = {});
    // The second line of the file's text; empty when there is none.
    static VersionFile load(const QString& path, bool* exists = nullptr);

    const QString& secondLine() const { return m_line; }
    // First 19 characters of the third field.
    QString ftpStamp() const;
    // The text between "vuzuda.exe" and ".000" (any case), trimmed.
    QString httpStamp() const;
    QString installerDigest() const;
    QString programDigest() const;
    QString signature() const;
    // What the signature covers: the line up to the tab before the signature.
    QByteArray signedText() const;
    // The line a maker publishes: fields 1 to 5, then the signature of them.
    static QString makeSignedPart(const QString& stamp, const QString& installerDigest,
                                  const QString& programDigest);

    static constexpr const char* kProgramName = "vuzuda.exe";

private:
    QString field(int n) const;
    QString m_line;
};

} // namespace vuzuda::update
