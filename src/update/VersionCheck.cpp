/*
 * Runs the version check: it reads the settings, tries FTP, falls back to HTTP when FTP fails, and
 * hands a newer installer to installVerified, which checks it and starts it. Each transfer and the
 * verification run through OffThread, so the window keeps painting while the calling thread waits.
 * The steps pass their data through files in the program folder: the version file and the
 * installer are downloaded there and read back by newer and verify, and the logs and the FTP
 * record go beside them.
 */
#include "update/VersionCheck.h"

#include "core/Cp1250.h"
#include "core/Operator.h"
#include "core/Process.h"
#include "update/FtpSession.h"
#include "update/HttpDownload.h"
#include "update/OffThread.h"
#include "update/Signature.h"
#include "update/VersionFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace vuzuda::update {

const QString VersionCheck::kProgress = QStringLiteral("Zpracování požadavků...");
const QString VersionCheck::kUpdateByFtp =
    QStringLiteral("Nyní bude aktualizován modul Zaziduz.\rNutný restart aplikace!");
const QString VersionCheck::kUpdateByHttp =
    QStringLiteral("Zjištěna nová verze aplikace Zaziduz!\rAplikace bude ukončena a spuštěna instalace.");
const QString VersionCheck::kNothingNewer = QStringLiteral("Nebyla nalezena novější verze modulu!");
const QString VersionCheck::kNoServer = QStringLiteral("Není nastaven server pro aktualizace programu!");
const QString VersionCheck::kNoKey = QStringLiteral(
    "Nová verze programu nebude spuštěna:\rnení nastaven klíč pro ověření aktualizací!\rStažené soubory "
    "zůstaly ve složce programu.");
const QString VersionCheck::kBadSignature = QStringLiteral(
    "Nová verze programu nebude spuštěna:\rsoubor verze nemá platný podpis výrobce!\rStažené soubory zůstaly "
    "ve složce programu ke kontrole.");
const QString VersionCheck::kBadDigest = QStringLiteral(
    "Nová verze programu nebude spuštěna:\rstažená instalace neodpovídá otisku ze souboru verze!\rStažené "
    "soubory zůstaly ve složce programu ke kontrole.");

