#pragma once
// The copy of the local settings file kept while the settings dialog is open, so a
// cancelled dialog leaves the file exactly as it was ("vuzuda.ini" -> "vuzuda.ino").

#include <QString>

namespace vuzuda::shell {

class SettingsBackup {
public:
    explicit SettingsBackup(QString iniPath);

    // Byte copy keeping the time stamp. A missing settings file is remembered instead.
    bool save();
    // Puts the copy back over the settings file and deletes the copy.
    bool restore();

private:
    QString m_ini;
    QString m_backup;
    bool m_hadIni = true;
};

} // namespace vuzuda::shell
