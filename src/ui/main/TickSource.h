#pragma once
// What moves the progress bar: ticks at a steady pace while started. The program uses
// a timer thread (TickThread); a test gives the ticks itself.

#include <functional>

namespace vuzuda::ui {

class TickSource {
public:
    using Tick = std::function<void()>;
    virtual ~TickSource() = default;

    // Calls onTick for every tick until stop(); onTick may run on any thread.
    virtual void start(Tick onTick) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

} // namespace vuzuda::ui
