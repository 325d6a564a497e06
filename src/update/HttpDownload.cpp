#include "update/HttpDownload.h"

#include "update/Curl.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <memory>

namespace vuzuda::update {

namespace {

size_t writeToFile(char* data, size_t size, size_t count, void* file) {
    const qint64 bytes = static_cast<qint64>(size * count);
    return static_cast<QFile*>(file)->write(data, bytes) == bytes ? size * count : 0;
}

struct EasyFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

bool HttpDownload::fetch(const QString& folderUrl, const QString& name, const QString& localPath,
                         int timeoutSeconds, QString* error) {
    Curl::initOnce();
    QString base = folderUrl;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QByteArray url = (base + QString::fromLatin1(QUrl::toPercentEncoding(name))).toUtf8();

    const std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
    QFile out(localPath);
    if (!curl || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = Curl::text(curl ? CURLE_WRITE_ERROR : CURLE_FAILED_INIT);
        return false;
    }
    curl_slist* raw = curl_slist_append(nullptr, "Cache-Control: no-cache");
    raw = curl_slist_append(raw, "Pragma: no-cache");
    const std::unique_ptr<curl_slist, ListFree> headers(raw);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 1024L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    Curl::setTimeouts(c, timeoutSeconds);
    const CURLcode code = curl_easy_perform(c);
    out.close();
    if (code == CURLE_OK && out.error() == QFileDevice::NoError)
        return true;
    out.remove();
    if (error)
        *error = Curl::text(code);
    return false;
}

} // namespace vuzuda::update
