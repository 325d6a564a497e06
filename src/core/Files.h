#pragma once
// File and folder routines.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vuzuda::core {

class Files {
public:
    // Folder of the running executable, ending with "/".
    static QString programFolder();
    // Modification time; invalid QDateTime when the file does not exist.
    static QDateTime fileDate(const QString& path);
    // Byte copy in 16 KiB blocks; the destination gets the source's time stamp.
    static bool copyFile(const QString& source, const QString& destination);
    static bool makeFolder(const QString& path);
    // Deletes every file and subfolder; the folder itself stays.
    static bool emptyFolder(const QString& path);
    // Names of the entries that are not folders.
    static QStringList listFiles(const QString& folder);
    // Full paths of all entries except "." and "..".
    static QStringList listEntries(const QString& folder);
};

} // namespace vuzuda::core
