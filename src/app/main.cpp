// Process start: one instance per program folder, the program folder as working
// folder, the main window deciding the connection state behind the start window, and
// the start-up sequence once the window shows.

#include "Program.h"
#include "core/Files.h"
#include "core/Process.h"
#include "platform/SingleInstance.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Skin.h"
#include "ui/main/StartupWarmup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextStream>

using namespace vuzuda;

namespace {
// Prints one line at the first paint of a widget of the watched window.
class FirstPaintReport : public QObject {
public:
    explicit FirstPaintReport(QWidget* window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            QTextStream(stdout) << "vuzuda: first paint" << Qt::endl;
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* m_window;
};
} // namespace

int main(int argc, char* argv[]) {
    ui::StartupWarmup warmup;
    QApplication app(argc, argv);
    warmup.applicationReady();
    const auto warmupDone = qScopeGuard([&warmup] { warmup.finish(); });
    QApplication::setApplicationName(QStringLiteral("vuzuda"));
    QApplication::setApplicationVersion(core::Process::programVersionText());
    const QString folder = core::Files::programFolder();
    QDir::setCurrent(folder);

    platform::SingleInstance instance(platform::SingleInstance::keyFor(folder));
    if (!instance.claim())
        return 0;

    app::Program::loadCzechQtTexts(app);
    ui::Skin::apply(app);
    // The settings file is named after the executable.
    const QString localIni = folder + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                             QStringLiteral(".ini");
    app::Program program({folder, localIni});
    ui::MainWindow& window = program.window();
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &window,
                     &ui::MainWindow::bringToFront);
    program.start(app.arguments().mid(1), QStringLiteral("../zelvor05.ini"));

    // For the start-up benchmark and the end-to-end tests: report the end of the
    // start-up sequence and close as the window's close button would.
    // With a marker file named in VUZUDA_RESTART_ONCE_MARKER, the first such start restarts
    // the program the way confirming the settings does (run.sh must keep its services).
    if (qEnvironmentVariableIsSet("VUZUDA_EXIT_AFTER_STARTUP"))
        QObject::connect(
            &window, &ui::MainWindow::startupFinished, &window, [&window, &program](bool completed) {
                QTextStream out(stdout);
                out << "vuzuda: start-up " << (completed ? "done" : "ended by an error") << Qt::endl;
                out << "vuzuda: " << (program.session().state.online() ? "online" : "not online") << Qt::endl;
                QFile marker(qEnvironmentVariable("VUZUDA_RESTART_ONCE_MARKER"));
                if (!marker.fileName().isEmpty() && !marker.exists() && marker.open(QIODevice::WriteOnly)) {
                    out << "vuzuda: restarting" << Qt::endl;
                    window.restartAfterClose(program.session().state.switches);
                }
                window.close();
            });

    // For the start-up benchmark: when the main window is first painted.
    if (qEnvironmentVariableIsSet("VUZUDA_REPORT_FIRST_PAINT"))
        app.installEventFilter(new FirstPaintReport(&window));

    window.show();
    const int result = app.exec();

    if (window.restartRequested()) {
        // The next process must find no running instance.
        instance.release();
        core::Process::startDetached(QCoreApplication::applicationFilePath(), window.restartArguments(),
                                     folder);
    }
    return result;
}
