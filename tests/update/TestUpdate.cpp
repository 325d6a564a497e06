// The version check against a real FTP server (pyftpdlib) and a real HTTP server on
// 127.0.0.1, with real files in a program folder and a real installer process.

#include "ScriptedOperator.h"
#include "UpdateWorld.h"
#include "core/Cp1250.h"
#include "update/VersionCheck.h"

#include <QTimer>
#include <QtTest>

using namespace vuzuda;
using test::UpdateWorld;
using update::VersionCheck;
using Result = VersionCheck::Result;
using Verdict = VersionCheck::Verdict;

namespace {

// Fixture for one check. It fills a VersionCheck::Setup from the world's paths and replaces the
// two program hooks with flags that record that they were called. The lambdas capture this, so a
// Check must stay where it was built, because a copy's hooks would still set the original's flags.
struct Check {
    // The 20-second default is the transfer time-out; stalledServers passes 2 to keep the waits
    // short.
    explicit Check(const UpdateWorld& w, int timeoutSeconds = 20) {
        setup.folder = w.folder();
        setup.sharedIni = w.sharedIniPath();
        setup.localIni = w.localIniPath();
        setup.programFile = w.program;
        setup.timeoutSeconds = timeoutSeconds;
        setup.hideStartWindow = [this] { startHidden = true; };
        setup.endProgram = [this] { ended = true; };
    }
    // Each call builds a fresh VersionCheck over the same setup and operator, so op accumulates
    // everything shown across runs of one Check.
    VersionCheck::Outcome run(bool silent) { return VersionCheck(setup, op).run(silent); }

    VersionCheck::Setup setup;
    test::ScriptedOperator op;
    bool startHidden = false;
    bool ended = false;
};

// Decodes the file as Cp1250 and splits on CRLF, dropping empty pieces, so a trailing CRLF adds no
// empty last entry; LF-only text stays one line.
QStringList lines(const QString& path) {
    return core::Cp1250::readFile(path).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Anchored "dd.mm.yyyy hh:mm:ss - " prefix; each log check appends the expected message after it.
const QString kDateTime = QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d - ");

} // namespace

class TestUpdate : public QObject {
    Q_OBJECT

private slots:
    // The two stamp rules read the second line of the version file.
    void stampRules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("ftp");
        QTest::addColumn<QString>("http");
        const QString stamp = QStringLiteral("2026-05-04 03:02:01");
        QTest::newRow("published") << "vuzuda.exe\t\t2026-05-04 03:02:01.000\tab\tcd\tsig" << stamp << stamp;
        // The FTP rule keeps the leading blank and takes 19 characters, so " 2026-05-04
        // 03:02:01.000" yields " 2026-05-04 03:02:0". The HTTP rule still yields the clean stamp.
        QTest::newRow("any case, blanks") << "VUZUDA.EXE\t\t 2026-05-04 03:02:01.000"
                                          << " 2026-05-04 03:02:0" << stamp;
        // With the second field filled, the HTTP stamp starts at that field ("25.1\t…") and stops
        // before ".000"; the FTP stamp still comes from the third field alone.
        QTest::newRow("second field filled")
            << "vuzuda.exe\t25.1\t2026-05-04 03:02:01.000" << stamp << "25.1\t2026-05-04 03:02:01";
        // An empty line gives empty stamps under both rules.
        QTest::newRow("no second line") << ""
                                        << ""
                                        << "";
    }
    void stampRules() {
        QFETCH(QString, line);
        QFETCH(QString, ftp);
        QFETCH(QString, http);
        // The line passed is the version file's second line alone, not the whole file.
        const update::VersionFile file(line);
        QCOMPARE(file.ftpStamp(), ftp);
        QCOMPARE(file.httpStamp(), http);
    }

