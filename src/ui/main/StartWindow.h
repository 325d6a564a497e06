#pragma once
// The start window: borderless, stay-on-top, centred, as large as its picture, with
// a one-pixel frame and four text lines (title, subtitle, version, status).

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vuzuda::ui {

class StartWindow : public QWidget {
    Q_OBJECT

public:
    enum class Line { Title, Subtitle, Version, Status };

    explicit StartWindow(QWidget* parent = nullptr);

    void setLineText(Line line, const QString& text);
    QString lineText(Line line) const;
    // Where a line is drawn (its text box in window pixels).
    QRect lineRect(Line line) const;
    // Left edge of a text of width placed at x: the text's left edge, or its right edge
    // for right-aligned lines; never below 0.
    static int leftEdge(int x, int width, bool rightAligned);
    // Our own picture; the window takes its size.
    static QPixmap picture();
    // Starts drawing the picture on another thread; the next picture() takes it from there.
    static void drawPictureAhead();
    // Waits for a picture drawn ahead and nobody took (before the application object goes).
    static void finishPictureAhead();

    void showCentred();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LineLayout {
        QPoint at;
        int pointSize;
        QColor colour;
        bool rightAligned;
    };
    static LineLayout layoutOf(Line line);
    static QImage drawPicture();
    QFont fontOf(Line line) const;

    QPixmap m_picture;
    QString m_texts[4];
};

} // namespace vuzuda::ui
