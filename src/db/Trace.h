#pragma once
// Statement trace "monitor.log": every statement run on any connection, with its
// bound values. The file is appended as statements run and cut back to the last
// `keep` entries whenever it has grown to twice that, so tracing stays cheap.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <deque>

namespace vuzuda::db {

class Trace {
public:
    explicit Trace(QString path = {}, int keep = 1000);
    ~Trace();

    void setPath(const QString& path);
    void record(const QString& connection, const QString& sql, const QVariantList& values = {});

    // The last entries kept in memory (at most keep), oldest first.
    QStringList entries() const;
    // Entries recorded since mark() (for tests and diagnostics).
    qint64 mark() const { return m_total; }
    QStringList since(qint64 mark) const;
    // Writes out what is buffered (also run by the timer once a burst has ended).
    void flush();

private:
    static constexpr int kFlushDelayMs = 100;
    void rewrite();
    QString timeStamp();

    QString m_path;
    int m_keep;
    std::deque<QString> m_entries;
    qint64 m_total = 0;
    int m_sinceRewrite = 0;
    QFile m_file;
    qint64 m_lastFlush = 0;
    QTimer m_flushTimer;
    qint64 m_stampSecond = -1;
    QString m_stampText;
};

} // namespace vuzuda::db
