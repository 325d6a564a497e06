#include "shell/FontSetup.h"

#include "core/IniFile.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace vuzuda::shell {

bool FontSetup::ensure(const QString& programFolder, const QString& localIni) {
    const QString family = QString::fromLatin1(kFamily);
    const QString file = programFolder + QString::fromLatin1(kFile);
    // The file test comes first: it is cheap, the font list is not.
    if (!QFileInfo::exists(file))
        return false;
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return false;
    // Loaded for the process only, so it is loaded at every start that needs it; the
    // "OK" key is kept for the settings file's readers, it does not stop the load.
    if (QFontDatabase::addApplicationFont(file) < 0)
        return false;
    core::IniFile(localIni).write(QStringLiteral("Fonty"), family, QStringLiteral("OK"));
    return true;
}

} // namespace vuzuda::shell
