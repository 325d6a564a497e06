// The maker's tool for publishing a program version: makes the signing key and writes the
// signed version file "derozuvur.ver" for an installer and the program file it installs.
//
//   sign_version key KEY.pem                 new private key (never overwritten); prints the
//                                            public key for [Aktualizace] VerejnyKlic
//   sign_version public KEY.pem              prints the public key of KEY.pem
//   sign_version sign KEY.pem INSTALLER PROGRAM OUT [STAMP]
//                                            writes OUT; STAMP "yyyy-mm-dd hh:nn:ss" defaults
//                                            to PROGRAM's modification time

#include "core/Cp1250.h"
#include "update/Signature.h"
#include "update/VersionFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

using vuzuda::update::Signature;
using vuzuda::update::VersionFile;

namespace {

// Returns 1, so that each command can pass the result on as the exit code.
int fail(const QString& text) {
    QTextStream(stderr) << "sign_version: " << text << Qt::endl;
    return 1;
}

// An unreadable file gives an empty key, which the callers then report as not an Ed25519 private
// key.
QByteArray readKey(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Refuses an existing path, so the key behind a published public key is not lost.
int makeKey(const QString& path) {
    if (QFile::exists(path))
        return fail(path + QStringLiteral(" exists; a key is never overwritten"));
    const QByteArray pem = Signature::generatePrivateKeyPem();
    QFile f(path);
    if (pem.isEmpty() || !f.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + path);
    // The permissions are narrowed to the owner before the key is written into the file.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(pem);
    f.close();
    // The printed public key is the value for [Aktualizace] VerejnyKlic.
    QTextStream(stdout) << Signature::publicKeyOf(pem) << Qt::endl;
    return 0;
}

int printPublic(const QString& path) {
    const QString key = Signature::publicKeyOf(readKey(path));
    if (key.isEmpty())
        return fail(path + QStringLiteral(" is not an Ed25519 private key"));
    QTextStream(stdout) << key << Qt::endl;
    return 0;
}

// a holds KEY, INSTALLER, PROGRAM, OUT and an optional STAMP.
int sign(const QStringList& a) {
    const QByteArray pem = readKey(a[0]);
    // Deriving the public key is the check that the PEM holds a usable private key.
    if (Signature::publicKeyOf(pem).isEmpty())
        return fail(a[0] + QStringLiteral(" is not an Ed25519 private key"));
    const QString installerDigest = Signature::sha256File(a[1]);
    const QString programDigest = Signature::sha256File(a[2]);
    // sha256File returns empty for a file it cannot read.
    if (installerDigest.isEmpty() || programDigest.isEmpty())
        return fail(QStringLiteral("cannot read the installer or the program file"));
    const QString stamp =
        a.size() > 4 ? a[4] : QFileInfo(a[2]).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Checks the shape only, so a month of 13 passes.
    if (!QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
             .match(stamp)
             .hasMatch())
        return fail(QStringLiteral("the stamp must read yyyy-mm-dd hh:nn:ss"));
    const QString line = VersionFile::makeSignedPart(stamp, installerDigest, programDigest);
    // The signature covers the CP1250 bytes of the line, the same bytes that are written as the
    // second line of OUT.
    const QString signature = Signature::sign(pem, vuzuda::core::Cp1250::encode(line));
    QFile out(a[3]);
    if (signature.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write ") + a[3]);
    // The first line is a fixed header, and the signed line follows it; both end in CRLF.
    out.write("soubor\t\tdatum\tSHA-256 instalace\tSHA-256 programu\tpodpis\r\n");
    out.write(vuzuda::core::Cp1250::encode(line + QLatin1Char('\t') + signature + QStringLiteral("\r\n")));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    // value(0) gives an empty string when there are no arguments, which leads to the usage text.
    const QString command = a.value(0);
    if (command == QLatin1String("key") && a.size() == 2)
        return makeKey(a[1]);
    if (command == QLatin1String("public") && a.size() == 2)
        return printPublic(a[1]);
    // sign takes four or five arguments after the command, the last being the optional stamp.
    if (command == QLatin1String("sign") && (a.size() == 5 || a.size() == 6))
        return sign(a.mid(1));
    return fail(QStringLiteral("usage: sign_version key KEY.pem | public KEY.pem | sign KEY.pem INSTALLER "
                               "PROGRAM OUT [\"yyyy-mm-dd hh:nn:ss\"]"));
}