    // Over FTP: the stamps decide; a newer signed installer is downloaded, verified and started
    // with the program folder as its one argument; the program ends.
    void ftpCheck_data() {
        QTest::addColumn<int>("offset"); // published stamp against the program file's, seconds
        QTest::addColumn<bool>("secondLine");
        QTest::addColumn<bool>("sameBytes"); // the published program is the running one
        QTest::addColumn<bool>("passive");
        QTest::addColumn<bool>("silent");
        // One of 'A', 'N' or 'E', matching the Result enumerator of the same letter (see the
        // mapping in ftpCheck).
        QTest::addColumn<char>("result");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList nothing{VersionCheck::kNothingNewer};
        const QStringList update{VersionCheck::kUpdateByFtp};
        QTest::newRow("equal stamps") << 0 << true << false << true << false << 'N' << nothing;
        // At start-up, equal stamps show nothing at all, while a newer stamp is still announced
        // even when silent (next rows).
        QTest::newRow("equal stamps, at start") << 0 << true << false << true << true << 'N' << none;
        QTest::newRow("one second earlier") << -1 << true << false << true << false << 'N' << nothing;
        QTest::newRow("one second later") << 1 << true << false << true << false << 'A' << update;
        QTest::newRow("one second later, at start") << 1 << true << false << true << true << 'A' << update;
        QTest::newRow("one second later, active mode")
            << 1 << true << false << false << false << 'A' << update;
        // A stamp a minute newer still gives N when the published program has the running
        // program's bytes, so the stamp alone does not decide.
        QTest::newRow("later stamp, same bytes") << 60 << true << true << true << false << 'N' << nothing;
        // The version file is cut to its header line, so there is no stamp to compare and the
        // offset of 1 is ignored.
        QTest::newRow("no second line") << 1 << false << false << true << false << 'N' << nothing;
    }
    void ftpCheck() {
        QFETCH(int, offset);
        QFETCH(bool, secondLine);
        QFETCH(bool, sameBytes);
        QFETCH(bool, passive);
        QFETCH(bool, silent);
        QFETCH(char, result);
        QFETCH(QStringList, messages);
        UpdateWorld w;
        w.publish(w.ftpFolder(), offset, sameBytes);
        if (!secondLine)
            UpdateWorld::writeFile(w.ftpFolder() + "derozuvur.ver", "hlavicka\r\n");
        // The server starts only after the files are in place, serving the FTP root.
        test::FtpServer ftp(w.ftpRoot());
        w.pointAtFtp(ftp.port(), passive);

        Check c(w);
        const auto outcome = c.run(silent);
        // Any result other than A or N is reported as 'E'.
        QCOMPARE(char(outcome.ftp == Result::A ? 'A' : outcome.ftp == Result::N ? 'N' : 'E'), result);
        // A successful FTP exchange leaves outcome.http empty; HTTP is never tried.
        QVERIFY(!outcome.http);
        QCOMPARE(c.op.texts(QStringLiteral("message")), messages);
        // The installer lands in the program folder only on A, and only then is the program ended.
        QCOMPARE(QFile::exists(w.folder() + "derozuvur.exe"), result == 'A');
        QCOMPARE(c.ended, result == 'A');
        if (result == 'A') {
            QCOMPARE(outcome.verdict, Verdict::Verified);
            // The installer receives exactly one argument: "/DIR=" followed by the program folder.
            QCOMPARE(w.installerArguments(), QStringList{"/DIR=" + w.folder()});
            // The update log is in the updlog folder beside the program folder and gets one line
            // per new version.
            const QStringList log = lines(w.folder() + "../updlog/vuzuda.log");
            QCOMPARE(log.size(), 1);
            QVERIFY2(QRegularExpression(kDateTime + "NOVÁ VERZE programu: \\d+\\.\\d+\\.\\d+\\.\\d+$")
                         .match(log[0])
                         .hasMatch(),
                     qPrintable(log[0]));
        }
        // The silent check shows no progress and lets the start window go after the exchange.
        QCOMPARE(c.startHidden, silent);
        // Progress texts appear only for the menu check; the next line requires the progress
        // window to be hidden again afterwards in every case.
        QCOMPARE(c.op.texts(QStringLiteral("progress")).isEmpty(), silent);
        QVERIFY(!c.op.progressVisible);

        // verze.log records the program's own stamp and the published one; with no second line,
        // the published one is empty.
        const QString published = secondLine ? test::stampOf(w.programTime().addSecs(offset)) : QString();
        QCOMPARE(lines(w.folder() + "verze.log"),
                 (QStringList{"Verze programu: " + test::stampOf(w.programTime()),
                              "Verze internet: " + published}));
        // The record: settings (the user, never the password), then libcurl's text per step.
        const QStringList record = lines(w.folder() + "../ftplog/vzelvor.log");
        // The first seven lines are the settings, in this fixed order: host, port, user, remote
        // folder, both file names, and passive mode.
        QCOMPARE(record.mid(0, 7),
                 (QStringList{"127.0.0.1", QString::number(ftp.port()), "aktual", "kobrix/zelvor05",
                              "derozuvur.ver", "derozuvur.exe", passive ? "true" : "false"}));
        // Worked count: 7 settings, 4 steps, 1 more for the installer download, and the QUIT line,
        // giving 13 lines for A and 12 otherwise.
        QCOMPARE(record.size(), 7 + 4 + (result == 'A' ? 1 : 0) + 1);
        // mid(7, size - 8) covers exactly the step lines between the settings and the final QUIT
        // line.
        for (const QString& step : record.mid(7, record.size() - 8))
            QVERIFY2(step.startsWith("No error"), qPrintable(step));
        QVERIFY(record.last().startsWith("QUIT"));
        // The whole file is scanned, so the password may not appear on any line, not just among
        // the settings.
        QVERIFY(!core::Cp1250::readFile(w.folder() + "../ftplog/vzelvor.log")
                     .contains(test::FtpServer::kPassword));
    }

