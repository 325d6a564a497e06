#pragma once
// A thread that ticks at a fixed interval until stopped. The tick runs on that thread,
// so it may only post work to the user-interface thread, never touch a widget.

#include "ui/main/TickSource.h"

#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace vuzuda::ui {

class TickThread : public TickSource {
public:
    explicit TickThread(std::chrono::milliseconds interval);
    ~TickThread() override;
    TickThread(const TickThread&) = delete;
    TickThread& operator=(const TickThread&) = delete;

    void start(Tick onTick) override;
    void stop() override;
    bool running() const override { return m_thread != nullptr; }

private:
    void loop();

    std::chrono::milliseconds m_interval;
    Tick m_onTick;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

} // namespace vuzuda::ui
