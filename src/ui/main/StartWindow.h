#pragma once
// The start window: borderless, stay-on-top, centred, as large as its picture, with
// a one-pixel frame and four text lines (title, subtitle, version, status).

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>

class QPainter;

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
    // Our own picture, drawn when the program was built; the window takes its size.
    static QPixmap picture();
    // From now on the picture with the opening texts comes from drawAhead() on another
    // thread: the first paint waits for it.
    static void expectDrawnAhead();
    // Draws it, on the thread that loaded the fonts. The window of the same year shows it
    // as it is.
    static void drawAhead();
    // Waits for what drawAhead() draws, when it is expected.
    static void awaitDrawnAhead();
    // The four lines as the start window opens in the given year.
    static std::array<QString, 4> openingTexts(int year);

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
    static QImage storedPicture();
    static QFont fontOf(Line line);
    static QRect lineRect(Line line, const QString& text);
    static void drawFrameAndTexts(QPainter& p, const QRect& rect, const std::array<QString, 4>& texts);

    QPixmap m_picture;
    QPixmap m_opening;
    std::array<QString, 4> m_openingTexts;
    std::array<QString, 4> m_texts;
};

} // namespace vuzuda::ui
