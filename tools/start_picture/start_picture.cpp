// Draws the start window's picture once, at build time. The program keeps it as it is
// and so draws nothing of it when it starts. Writes a header with the pixels (32-bit
// 0xffRRGGBB) and the size.

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>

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
QImage drawPicture() {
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
} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: start_picture <header>\n");
        return 2;
    }
    const QImage picture = drawPicture();
    QByteArray out = "// Made by tools/start_picture; do not edit.\n#pragma once\n";
    out += "constexpr int kStartPictureWidth = " + QByteArray::number(picture.width()) + ";\n";
    out += "constexpr int kStartPictureHeight = " + QByteArray::number(picture.height()) + ";\n";
    out += "alignas(16) static const unsigned char kStartPicture[] = {";
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = picture.constScanLine(y);
        out += '\n';
        for (qsizetype i = 0; i < picture.bytesPerLine(); ++i)
            out += QByteArray::number(line[i]) + ',';
    }
    out += "\n};\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "start_picture: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
