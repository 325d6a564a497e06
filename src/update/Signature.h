#pragma once
// Ed25519 signatures and SHA-256 digests through OpenSSL's libcrypto: the check of a
// version file against the maker's public key, and the maker's side for the signing tool.

#include <QByteArray>
#include <QString>

namespace vuzuda::update {

class Signature {
public:
    // publicKey: base64 of the 32 key bytes; signature: base64 of the 64 signature bytes.
    // False for any malformed input.
    static bool verify(const QString& publicKey, const QByteArray& message, const QString& signature);
    static bool validPublicKey(const QString& publicKey);
    // Lower-case hex; empty when the file cannot be read.
    static QString sha256File(const QString& path);

    // Maker's side. A private key is kept as PEM (PKCS#8), as "openssl genpkey -algorithm
    // ed25519" writes it.
    static QByteArray generatePrivateKeyPem();
    // Empty on a key that is not an Ed25519 private key.
    static QString publicKeyOf(const QByteArray& privateKeyPem);
    static QString sign(const QByteArray& privateKeyPem, const QByteArray& message);
};

} // namespace vuzuda::update
