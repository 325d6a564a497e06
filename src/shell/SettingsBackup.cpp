/*
 * Keeps a copy of the settings file beside it, with the suffix .ino. save records whether the file
 * existed and copies it. restore copies the file back, or deletes a file that did not exist
 * before. restore relies on the flag set by save, so save must run first.
 */
#include "shell/SettingsBackup.h"

#include "core/Files.h"

#include <QFile>
#include <QFileInfo>

namespace vuzuda::shell {

SettingsBackup::SettingsBackup(QString iniPath) : m_ini(std::move(iniPath)) {
    const QFileInfo info(m_ini);
    // completeBaseName drops only the last suffix, so folder/vuzuda.ini gives folder/vuzuda.ino.
    m_backup = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ino");
}

bool SettingsBackup::save() {
    m_hadIni = QFileInfo::exists(m_ini);
    if (!m_hadIni) {
        QFile::remove(m_backup);
        return true;
    }
    return core::Files::copyFile(m_ini, m_backup);
}

bool SettingsBackup::restore() {
    if (!m_hadIni) {
        // The dialog's storage made the file; before the dialog there was none.
        QFile::remove(m_ini);
        return true;
    }
    if (!core::Files::copyFile(m_backup, m_ini))
        return false;
    return QFile::remove(m_backup);
}

} // namespace vuzuda::shell
