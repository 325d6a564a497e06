#include "Program.h"

#include "report/ProgramValues.h"
#include "report/Report.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace vuzuda::app {

Program::Program(const Setup& setup)
    : m_trace(setup.folder + QStringLiteral("monitor.log")),
      m_main(QStringLiteral("ZConnection1"), db::Dialect::MySql, &m_trace),
      m_local(QStringLiteral("sqlte"), db::Dialect::Sqlite, &m_trace) {
    m_state.programFolder = setup.folder;
    // Every report of the program answers "file" with texty.txt of the program folder.
    report::Report::setProgramValues(report::ProgramValues::textsFile(setup.folder));
    m_window = std::make_unique<ui::MainWindow>(ui::MainWindowSetup{
        m_main, m_local, m_state, setup.folder, setup.localIni, setup.op, setup.showStartWindow});
    m_modules = new Modules(*m_window);
    // The stored tab is chosen before the window shows, so only its page is built then.
    m_window->restoreStoredControls();
}

Program::~Program() {
    // The window and its modules go before the connections they use.
    m_window.reset();
}

bool Program::loadCzechQtTexts(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

db::ConnectionSetup::Result Program::start(const QStringList& arguments, const QString& sharedIni) {
    const auto decision = m_window->decideConnection(arguments, sharedIni);
    if (!decision.failure.isEmpty())
        m_trace.record(m_main.name(), QStringLiteral("-- not online: ") + decision.failure);
    return decision;
}

} // namespace vuzuda::app
