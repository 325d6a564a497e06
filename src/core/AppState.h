#pragma once
// In-memory state of the running program: decided once at start (connection
// state, workstation number, switches) or toggled by the operator (service mode,
// cancel flag). Passed by reference; never a global.

#include <QString>
#include <QStringList>
#include <atomic>

namespace vuzuda::core {

enum class ConnectionState { Online, Offline, FallbackOffline };

struct AppState {
    ConnectionState connection = ConnectionState::FallbackOffline;
    QString workstation;         // two characters; "00" in offline mode
    bool strictNumbering = true; // cleared by /PCN_NE
    QStringList switches;        // recognised switches in command-line order
    bool serviceMode = false;
    std::atomic_bool cancel{false};
    bool starting = false;
    QString currentRecordId;
    QString printTracking = QStringLiteral("A");
    QString ownApplicantName;
    QString programFolder; // ends with '/'

    bool online() const { return connection == ConnectionState::Online; }
    bool offlineMode() const { return connection == ConnectionState::Offline; }
    bool fallbackOffline() const { return connection == ConnectionState::FallbackOffline; }
    bool anyOffline() const { return connection != ConnectionState::Online; }
};

} // namespace vuzuda::core
