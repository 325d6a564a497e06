// Time from process start to the end of the start-up sequence: the program online
// against a current shared database (the demo one) and with "/OFFLINE", against a bare
// Qt program showing an empty main window. Alternating rounds, medians, one run.
// Needs the test MariaDB (source scripts/start-test-services.sh).

#include "Fixtures.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace vuzuda;

namespace {

constexpr int kRounds = 9;

// One start; milliseconds until the program printed its line, -1 when it failed.
double startOnce(const QString& program, const QStringList& args, const QByteArray& expect) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VUZUDA_EXIT_AFTER_STARTUP"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    QByteArray out;
    while (!out.contains('\n')) {
        if (!p.waitForReadyRead(30000))
            break;
        out += p.readAllStandardOutput();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    return out.contains(expect) ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(from).relativeFilePath(file);
        if (rel.endsWith(QLatin1String(".log")) || rel.endsWith(QLatin1String(".ini")))
            continue;
        QDir().mkpath(QFileInfo(to + rel).path());
        QFile::copy(file, to + rel);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("VUZUDA_SOURCE_DIR"))
        qputenv("VUZUDA_SOURCE_DIR", BENCH_SOURCE_DIR);
    if (!qEnvironmentVariableIsSet("VUZUDA_DATA_DIR"))
        qputenv("VUZUDA_DATA_DIR", BENCH_PROGRAM_DIR);

    try {
        test::TempDatabase shared(QStringLiteral("bench"));
        shared.loadDemoShared(QStringLiteral("05"));

        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("vuzuda")) + QLatin1Char('/');
        copyTree(QStringLiteral(BENCH_PROGRAM_DIR) + QLatin1Char('/'), folder);
        // A workstation with its label printer chosen: the start-up preview asks nothing.
        core::IniFile(folder + QStringLiteral("vuzuda.ini"))
            .write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"),
                   qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        core::IniFile ini(root.filePath(QStringLiteral("zelvor05.ini")));
        const QString logOn = QStringLiteral("LogOn");
        ini.write(logOn, QStringLiteral("Database"), shared.name());
        ini.write(logOn, QStringLiteral("IP"), shared.params().host);
        ini.write(logOn, QStringLiteral("SQLPort"), QString::number(shared.params().port));
        ini.write(logOn, QStringLiteral("CisloPC"), QStringLiteral("05"));
        ini.write(logOn, QStringLiteral("User"), shared.params().user);
        ini.write(logOn, QStringLiteral("Password"), shared.params().password);

        const QString program = folder + QStringLiteral("vuzuda");
        const QString bare = QStringLiteral(BENCH_BARE_WINDOW);
        const QByteArray done = "vuzuda: start-up done";
        std::vector<double> tBare, tOffline, tOnline;
        for (int round = -1; round < kRounds; ++round) { // round -1 warms the caches
            const double b = startOnce(bare, {}, "ready");
            const double off = startOnce(program, {QStringLiteral("/OFFLINE")}, done);
            const double on = startOnce(program, {}, done);
            if (b < 0 || off < 0 || on < 0) {
                std::fprintf(stderr, "a start failed (bare %.0f, offline %.0f, online %.0f)\n", b, off, on);
                return 1;
            }
            if (round >= 0) {
                tBare.push_back(b);
                tOffline.push_back(off);
                tOnline.push_back(on);
            }
        }
        const double b = median(tBare), off = median(tOffline), on = median(tOnline);
        std::printf("start-up to the end of the start-up sequence, median of %d starts (offscreen)\n",
                    kRounds);
        std::printf("bare Qt main window   %7.1f ms\n", b);
        std::printf("vuzuda /OFFLINE       %7.1f ms   ratio %.2f (target <= 2)%s\n", off, off / b,
                    off / b <= 2 ? "" : "  TARGET MISSED");
        std::printf("vuzuda online         %7.1f ms   ratio %.2f (target <= 4)%s\n", on, on / b,
                    on / b <= 4 ? "" : "  TARGET MISSED");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
