#include "ui/main/Skin.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace vuzuda::ui {

QColor Skin::colour(int number) {
    static const QColor colours[] = {QColor(0xEE, 0xF1, 0xF4), QColor(0xDA, 0xE0, 0xE7),
                                     QColor(0xB7, 0xC3, 0xCF), QColor(0x55, 0x68, 0x7C),
                                     QColor(0xC9, 0xD3, 0xDD)};
    return colours[qBound(0, number, 4)];
}

void Skin::apply(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, colour(0));
    p.setColor(QPalette::Button, colour(1));
    p.setColor(QPalette::Highlight, colour(3));
    // A palette, not a style sheet: style sheets slow down the creation of every widget.
    app.setPalette(p);
}

} // namespace vuzuda::ui
