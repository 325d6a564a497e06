#pragma once
// One FTP session through libcurl, step by step as the check records it: log in, change
// to a folder, binary mode, downloads, quit. The connection is kept between the steps.
// resultText() is libcurl's own text for the step, with the server's last reply.

#include "update/Curl.h"

#include <QString>

namespace vuzuda::update {

class FtpSession {
public:
    struct Params {
        QString host;
        QString port;
        QString user;
        QString password;
        bool passive = true;
        int timeoutSeconds = 60;
    };

    explicit FtpSession(const Params& params);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    bool connect();
    bool changeFolder(const QString& folder);
    bool binaryMode();
    // A file of the current folder into localPath; nothing is left there on failure.
    bool download(const QString& name, const QString& localPath);
    void quit();

    QString resultText() const { return m_result; }

private:
    bool perform(const QString& path, bool body, const QString& localPath = {}, bool binaryCommand = false);
    QString url(const QString& path) const;
    static int onDebug(CURL* handle, int type, char* data, size_t size, void* self);

    Params m_params;
    CURL* m_curl = nullptr;
    QString m_folder;
    QString m_lastReply;
    QString m_result;
};

} // namespace vuzuda::update
