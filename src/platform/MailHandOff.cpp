#include "platform/MailHandOff.h"

#include <QCoreApplication>
#include <QProcess>

namespace vuzuda::platform {

QStringList MailHandOff::arguments(const MailMessage& m) {
    return {QStringLiteral("--utf8"),
            QStringLiteral("--subject"),
            m.subject,
            QStringLiteral("--body"),
            m.body,
            QStringLiteral("--attach"),
            m.attachment,
            m.recipient};
}

bool MailHandOff::send(const MailMessage& message, QString* error) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QStringLiteral("xdg-email"));
    process->setArguments(arguments(message));
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(10000)) {
        if (error)
            *error = process->errorString();
        delete process;
        return false;
    }
    // xdg-email ends at once when the client takes the message, or stays as long as a
    // client it started runs; then the process object goes when it ends.
    if (!process->waitForFinished(3000)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!ok && error) {
        // xdg-email names the helpers it tried first; its own reason is the last line.
        const QStringList lines = QString::fromLocal8Bit(process->readAllStandardError())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        *error = lines.isEmpty() ? QString() : lines.last().trimmed();
    }
    if (!ok && error && error->isEmpty())
        *error = QStringLiteral("xdg-email: %1").arg(process->exitCode());
    delete process;
    return ok;
}

} // namespace vuzuda::platform