    // The remote folder is missing: "E", and the HTTP download decides. A newer program there
    // moves the previous installer to ".ex_" before the new one comes.
    void httpFallback_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("published"); // the web server has the version file
        QTest::addColumn<char>("result");
        QTest::newRow("newer over HTTP") << 1 << true << 'A';
        QTest::newRow("equal over HTTP") << 0 << true << 'N';
        // Even with an offset of 1, the result is N when the web server has no version file.
        QTest::newRow("nothing on the web server") << 1 << false << 'N';
    }
    void httpFallback() {
        QFETCH(int, offset);
        QFETCH(bool, published);
        QFETCH(char, result);
        UpdateWorld w;
        if (published)
            w.publish(w.webFolder(), offset);
        // The FTP server is rooted at an empty folder, so the remote folder is missing and FTP
        // ends in E.
        QDir(w.root.path()).mkpath("empty-ftp");
        test::FtpServer ftp(w.root.filePath("empty-ftp"));
        test::HttpServer http(w.webRoot());
        w.pointAtFtp(ftp.port());
        w.pointAtHttp(http.url());
        // A previous installer and an older backup are planted so that the rotation can be
        // observed: on A, ".ex_" takes "previous"; otherwise both stay as written.
        UpdateWorld::writeFile(w.folder() + "derozuvur.exe", "previous");
        UpdateWorld::writeFile(w.folder() + "derozuvur.ex_", "older");

        Check c(w);
        const auto outcome = c.run(false);
        QCOMPARE(outcome.ftp, Result::E);
        // After an FTP failure outcome.http is set, which this dereference relies on.
        QCOMPARE(*outcome.http, result == 'A' ? Result::A : Result::N);
        const QStringList record = lines(w.folder() + "../ftplog/vzelvor.log");
        QVERIFY2(record.value(7).startsWith("No error") && !record.value(8).startsWith("No error"),
                 qPrintable(record.join('|')));
        QVERIFY(!c.op.progressVisible);
        if (result == 'A') {
            QCOMPARE(UpdateWorld::read(w.folder() + "derozuvur.ex_"), QStringLiteral("previous"));
            QCOMPARE(UpdateWorld::read(w.folder() + "derozuvur.exe"),
                     UpdateWorld::read(w.webFolder() + "derozuvur.exe"));
            // Two progress texts, then the HTTP update message, whose window carries the caption
            // checked next.
            QCOMPARE(c.op.texts(), (QStringList{VersionCheck::kProgress, VersionCheck::kProgress,
                                                VersionCheck::kUpdateByHttp}));
            QCOMPARE(c.op.shown.last().caption, QStringLiteral("Zaziduz"));
            QCOMPARE(w.installerArguments(), QStringList{"/DIR=" + w.folder()});
            QVERIFY(c.ended);
            // The HTTP path logs to ftplog/vuzuda.log, not updlog, and its line carries no version
            // number.
            const QStringList log = lines(w.folder() + "../ftplog/vuzuda.log");
            QCOMPARE(log.size(), 1);
            QVERIFY(QRegularExpression(kDateTime + "NOVÁ VERZE programu$").match(log[0]).hasMatch());
        } else {
            // Whatever HTTP says after an FTP failure, the operator is not told.
            QCOMPARE(c.op.texts(QStringLiteral("message")), QStringList());
            QCOMPARE(UpdateWorld::read(w.folder() + "derozuvur.exe"), QStringLiteral("previous"));
            QCOMPARE(UpdateWorld::read(w.folder() + "derozuvur.ex_"), QStringLiteral("older"));
            // A version file fetched over HTTP stays in the program folder; with nothing
            // published, none appears.
            QCOMPARE(QFile::exists(w.folder() + "derozuvur.ver"), published);
            QVERIFY(!c.ended);
        }
    }

    // Only a version file signed with the maker's key, whose digest the installer matches,
    // starts anything; otherwise the operator is told, the files stay and the event is logged.
    void verification_data() {
        QTest::addColumn<QString>("tamper");
        // The verdict is carried as an int and compared through an int cast in verification.
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("message");
        QTest::newRow("tampered installer")
            << "installer" << int(Verdict::BadDigest) << VersionCheck::kBadDigest;
        QTest::newRow("tampered version file")
            << "version" << int(Verdict::BadSignature) << VersionCheck::kBadSignature;
        QTest::newRow("missing signature")
            << "signature" << int(Verdict::BadSignature) << VersionCheck::kBadSignature;
        QTest::newRow("another maker's key")
            << "key" << int(Verdict::BadSignature) << VersionCheck::kBadSignature;
        // An empty configured key gives NoKey rather than BadSignature.
        QTest::newRow("empty key") << "no key" << int(Verdict::NoKey) << VersionCheck::kNoKey;
    }
    void verification() {
        QFETCH(QString, tamper);
        QFETCH(int, verdict);
        QFETCH(QString, message);
        UpdateWorld w;
        w.publish(w.ftpFolder(), 1);
        const QString ver = w.ftpFolder() + "derozuvur.ver";
        // The signed second line; value(1) gives an empty string if the file has fewer lines.
        const QString line = lines(ver).value(1);
        if (tamper == "installer")
            UpdateWorld::writeFile(w.ftpFolder() + "derozuvur.exe",
                                   UpdateWorld::installer(w.argvFile(), "v2 changed").append("# changed\n"));
        if (tamper == "version")
            UpdateWorld::writeVersion(w.ftpFolder(), QString(line).replace(".000", "9.000"));
        if (tamper == "signature")
            UpdateWorld::writeVersion(w.ftpFolder(), line.section('\t', 0, 4));
        if (tamper == "key")
            w.localIni().write("Aktualizace", "VerejnyKlic",
                               update::Signature::publicKeyOf(update::Signature::generatePrivateKeyPem()));
        if (tamper == "no key")
            w.localIni().write("Aktualizace", "VerejnyKlic", "");
        test::FtpServer ftp(w.ftpRoot());
        w.pointAtFtp(ftp.port());

        Check c(w);
        // Silent run, yet the refusal below is still shown, with a Stop icon.
        const auto outcome = c.run(true);
        // The stamp comparison still gives A; the refusal shows only in the verdict and in started
        // staying false.
        QCOMPARE(outcome.ftp, Result::A);
        QCOMPARE(int(outcome.verdict), verdict);
        QVERIFY(!outcome.started);
        QVERIFY(!c.ended);
        QCOMPARE(c.op.texts(), QStringList{message});
        QCOMPARE(c.op.shown.last().icon, core::Icon::Stop);
        // Gives a wrongly started installer time to write its argument file before its absence is
        // checked.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(w.argvFile()));
        // The downloaded installer is kept byte for byte, but without the owner's execute
        // permission.
        QCOMPARE(UpdateWorld::read(w.folder() + "derozuvur.exe"),
                 UpdateWorld::read(w.ftpFolder() + "derozuvur.exe"));
        QVERIFY(!(QFile(w.folder() + "derozuvur.exe").permissions() & QFileDevice::ExeOwner));
        QCOMPARE(UpdateWorld::read(w.folder() + "derozuvur.ver"), UpdateWorld::read(ver));
        const QStringList log = lines(w.folder() + "../updlog/vuzuda.log");
        QCOMPARE(log.size(), 1);
        // No end anchor, because the reason follows the prefix.
        QVERIFY2(QRegularExpression(kDateTime + "NOVÁ VERZE NESPUŠTĚNA: ").match(log[0]).hasMatch(),
                 qPrintable(log[0]));
    }

    // Servers that accept and never answer: each transfer ends after the time-out, and the
    // window's event loop runs meanwhile (timers fire, the progress window ticks).
    void stalledServers() {
        UpdateWorld w;
        // Both servers accept connections and never send anything, so only the time-out ends each
        // transfer.
        test::StalledServer ftp;
        test::StalledServer http;
        w.pointAtFtp(ftp.port());
        w.pointAtHttp(QStringLiteral("http://127.0.0.1:%1/zelvor05").arg(http.port()));
        int ticks = 0;
        QTimer timer;
        // Ticks counted during run() show that the event loop kept running while the transfers
        // waited.
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(50);

        // A 2-second time-out per transfer.
        Check c(w, 2);
        QElapsedTimer took;
        took.start();
        const auto outcome = c.run(false);
        const qint64 ms = took.elapsed();
        QCOMPARE(outcome.ftp, Result::E);
        QCOMPARE(*outcome.http, Result::N);
        // Two 2-second time-outs, one for FTP and one for HTTP, take about 4 s; 3500 ms leaves
        // slack, and 30 s catches a hang.
        QVERIFY2(ms >= 3500 && ms < 30000, qPrintable(QString::number(ms)));
        // At least a quarter of the possible ticks: for example, 4000 ms allows 80 ticks at 50 ms
        // and requires at least 20.
        QVERIFY2(ticks >= ms / 50 / 4, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(ms)));
        QCOMPARE(c.op.texts(QStringLiteral("message")), QStringList());
        QVERIFY(!c.op.progressVisible);
        // The first step line holds libcurl's time-out text.
        QCOMPARE(lines(w.folder() + "../ftplog/vzelvor.log").value(7), QStringLiteral("Timeout was reached"));
    }

    // Without an FTP server HTTP decides at once; it asks for a fresh copy as "ludus", and an
    // error page leaves no version file behind (the old one is gone first).
    void httpRequest() {
        UpdateWorld w;
        // A bare listener in place of HttpServer, so the raw request bytes can be inspected and a
        // 404 returned.
        QTcpServer web;
        web.listen(QHostAddress::LocalHost, 0);
        QByteArray request;
        QObject::connect(&web, &QTcpServer::newConnection, [&] {
            QTcpSocket* s = web.nextPendingConnection();
            // Bytes are accumulated until the blank line that ends the request head, then one
            // reply is sent.
            QObject::connect(s, &QTcpSocket::readyRead, s, [&request, s] {
                request += s->readAll();
                if (request.contains("\r\n\r\n")) {
                    // Content-Length 3 matches the body "no\n"; the connection is closed after the
                    // reply.
                    s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\nConnection: close\r\n\r\nno\n");
                    s->disconnectFromHost();
                }
            });
        });
        // The URL ends in a slash, yet the request line must show a single slash before the file
        // name.
        w.pointAtHttp(QStringLiteral("http://127.0.0.1:%1/zelvor05/").arg(web.serverPort()));
        // A stale copy is planted; after the 404 it must be gone and nothing must replace it.
        UpdateWorld::writeFile(w.folder() + "derozuvur.ver", "old copy");

        Check c(w);
        const auto outcome = c.run(false);
        QCOMPARE(outcome.ftp, Result::E);
        QCOMPARE(*outcome.http, Result::N);
        QVERIFY(!QFile::exists(w.folder() + "derozuvur.ver"));
        // No FTP was tried, so no FTP record is written at all.
        QVERIFY(!QFile::exists(w.folder() + "../ftplog/vzelvor.log"));
        // Split on LF only; trimmed() removes the CR left at the end of each line.
        const QList<QByteArray> head = request.split('\n');
        QCOMPARE(head.value(0).trimmed(), QByteArray("GET /zelvor05/derozuvur.ver HTTP/1.1"));
        // Each header must be a whole line ending in CRLF.
        for (const char* header : {"User-Agent: ludus", "Cache-Control: no-cache", "Pragma: no-cache"})
            QVERIFY2(request.contains(QByteArray(header) + "\r\n"), header);
    }

    // No server configured: nothing is tried; the menu check says so, the start-up check is silent.
    void noServer() {
        UpdateWorld w;
        // The menu check, not silent, tells the operator that no server is set.
        Check menu(w);
        QCOMPARE(menu.run(false).ftp, Result::N);
        QCOMPARE(menu.op.texts(QStringLiteral("message")), QStringList{VersionCheck::kNoServer});
        QVERIFY(!menu.op.progressVisible);
        // A second fixture on the same world, with its own operator and flags.
        Check start(w);
        start.run(true);
        // Nothing at all is shown, yet the start window is still released.
        QVERIFY(start.op.shown.isEmpty());
        QVERIFY(start.startHidden);
        QVERIFY(!QFile::exists(w.folder() + "../ftplog/vzelvor.log"));
    }
};

// A GUI-less test main; ScriptedOperator stands in for every window the check would show.
QTEST_GUILESS_MAIN(TestUpdate)
#include "TestUpdate.moc"
