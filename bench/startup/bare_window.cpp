// The baseline: a Qt program that shows an empty main window and reports once the
// window has been painted, as the program reports the end of its start-up sequence
// (whose last steps paint its windows).

#include <QApplication>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>

namespace {
class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (m_reported)
            return;
        m_reported = true;
        QTimer::singleShot(0, this, [this] {
            QTextStream(stdout) << "ready" << Qt::endl;
            if (!m_stay)
                close();
        });
    }

public:
    bool m_stay = false; // "--stay": left open, the idle baseline of bench/idle

private:
    bool m_reported = false;
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Window window;
    window.m_stay = app.arguments().contains(QStringLiteral("--stay"));
    window.setWindowTitle(QStringLiteral("Zelvor - návěsky"));
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
