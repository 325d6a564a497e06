/*
 * Thin file-system helpers over QDir, QFile and QFileInfo. copyFile streams the bytes and then
 * gives the copy the source's modification time. emptyFolder and both listing functions share one
 * entry filter that includes hidden and system entries but never "." or "..".
 */
#include "core/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vuzuda::core {

namespace {

constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

QString Files::programFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QDateTime Files::fileDate(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

bool Files::copyFile(const QString& source, const QString& destination) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    // Opening the destination would truncate the source itself.
    if (destinationInfo.exists() && sourceInfo.canonicalFilePath() == destinationInfo.canonicalFilePath())
        return true;
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qint64 kBlock = 16384;
    QByteArray block(kBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(block.data(), kBlock);
        // A read error returns false and leaves the partly written destination in place.
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(block.constData(), got) != got)
            return false;
    }
    // Flushed first: a later write would move the time stamp again.
    if (!out.flush())
        return false;
    out.setFileTime(sourceInfo.lastModified(), QFileDevice::FileModificationTime);
    out.close();
    // close returns nothing, so any failure while closing is read from error() afterwards.
    return out.error() == QFileDevice::NoError;
}

bool Files::makeFolder(const QString& path) {
    // mkpath also creates missing parent folders, and it returns true when the folder already
    // exists.
    return QDir().mkpath(path);
}

bool Files::emptyFolder(const QString& path) {
    QDir dir(path);
    if (!dir.exists())
        return false;
    bool ok = true;
    // Every entry is tried even after a failure; ok ends false if any single removal failed.
    for (const QFileInfo& entry : dir.entryInfoList(kAllEntries)) {
        // A link to a folder is removed as a link; what it points to stays.
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.filePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.filePath()) && ok;
    }
    return ok;
}

QStringList Files::listFiles(const QString& folder) {
    QStringList names;
    // QDir::Unsorted keeps the order in which the file system returns the entries.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(kAllEntries, QDir::Unsorted))
        if (!entry.isDir())
            names.append(entry.fileName());
    return names;
}

QStringList Files::listEntries(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(kAllEntries, QDir::Unsorted))
        paths.append(entry.filePath());
    return paths;
}

} // namespace vuzuda::core
