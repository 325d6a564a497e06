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

// Nine measured rounds follow a warm-up round, so each program starts ten times; the median of
// nine is the fifth-smallest value.
constexpr int kRounds = 9;

// One start: milliseconds until the window was first painted and until the program printed
// expect (the end of its start-up); -1 when it failed. The bare window prints once, at its paint.
struct Times {
    double paint = -1;
    double done = -1;
};
// The child gets an offscreen platform and is asked to report its first paint and exit after
// start-up. Its output is read until expect appears or 30 s pass with no output; done stays -1 in
// that case.
Times startOnce(const QString& program, const QStringList& args, const QByteArray& expect) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VUZUDA_EXIT_AFTER_STARTUP"), QStringLiteral("1"));
    env.insert(QStringLiteral("VUZUDA_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    QByteArray out;
    Times times;
    while (!out.contains(expect)) {
        if (!p.waitForReadyRead(30000))
            break;
        out += p.readAllStandardOutput();
        // The paint time is taken when the output is read, not when it was written. For the bare
        // window, "ready" counts as the paint as well.
        if (times.paint < 0 && (out.contains("vuzuda: first paint") || out.contains(expect)))
            times.paint = t.nsecsElapsed() / 1e6;
    }
    if (out.contains(expect))
        times.done = t.nsecsElapsed() / 1e6;
    // Waiting for the exit keeps one start from overlapping the next.
    p.waitForFinished(30000);
    return times;
}

// Takes a copy and sorts it. For an odd count this is the middle value: with nine values it is
// index 4.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Copies every file below from into to, keeping subfolders, but skips .log and .ini files, so each
// copied program starts without old logs or settings. to must end with '/'.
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
    // Defaults come from build-time macros and values already set are kept; the children inherit
    // them through systemEnvironment in startOnce.
    if (!qEnvironmentVariableIsSet("VUZUDA_SOURCE_DIR"))
        qputenv("VUZUDA_SOURCE_DIR", BENCH_SOURCE_DIR);
    if (!qEnvironmentVariableIsSet("VUZUDA_DATA_DIR"))
        qputenv("VUZUDA_DATA_DIR", BENCH_PROGRAM_DIR);

    try {
        // A temporary shared database filled with the demo data for workstation "05", the same
        // number written as CisloPC below.
        test::TempDatabase shared(QStringLiteral("bench"));
        shared.loadDemoShared(QStringLiteral("05"));

        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("vuzuda")) + QLatin1Char('/');
        copyTree(QStringLiteral(BENCH_PROGRAM_DIR) + QLatin1Char('/'), folder);
        // A workstation with its label printer chosen: the start-up preview asks nothing.
        core::IniFile(folder + QStringLiteral("vuzuda.ini"))
            .write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"),
                   qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        // This ini is written in the root, one level above the program folder.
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
        std::vector<double> tBare, paintOff, doneOff, paintOn, doneOn;
        for (int round = -1; round < kRounds; ++round) { // round -1 warms the caches
            // Within a round the order is bare, offline, online, so slow changes on the machine
            // fall on all three alike.
            const Times b = startOnce(bare, {}, "ready");
            const Times off = startOnce(program, {QStringLiteral("/OFFLINE")}, done);
            const Times on = startOnce(program, {}, done);
            // One failed start ends the whole run, and the three done times are printed, -1
            // marking the failed one.
            if (b.done < 0 || off.done < 0 || on.done < 0) {
                std::fprintf(stderr, "a start failed (bare %.0f, offline %.0f, online %.0f)\n", b.done,
                             off.done, on.done);
                return 1;
            }
            if (round >= 0) {
                tBare.push_back(b.done);
                paintOff.push_back(off.paint);
                doneOff.push_back(off.done);
                paintOn.push_back(on.paint);
                doneOn.push_back(on.done);
            }
        }
        const double b = median(tBare);
        std::printf("start-up, median of %d starts (offscreen): first painted main window / end of the "
                    "start-up sequence\n",
                    kRounds);
        std::printf("bare Qt main window   %7.1f ms\n", b);
        // The ratio is the paint time over the bare median. For example, 300 ms against 100 ms is
        // 3.00, over the offline target of 2 and so marked MISSED.
        const auto line = [b](const char* what, double paint, double end, double target) {
            std::printf("%-21s %7.1f ms (ratio %.2f, target <= %.0f%s)   end %7.1f ms (ratio %.2f)\n", what,
                        paint, paint / b, target, paint / b <= target ? "" : ", MISSED", end, end / b);
        };
        line("vuzuda /OFFLINE", median(paintOff), median(doneOff), 2);
        line("vuzuda online", median(paintOn), median(doneOn), 4);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
