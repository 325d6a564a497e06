#include "ui/main/StartupWarmup.h"

#include "ui/main/StartWindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <dlfcn.h>

namespace vuzuda::ui {

namespace {
std::shared_future<void> scanOfThisProcess;
} // namespace

StartupWarmup::StartupWarmup() {
    std::future<bool> ready = m_ready.get_future();
    m_scan = m_scanned.get_future().share();
    scanOfThisProcess = m_scan;
    m_fonts = std::thread([this, ready = std::move(ready)]() mutable {
        // Qt's font list starts with fontconfig's, loaded with Qt; its reading of the
        // configuration and caches is the long part.
        using Init = int (*)();
        if (auto init = reinterpret_cast<Init>(::dlsym(RTLD_DEFAULT, "FcInit")))
            init();
        m_scanned.set_value();
        if (!ready.get())
            return;
        QFontDatabase::families();
        QFontInfo(QGuiApplication::font()).family();
        StartWindow::drawOpeningAhead();
    });
}

void StartupWarmup::awaitFontScan() {
    if (scanOfThisProcess.valid())
        scanOfThisProcess.wait();
}

void StartupWarmup::applicationReady() {
    StartWindow::drawPictureAhead();
    m_signalled = true;
    m_ready.set_value(true);
}

void StartupWarmup::finish() {
    StartWindow::finishPictureAhead();
    if (!m_signalled) {
        m_signalled = true;
        m_ready.set_value(false);
    }
    if (m_fonts.joinable())
        m_fonts.join();
    scanOfThisProcess = {};
}

StartupWarmup::~StartupWarmup() {
    finish();
}

} // namespace vuzuda::ui
