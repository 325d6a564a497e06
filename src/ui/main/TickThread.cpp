/*
 * Runs onTick on its own high-priority QThread every interval until stop, which wakes the wait at
 * once and joins the thread.
 */
#include "ui/main/TickThread.h"

namespace vuzuda::ui {

TickThread::TickThread(std::chrono::milliseconds interval) : m_interval(interval) {}

TickThread::~TickThread() {
    stop();
}

void TickThread::start(Tick onTick) {
    // Starting while running keeps the first callback and thread.
    if (m_thread)
        return;
    m_onTick = std::move(onTick);
    {
        std::lock_guard lock(m_mutex);
        m_stop = false;
    }
    m_thread.reset(QThread::create([this] { loop(); }));
    // Raised, so the bar keeps its pace while the user-interface thread is busy.
    m_thread->start(QThread::HighPriority);
}

void TickThread::stop() {
    if (!m_thread)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread->wait();
    m_thread.reset();
}

void TickThread::loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_wake.wait_for(lock, m_interval, [this] { return m_stop; }))
            return;
        // The lock is released during the tick so stop can set the flag meanwhile; the flag is
        // seen at the next wait.
        lock.unlock();
        m_onTick();
        lock.lock();
    }
}

} // namespace vuzuda::ui
