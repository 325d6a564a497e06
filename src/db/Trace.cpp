/*
 * Keeps the last keep statement entries in a deque and mirrors them to a file. record formats each
 * entry as time stamp, connection, one-line SQL and shown values, then appends it. Once 2 × keep
 * lines have been appended since the last rewrite, the file is truncated to the deque's contents.
 * Writes are flushed at most every kFlushDelayMs, and the single-shot timer writes out the tail of
 * a burst. mark and since read back what was recorded between two points.
 */
#include "Trace.h"

#include <QDateTime>

namespace vuzuda::db {

namespace {
// Nulls show as NULL and byte arrays by size only. Anything else is quoted text, cut to 200
// characters plus an ellipsis, so large values never bloat the trace.
QString showValue(const QVariant& v) {
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    QString s = v.toString();
    if (s.size() > 200)
        s = s.left(200) + QStringLiteral("…");
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
} // namespace

Trace::Trace(QString path, int keep) : m_keep(keep) {
    // One write-out about 100 ms after the last statement of a burst; then nothing wakes
    // the program until the next statement.
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(kFlushDelayMs);
    QObject::connect(&m_flushTimer, &QTimer::timeout, [this] { flush(); });
    setPath(path);
}

// Stops the timer so it cannot fire during destruction, then writes out whatever is still
// buffered.
Trace::~Trace() {
    m_flushTimer.stop();
    m_file.flush();
}

void Trace::flush() {
    if (m_file.isOpen())
        m_file.flush();
    m_lastFlush = QDateTime::currentMSecsSinceEpoch();
}

// The counter restarts at 0 even when the file already has lines. An empty path leaves the file
// closed, so record keeps entries only in memory.
void Trace::setPath(const QString& path) {
    m_file.close();
    m_path = path;
    m_sinceRewrite = 0;
    if (!m_path.isEmpty()) {
        m_file.setFileName(m_path);
        m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

QString Trace::timeStamp() {
    // Formatting a date-time is slow; the text changes once a second.
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = ms / 1000;
    if (second != m_stampSecond) {
        m_stampSecond = second;
        m_stampText = QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss."));
    }
    return m_stampText + QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

void Trace::record(const QString& connection, const QString& sql, const QVariantList& values) {
    QString entry = timeStamp() + QStringLiteral(" [") + connection + QStringLiteral("] ") + sql;
    if (!values.isEmpty()) {
        QStringList shown;
        shown.reserve(values.size());
        for (const auto& v : values)
            shown << showValue(v);
        entry += QStringLiteral(" -- values: ") + shown.join(QStringLiteral(", "));
    }
    // Newlines become spaces so each entry is exactly one file line, which the rewrite count
    // relies on.
    entry.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_entries.push_back(entry);
    if (static_cast<int>(m_entries.size()) > m_keep)
        m_entries.pop_front();
    ++m_total;
    if (m_file.isOpen()) {
        // With keep 1000, the 2000th line since the last rewrite triggers rewrite instead of an
        // append. The new entry is already in m_entries, so it is written with the rest, and the
        // counter restarts at 1000.
        if (++m_sinceRewrite >= 2 * m_keep)
            rewrite();
        else {
            m_file.write(entry.toUtf8());
            m_file.write("\n", 1);
            // Written through at most every 100 ms: a burst of statements costs no system call
            // each, and the timer writes out the tail once the program is idle again.
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (now - m_lastFlush >= kFlushDelayMs) {
                m_file.flush();
                m_lastFlush = now;
            } else if (!m_flushTimer.isActive()) {
                m_flushTimer.start();
            }
        }
    }
}

void Trace::rewrite() {
    m_file.close();
    m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const auto& e : m_entries) {
        m_file.write(e.toUtf8());
        m_file.write("\n", 1);
    }
    m_file.flush();
    m_sinceRewrite = static_cast<int>(m_entries.size());
}

QStringList Trace::entries() const {
    return QStringList(m_entries.begin(), m_entries.end());
}

QStringList Trace::since(qint64 mark) const {
    // Entries older than the deque are gone, so the count is capped. Example: mark 5, total 8
    // gives the last 3.
    const qint64 n = qMin<qint64>(m_total - mark, static_cast<qint64>(m_entries.size()));
    return QStringList(m_entries.end() - n, m_entries.end());
}

} // namespace vuzuda::db
