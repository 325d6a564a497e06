/*
 * Shows a frameless, stay-on-top progress box whose bar is stepped by a tick source that may call
 * back from another thread. showStatus resets the bar and starts the ticker; the tick callback
 * counts ticks in an atomic and queues applyTicks onto the window's thread only when the count was
 * zero, and applyTicks drains the count and advances once per tick. hideWindow stops the ticker
 * and clears the count, and Esc only sets the shared cancel flag.
 */
#include "ui/main/ProgressWindow.h"

#include "ui/main/TickThread.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vuzuda::ui {

ProgressWindow::ProgressWindow(std::atomic_bool& cancel, QWidget* parent, std::unique_ptr<TickSource> ticks)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_cancel(cancel),
      m_ticker(ticks ? std::move(ticks) : std::make_unique<TickThread>(std::chrono::milliseconds(1000))) {
    setObjectName(QStringLiteral("pracuji"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);

    m_status = new QLabel(QStringLiteral("Zpracování požadavků..."), this);
    m_status->setObjectName(QStringLiteral("Label1"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    QPalette green = m_status->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    m_status->setPalette(green);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(8, 6, 8, 8);
    frame->addWidget(m_status, 1);
    frame->addWidget(m_bar);
}

ProgressWindow::~ProgressWindow() {
    // The ticker's callback captures this, so it is stopped in the destructor.
    m_ticker->stop();
}

void ProgressWindow::showStatus(const QString& text) {
    m_status->setText(text);
    m_bar->setValue(0);
    // Clearing the count lets the first tick after this post a fresh request.
    m_pendingTicks = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    setFocus();
    m_ticker->start([this] {
        // Any thread: count the tick and post one request while none is pending.
        if (m_pendingTicks.fetch_add(1) == 0)
            QMetaObject::invokeMethod(this, &ProgressWindow::applyTicks, Qt::QueuedConnection);
    });
}

void ProgressWindow::advance() {
    // Steps of 10 wrap around: 90 gives 100, 100 gives 0, then 10.
    m_bar->setValue(m_bar->value() >= 100 ? 0 : m_bar->value() + 10);
}

void ProgressWindow::hideWindow() {
    m_ticker->stop();
    m_pendingTicks = 0;
    hide();
    m_bar->setValue(0);
}

int ProgressWindow::value() const {
    return m_bar->value();
}

QString ProgressWindow::status() const {
    return m_status->text();
}

void ProgressWindow::applyTicks() {
    // exchange(0) takes the whole count at once, so a tick arriving afterwards sees zero and posts
    // a new request.
    const int ticks = m_pendingTicks.exchange(0);
    // A tick posted just before the window was hidden is dropped.
    if (!m_ticker->running())
        return;
    for (int i = 0; i < ticks; ++i)
        advance();
}

void ProgressWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Borderless: the frame is drawn along the edge.
    QPainter p(this);
    p.setPen(QColor(0x6b, 0x7b, 0x8c));
    // The rect is shrunk by one pixel on the right and bottom so those edges of the frame fall
    // inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // The key is consumed and the window stays shown; nothing here reads the flag.
        m_cancel = true;
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vuzuda::ui
