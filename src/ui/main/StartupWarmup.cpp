/*
 * Runs fontconfig's start-up on a thread from construction, then, once applicationReady lets it go
 * on, Qt's font family list. After windowFontsLoaded it draws the start window's texts ahead. The
 * function-static Handoff lets the static calls reach the running instance's scan future and
 * window-font promise. finish, which the destructor also calls, releases any step still waiting
 * and joins the thread.
 */
#include "ui/main/StartupWarmup.h"

#include "ui/main/StartWindow.h"

#include <QFontDatabase>

#include <dlfcn.h>
#include <mutex>
#include <utility>

namespace vuzuda::ui {

namespace {
// What the main window tells the warm-up of this process, while one runs.
struct Handoff {
    std::mutex mutex;
    std::shared_future<void> scan;
    std::promise<void>* windowFonts = nullptr;
};
Handoff& handoff() {
    static Handoff h;
    return h;
}
} // namespace

StartupWarmup::StartupWarmup() {
    std::future<bool> ready = m_ready.get_future();
    std::future<void> windowFonts = m_windowFonts.get_future();
    {
        std::lock_guard lock(handoff().mutex);
        handoff().scan = m_scanned.get_future().share();
        handoff().windowFonts = &m_windowFonts;
    }
    m_fonts = std::thread([this, ready = std::move(ready), windowFonts = std::move(windowFonts)]() mutable {
        // Qt's font list starts with fontconfig's, loaded with Qt; its reading of the
        // configuration and caches is the long part.
        using Init = int (*)();
        // FcInit is found only when fontconfig is already loaded into the process; otherwise
        // nothing is scanned here.
        if (auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit")))
            init();
        m_scanned.set_value();
        // Blocks until applicationReady (true) or finish (false); on false the thread ends without
        // touching Qt.
        if (!ready.get())
            return;
        QFontDatabase::families();
        windowFonts.wait();
        StartWindow::drawAhead();
    });
}

void StartupWarmup::awaitFontScan() {
    std::shared_future<void> scan;
    {
        std::lock_guard lock(handoff().mutex);
        scan = handoff().scan;
    }
    if (scan.valid())
        scan.wait();
}

void StartupWarmup::windowFontsLoaded() {
    std::lock_guard lock(handoff().mutex);
    // exchange makes this one-shot, so a finish after an earlier call does not set the value
    // twice.
    if (std::promise<void>* fonts = std::exchange(handoff().windowFonts, nullptr))
        fonts->set_value();
}

void StartupWarmup::applicationReady() {
    StartWindow::expectDrawnAhead();
    m_signalled = true;
    m_ready.set_value(true);
}

void StartupWarmup::finish() {
    if (!m_signalled) {
        m_signalled = true;
        m_ready.set_value(false);
    }
    windowFontsLoaded();
    if (m_fonts.joinable())
        m_fonts.join();
    std::lock_guard lock(handoff().mutex);
    handoff().scan = {};
}

StartupWarmup::~StartupWarmup() {
    finish();
}

} // namespace vuzuda::ui
