/*
 * Opens an existing regular file with the desktop's associated program, using its absolute path;
 * directories and missing paths give false.
 */
#include "platform/Documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace vuzuda::platform {

bool Documents::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace vuzuda::platform
