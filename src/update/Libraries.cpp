/*
 * Opens libcurl and libcrypto on first use and forwards each wrapper to the symbol of the same
 * name found there. Opened loads its library once, however many threads ask, and resolves symbols
 * on request. Each wrapper keeps its resolved pointer in a function-local static, so the lookup
 * happens on its first call only. When the library or the symbol is missing, the wrapper returns a
 * failure value of the real function's type instead of calling through.
 */
#include "update/Libraries.h"

#include <QLibrary>
#include <mutex>

namespace vuzuda::update::lib {

namespace {

// One opened library; a symbol it lacks (or a library that is missing) gives nullptr.
class Opened {
public:
    // QLibrary takes a major version here: on Unix "curl" with 4 names libcurl.so.4, and "crypto"
    // with 3 names libcrypto.so.3.
    Opened(const char* name, int version) : m_library(QString::fromLatin1(name), version) {}
    template <typename F> F get(const char* symbol) {
        // call_once makes concurrent first calls, such as those from transfers on worker threads,
        // wait for a single load; a failed load is not tried again, and resolve then yields
        // nullptr.
        std::call_once(m_once, [this] { m_library.load(); });
        return reinterpret_cast<F>(m_library.resolve(symbol));
    }

private:
    QLibrary m_library;
    std::once_flag m_once;
};

Opened& curl() {
    static Opened library("curl", 4);
    return library;
}
Opened& crypto() {
    static Opened library("crypto", 3);
    return library;
}

// The function of the real library with the name and type of ours, looked up once.
#define VUZUDA_CALL(LIBRARY, NAME, FAILED, ...)                                                              \
    static const auto fn = LIBRARY().get<decltype(&::NAME)>(#NAME);                                          \
    return fn ? fn(__VA_ARGS__) : FAILED

} // namespace

// decltype(&::curl_global_init) is unevaluated, so the type comes from the header without linking
// to libcurl; a missing library gives CURLE_FAILED_INIT.
CURLcode global_init(long flags) {
    VUZUDA_CALL(curl, curl_global_init, CURLE_FAILED_INIT, flags);
}
CURL* easy_init() {
    VUZUDA_CALL(curl, curl_easy_init, nullptr);
}
void easy_cleanup(CURL* handle) {
    // Written out instead of using the macro because the function returns void; a null handle is
    // not passed on.
    static const auto fn = curl().get<decltype(&::curl_easy_cleanup)>("curl_easy_cleanup");
    if (fn && handle)
        fn(handle);
}
CURLcode easy_perform(CURL* handle) {
    VUZUDA_CALL(curl, curl_easy_perform, CURLE_FAILED_INIT, handle);
}
const char* easy_strerror(CURLcode code) {
    // The fallback is a fixed message, so callers always get a printable string.
    VUZUDA_CALL(curl, curl_easy_strerror, "libcurl is not installed", code);
}
curl_slist* slist_append(curl_slist* list, const char* text) {
    VUZUDA_CALL(curl, curl_slist_append, nullptr, list, text);
}
void slist_free_all(curl_slist* list) {
    static const auto fn = curl().get<decltype(&::curl_slist_free_all)>("curl_slist_free_all");
    if (fn)
        fn(list);
}
// Returned unwrapped because curl_easy_setopt is variadic; easy_setopt in the header calls it with
// the option value and gives CURLE_FAILED_INIT when it is null.
SetOption setOptionFunction() {
    static const auto fn = curl().get<SetOption>("curl_easy_setopt");
    return fn;
}

// The libcrypto wrappers return nullptr or 0 when the library is missing; Signature treats
// anything but a handle or 1 as failure, so without libcrypto no signature verifies.
EVP_PKEY* EVP_PKEY_new_raw_public_key(int type, ENGINE* e, const unsigned char* key, size_t length) {
    VUZUDA_CALL(crypto, EVP_PKEY_new_raw_public_key, nullptr, type, e, key, length);
}
int EVP_PKEY_get_raw_public_key(const EVP_PKEY* key, unsigned char* out, size_t* length) {
    VUZUDA_CALL(crypto, EVP_PKEY_get_raw_public_key, 0, key, out, length);
}
int EVP_PKEY_get_id(const EVP_PKEY* key) {
    VUZUDA_CALL(crypto, EVP_PKEY_get_id, 0, key);
}
void EVP_PKEY_free(EVP_PKEY* key) {
    static const auto fn = crypto().get<decltype(&::EVP_PKEY_free)>("EVP_PKEY_free");
    if (fn)
        fn(key);
}
EVP_PKEY* EVP_PKEY_Q_keygen(OSSL_LIB_CTX* ctx, const char* properties, const char* type) {
    VUZUDA_CALL(crypto, EVP_PKEY_Q_keygen, nullptr, ctx, properties, type);
}
EVP_MD_CTX* EVP_MD_CTX_new() {
    VUZUDA_CALL(crypto, EVP_MD_CTX_new, nullptr);
}
void EVP_MD_CTX_free(EVP_MD_CTX* ctx) {
    static const auto fn = crypto().get<decltype(&::EVP_MD_CTX_free)>("EVP_MD_CTX_free");
    if (fn)
        fn(ctx);
}
int EVP_DigestVerifyInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e, EVP_PKEY* key) {
    VUZUDA_CALL(crypto, EVP_DigestVerifyInit, 0, ctx, pctx, type, e, key);
}
int EVP_DigestVerify(EVP_MD_CTX* ctx, const unsigned char* signature, size_t signatureLength,
                     const unsigned char* data, size_t length) {
    VUZUDA_CALL(crypto, EVP_DigestVerify, 0, ctx, signature, signatureLength, data, length);
}
int EVP_DigestSignInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e, EVP_PKEY* key) {
    VUZUDA_CALL(crypto, EVP_DigestSignInit, 0, ctx, pctx, type, e, key);
}
int EVP_DigestSign(EVP_MD_CTX* ctx, unsigned char* signature, size_t* signatureLength,
                   const unsigned char* data, size_t length) {
    VUZUDA_CALL(crypto, EVP_DigestSign, 0, ctx, signature, signatureLength, data, length);
}
BIO* BIO_new_mem_buf(const void* data, int length) {
    VUZUDA_CALL(crypto, BIO_new_mem_buf, nullptr, data, length);
}
BIO* BIO_new(const BIO_METHOD* method) {
    VUZUDA_CALL(crypto, BIO_new, nullptr, method);
}
const BIO_METHOD* BIO_s_mem() {
    VUZUDA_CALL(crypto, BIO_s_mem, nullptr);
}
// BIO_ctrl is the function behind OpenSSL's BIO macros such as BIO_get_mem_data, which are not
// exported symbols themselves.
long BIO_ctrl(BIO* bio, int command, long value, void* pointer) {
    VUZUDA_CALL(crypto, BIO_ctrl, 0, bio, command, value, pointer);
}
int BIO_free(BIO* bio) {
    VUZUDA_CALL(crypto, BIO_free, 0, bio);
}
EVP_PKEY* PEM_read_bio_PrivateKey(BIO* bio, EVP_PKEY** key, pem_password_cb* callback, void* user) {
    VUZUDA_CALL(crypto, PEM_read_bio_PrivateKey, nullptr, bio, key, callback, user);
}
int PEM_write_bio_PrivateKey(BIO* bio, const EVP_PKEY* key, const EVP_CIPHER* cipher,
                             const unsigned char* pass, int passLength, pem_password_cb* callback,
                             void* user) {
    VUZUDA_CALL(crypto, PEM_write_bio_PrivateKey, 0, bio, key, cipher, pass, passLength, callback, user);
}

} // namespace vuzuda::update::lib
