#pragma once
// A message handed to the desktop's mail client, which shows it for the user to send:
// xdg-email from an argument vector, never through a shell.

#include <QString>
#include <QStringList>

namespace vuzuda::platform {

struct MailMessage {
    QString recipient; // "Name <address>"
    QString subject;
    QString body;
    QString attachment; // a file
};

class MailHandOff {
public:
    static QStringList arguments(const MailMessage& message);
    // False with the reason when the mail client could not be started or refused the message.
    static bool send(const MailMessage& message, QString* error = nullptr);
};

} // namespace vuzuda::platform
