#include "ui/main/StartWindow.h"

#include "shell/Titles.h"

#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <future>
#include <sys/resource.h>
#include <unistd.h>

namespace vuzuda::ui {

namespace {
constexpr int kPictureWidth = 620;
constexpr int kPictureHeight = 310;

void drawEar(QPainter& p, QPointF base, double angle, double length) {
    p.save();
    p.translate(base);
    p.rotate(angle);
    p.setPen(QPen(QColor(0x8a, 0x6d, 0x1f), 2));
    p.drawLine(QPointF(0, 0), QPointF(0, -length));
    p.setPen(QPen(QColor(0x9c, 0x7a, 0x20), 1));
    p.setBrush(QColor(0xd9, 0xb2, 0x3d));
    const int grains = 7;
    for (int i = 0; i < grains; ++i) {
        const double y = -length + 8 + i * 11.0;
        for (int side : {-1, 1}) {
            p.save();
            p.translate(side * 5.0, y);
            p.rotate(side * 28.0);
            p.drawEllipse(QRectF(-4, -8, 8, 16));
            p.restore();
        }
    }
    p.drawEllipse(QRectF(-4, -length - 10, 8, 16));
    p.restore();
}

void drawLabel(QPainter& p) {
    p.save();
    p.translate(505, 140);
    p.rotate(-8);
    const QRectF tag(-70, -95, 140, 190);
    p.setPen(QPen(QColor(0x4d, 0x6b, 0x3a), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(tag, 6, 6);
    // Hole with its eyelet.
    p.setBrush(QColor(0xe8, 0xee, 0xe0));
    p.drawEllipse(QPointF(0, -78), 7, 7);
    // A green stripe as on certified-seed labels, then lines of text.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3f, 0x8f, 0x3a));
    p.drawRect(QRectF(-70, -62, 140, 14));
    p.setBrush(QColor(0xb0, 0xb8, 0xb0));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(-58, -36 + i * 13, i % 2 ? 84 : 110, 4));
    // Bar code.
    p.setBrush(QColor(0x30, 0x30, 0x30));
    double x = -58;
    for (int i = 0; i < 34; ++i) {
        const double w = (i * 7 % 5 == 0) ? 3 : 1.5;
        if (i % 3 != 2)
            p.drawRect(QRectF(x, 48, w, 30));
        x += w + 1.6;
    }
    p.restore();
}
} // namespace

namespace {
std::shared_future<QImage>& pictureAhead() {
    static std::shared_future<QImage> ahead;
    return ahead;
}
// The picture with the opening texts on it, drawn where the fonts were first loaded.
std::future<QImage>& openingAhead() {
    static std::future<QImage> ahead;
    return ahead;
}
std::promise<QImage>& openingPromise() {
    static std::promise<QImage> promise;
    return promise;
}
} // namespace

std::array<QString, 4> StartWindow::openingTexts(int year) {
    std::array<QString, 4> texts;
    texts[int(Line::Title)] = shell::Titles::startTitle(year);
    texts[int(Line::Subtitle)] = QStringLiteral("tisk návěsek");
    texts[int(Line::Version)] = shell::Titles::startVersionLine(year);
    return texts;
}

void StartWindow::drawPictureAhead() {
    openingAhead() = openingPromise().get_future();
    pictureAhead() = std::async(std::launch::async, [] {
        // Drawn while the window's thread waits (for the font scan); it never takes a core
        // the window's thread or that scan could use.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
        return drawPicture();
    });
}

void StartWindow::drawOpeningAhead() {
    if (!pictureAhead().valid())
        return;
    QImage drawn = pictureAhead().get();
    QPainter p(&drawn);
    drawFrameAndTexts(p, drawn.rect(), openingTexts(QDate::currentDate().year()));
    p.end();
    openingPromise().set_value(std::move(drawn));
}

void StartWindow::finishPictureAhead() {
    if (const std::shared_future<QImage>& ahead = pictureAhead(); ahead.valid())
        ahead.wait();
}

QPixmap StartWindow::picture() {
    const std::shared_future<QImage>& ahead = pictureAhead();
    return QPixmap::fromImage(ahead.valid() ? ahead.get() : drawPicture());
}

QImage StartWindow::drawPicture() {
    // An image, not a pixmap: it may be drawn on another thread.
    QImage pm(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter p(&pm);
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, QColor(0xf6, 0xf9, 0xef));
    sky.setColorAt(1, QColor(0xd6, 0xe6, 0xc0));
    p.fillRect(pm.rect(), sky);
    // Rows of a field along the bottom, closer together towards the horizon. Straight,
    // because long antialiased curves would cost more of the start than the rest.
    p.setPen(QPen(QColor(0xa9, 0xc5, 0x8a), 2));
    int y = 258;
    for (int gap = 4; y < kPictureHeight; gap += 2) {
        p.drawLine(0, y, kPictureWidth, y);
        y += gap;
    }
    p.setRenderHint(QPainter::Antialiasing);
    drawEar(p, QPointF(70, 190), -14, 120);
    drawEar(p, QPointF(95, 192), 4, 140);
    drawEar(p, QPointF(122, 190), 20, 115);
    drawLabel(p);
    return pm;
}

StartWindow::StartWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture()) {
    setObjectName(QStringLiteral("FormStart"));
    setFixedSize(m_picture.size());
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_texts[int(Line::Subtitle)] = QStringLiteral("tisk návěsek");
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
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    // Text over the picture, transparent background.
    for (Line line : {Line::Title, Line::Subtitle, Line::Version, Line::Status}) {
        p.setFont(fontOf(line));
        p.setPen(layoutOf(line).colour);
        p.drawText(lineRect(line, texts[int(line)]), Qt::AlignLeft | Qt::AlignTop, texts[int(line)]);
    }
}

void StartWindow::paintEvent(QPaintEvent*) {
    if (std::future<QImage>& opening = openingAhead(); opening.valid()) {
        m_opening = QPixmap::fromImage(opening.get());
        m_openingTexts = openingTexts(QDate::currentDate().year());
    }
    QPainter p(this);
    // The opening texts were drawn ahead; any other text (the status line) is drawn here.
    if (!m_opening.isNull() && m_openingTexts == m_texts && devicePixelRatioF() == 1.0) {
        p.drawPixmap(0, 0, m_opening);
        return;
    }
    p.drawPixmap(0, 0, m_picture);
    drawFrameAndTexts(p, rect(), m_texts);
}

} // namespace vuzuda::ui
