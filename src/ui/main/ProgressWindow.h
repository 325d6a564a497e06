#pragma once
// The progress window (Tpracuji): a status line and a bar that a tick source (a timer
// thread, once a second) moves while the window is shown, also while the user-interface
// thread is busy; the ticks are posted and applied here. Esc sets the cancel flag.

#include "ui/main/TickSource.h"

#include <QWidget>
#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;

namespace vuzuda::ui {

class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    // Without a tick source, a timer thread ticks once a second.
    explicit ProgressWindow(std::atomic_bool& cancel, QWidget* parent = nullptr,
                            std::unique_ptr<TickSource> ticks = {});
    ~ProgressWindow() override;

    static constexpr int kWidth = 217;
    static constexpr int kHeight = 80;

    // Sets the status text and shows the window; the bar starts at 0 and the timer runs.
    void showStatus(const QString& text);
    // Adds 10; after 100 the bar starts again at 0.
    void advance();
    // Stops the timer and returns the bar to 0.
    void hideWindow();

    int value() const;
    QString status() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTicks();

    std::atomic_bool& m_cancel;
    QLabel* m_status;
    QProgressBar* m_bar;
    std::atomic_int m_pendingTicks{0};
    std::unique_ptr<TickSource> m_ticker;
};

} // namespace vuzuda::ui
