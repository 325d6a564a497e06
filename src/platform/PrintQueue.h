#pragma once
// Print jobs handed to the CUPS scheduler: a finished document file (PDF, or raw bytes
// for a raw queue) sent as one job, with the queue checked first. Every failure comes
// back as a Czech text, so a job the printer never got is never reported as printed.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace vuzuda::platform {

class PrintQueue {
public:
    using Options = QList<QPair<QString, QString>>; // CUPS job options ("copies", "2")

    // Id of the job the scheduler accepted; 0 with *error when the queue is not installed,
    // stopped, not accepting jobs, or the scheduler refused the job.
    static int submitFile(const QString& queue, const QString& file, const QString& title,
                          const Options& options = {}, QString* error = nullptr);
    // Bytes sent unchanged to a raw queue as one job; an empty queue name is the system's
    // default queue. Id of the job, or 0 with *error as above.
    static int submitRaw(const QString& queue, const QByteArray& bytes, const QString& title,
                         QString* error = nullptr);
};

} // namespace vuzuda::platform
