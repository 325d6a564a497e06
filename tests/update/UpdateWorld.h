#pragma once
// The maker's side of an update, on this machine: a pyftpdlib FTP server and Python's
// HTTP server on 127.0.0.1, started here, publishing an installer (a script that records
// the arguments it was started with) and the version file signed with a key of the run.

#include "core/IniFile.h"
#include "update/Signature.h"
#include "update/VersionFile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace vuzuda::test {

inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A server process on 127.0.0.1, killed when the object goes.
class ServerProcess {
public:
    ServerProcess(const QStringList& arguments, quint16 port) : m_port(port) {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(200))
                return;
            QTest::qWait(50);
        }
        throw std::runtime_error("server did not start: " + arguments.join(' ').toStdString());
    }
    ~ServerProcess() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port;
};

struct FtpServer : ServerProcess {
    static constexpr const char* kUser = "aktual";
    static constexpr const char* kPassword = "Tajne-heslo-9";
    explicit FtpServer(const QString& root, quint16 port = freePort())
        : ServerProcess({"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(port), "-d", root, "-u",
                         kUser, "-P", kPassword},
                        port) {}
};

struct HttpServer : ServerProcess {
    explicit HttpServer(const QString& root, quint16 port = freePort())
        : ServerProcess(
              {"-m", "http.server", "--bind", "127.0.0.1", "--directory", root, QString::number(port)},
              port) {}
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/zelvor05").arg(port()); }
};

// Accepts connections and never answers.
struct StalledServer {
    StalledServer() { server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server.serverPort(); }
    QTcpServer server;
};

// The maker's key of this test run.
inline const QByteArray& makerKey() {
    static const QByteArray pem = update::Signature::generatePrivateKeyPem();
    return pem;
}
inline QString makerPublicKey() {
    return update::Signature::publicKeyOf(makerKey());
}

inline QString stampOf(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The program folder "vuzuda/" under root, the shared INI file beside it, the FTP tree in
// "ftp/" and the web folder in "web/zelvor05/".
struct UpdateWorld {
    explicit UpdateWorld(const QString& programFile = {}) {
        QDir(root.path()).mkpath(QStringLiteral("vuzuda"));
        QDir(root.path()).mkpath(QStringLiteral("ftp/kobrix/zelvor05"));
        QDir(root.path()).mkpath(QStringLiteral("web/zelvor05"));
        program = programFile;
        if (program.isEmpty()) {
            program = folder() + QStringLiteral("vuzuda");
            QFile f(program);
            f.open(QIODevice::WriteOnly);
            f.write("the running program");
            f.close();
            f.open(QIODevice::ReadWrite);
            f.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(10, 0, 0)), QFileDevice::FileModificationTime);
        }
        localIni().write(QStringLiteral("Aktualizace"), QStringLiteral("VerejnyKlic"), makerPublicKey());
    }

    QString folder() const { return root.filePath(QStringLiteral("vuzuda")) + QLatin1Char('/'); }
    QString sharedIniPath() const { return root.filePath(QStringLiteral("zelvor05.ini")); }
    QString localIniPath() const { return folder() + QStringLiteral("vuzuda.ini"); }
    core::IniFile localIni() const { return core::IniFile(localIniPath()); }
    core::IniFile sharedIni() const { return core::IniFile(sharedIniPath()); }
    QString ftpRoot() const { return root.filePath(QStringLiteral("ftp")); }
    QString ftpFolder() const {
        return root.filePath(QStringLiteral("ftp/kobrix/zelvor05")) + QLatin1Char('/');
    }
    QString webRoot() const { return root.filePath(QStringLiteral("web")); }
    QString webFolder() const { return root.filePath(QStringLiteral("web/zelvor05")) + QLatin1Char('/'); }
    QString argvFile() const { return root.filePath(QStringLiteral("argv.txt")); }
    QDateTime programTime() const { return QFileInfo(program).lastModified(); }

    void pointAtFtp(quint16 port, bool passive = true) const {
        core::IniFile ini = sharedIni();
        ini.write(QStringLiteral("LogOn"), QStringLiteral("FTP"), QStringLiteral("127.0.0.1"));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("FTPport"), QString::number(port));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("FTPuser"), QString::fromLatin1(FtpServer::kUser));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("FTPpassword"),
                  QString::fromLatin1(FtpServer::kPassword));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("FTPpassive"),
                  passive ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void pointAtHttp(const QString& url) const {
        localIni().write(QStringLiteral("Aktualizace"), QStringLiteral("HttpSlozka"), url);
    }

    // An installer with a marker of its own, so that two versions differ.
    static QByteArray installer(const QString& argvFile, const QString& marker) {
        return QStringLiteral("#!/bin/sh\n# %1\nprintf '%s\\n' \"$@\" > '%2'\n")
            .arg(marker, argvFile)
            .toUtf8();
    }

    // Publishes into folder (ending "/") the installer and the version file for a program
    // offset seconds newer than the running one, signed with the maker's key.
    // With sameBytes the published program is the running one, byte for byte.
    void publish(const QString& into, int offset, bool sameBytes = false,
                 const QString& marker = QStringLiteral("v2")) const {
        writeFile(into + QStringLiteral("derozuvur.exe"), installer(argvFile(), marker));
        const QString line = update::VersionFile::makeSignedPart(
            stampOf(programTime().addSecs(offset)), update::Signature::sha256File(into + "derozuvur.exe"),
            sameBytes ? update::Signature::sha256File(program) : QString(64, QLatin1Char('0')));
        writeVersion(into, line + QLatin1Char('\t') + update::Signature::sign(makerKey(), line.toLatin1()));
    }
    static void writeVersion(const QString& into, const QString& secondLine) {
        writeFile(into + QStringLiteral("derozuvur.ver"),
                  QByteArray("hlavicka\r\n") + secondLine.toLatin1() + QByteArray("\r\n"));
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    static QString read(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // The installer's argument vector, once it has run.
    QStringList installerArguments(int waitMs = 10000) const {
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(argvFile()) && t.elapsed() < waitMs)
            QTest::qWait(50);
        QTest::qWait(100);
        return read(argvFile()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir root;
    QString program;
};

} // namespace vuzuda::test
