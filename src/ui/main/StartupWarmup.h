#pragma once
// Work the first windows need that can run beside their building: the system's font
// scan (which costs about as much as the rest of the window) and the start window's
// texts. Made first thing in main(); the window waits for the scan before its first
// text, the start window shows its picture until its texts come.

#include <future>
#include <thread>

namespace vuzuda::ui {

class StartupWarmup {
public:
    // Starts fontconfig's scan, which needs nothing of Qt.
    StartupWarmup();
    // The application object exists: Qt's own font list follows, then the start window's
    // texts (see windowFontsLoaded()).
    void applicationReady();
    // Waits until fontconfig's own scan has ended, when one was started: a first font asked
    // for before that would make fontconfig scan a second time on the asking thread.
    static void awaitFontScan();
    // The main window needs no more fonts for its first paint (or the start window's texts
    // are wanted now): the texts follow. Qt loads one font at a time; the window's come first.
    static void windowFontsLoaded();
    // Waits for the font scan and the texts; before the application object goes, which
    // they use.
    void finish();
    ~StartupWarmup();

    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;

private:
    std::promise<bool> m_ready;
    std::promise<void> m_scanned;
    std::promise<void> m_windowFonts;
    std::thread m_fonts;
    bool m_signalled = false;
};

} // namespace vuzuda::ui
