#pragma once
// A thread that calls onTick at a fixed interval until stopped. onTick runs on that
// thread, so it may only post work to the user-interface thread, never touch a widget.

#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace vuzuda::ui {

class TickThread {
public:
    TickThread(std::chrono::milliseconds interval, std::function<void()> onTick);
    ~TickThread();
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

    void start();
    void stop();
    bool running() const { return m_thread != nullptr; }

private:
    void loop();

    std::chrono::milliseconds m_interval;
    std::function<void()> m_onTick;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

} // namespace vuzuda::ui
