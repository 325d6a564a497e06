#pragma once
// The whole program over one program folder: the statement trace, the two connections,
// the main window and the modules joined to it. main() and the end-to-end tests build
// the same object, so the tests run the wiring the operator gets.

#include "Modules.h"
#include "core/AppState.h"
#include "db/ConnectionSetup.h"
#include "db/Db.h"
#include "db/Trace.h"
#include "ui/main/MainWindow.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <memory>

namespace vuzuda::app {

class Program {
public:
    struct Setup {
        QString folder;               // program folder, ends with "/"
        QString localIni;             // local settings file
        core::Operator* op = nullptr; // nullptr: the window's own dialogs
        bool showStartWindow = true;
    };
    explicit Program(const Setup& setup);
    ~Program();

    // Decides the connection state from the command line and the shared INI file; why
    // the program is not online goes to the trace (the operator only sees the fallback).
    db::ConnectionSetup::Result start(const QStringList& arguments, const QString& sharedIni);

    // Qt's own texts (standard buttons, file and print dialogs) in Czech, from the
    // translations the system has; false when they are not installed.
    static bool loadCzechQtTexts(QCoreApplication& app);

    ui::MainWindow& window() { return *m_window; }
    db::Trace& trace() { return m_trace; }
    db::Session& session() { return m_window->session(); }

private:
    db::Trace m_trace;
    db::Db m_main;
    db::Db m_local;
    core::AppState m_state;
    std::unique_ptr<ui::MainWindow> m_window;
    Modules* m_modules = nullptr; // child of the window
};

} // namespace vuzuda::app
