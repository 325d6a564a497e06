/*
 * Downloads one file over HTTP or HTTPS with a single libcurl handle: fetch builds the URL, opens
 * the target, runs the transfer synchronously, then keeps the file or deletes it. The deleters
 * below hand the handle and the header list back to libcurl through the lazily opened wrappers.
 */
#include "update/HttpDownload.h"

#include "update/Curl.h"

#include <QFile>
#include <QUrl>

#include "update/Libraries.h"
#include <memory>

namespace vuzuda::update {

namespace {

struct EasyFree {
    void operator()(CURL* c) const { lib::easy_cleanup(c); }
};
struct ListFree {
    void operator()(curl_slist* l) const { lib::slist_free_all(l); }
};

} // namespace

bool HttpDownload::fetch(const QString& folderUrl, const QString& name, const QString& localPath,
                         int timeoutSeconds, QString* error) {
    Curl::initOnce();
    QString base = folderUrl;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QByteArray url = (base + QString::fromLatin1(QUrl::toPercentEncoding(name))).toUtf8();

    const std::unique_ptr<CURL, EasyFree> curl(lib::easy_init());
    QFile out(localPath);
    // The file is not opened when no handle exists; a handle without a writable file reports a
    // write error.
    if (!curl || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = Curl::text(curl ? CURLE_WRITE_ERROR : CURLE_FAILED_INIT);
        return false;
    }
    curl_slist* raw = lib::slist_append(nullptr, "Cache-Control: no-cache");
    raw = lib::slist_append(raw, "Pragma: no-cache");
    const std::unique_ptr<curl_slist, ListFree> headers(raw);
    CURL* c = curl.get();
    lib::easy_setopt(c, CURLOPT_URL, url.constData());
    lib::easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    lib::easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib::easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib::easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    lib::easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    lib::easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    // HTTP status 400 and above fails the transfer, so an error page never stays behind as the
    // downloaded file.
    lib::easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    lib::easy_setopt(c, CURLOPT_BUFFERSIZE, 1024L);
    lib::easy_setopt(c, CURLOPT_WRITEFUNCTION, &Curl::writeToFile);
    lib::easy_setopt(c, CURLOPT_WRITEDATA, &out);
    Curl::setTimeouts(c, timeoutSeconds);
    const CURLcode code = lib::easy_perform(c);
    out.close();
    if (code == CURLE_OK && out.error() == QFileDevice::NoError)
        return true;
    out.remove();
    if (error)
        *error = Curl::text(code);
    return false;
}

} // namespace vuzuda::update
