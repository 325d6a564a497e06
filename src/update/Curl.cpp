/*
 * Wraps the libcurl calls that every transfer shares: the one-time global set-up, the timeout
 * options of a handle, error texts and a write callback into a QFile.
 */
#include "update/Curl.h"

#include "update/Libraries.h"

#include <QFile>
#include <mutex>

namespace vuzuda::update {

void Curl::initOnce() {
    static std::once_flag once;
    // call_once makes concurrent first callers run global_init only once, and each waits for it to
    // finish.
    std::call_once(once, [] { lib::global_init(CURL_GLOBAL_DEFAULT); });
}

void Curl::setTimeouts(CURL* handle, int seconds) {
    lib::easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(seconds));
    lib::easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(seconds));
    // This limit is in milliseconds, so 30 seconds gives 30000.
    lib::easy_setopt(handle, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(seconds) * 1000L);
    // A transfer that stalls ends after the same time; a slow one that moves goes on.
    lib::easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib::easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(seconds));
    // Keeps libcurl from using signals for its timeouts, as it must when transfers run outside the
    // main thread.
    lib::easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

QString Curl::text(int code) {
    return QString::fromUtf8(lib::easy_strerror(static_cast<CURLcode>(code)));
}

size_t Curl::writeToFile(char* data, size_t size, size_t count, void* file) {
    const qint64 bytes = static_cast<qint64>(size * count);
    // Returning anything but size*count makes libcurl abort the transfer with a write error. For
    // example, if 1×512 bytes arrive and only 300 are written, the callback returns 0.
    return static_cast<QFile*>(file)->write(data, bytes) == bytes ? size * count : 0;
}

} // namespace vuzuda::update
