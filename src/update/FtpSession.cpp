/*
 * Drives FTP steps over one libcurl easy handle, which the constructor configures once and each
 * step reuses. Every step goes through perform(), which sets the URL and the options of that step
 * and runs the transfer. It leaves curl's result text in m_result, followed by the server's last
 * reply line that onDebug() captured. changeFolder() records a folder that binaryMode() and
 * download() put before their paths. quit() frees the handle, after which each step fails with
 * curl's init-failure text.
 */
#include "update/FtpSession.h"

#include <QFile>
#include <QUrl>

#include "update/Libraries.h"

namespace vuzuda::update {

FtpSession::FtpSession(const Params& params) : m_params(params) {
    Curl::initOnce();
    m_curl = lib::easy_init();
    // If the handle cannot be made, every later perform() reports the init failure instead of
    // running.
    if (!m_curl)
        return;
    // This handle accepts only ftp URLs.
    lib::easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // Credentials stay out of the URL, so they never show in a text built from it.
    lib::easy_setopt(m_curl, CURLOPT_USERNAME, params.user.toUtf8().constData());
    lib::easy_setopt(m_curl, CURLOPT_PASSWORD, params.password.toUtf8().constData());
    // Active mode: the server connects back to the address of the control connection.
    lib::easy_setopt(m_curl, CURLOPT_FTPPORT, params.passive ? nullptr : "-");
    lib::easy_setopt(m_curl, CURLOPT_FTP_USE_EPSV, 1L);
    Curl::setTimeouts(m_curl, params.timeoutSeconds);
    lib::easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &FtpSession::onDebug);
    lib::easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    // Verbose mode is what makes libcurl call onDebug() at all.
    lib::easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
}

FtpSession::~FtpSession() {
    if (m_curl)
        lib::easy_cleanup(m_curl);
}

// Only what the server says is kept; what we send (the password among it) is not.
int FtpSession::onDebug(CURL*, int type, char* data, size_t size, void* self) {
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QString line = QString::fromLatin1(data, static_cast<qsizetype>(size)).trimmed();
    if (!line.isEmpty())
        static_cast<FtpSession*>(self)->m_lastReply = line;
    // libcurl needs 0 here. Each new line overwrites the one before, so after a transfer
    // m_lastReply holds the server's final reply line.
    return 0;
}

QString FtpSession::url(const QString& path) const {
    return QStringLiteral("ftp://%1:%2/%3")
        .arg(m_params.host, m_params.port,
             QString::fromLatin1(QUrl::toPercentEncoding(path, QByteArrayLiteral("/"))));
}

bool FtpSession::perform(const QString& path, bool body, const QString& localPath, bool binaryCommand) {
    // Cleared first, so the result never carries a reply from an earlier step.
    m_lastReply.clear();
    if (!m_curl) {
        m_result = Curl::text(CURLE_FAILED_INIT);
        return false;
    }
    QFile out(localPath);
    // Truncated, so a shorter download leaves no tail of the old file.
    if (body && !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_result = Curl::text(CURLE_WRITE_ERROR);
        return false;
    }
    // "TYPE I" goes to the server as a quote command before the request.
    curl_slist* quote = binaryCommand ? lib::slist_append(nullptr, "TYPE I") : nullptr;
    lib::easy_setopt(m_curl, CURLOPT_URL, url(path).toUtf8().constData());
    lib::easy_setopt(m_curl, CURLOPT_NOBODY, body ? 0L : 1L);
    lib::easy_setopt(m_curl, CURLOPT_QUOTE, quote);
    lib::easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, body ? &Curl::writeToFile : nullptr);
    lib::easy_setopt(m_curl, CURLOPT_WRITEDATA, body ? static_cast<void*>(&out) : nullptr);
    const CURLcode code = lib::easy_perform(m_curl);
    // The option is reset before the list is freed, so the next perform() never reads a freed
    // list.
    lib::easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
    lib::slist_free_all(quote);
    m_result = Curl::text(code);
    if (!m_lastReply.isEmpty())
        m_result += QStringLiteral(" - ") + m_lastReply;
    if (body) {
        out.close();
        if (code != CURLE_OK || out.error() != QFileDevice::NoError) {
            // A failed or short download removes the partial file, so localPath exists only after
            // a success.
            out.remove();
            return false;
        }
    }
    return code == CURLE_OK;
}

bool FtpSession::connect() {
    return perform(QString(), false);
}

bool FtpSession::changeFolder(const QString& folder) {
    // The trailing slash makes libcurl treat the path as a folder; m_folder changes only when this
    // succeeds.
    if (!perform(folder + QLatin1Char('/'), false))
        return false;
    m_folder = folder;
    return true;
}

bool FtpSession::binaryMode() {
    return perform(m_folder.isEmpty() ? QString() : m_folder + QLatin1Char('/'), false, {}, true);
}

bool FtpSession::download(const QString& name, const QString& localPath) {
    // For example, folder "upd" and name "a.zip" give "upd/a.zip"; with no folder, the name is
    // used as it is.
    return perform(m_folder.isEmpty() ? name : m_folder + QLatin1Char('/') + name, true, localPath);
}

void FtpSession::quit() {
    m_lastReply.clear();
    if (m_curl) {
        lib::easy_cleanup(m_curl);
        m_curl = nullptr;
    }
    m_result = QStringLiteral("QUIT");
    if (!m_lastReply.isEmpty())
        m_result += QStringLiteral(" - ") + m_lastReply;
}

} // namespace vuzuda::update
