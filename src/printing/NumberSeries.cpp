/*
 * Builds and checks 12-digit label numbers. The prefix comes from the year, the applicant code in
 * the settings row and the branch digit, and the highest number in a register plus one gives the
 * next free number. Every lookup is written as a text range or a counter range so that an index
 * serves it. readStored compares this workstation's stored next number with the shared register.
 * On a mismatch the operator keeps the local number or takes the server's, and the register is
 * changed under a SeriesLock with retries on conflict; initialiseStored and advanceStored call it
 * around printing. fillOrExpand and checkFirstNumber work on the typed first number, and
 * nextCounter serves batches without own numbering.
 */
#include "NumberSeries.h"

#include "SeriesLock.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/KeyValueStore.h"
#include "db/Session.h"

namespace vuzuda::printing {

namespace {
// Twelve zeros as text. readStored returns a stored value equal to it without settlement,
// initialiseStored overwrites it with the combined next free number, and fillOrExpand replaces it
// with the prefix and serial 000001.
const QString kZero = QStringLiteral("000000000000");

// Last n characters; a text of n or fewer characters comes back whole.
QString right(const QString& s, int n) {
    return n < s.size() ? s.right(n) : s;
}

// The last six characters read as a number: "512340000041" gives 41, and unreadable text gives 0.
qint64 serialOf(const QString& number) {
    return NumberSeries::toNumber(right(number, 6));
}

// Texts that begin with prefix, as a range an index serves: [prefix, prefix with its last
// character raised).
QVariantList startsWith(const QString& prefix) {
    // Example: "512340" gives ["512340", "512341"), which holds "512340000001" to "512340999999"
    // as text. An empty prefix gives the empty range ["", "").
    QString upper = prefix;
    if (!upper.isEmpty())
        upper.back() = QChar(upper.back().unicode() + 1);
    return {prefix, upper};
}

// Counters (`cislo`, whole numbers) of the 12-digit numbers of a series.
QVariantList counterRange(const QString& prefix, qint64 from = -1) {
    // Prefix "512340" gives 512340000000 to 512340999999. A from of zero or more replaces the
    // lower bound, as readStored does with the local number.
    const qint64 base = NumberSeries::toNumber(prefix) * 1000000;
    return {from < 0 ? base : from, base + 999999};
}
} // namespace

// One fixed time for the whole object, so prefix() and stamp() agree within a run; a default
// (invalid) time takes the current one.
NumberSeries::NumberSeries(db::Session& session, QDateTime now)
    : m_s(session), m_now(now.isValid() ? now : QDateTime::currentDateTime()) {}

QString NumberSeries::makePrefix(const QDate& today, const QString& regcislo, const QString& branch) {
    // Last digit of the two-digit year, then the last four characters of regcislo, then the
    // branch: 2025, "1234" and "0" give "512340". A regcislo shorter than four characters makes a
    // shorter prefix, which applicantCodeSet rejects.
    return today.toString(QStringLiteral("yy")).right(1) + right(regcislo, 4) + branch;
}

QString NumberSeries::pad(qint64 value) {
    QString s = QString::number(value);
    // Puts back the leading zero that year digit 0 loses in the number: 12340000042 (11 digits)
    // gets "000" in front and is cut to "012340000042". A 12-digit value stays as it is.
    if (s.size() < 12)
        s = QStringLiteral("000") + s;
    return right(s, 12);
}

qint64 NumberSeries::toNumber(const QString& text) {
    bool ok = false;
    // Trimmed first so padded column text still reads; the failure flag turns empty or non-digit
    // text into 0.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString NumberSeries::storeKey(const QString& prefix) {
    return db::KeyValueStore::lastNumberKey(prefix);
}

QString NumberSeries::prefix() const {
    // The applicant code is read from the settings row pc = '00' of the current database.
    const QString regcislo = m_s.current()
                                 .query(QStringLiteral("select regcislo from nnavesky_nast where pc = '00'"))
                                 .text(QStringLiteral("regcislo"));
    return makePrefix(m_now.date(), regcislo, m_s.settings.branchDigit());
}

NumberSeries::Lookup NumberSeries::nextFreeLookup(const QString& prefix) {
    return {
        QStringLiteral("select max(ccislo) as mcislo from nnavesky_tisk where ccislo >= ? and ccislo < ?"),
        startsWith(prefix)};
}

NumberSeries::Lookup NumberSeries::seriesUsedLookup(const QString& codeAndBranch) {
    // The applicant code and branch under every year digit: ten ranges of the index.
    QStringList ranges;
    QVariantList values;
    for (int year = 0; year <= 9; ++year) {
        ranges << QStringLiteral("(ccislo >= ? and ccislo < ?)");
        values << startsWith(QString::number(year) + codeAndBranch);
    }
    return {QStringLiteral("select ccislo from nnavesky_tisk where %1 limit 1")
                .arg(ranges.join(QStringLiteral(" or "))),
            values};
}

NumberSeries::Lookup NumberSeries::serverNumberLookup(const QString& series) {
    return {QStringLiteral("select max(cislo) as khod from nnavesky_tisk where cislo >= ? and cislo <= ?"),
            counterRange(series)};
}

QString NumberSeries::nextFree(db::Db& db, const QString& prefix) const {
    const Lookup l = nextFreeLookup(prefix);
    db::Query q = db.query(l.sql, l.values);
    // An empty register for this prefix starts at serial 000001. Otherwise the maximum plus one is
    // used, so "512340000041" gives "512340000042", and pad restores a leading zero.
    if (q.isNull(QStringLiteral("mcislo")))
        return prefix + QStringLiteral("000001");
    return pad(toNumber(q.text(QStringLiteral("mcislo"))) + 1);
}

QString NumberSeries::combinedNextFree(const QString& prefix) const {
    QString shared;
    // Without a shared connection, shared stays empty and the non-empty local number wins the
    // comparison.
    if (m_s.main.isOpen())
        shared = nextFree(m_s.main, prefix);
    const QString local = nextFree(m_s.local, prefix);
    // Both numbers are 12 digits under the same prefix, so text order is numeric order.
    return local > shared ? local : shared;
}

bool NumberSeries::applicantCodeSet(const QString& prefix) const {
    // Six characters means all parts are present: one year digit, four code characters and one
    // branch character.
    if (prefix.size() == 6)
        return true;
    m_s.op.message(
        QStringLiteral("Chybí registrační číslo (CCCC) v nastavení - číslo návěsky nelze sestavit!\r"
                       "Vyplňte \"Reg.číslo (CCCC)\" (nabídka Servis - Nastavení pro aplikaci)."),
        core::Icon::Error);
    return false;
}

bool NumberSeries::seriesUsed(db::Db& db, const QString& codeAndBranch) const {
    const Lookup l = seriesUsedLookup(codeAndBranch);
    // Twenty bounds, two for each year digit; a single row is enough to show the code and branch
    // were used.
    return !db.query(l.sql, l.values).empty();
}

QString NumberSeries::readStored(const QString& key, bool afterPrint, bool* asked) {
    db::KeyValueStore store(m_s.local);
    const QString local = store.read(key);
    // No settlement happens without a shared register or when called after printing.
    if (!m_s.main.isOpen() || afterPrint)
        return local;

    db::Db& shared = m_s.main;
    // The last six characters of the key are taken as the series prefix.
    const QString series = right(key, 6);
    const Lookup l = serverNumberLookup(series);
    db::Query q = shared.query(l.sql, l.values);
    const qint64 serverSerial =
        q.isNull(QStringLiteral("khod")) ? 0 : serialOf(q.text(QStringLiteral("khod")));
    // Agreement means the stored number is the server's highest serial plus one: server
    // 512340000041 and local 512340000042 pass silently. An empty series counts as serial 0.
    if (local == kZero || serialOf(local) == serverSerial + 1)
        return local;

    // Shown with the series it belongs to, also when the register of the series is empty.
    const QString server = series + QStringLiteral("%1").arg(serverSerial + 1, 6, 10, QLatin1Char('0'));
    // From the workstation's number on: printed rows are labels that exist; the local number
    // cannot be kept over them.
    const QVariantList fromLocal = counterRange(series, toNumber(local));
    const auto printedFromLocal = [&] {
        return !shared
                    .query(QStringLiteral("select id from nnavesky_tisk where cislo >= ? and cislo <= ? and "
                                          "tisk is not null limit 1"),
                           fromLocal)
                    .empty();
    };
    // Checked here to choose the buttons, and again under the lock, because rows can be printed
    // between the question and the lock.
    const bool canKeep = !printedFromLocal();
    QString text = QStringLiteral("POZOR - nesouhlas čísla návěsky!\rServer: ") + server +
                   QStringLiteral("\rAplikace: ") + local;
    if (!canKeep)
        text += QStringLiteral("\rČíslo aplikace nelze ponechat: od něj dál jsou již vytištěné návěsky.");
    text += QStringLiteral("\rVyberte správné číslo první návěsky!");
    // The buttons show only six-digit serials. When keeping is allowed the order is local, server,
    // storno.
    QStringList buttons{QStringLiteral("....") + right(server, 6), QStringLiteral("storno")};
    if (canKeep)
        buttons.prepend(QStringLiteral("....") + right(local, 6));
    if (asked)
        *asked = true;
    int choice = m_s.op.ask(text, buttons, core::Icon::Question);
    if (!canKeep && choice >= 0)
        ++choice; // the same meaning as with all three buttons
    // After the shift, 0 keeps the local number and 1 takes the server's. Storno (2) or a negative
    // answer returns empty.
    if (choice != 0 && choice != 1)
        return {};

    // One timestamp names all backup tables of this settlement.
    const QString st = stamp();
    const QString unprinted = QStringLiteral("cislo >= ? and cislo <= ? and tisk is null");
    // The copies are made empty first: creating a table would end the transaction.
    const QStringList backups = choice == 0 ? QStringList{QStringLiteral("oprava_cn_smaz_") + st,
                                                          QStringLiteral("oprava_cn_smaz_smes_") + st}
                                            : QStringList{QStringLiteral("oprava_cn_davka_") + st};
    // Keeping needs copies of both the register and the mixture table; taking the server's number
    // touches only the register.
    for (int i = 0; i < backups.size(); ++i)
        shared.exec(QStringLiteral("create table %1 like %2")
                        .arg(backups[i], i == 0 ? QStringLiteral("nnavesky_tisk")
                                                : QStringLiteral("nnavesky_smes_tisk")));
    // A lock conflict repeats the body up to SeriesLock::kAttempts times. A busy series ends with
    // a message and an empty result, and other database errors go to the caller.
    for (int attempt = 1;; ++attempt) {
        try {
            SeriesLock lock(shared, series);
            if (choice == 0) {
                // Keep this workstation's number: the unprinted rows from it on are moved aside.
                if (printedFromLocal()) {
                    m_s.op.message(QStringLiteral("POZOR - možné číslo již tištěné návěsky!"),
                                   core::Icon::Error);
                    return {};
                }
                // Unprinted rows are copied to the backup before they are deleted, so the removed
                // labels stay recoverable.
                shared.exec(QStringLiteral("insert into %1 select * from nnavesky_tisk where %2")
                                .arg(backups[0], unprinted),
                            fromLocal);
                shared.exec(QStringLiteral("delete from nnavesky_tisk where %1").arg(unprinted), fromLocal);
                // Mixture rows have no print time; those of numbers no longer in the register go.
                const QString orphans = QStringLiteral(
                    "cislo >= ? and cislo <= ? and not exists (select 1 from nnavesky_tisk t where "
                    "t.ccislo = nnavesky_smes_tisk.ccislo)");
                shared.exec(QStringLiteral("insert into %1 select * from nnavesky_smes_tisk where %2")
                                .arg(backups[1], orphans),
                            fromLocal);
                shared.exec(QStringLiteral("delete from nnavesky_smes_tisk where %1").arg(orphans),
                            fromLocal);
                // Committed with the kept number, which the local store already holds.
                lock.commit(local);
                return local;
            }
            // Take the server's number: unstamped rows from the local number on count as printed.
            const QString time = m_now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            shared.exec(QStringLiteral("insert into %1 select * from nnavesky_tisk where %2")
                            .arg(backups[0], unprinted),
                        fromLocal);
            shared.exec(QStringLiteral("update nnavesky_tisk set tisk = ? where %1").arg(unprinted),
                        QVariantList{time} + fromLocal);
            lock.commit(server);
            // After the commit, the local store takes the server's number under the same key.
            m_s.local.exec(QStringLiteral("update nnavesky_kon set hodnota = ? where udaj = ?"),
                           {server, key});
            return server;
        } catch (const db::DbError& e) {
            if (SeriesLock::conflict(e) && attempt < SeriesLock::kAttempts)
                continue;
            if (SeriesLock::busy(e)) {
                m_s.op.message(SeriesLock::busyMessage(), core::Icon::Error);
                return {};
            }
            throw;
        }
    }
}

std::optional<QString> NumberSeries::initialiseStored(const QString& prefix) {
    const QString key = storeKey(prefix);
    bool asked = false;
    // asked is set only when the mismatch question appeared; a value of twelve zeros returns
    // before any question.
    const QString stored = readStored(key, false, &asked);
    if (stored == kZero)
        db::KeyValueStore(m_s.local).write(key, combinedNextFree(prefix));
    // Only a number the operator picked is returned for proposing; silent agreement or storno give
    // nullopt.
    if (asked && !stored.isEmpty())
        return stored;
    return std::nullopt;
}

void NumberSeries::advanceStored(const QString& prefix) {
    const QString key = storeKey(prefix);
    // afterPrint skips settlement, so no question appears here.
    const QString stored = readStored(key, true);
    const QString next = nextFree(m_s.main.isOpen() ? m_s.main : m_s.local, prefix);
    // Written only when higher as text, so the stored number never goes back.
    if (next > stored)
        db::KeyValueStore(m_s.local).write(key, next);
}

bool NumberSeries::fillOrExpand(QString& field) {
    const QString pre = prefix();
    if (!applicantCodeSet(pre))
        return false;
    if (field.isEmpty()) {
        // An empty field takes the stored number after settlement. Storno gives an empty text,
        // which stays in the field with a true result.
        QString stored = readStored(storeKey(pre));
        if (stored == kZero)
            stored = pre + QStringLiteral("000001");
        field = stored;
        return true;
    }
    if (field.size() == 12)
        return true;
    if (field.size() > 12) {
        m_s.op.message(QStringLiteral("Chyba čísla návěsky - délka!"), core::Icon::Error);
        field.clear();
        return false;
    }
    // "42" with "512340" becomes "512340000042"; a longer serial keeps its last six characters, so
    // "123456789" gives "456789".
    field = pre + right(QStringLiteral("000000") + field.trimmed(), 6);
    return true;
}

bool NumberSeries::checkFirstNumber(QString& field, bool ownNumbering) {
    const QString pre = prefix();
    // The combined next free number fills an empty field and is the bound for the checks below.
    const QString next = combinedNextFree(pre);
    if (field.isEmpty())
        field = next;
    const qint64 value = toNumber(field);
    const qint64 n = toNumber(next);
    const bool connected = m_s.main.isOpen();

    // The series checks run only for a number longer than 8 characters, and only when a register
    // is reachable or offline mode is set.
    if ((connected || m_s.state.offlineMode()) && field.trimmed().size() > 8) {
        // right(pre, 5) is the applicant code and branch, searched under every year digit.
        const bool used = seriesUsed(m_s.current(), right(pre, 5));
        if (!used) {
            m_s.op.message(QStringLiteral("Číslo návěsky: ") + field +
                               QStringLiteral(" bude první číslo nové řady tisku!"),
                           core::Icon::Information);
        } else {
            // With next free 512340000042: 512340000050 is higher and needs strict mode off and
            // consent; 512340000030 fails as possibly printed; 512340000042 passes silently. A
            // value of 0 also ends at the lower-than check.
            if (value == 0 || value > n) {
                if (m_s.state.strictNumbering) {
                    m_s.op.message(QStringLiteral("Chyba čísla návěsky, nebo číslo vyšší než první volné!"),
                                   core::Icon::Error);
                    return false;
                }
                if (m_s.op.ask(QStringLiteral(
                                   "Chyba čísla návěsky, nebo číslo vyšší než první volné! Nelze zajistit "
                                   "kontinuitu číselné řady!"),
                               {QStringLiteral("pokračovat"), QStringLiteral("storno")}) != 0)
                    return false;
            }
            if (value < n) {
                m_s.op.message(QStringLiteral("POZOR - možné číslo již tištěné návěsky!"), core::Icon::Error);
                return false;
            }
        }
    } else if (!connected && !m_s.state.offlineMode()) {
        // Neither connected nor in offline mode: a warning only, and the number is not checked
        // against any register.
        m_s.op.message(
            QStringLiteral("POZOR - nouzový režim OFFLINE!\rOvěřte správnost čísla první návěsky!"),
            core::Icon::Information);
    }

    const int len = field.size();
    bool wrong = false;
    if (ownNumbering) {
        // With own numbering, lengths 7 to 11 are neither a short serial nor a full number;
        // lengths 1 to 6 and 12 pass.
        wrong = len == 0 || (len >= 7 && len <= 11);
    } else if (len == 0) {
        if (m_s.op.ask(QStringLiteral("Nevyplněné číslo návěsky! Pokračovat?"),
                       {QStringLiteral("pokračovat"), QStringLiteral("storno")}) != 0)
            return false;
    }
    if (wrong) {
        m_s.op.message(QStringLiteral("Chyba čísla návěsky!"), core::Icon::Error);
        return false;
    }
    return true;
}

qint64 NumberSeries::nextCounter(const QString& branch) const {
    // The counter begins with the two-digit year and the branch digit: for 2025 and branch "0" the
    // first batch gets 2500001, and later batches get the highest matching counter plus one.
    const QString yy = m_now.toString(QStringLiteral("yy"));
    db::Db& d = m_s.current();
    // The first three characters of cislo as text are compared with year and branch, built with
    // the database's forms() helpers.
    const QString sql =
        QStringLiteral("select max(cislo) as posl from nnavesky_tisk where stredisko = ? and %1 = ?")
            .arg(d.forms().left(d.forms().asText(QStringLiteral("cislo")), 3));
    db::Query q = d.query(sql, {branch, yy + branch});
    if (q.isNull(QStringLiteral("posl")))
        return toNumber(yy + branch + QStringLiteral("0001"));
    return q.integer(QStringLiteral("posl")) + 1;
}

} // namespace vuzuda::printing
