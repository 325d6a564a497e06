#pragma once
// The version check: the time stamp of the running program file against the one the
// maker publishes in "derozuvur.ver", over FTP first and over HTTP when the FTP exchange
// fails. A newer program's installer is downloaded and started only when the version
// file carries the maker's signature and the installer matches the digest it publishes.

#include "update/UpdateSettings.h"

#include <QString>
#include <functional>
#include <optional>

namespace vuzuda::core {
class Operator;
}

namespace vuzuda::update {

class VersionCheck {
public:
    // "A": newer program, installer downloaded; "N": nothing newer or nothing learned;
    // "E": the FTP exchange failed.
    enum class Result { A, N, E };
    enum class Verdict { NotChecked, Verified, NoKey, BadSignature, BadDigest };

    struct Setup {
        QString folder;      // program folder, ends with "/"
        QString sharedIni;   // "../zelvor05.ini"
        QString localIni;    // "vuzuda.ini"
        QString programFile; // the running program
        int timeoutSeconds = 60;
        std::function<void()> hideStartWindow;
        std::function<void()> endProgram;
    };

    struct Outcome {
        Result ftp = Result::N;
        std::optional<Result> http; // when the HTTP path ran
        Verdict verdict = Verdict::NotChecked;
        bool started = false; // the installer was started
    };

    VersionCheck(Setup setup, core::Operator& op);

    // Silent (at start): no progress window, no "nothing newer" message, and the start
    // window goes once the FTP exchange is over.
    Outcome run(bool silent);

    Result ftpCheck(const UpdateSettings& settings) const;
    Result httpCheck(const UpdateSettings& settings) const;
    // Modification time of the program file, "yyyy-mm-dd hh:nn:ss".
    QString localStamp() const;
    // The digest and signature check of the downloaded files.
    Verdict verify(const QString& publicKey) const;

    static inline const QString kFolder = QStringLiteral("kobrix/zelvor05");
    static inline const QString kVersionFile = QStringLiteral("derozuvur.ver");
    static inline const QString kInstaller = QStringLiteral("derozuvur.exe");
    static inline const QString kPreviousInstaller = QStringLiteral("derozuvur.ex_");
    static inline const QString kStampLog = QStringLiteral("verze.log");
    static inline const QString kFtpRecord = QStringLiteral("../ftplog/vzelvor.log");
    static inline const QString kFtpUpdateLog = QStringLiteral("../updlog/vuzuda.log");
    static inline const QString kHttpUpdateLog = QStringLiteral("../ftplog/vuzuda.log");

    static const QString kProgress;
    static const QString kUpdateByFtp;
    static const QString kUpdateByHttp;
    static const QString kNothingNewer;
    static const QString kNoServer;
    static const QString kNoKey;
    static const QString kBadSignature;
    static const QString kBadDigest;

private:
    enum class Path { Ftp, Http };
    bool newer(const QString& serverStamp, const QString& localStamp, bool compact) const;
    void writeStamps(const QString& local, const QString& server) const;
    void appendLog(const QString& log, const QString& text) const;
    void installVerified(const UpdateSettings& settings, Path path, Outcome& outcome, bool silent);
    QString path(const QString& name) const { return m_setup.folder + name; }

    Setup m_setup;
    core::Operator& m_op;
};

} // namespace vuzuda::update
