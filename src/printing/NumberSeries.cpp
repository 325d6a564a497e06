#include "NumberSeries.h"

#include "db/Db.h"
#include "db/KeyValueStore.h"
#include "db/Session.h"

namespace vuzuda::printing {

namespace {
const QString kZero = QStringLiteral("000000000000");

QString right(const QString& s, int n) {
    return n < s.size() ? s.right(n) : s;
}

qint64 serialOf(const QString& number) {
    return NumberSeries::toNumber(right(number, 6));
}
} // namespace

NumberSeries::NumberSeries(db::Session& session, QDateTime now)
    : m_s(session), m_now(now.isValid() ? now : QDateTime::currentDateTime()) {}

QString NumberSeries::makePrefix(const QDate& today, const QString& regcislo, const QString& branch) {
    return today.toString(QStringLiteral("yy")).right(1) + right(regcislo, 4) + branch;
}

QString NumberSeries::pad(qint64 value) {
    QString s = QString::number(value);
    if (s.size() < 12)
        s = QStringLiteral("000") + s;
    return right(s, 12);
}

qint64 NumberSeries::toNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QString NumberSeries::storeKey(const QString& prefix) {
    return db::KeyValueStore::lastNumberKey(prefix);
}

QString NumberSeries::prefix() const {
    const QString regcislo = m_s.current()
                                 .query(QStringLiteral("select regcislo from nnavesky_nast where pc = '00'"))
                                 .text(QStringLiteral("regcislo"));
    return makePrefix(m_now.date(), regcislo, m_s.settings.branchDigit());
}

QString NumberSeries::nextFree(db::Db& db, const QString& prefix) const {
    const QString sql = QStringLiteral("select max(ccislo) as mcislo from nnavesky_tisk where %1 = ?")
                            .arg(db.forms().left(QStringLiteral("ccislo"), 6));
    db::Query q = db.query(sql, {prefix});
    if (q.isNull(QStringLiteral("mcislo")))
        return prefix + QStringLiteral("000001");
    return pad(toNumber(q.text(QStringLiteral("mcislo"))) + 1);
}

QString NumberSeries::combinedNextFree(const QString& prefix) const {
    QString shared;
    if (m_s.main.isOpen())
        shared = nextFree(m_s.main, prefix);
    const QString local = nextFree(m_s.local, prefix);
    return local > shared ? local : shared;
}

QString NumberSeries::readStored(const QString& key, bool afterPrint) {
    db::KeyValueStore store(m_s.local);
    const QString local = store.read(key);
    if (!m_s.main.isOpen() || afterPrint)
        return local;

    db::Db& shared = m_s.main;
    db::Query q = shared.query(
        QStringLiteral("select max(cislo) as khod from nnavesky_tisk where left(cislo, 6) = right(?, 6)"),
        {key});
    QString server = q.isNull(QStringLiteral("khod")) ? kZero : q.text(QStringLiteral("khod"));
    const qint64 serverSerial = serialOf(server);
    if (local == kZero || serialOf(local) == serverSerial + 1)
        return local;

    server = server.left(6) + QStringLiteral("%1").arg(serverSerial + 1, 6, 10, QLatin1Char('0'));
    const int choice = m_s.op.ask(QStringLiteral("POZOR - nesouhlas čísla návěsky!\rServer: ") + server +
                                      QStringLiteral("\rAplikace: ") + local +
                                      QStringLiteral("\rVyberte správné číslo první návěsky!"),
                                  {QStringLiteral("....") + right(local, 6),
                                   QStringLiteral("....") + right(server, 6), QStringLiteral("storno")},
                                  core::Icon::Question);
    const QString st = stamp();
    const QString series = QStringLiteral("cislo >= ? and left(cislo, 6) = right(?, 6)");
    if (choice == 0) {
        // Keep this workstation's number: the shared rows from it on are moved aside.
        shared.exec(QStringLiteral("create table oprava_cn_smaz_%1 select * from nnavesky_tisk where %2")
                        .arg(st, series),
                    {local, key});
        shared.exec(QStringLiteral("delete from nnavesky_tisk where %1").arg(series), {local, key});
        shared.exec(
            QStringLiteral("create table oprava_cn_smaz_smes_%1 select * from nnavesky_smes_tisk where %2")
                .arg(st, series),
            {local, key});
        shared.exec(QStringLiteral("delete from nnavesky_smes_tisk where %1").arg(series), {local, key});
        return local;
    }
    if (choice == 1) {
        // Take the server's number: unstamped rows from the local number on are stamped as printed.
        const QString time = m_now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        shared.exec(
            QStringLiteral("create table oprava_cn_davka_%1 select * from nnavesky_tisk where cislo >= ? and "
                           "isnull(tisk) and left(cislo, 6) =  right(?, 6)")
                .arg(st),
            {local, key});
        shared.exec(QStringLiteral("update nnavesky_tisk set tisk = ? where cislo >= ? and isnull(tisk) and "
                                   "left(cislo, 6) =  right(?, 6)"),
                    {time, local, key});
        m_s.local.exec(QStringLiteral("update nnavesky_kon set hodnota = ? where udaj = ?"), {server, key});
        return server;
    }
    return {};
}

void NumberSeries::initialiseStored(const QString& prefix) {
    const QString key = storeKey(prefix);
    if (readStored(key) == kZero)
        db::KeyValueStore(m_s.local).write(key, combinedNextFree(prefix));
}

void NumberSeries::advanceStored(const QString& prefix) {
    const QString key = storeKey(prefix);
    const QString stored = readStored(key, true);
    const QString next = nextFree(m_s.main.isOpen() ? m_s.main : m_s.local, prefix);
    if (next > stored)
        db::KeyValueStore(m_s.local).write(key, next);
}

bool NumberSeries::fillOrExpand(QString& field) {
    const QString pre = prefix();
    if (field.isEmpty()) {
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
    field = pre + right(QStringLiteral("000000") + field.trimmed(), 6);
    return true;
}

bool NumberSeries::checkFirstNumber(QString& field, bool ownNumbering) {
    const QString pre = prefix();
    const QString next = combinedNextFree(pre);
    if (field.isEmpty())
        field = next;
    const qint64 value = toNumber(field);
    const qint64 n = toNumber(next);
    const bool connected = m_s.main.isOpen();

    if ((connected || m_s.state.offlineMode()) && field.trimmed().size() > 8) {
        const qint64 used = m_s.current()
                                .query(QStringLiteral("select count(*) as pocetv from nnavesky_tisk where "
                                                      "substr(ccislo, 2, 5) = ?"),
                                       {right(pre, 5)})
                                .integer(QStringLiteral("pocetv"));
        if (used == 0) {
            m_s.op.message(QStringLiteral("Číslo návěsky: ") + field +
                               QStringLiteral(" bude první číslo nové řady tisku!"),
                           core::Icon::Information);
        } else {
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
        m_s.op.message(
            QStringLiteral("POZOR - nouzový režim OFFLINE!\rOvěřte správnost čísla první návěsky!"),
            core::Icon::Information);
    }

    const int len = field.size();
    bool wrong = false;
    if (ownNumbering) {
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
    const QString yy = m_now.toString(QStringLiteral("yy"));
    db::Db& d = m_s.current();
    const QString sql =
        QStringLiteral("select max(cislo) as posl from nnavesky_tisk where stredisko = ? and %1 = ?")
            .arg(d.forms().left(d.forms().asText(QStringLiteral("cislo")), 3));
    db::Query q = d.query(sql, {branch, yy + branch});
    if (q.isNull(QStringLiteral("posl")))
        return toNumber(yy + branch + QStringLiteral("0001"));
    return q.integer(QStringLiteral("posl")) + 1;
}

} // namespace vuzuda::printing