namespace {

// No separator follows the time, so the texts given to appendLog begin with " - ".
QString now() {
    // Formatted here: the process-wide formats stay as they are.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Removes spaces, dashes and colons, so "yyyy-MM-dd HH:mm:ss" becomes "yyyyMMddHHmmss" and stamps
// with different separators still compare digit by digit as strings.
QString compacted(QString stamp) {
    stamp.remove(QLatin1Char(' '));
    stamp.remove(QLatin1Char('-'));
    stamp.remove(QLatin1Char(':'));
    return stamp;
}

} // namespace

VersionCheck::VersionCheck(Setup setup, core::Operator& op) : m_setup(std::move(setup)), m_op(op) {}

QString VersionCheck::localStamp() const {
    const QFileInfo info(m_setup.programFile);
    return info.exists() ? info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// The stamps decide; an equal program by its published digest is no update, whatever its
// file's time says (copying without keeping times moves the stamp).
bool VersionCheck::newer(const QString& serverStamp, const QString& local, bool compact) const {
    // Plain string comparison, which orders fixed-width stamps by time; the compacted form is used
    // for the FTP stamp.
    const bool later = compact ? compacted(serverStamp) > compacted(local) : serverStamp > local;
    if (!later)
        return false;
    const QString published = VersionFile::load(path(kVersionFile)).programDigest();
    // A missing published digest leaves the decision to the stamps; a matching digest turns a
    // later stamp into "not newer".
    return published.isEmpty() || published != Signature::sha256File(m_setup.programFile);
}

void VersionCheck::writeStamps(const QString& local, const QString& server) const {
    // verze.log is rewritten with both stamps on every check that got a version file.
    core::Cp1250::writeFile(path(kStampLog), QStringLiteral("Verze programu: ") + local +
                                                 QStringLiteral("\r\nVerze internet: ") + server +
                                                 QStringLiteral("\r\n"));
}

void VersionCheck::appendLog(const QString& log, const QString& text) const {
    const QString file = path(log);
    // The logs live in sibling folders such as "../updlog", which may not exist yet; a log that
    // cannot be opened is skipped without a report.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Append))
        out.write(core::Cp1250::encode(now() + text + QStringLiteral("\r\n")));
}

VersionCheck::Result VersionCheck::ftpCheck(const UpdateSettings& s) const {
    // The record names the user, never the password.
    QStringList record{s.host,
                       s.port,
                       s.user,
                       kFolder,
                       kVersionFile,
                       kInstaller,
                       s.passive ? QStringLiteral("true") : QStringLiteral("false")};
    // The guard writes the record on every return, so a failed log-in is recorded too, with
    // libcurl's text for it.
    const auto save = qScopeGuard([&] {
        const QString file = path(kFtpRecord);
        QDir().mkpath(QFileInfo(file).absolutePath());
        core::Cp1250::writeFile(file, record.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    });

    FtpSession ftp({s.host, s.port, s.user, s.password, s.passive, m_setup.timeoutSeconds});
    const bool connected = ftp.connect();
    record << ftp.resultText();
    if (!connected)
        return Result::E;

    Result result = Result::E;
    const auto step = [&](bool ok) {
        record << ftp.resultText();
        return ok;
    };
    // The steps run in order and stop at the first failure, leaving result at E so that run tries
    // HTTP.
    if (step(ftp.changeFolder(kFolder)) && step(ftp.binaryMode()) &&
        step(ftp.download(kVersionFile, path(kVersionFile)))) {
        const QString server = VersionFile::load(path(kVersionFile)).ftpStamp();
        const QString local = localStamp();
        writeStamps(local, server);
        result = newer(server, local, true) ? Result::A : Result::N;
        // A failed installer download turns A into E, so HTTP gets a chance to deliver the
        // installer.
        if (result == Result::A && !step(ftp.download(kInstaller, path(kInstaller))))
            result = Result::E;
    }
    // quit runs on every path after a successful connect, and its text closes the record.
    ftp.quit();
    record << ftp.resultText();
    return result;
}

VersionCheck::Result VersionCheck::httpCheck(const UpdateSettings& s) const {
    const QString versionFile = path(kVersionFile);
    // Removed first because fetch deletes its file on failure, so the file's existence afterwards
    // is the only test of success.
    QFile::remove(versionFile);
    // Errors are not reported: no file is the answer.
    HttpDownload::fetch(s.httpFolder, kVersionFile, versionFile, m_setup.timeoutSeconds);
    if (!QFile::exists(versionFile))
        return Result::N;
    const QString server = VersionFile::load(versionFile).httpStamp();
    const QString local = localStamp();
    writeStamps(local, server);
    if (!newer(server, local, false))
        return Result::N;
    if (QFile::exists(path(kInstaller))) {
        // The earlier installer is kept as "derozuvur.ex_"; the old copy is removed first because
        // QFile::rename does not overwrite.
        QFile::remove(path(kPreviousInstaller));
        QFile::rename(path(kInstaller), path(kPreviousInstaller));
    }
    // Unlike FTP, a failed installer download gives N, since no other path follows.
    return HttpDownload::fetch(s.httpFolder, kInstaller, path(kInstaller), m_setup.timeoutSeconds)
               ? Result::A
               : Result::N;
}

VersionCheck::Verdict VersionCheck::verify(const QString& publicKey) const {
    if (!Signature::validPublicKey(publicKey))
        return Verdict::NoKey;
    const VersionFile file = VersionFile::load(path(kVersionFile));
    // The signature covers the version file's signed text; only after it verifies is the
    // installer's digest compared.
    if (!Signature::verify(publicKey, file.signedText(), file.signature()))
        return Verdict::BadSignature;
    const QString digest = Signature::sha256File(path(kInstaller));
    // An empty published digest is refused, even when the installer is unreadable and its own
    // digest is empty as well.
    if (file.installerDigest().isEmpty() || digest != file.installerDigest())
        return Verdict::BadDigest;
    return Verdict::Verified;
}

void VersionCheck::installVerified(const UpdateSettings& s, Path from, Outcome& outcome, bool silent) {
    const QString log = from == Path::Ftp ? kFtpUpdateLog : kHttpUpdateLog;
    // Verification reads files and calls libcrypto, so it runs off the window thread like the
    // transfers.
    outcome.verdict = OffThread::run([&] { return verify(s.publicKey); });
    if (!silent)
        m_op.hideProgress();
    if (outcome.verdict != Verdict::Verified) {
        // Nothing is started; the files stay where they are for whoever looks into it.
        struct Refusal {
            Verdict verdict;
            const char* reason;
            const QString& text;
        };
        // verify returns only these three refusals or Verified; each maps to its reason for the
        // log and its message.
        const Refusal refusals[] = {{Verdict::NoKey, "klíč pro ověření není nastaven", kNoKey},
                                    {Verdict::BadSignature, "neplatný podpis souboru verze", kBadSignature},
                                    {Verdict::BadDigest, "instalace neodpovídá otisku", kBadDigest}};
        for (const Refusal& r : refusals)
            if (r.verdict == outcome.verdict) {
                appendLog(log, QStringLiteral(" - NOVÁ VERZE NESPUŠTĚNA: ") + QString::fromUtf8(r.reason));
                m_op.message(r.text, core::Icon::Stop);
            }
        return;
    }
    if (from == Path::Ftp) {
        appendLog(log, QStringLiteral(" - NOVÁ VERZE programu: ") + core::Process::programVersionText());
        m_op.message(kUpdateByFtp, core::Icon::Information);
    } else {
        appendLog(log, QStringLiteral(" - NOVÁ VERZE programu"));
        m_op.message(kUpdateByHttp, core::Icon::Information, core::kCaptionAlt);
    }
    QFile installer(path(kInstaller));
    // Owner read and execute are added so the downloaded file can be run where permissions matter.
    installer.setPermissions(installer.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    // One argument, no shell: the program folder with its trailing "/".
    outcome.started = core::Process::startDetached(
        QFileInfo(installer).absoluteFilePath(), {QStringLiteral("/DIR=") + m_setup.folder}, m_setup.folder);
    // The program ends even when the installer could not be started.
    if (m_setup.endProgram)
        m_setup.endProgram();
}

VersionCheck::Outcome VersionCheck::run(bool silent) {
    Outcome outcome;
    const UpdateSettings s = UpdateSettings::read(m_setup.sharedIni, m_setup.localIni);
    if (!silent) {
        m_op.showProgress(kProgress);
        m_op.advanceProgress();
        QCoreApplication::processEvents();
    }
    // The guard hides the progress window on every return from run, covering the branches that do
    // not hide it themselves.
    const auto closeProgress = qScopeGuard([&] {
        if (!silent)
            m_op.hideProgress();
    });
    const auto hideStart = [&] {
        // In a silent run the start window goes after the FTP exchange, or at once when no server
        // is set.
        if (silent && m_setup.hideStartWindow)
            m_setup.hideStartWindow();
    };

    if (!s.anyServer()) {
        hideStart();
        if (!silent) {
            m_op.hideProgress();
            m_op.message(kNoServer, core::Icon::Information);
        }
        return outcome;
    }

    // Without an FTP server the exchange counts as failed and HTTP decides.
    outcome.ftp = s.host.isEmpty() ? Result::E : OffThread::run([&] { return ftpCheck(s); });
    hideStart();
    if (!silent) {
        m_op.showProgress(kProgress);
        m_op.advanceProgress();
    }
    switch (outcome.ftp) {
    case Result::A:
        installVerified(s, Path::Ftp, outcome, silent);
        break;
    case Result::N:
        if (!silent) {
            m_op.hideProgress();
            m_op.message(kNothingNewer, core::Icon::Information);
        }
        break;
    case Result::E:
        // With no HTTP folder the result is N; http is always set in this branch, so the
        // dereference below has a value.
        outcome.http = s.httpFolder.isEmpty() ? Result::N : OffThread::run([&] { return httpCheck(s); });
        if (*outcome.http == Result::A)
            installVerified(s, Path::Http, outcome, silent);
        break;
    }
    return outcome;
}

} // namespace vuzuda::update
