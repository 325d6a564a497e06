#pragma once
// libcurl and libcrypto are opened on the first version check, not with the program:
// together they bring some twenty-five libraries (TLS, LDAP, SSH, Kerberos) whose loading
// cost every start several milliseconds. The calls below go to the opened libraries; when
// one cannot be opened they fail (a transfer that cannot start, a signature that does not
// verify), so nothing is downloaded or started.

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace vuzuda::update::lib {

CURLcode global_init(long flags);
CURL* easy_init();
void easy_cleanup(CURL* handle);
CURLcode easy_perform(CURL* handle);
const char* easy_strerror(CURLcode code);
curl_slist* slist_append(curl_slist* list, const char* text);
void slist_free_all(curl_slist* list);
using SetOption = CURLcode (*)(CURL*, CURLoption, ...);
SetOption setOptionFunction();
template <typename T> CURLcode easy_setopt(CURL* handle, CURLoption option, T value) {
    const SetOption set = setOptionFunction();
    return set ? set(handle, option, value) : CURLE_FAILED_INIT;
}

EVP_PKEY* EVP_PKEY_new_raw_public_key(int type, ENGINE* e, const unsigned char* key, size_t length);
int EVP_PKEY_get_raw_public_key(const EVP_PKEY* key, unsigned char* out, size_t* length);
int EVP_PKEY_get_id(const EVP_PKEY* key);
void EVP_PKEY_free(EVP_PKEY* key);
EVP_PKEY* EVP_PKEY_Q_keygen(OSSL_LIB_CTX* ctx, const char* properties, const char* type);
EVP_MD_CTX* EVP_MD_CTX_new();
void EVP_MD_CTX_free(EVP_MD_CTX* ctx);
int EVP_DigestVerifyInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e, EVP_PKEY* key);
int EVP_DigestVerify(EVP_MD_CTX* ctx, const unsigned char* signature, size_t signatureLength,
                     const unsigned char* data, size_t length);
int EVP_DigestSignInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** pctx, const EVP_MD* type, ENGINE* e, EVP_PKEY* key);
int EVP_DigestSign(EVP_MD_CTX* ctx, unsigned char* signature, size_t* signatureLength,
                   const unsigned char* data, size_t length);
BIO* BIO_new_mem_buf(const void* data, int length);
BIO* BIO_new(const BIO_METHOD* method);
const BIO_METHOD* BIO_s_mem();
long BIO_ctrl(BIO* bio, int command, long value, void* pointer);
int BIO_free(BIO* bio);
EVP_PKEY* PEM_read_bio_PrivateKey(BIO* bio, EVP_PKEY** key, pem_password_cb* callback, void* user);
int PEM_write_bio_PrivateKey(BIO* bio, const EVP_PKEY* key, const EVP_CIPHER* cipher,
                             const unsigned char* pass, int passLength, pem_password_cb* callback,
                             void* user);

} // namespace vuzuda::update::lib
