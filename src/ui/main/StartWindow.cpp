/*
 * Shows the built-in start picture with a one-pixel frame and up to four text lines, each placed
 * by layoutOf and measured in its Tahoma size by lineRect. The opening texts can also be painted
 * on another thread. expectDrawnAhead arms the shared promise and future in drawnAhead().
 * drawAhead fills the promise and queues a repaint of every start window, and paintEvent takes the
 * finished image once it is ready. awaitDrawnAhead and paintEvent wait only on a valid future, so
 * expectDrawnAhead must come first for either to see the drawn-ahead image.
 */
#include "ui/main/StartWindow.h"

#include "shell/Titles.h"
#include "start_picture.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <future>

namespace vuzuda::ui {

namespace {
const QString& subtitle() {
    static const QString text = QStringLiteral("tisk návěsek");
    return text;
}

// The picture with the opening texts, drawn on the thread that loads the fonts while the
// main window is built.
struct DrawnAhead {
    std::promise<QImage> opening;
    std::future<QImage> drawn;
};
DrawnAhead& drawnAhead() {
    static DrawnAhead ahead;
    return ahead;
}
} // namespace

std::array<QString, 4> StartWindow::openingTexts(int year) {
    std::array<QString, 4> texts;
    texts[int(Line::Title)] = shell::Titles::startTitle(year);
    texts[int(Line::Subtitle)] = subtitle();
    texts[int(Line::Version)] = shell::Titles::startVersionLine(year);
    return texts;
}

void StartWindow::expectDrawnAhead() {
    DrawnAhead& ahead = drawnAhead();
    ahead.opening = {};
    ahead.drawn = ahead.opening.get_future();
}

void StartWindow::drawAhead() {
    // Painting goes onto a copy, which leaves the pixels that storedPicture wraps untouched.
    QImage opening = storedPicture().copy();
    QPainter p(&opening);
    drawFrameAndTexts(p, opening.rect(), openingTexts(QDate::currentDate().year()));
    p.end();
    drawnAhead().opening.set_value(std::move(opening));
    // A start window shown meanwhile draws them now.
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // The lambda is queued to the application object so this loop runs on its thread, not
            // on the thread that called drawAhead.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* start = qobject_cast<StartWindow*>(w))
                    start->update();
        },
        Qt::QueuedConnection);
}

void StartWindow::awaitDrawnAhead() {
    if (const std::future<QImage>& drawn = drawnAhead().drawn; drawn.valid())
        drawn.wait();
}

QPixmap StartWindow::picture() {
    return QPixmap::fromImage(storedPicture());
}

QImage StartWindow::storedPicture() {
    // The pixels stay where the program keeps them; the pixmap made of them copies them.
    return QImage(kStartPicture, kStartPictureWidth, kStartPictureHeight, QImage::Format_RGB32);
}

StartWindow::StartWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture()) {
    setObjectName(QStringLiteral("FormStart"));
    setFixedSize(m_picture.size());
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Only the subtitle is set here; title and version come through setLineText. Until m_texts
    // matches openingTexts, the drawn-ahead image is not used.
    m_texts[int(Line::Subtitle)] = subtitle();
}

StartWindow::LineLayout StartWindow::layoutOf(Line line) {
    switch (line) {
    case Line::Title:
        return {QPoint(80, 205), 20, Qt::black, false};
    case Line::Subtitle:
        return {QPoint(420, 237), 11, QColor(0x00, 0x80, 0x00), true};
    case Line::Version:
        return {QPoint(5, 5), 7, Qt::black, false};
    case Line::Status:
        break;
    }
    return {QPoint(490, 285), 8, Qt::black, false};
}

QFont StartWindow::fontOf(Line line) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(layoutOf(line).pointSize);
    return f;
}

// Example: the subtitle at x 420 with a text 150 pixels wide starts at 270; one 500 pixels wide
// would start at -80 and is held at 0.
int StartWindow::leftEdge(int x, int width, bool rightAligned) {
    return std::max(0, rightAligned ? x - width : x);
}

void StartWindow::setLineText(Line line, const QString& text) {
    m_texts[int(line)] = text;
    update();
}

QString StartWindow::lineText(Line line) const {
    return m_texts[int(line)];
}

QRect StartWindow::lineRect(Line line) const {
    return lineRect(line, m_texts[int(line)]);
}

QRect StartWindow::lineRect(Line line, const QString& text) {
    const LineLayout s = layoutOf(line);
    const QFontMetrics fm(fontOf(line));
    const int width = fm.horizontalAdvance(text);
    // The box is exactly the text's advance wide and the font's height tall, with its top at the
    // layout point.
    return QRect(leftEdge(s.at.x(), width, s.rightAligned), s.at.y(), width, fm.height());
}

void StartWindow::showCentred() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
}

void StartWindow::drawFrameAndTexts(QPainter& p, const QRect& rect, const std::array<QString, 4>& texts) {
    p.setPen(QColor(0x3c, 0x4b, 0x3c));
    p.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so the frame's right and bottom edges fall inside rect rather than just
    // outside it.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    // Text over the picture, transparent background.
    for (Line line : {Line::Title, Line::Subtitle, Line::Version, Line::Status}) {
        // Empty lines are skipped, so an empty array draws the frame alone.
        if (texts[int(line)].isEmpty())
            continue;
        p.setFont(fontOf(line));
        p.setPen(layoutOf(line).colour);
        p.drawText(lineRect(line, texts[int(line)]), Qt::AlignLeft | Qt::AlignTop, texts[int(line)]);
    }
}

void StartWindow::paintEvent(QPaintEvent*) {
    std::future<QImage>& opening = drawnAhead().drawn;
    // get() leaves the future invalid, so this runs once; the image and the texts it was drawn for
    // stay in the members.
    if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        m_opening = QPixmap::fromImage(opening.get());
        m_openingTexts = openingTexts(QDate::currentDate().year());
    }
    QPainter p(this);
    // The opening texts are drawn on another thread; any other text (the status line) here.
    if (!m_opening.isNull() && m_openingTexts == m_texts && devicePixelRatioF() == 1.0) {
        p.drawPixmap(0, 0, m_opening);
        return;
    }
    p.drawPixmap(0, 0, m_picture);
    // A future still valid here has not been fulfilled, because a ready one was taken above.
    if (opening.valid() && m_texts == openingTexts(QDate::currentDate().year())) {
        // Still being drawn: the picture shows at once and its texts a moment later.
        drawFrameAndTexts(p, rect(), {});
        return;
    }
    drawFrameAndTexts(p, rect(), m_texts);
}

} // namespace vuzuda::ui
