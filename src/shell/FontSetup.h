#pragma once
// The label font "Myriad Pro": loaded for this process from the program folder when
// the system lacks it. We do not ship the font; without the file nothing happens.

#include <QString>

namespace vuzuda::shell {

class FontSetup {
public:
    static constexpr const char* kFamily = "Myriad Pro";
    static constexpr const char* kFile = "font/MyriadPro-regular.ttf";

    // True when the font was loaded now. Writes "Fonty" / "Myriad Pro" = "OK" into the
    // local settings file after loading it.
    static bool ensure(const QString& programFolder, const QString& localIni);
};

} // namespace vuzuda::shell
