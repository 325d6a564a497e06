/*
 * Builds display texts by concatenation: the bracketed program version, the main title with the
 * applicant name in upper case and an offline suffix for the fallback state only, and the start
 * window's two lines with the year.
 */
#include "shell/Titles.h"

#include "core/Process.h"

namespace vuzuda::shell {

QString Titles::versionText() {
    return QLatin1Char('(') + core::Process::programVersionText() + QLatin1Char(')');
}

QString Titles::mainTitle(const QString& versionText, const QString& applicantName,
                          const QString& registrationNumber, core::ConnectionState state) {
    // Example: versionText V, name abc and number 12 in the online state give "Zelvor - návěsky V
    // - TISK DODAVATEL: ABC (12)".
    QString title = QStringLiteral("Zelvor - návěsky ") + versionText +
                    QStringLiteral(" - TISK DODAVATEL: ") + applicantName.toUpper() + QStringLiteral(" (") +
                    registrationNumber + QLatin1Char(')');
    if (state == core::ConnectionState::FallbackOffline)
        title += QStringLiteral(" - OFFLINE REŽIM!");
    return title;
}

QString Titles::startTitle(int year) {
    return QStringLiteral("návěsky ") + QString::number(year);
}

QString Titles::startVersionLine(int year) {
    return QString::fromLatin1(kMakerName) + QLatin1Char(' ') + QString::number(year) +
           QStringLiteral(" - ver. ") + core::Process::programVersionText();
}

} // namespace vuzuda::shell
