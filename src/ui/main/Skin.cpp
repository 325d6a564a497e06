#include "ui/main/Skin.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace vuzuda::ui {

namespace {

// A standard icon read from the style only when it is first drawn. Reading an icon
// file makes Qt load every image format plug-in; the menu bar asks for its overflow
// arrow when it is built and almost never draws it.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(m_style, m_which); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

private:
    const QIcon& icon() {
        if (!m_loaded) {
            m_icon = m_style->standardIcon(m_which);
            m_loaded = true;
        }
        return m_icon;
    }

    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_loaded = false;
};

class SkinStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QColor Skin::colour(int number) {
    static const QColor colours[] = {QColor(0xEE, 0xF1, 0xF4), QColor(0xDA, 0xE0, 0xE7),
                                     QColor(0xB7, 0xC3, 0xCF), QColor(0x55, 0x68, 0x7C),
                                     QColor(0xC9, 0xD3, 0xDD)};
    return colours[qBound(0, number, 4)];
}

void Skin::apply(QApplication& app) {
    app.setStyle(new SkinStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette p = app.palette();
    p.setColor(QPalette::Window, colour(0));
    p.setColor(QPalette::Button, colour(1));
    p.setColor(QPalette::Highlight, colour(3));
    // A palette, not a style sheet: style sheets slow down the creation of every widget.
    app.setPalette(p);
}

} // namespace vuzuda::ui
