#pragma once
// Texts built from the program version and the settings: the main window title and
// the lines of the start window.

#include "core/AppState.h"

#include <QString>

namespace vuzuda::shell {

class Titles {
public:
    // "(" and the four version numbers joined by "." and ")", e.g. "(25.0.2.30)".
    static QString versionText();
    static QString mainTitle(const QString& versionText, const QString& applicantName,
                             const QString& registrationNumber, core::ConnectionState state);
    static QString startTitle(int year);
    static QString startVersionLine(int year);
    static constexpr const char* kMakerName = "Zelvor";
};

} // namespace vuzuda::shell
