// Process start: one instance per program folder, the program folder as working
// folder, the main window deciding the connection state behind the start window, and
// the start-up sequence once the window shows.

#include "Program.h"
#include "core/Files.h"
#include "core/Process.h"
#include "platform/SingleInstance.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace vuzuda;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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
