/*
 * Reads, edits and copies the workstation's label texts: five kinds kept in columns of its
 * nnavesky_nast row, and the other text kept in a local CP1250 file. edit() passes the current
 * lines to an editor supplied by the caller and stores what the editor returns. writeTexts()
 * clears text_ob, text_jt and text_mo of a label row, then refills them from the settings row or
 * the file as the record's flags choose. splitLines() and joinLines() convert between the stored
 * text and the editor's lines.
 */
#include "records/LabelTexts.h"

#include "core/Cp1250.h"
#include "db/RecordSet.h"
#include "db/Session.h"

#include <QFile>

namespace vuzuda::records {

namespace {
const QString kActivate = QStringLiteral("V režimu OFFLINE nelze aktivovat!");
const QString kYes = QStringLiteral("A");
// Bound as the empty text; a null QString would be bound as NULL.
const QString kEmpty = QStringLiteral("");
} // namespace

LabelTexts::LabelTexts(db::Session& session) : m_session(session) {}

QString LabelTexts::heading(Kind kind) {
    switch (kind) {
    case Kind::NoPackaging:
        return QStringLiteral("Obal žádný");
    case Kind::Dangerous:
        return QStringLiteral("Obal nebezpečný");
    case Kind::Safe:
        return QStringLiteral("Obal bezpečný");
    case Kind::Returnable:
        return QStringLiteral("Obal vratný");
    case Kind::Gmo:
        return QStringLiteral("Geneticky modifikované");
    case Kind::Other:
        break;
    }
    return QStringLiteral("Jiný text");
}

QString LabelTexts::column(Kind kind) {
    switch (kind) {
    case Kind::NoPackaging:
        return QStringLiteral("text_obz");
    case Kind::Dangerous:
        return QStringLiteral("text_obn");
    case Kind::Safe:
        return QStringLiteral("text_obb");
    case Kind::Returnable:
        return QStringLiteral("text_obv");
    case Kind::Gmo:
        return QStringLiteral("text_gen");
    case Kind::Other:
        break;
    }
    return {};
}

QString LabelTexts::otherTextPath() const {
    return m_session.path(otherTextFileName);
}

QString LabelTexts::otherText() const {
    return core::Cp1250::readFile(otherTextPath());
}

void LabelTexts::edit(Kind kind, const Editor& editor) {
    if (kind == Kind::Other) {
        // Allowed in every state: the file is local.
        const QString path = otherTextPath();
        // A missing file is first created empty so the editor has a file to save back to; if that
        // fails, the editor is not shown.
        if (!QFile::exists(path) && !core::Cp1250::writeFile(path, QString())) {
            m_session.op.message(QStringLiteral("Nelze vytvořit soubor %1!").arg(otherTextFileName),
                                 core::Icon::Stop);
            return;
        }
        // The editor returns nullopt on cancel, which leaves the file untouched.
        const auto lines = editor(heading(kind), splitLines(otherText()));
        if (lines && !core::Cp1250::writeFile(path, joinLines(*lines)))
            m_session.op.message(QStringLiteral("Nelze uložit soubor %1!").arg(otherTextFileName),
                                 core::Icon::Stop);
        return;
    }
    // Database texts are refused in the fallback offline state; the other text above needs no
    // connection.
    if (m_session.state.fallbackOffline()) {
        m_session.op.message(kActivate, core::Icon::Stop);
        return;
    }
    const QString col = column(kind);
    db::Db& db = m_session.current();
    // The column name comes from column() for a non-Other kind, so it is one of five fixed names.
    const db::Query q = db.query(QStringLiteral("select %1 from nnavesky_nast where pc = ?").arg(col),
                                 {m_session.state.workstation});
    const auto lines = editor(heading(kind), splitLines(q.text(col)));
    if (!lines)
        return;
    db.exec(QStringLiteral("update nnavesky_nast set %1 = ? where pc = ?").arg(col),
            {joinLines(*lines), m_session.state.workstation});
}

void LabelTexts::writeTexts(const QString& id, const db::RecordSet& record) {
    db::Db& db = m_session.current();
    const QString pc = m_session.state.workstation;
    // All three columns are reset to empty text first, so a flag cleared since the last write
    // leaves no old text behind.
    db.exec(QStringLiteral("update nnavesky set text_ob = ?, text_jt = ?, text_mo = ? where id = ?"),
            {kEmpty, kEmpty, kEmpty, id});

    // One packaging kind at most: the buttons set one flag and clear the others.
    static const QList<QPair<QString, QString>> packaging{
        {QStringLiteral("ob_be"), QStringLiteral("text_obb")},
        {QStringLiteral("ob_ne"), QStringLiteral("text_obn")},
        {QStringLiteral("ob_vr"), QStringLiteral("text_obv")},
        {QStringLiteral("ob_za"), QStringLiteral("text_obz")}};
    // Flags are checked in list order and the first equal to "A" wins; if ob_be and ob_vr were
    // both "A", only text_obb would be copied.
    for (const auto& [flag, text] : packaging) {
        if (record.text(flag) == kYes) {
            db.exec(
                QStringLiteral("update nnavesky set text_ob = (select %1 from nnavesky_nast where pc = ?) "
                               "where id = ?")
                    .arg(text),
                {pc, id});
            break;
        }
    }
    if (record.text(QStringLiteral("jt")) == kYes)
        db.exec(QStringLiteral("update nnavesky set text_jt = ? where id = ?"), {otherText(), id});
    if (record.text(QStringLiteral("mo")) == kYes)
        db.exec(
            QStringLiteral("update nnavesky set text_mo = (select text_gen from nnavesky_nast where pc = ?) "
                           "where id = ?"),
            {pc, id});
}

// ["a", "b"] gives "a\r\nb\r\n"; an empty list gives empty text.
QString LabelTexts::joinLines(const QStringList& lines) {
    QString out;
    for (const QString& line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

// CR LF, a lone CR and a lone LF each end a line: "a\r\nb\n\nc" gives ["a", "b", "", "c"], and
// empty text gives an empty list.
QStringList LabelTexts::splitLines(const QString& text) {
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << line;
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace vuzuda::records
