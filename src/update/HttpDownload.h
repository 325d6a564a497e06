#pragma once
// One file over HTTP through libcurl: always a fresh copy from the server (no cache on
// the way), user agent "ludus". A failed download leaves no file behind.

#include <QString>

namespace vuzuda::update {

class HttpDownload {
public:
    // folderUrl plus "/" plus name, into localPath; error gets libcurl's text.
    static bool fetch(const QString& folderUrl, const QString& name, const QString& localPath,
                      int timeoutSeconds, QString* error = nullptr);

    static constexpr const char* kUserAgent = "ludus";
};

} // namespace vuzuda::update
