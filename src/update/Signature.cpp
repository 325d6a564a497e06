/*
 * Verifies and makes Ed25519 signatures and takes the SHA-256 of a file, with OpenSSL reached
 * through the lazily opened wrappers. Keys, digest contexts and memory BIOs sit in unique_ptrs
 * whose deleters return them to libcrypto on every path. Public keys and signatures travel as
 * strict base64 of a fixed size, and private keys as PEM read from or written to a memory BIO.
 */
#include "update/Signature.h"

#include <QCryptographicHash>
#include <QFile>

#include "update/Libraries.h"
#include <memory>

namespace vuzuda::update {

namespace {

// Raw sizes of an Ed25519 public key and signature; as base64 they are 44 and 88 characters.
constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

struct KeyFree {
    void operator()(EVP_PKEY* k) const { lib::EVP_PKEY_free(k); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { lib::EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { lib::BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// Strict base64: anything else than the alphabet and padding makes it invalid.
QByteArray fromBase64(const QString& text, qsizetype expectedSize) {
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // A size other than the expected one is rejected too, so an empty result always means invalid:
    // 32 bytes arrive as 44 characters ending in one "=".
    if (!decoded || decoded.decoded.size() != expectedSize)
        return {};
    return decoded.decoded;
}

Key publicKey(const QString& text) {
    const QByteArray raw = fromBase64(text, kKeyBytes);
    if (raw.isEmpty())
        return {};
    // The key is built straight from the 32 raw bytes; if OpenSSL returns null, the Key stays
    // empty.
    return Key(lib::EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(raw.constData()),
                                                static_cast<size_t>(raw.size())));
}

Key privateKey(const QByteArray& pem) {
    Bio bio(lib::BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
    if (!bio)
        return {};
    Key key(lib::PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    // Any other key type in the PEM, RSA for example, is rejected here, so sign and publicKeyOf
    // only ever use Ed25519.
    if (!key || lib::EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return {};
    return key;
}

} // namespace

bool Signature::validPublicKey(const QString& text) {
    return publicKey(text) != nullptr;
}

bool Signature::verify(const QString& keyText, const QByteArray& message, const QString& signatureText) {
    const Key key = publicKey(keyText);
    const QByteArray signature = fromBase64(signatureText, kSignatureBytes);
    // An empty message never verifies, even with a signature that would match it.
    if (!key || signature.isEmpty() || message.isEmpty())
        return false;
    const Context ctx(lib::EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, hence the null type, and is verified in one
    // EVP_DigestVerify call; only a return of 1 counts as success.
    if (!ctx || lib::EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return lib::EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                 static_cast<size_t>(signature.size()),
                                 reinterpret_cast<const unsigned char*>(message.constData()),
                                 static_cast<size_t>(message.size())) == 1;
}

QString Signature::sha256File(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the whole file through the device and fails on a read error, which gives an
    // empty result as for a missing file.
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray Signature::generatePrivateKeyPem() {
    Key key(lib::EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    Bio bio(lib::BIO_new(lib::BIO_s_mem()));
    if (!key || !bio ||
        lib::PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char* data = nullptr;
    // BIO_CTRL_INFO is what BIO_get_mem_data expands to: data points into the BIO's buffer and
    // size is its length, and the QByteArray copies it before the BIO is freed.
    const long size = lib::BIO_ctrl(bio.get(), BIO_CTRL_INFO, 0, &data);
    return QByteArray(data, size);
}

QString Signature::publicKeyOf(const QByteArray& pem) {
    const Key key = privateKey(pem);
    if (!key)
        return {};
    QByteArray raw(kKeyBytes, '\0');
    size_t size = static_cast<size_t>(raw.size());
    // size goes in as the buffer's 32 and comes back as the number of bytes written, which left()
    // keeps.
    if (lib::EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size) != 1)
        return {};
    return QString::fromLatin1(raw.left(static_cast<qsizetype>(size)).toBase64());
}

QString Signature::sign(const QByteArray& pem, const QByteArray& message) {
    const Key key = privateKey(pem);
    const Context ctx(lib::EVP_MD_CTX_new());
    if (!key || !ctx || lib::EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return {};
    QByteArray signature(kSignatureBytes, '\0');
    size_t size = static_cast<size_t>(signature.size());
    if (lib::EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                            reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) != 1)
        return {};
    return QString::fromLatin1(signature.left(static_cast<qsizetype>(size)).toBase64());
}

} // namespace vuzuda::update
