/*
 * Builds and shows the non-official part of a label from the maker's central catalogue. run turns
 * moridlo2 into substance codes, collects the sentences and pictograms of those substances, stops
 * when they exceed the limits, writes the sentence lines to texty.txt and lets the operator edit
 * them through the dialog hook. The chosen text, the pictures and any blank leading rows go into
 * the temporary table _vety on the main connection, which the template neuredni.fr3 or zadni.fr3
 * reads as data set "provety". The hooks supply the dialog, the designer used in service mode and
 * the preview. The static steps work on values only, except that orderedLines looks texts up
 * through its callback.
 */
#include "NonOfficialPart.h"

#include "core/Cp1250.h"
#include "core/DataTable.h"
#include "core/IniFile.h"
#include "core/Operator.h"
#include "db/ConnectionSetup.h"
#include "db/Db.h"
#include "db/DbError.h"
#include "db/Session.h"
#include "printing/PrinterSelection.h"
#include "report/Report.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace vuzuda::printing {

namespace {

// Longest line kept once the category prefix is cut off.
constexpr int kMaxLineLength = 300;
// An edited text with more lines than this is folded into a single line by folded.
constexpr int kMaxEditedLines = 23;

// Gives "?,?,?" for n = 3; n = 0 gives an empty string.
QString placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QVariantList variants(const QStringList& list) {
    QVariantList out;
    for (const QString& s : list)
        out << s;
    return out;
}

// H to S map to categories 1 to 5. Any other first letter, or an empty entry, keeps the previous
// category, so such a code joins the group of the entry before it.
QString category(const QString& entry, const QString& previous) {
    switch (entry.isEmpty() ? char16_t(0) : entry.at(0).unicode()) {
    case u'H':
        return QStringLiteral("1");
    case u'E':
        return QStringLiteral("2");
    case u'R':
        return QStringLiteral("3");
    case u'P':
        return QStringLiteral("4");
    case u'S':
        return QStringLiteral("5");
    default:
        return previous;
    }
}

} // namespace

NonOfficialPart::NonOfficialPart(db::Session& session, Hooks hooks) : m_s(session), m_h(std::move(hooks)) {}

// "A, B, C," becomes "A,B,C" and then three codes. Blanks not directly after a comma stay inside
// the codes, and empty input yields one empty code.
QStringList NonOfficialPart::substanceCodes(const QString& moridlo2) {
    QString list = moridlo2;
    list.replace(QStringLiteral(", "), QStringLiteral(","));
    list = list.trimmed();
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    return list.split(QLatin1Char(','));
}

NonOfficialPart::Collected NonOfficialPart::collect(const core::DataTable& substances) {
    Collected out;
    // Codes are split on ";" and trimmed. Duplicates are skipped only when the list already had
    // entries at the start of the call, so an empty list takes its first field whole: "H1;H1" adds
    // H1 twice.
    const auto add = [](QStringList& list, const QString& field) {
        const bool first = list.isEmpty();
        for (const QString& part : field.split(QLatin1Char(';'))) {
            const QString code = part.trimmed();
            if (!code.isEmpty() && (first || !list.contains(code)))
                list << code;
        }
    };
    for (int r = 0; r < substances.rows.size(); ++r) {
        add(out.sentences, substances.value(r, QStringLiteral("srvety")).toString());
        add(out.pictograms, substances.value(r, QStringLiteral("ikony")).toString());
    }
    return out;
}

QStringList
NonOfficialPart::orderedLines(const QStringList& entries,
                              const std::function<std::optional<QString>(const QString&)>& textOf) {
    QStringList listed;
    QString cat;
    for (const QString& entry : entries) {
        const qsizetype comma = entry.indexOf(QLatin1Char(','));
        const QString code = comma < 0 ? entry : entry.left(comma);
        QString line = entry;
        // An entry is "code" or "code,parameters". When the catalogue has a text, every "..." in
        // it is replaced by the parameters: "P1,20" with "keep ... m" gives "P1  keep 20 m".
        // Without a text the raw entry is the line.
        if (const std::optional<QString> text = textOf(code)) {
            line = comma < 0 ? entry + QStringLiteral("  ") + *text
                             : code + QStringLiteral("  ") +
                                   QString(*text).replace(QStringLiteral("..."), entry.mid(comma + 1));
        }
        // Category 2 is left out. The digit and a blank are put in front so that the
        // case-insensitive sort groups lines by category before comparing the codes.
        cat = category(entry, cat);
        if (cat != QLatin1String("2"))
            listed << cat + QLatin1Char(' ') + line;
    }
    std::sort(listed.begin(), listed.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (QString& line : listed)
        line = line.mid(2, kMaxLineLength);
    return listed;
}

// Line ends are unified to CRLF only to count lines, and one trailing empty line is not counted.
// Up to kMaxEditedLines the text comes back unchanged; beyond that each line end becomes "; ", so
// "a\nb" becomes "a; b".
QString NonOfficialPart::folded(const QString& text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QStringList lines = crlf.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() <= kMaxEditedLines)
        return text;
    return crlf.replace(QStringLiteral("\r"), QStringLiteral("; ")).remove(QLatin1Char('\n'));
}

bool NonOfficialPart::run(const QString& moridlo1, const QString& moridlo2) {
    core::Operator& op = m_s.op;
    // Refused before anything is opened or written.
    if (!m_s.state.online()) {
        op.message(QStringLiteral("V režimu OFFLINE nelze zajistit!"), core::Icon::Error);
        return false;
    }
    // With no codes it returns false and shows no message.
    if (moridlo2.trimmed().isEmpty())
        return false;

    // The maker's central catalogue, read only: opened for this command, closed on every way out.
    db::Db central(QStringLiteral("ZConnection2"), db::Dialect::MySql, m_s.main.trace());
    QString error;
    // An unreachable catalogue ends the command with a thrown DbError, not a false return.
    if (!central.open(db::ConnectionSetup::centralParams(m_s.settings), &error))
        throw db::DbError(QStringLiteral("Centrální katalog není dostupný: ") + error);
    const auto closeCentral = qScopeGuard([&central] { central.close(); });

    // The typed codes are values of the statement, never part of its text.
    const QStringList codes = substanceCodes(moridlo2.trimmed());
    // Rows of ulatky are matched on latka; a code with no row contributes nothing.
    const Collected found = collect(
        central
            .query(QStringLiteral("select * from ulatky where latka in (%1)").arg(placeholders(codes.size())),
                   variants(codes))
            .table());
    // Over either limit it returns before anything is written, not even texty.txt.
    if (found.sentences.size() > kMaxSentences || found.pictograms.size() > kMaxPictograms) {
        op.message(
            QStringLiteral("Účinné látky mají %1 vět a %2 piktogramů; neúřední část jich pojme nejvýš %3 "
                           "a %4. Nic nebylo vytištěno.")
                .arg(found.sentences.size())
                .arg(found.pictograms.size())
                .arg(kMaxSentences)
                .arg(kMaxPictograms),
            core::Icon::Error);
        return false;
    }
    const QStringList lines =
        orderedLines(found.sentences, [&central](const QString& code) -> std::optional<QString> {
            db::Query q = central.query(QStringLiteral("select text from ulvety where oznaceni = ?"), {code});
            if (q.eof())
                return std::nullopt;
            return q.value(0).toString();
        });
    QString texty;
    for (const QString& line : lines)
        texty += line + QStringLiteral("\r\n");
    // The lines are written in CP1250, each ended by CRLF, before the dialog opens.
    core::Cp1250::writeFile(m_s.path(QStringLiteral("texty.txt")), texty);

    const bool backSide = m_s.settings.backSide();
    // A missing dialog hook counts as a cancel. Both end run with false and leave texty.txt as
    // written.
    const std::optional<Choice> choice = m_h.dialog ? m_h.dialog(texty, backSide) : std::nullopt;
    if (!choice)
        return false;
    const QString text = folded(choice->text);

    QList<QByteArray> pictures;
    if (!found.pictograms.isEmpty()) {
        const core::DataTable icons = central
                                          .query(QStringLiteral("select * from ulikony where poradi in (%1)")
                                                     .arg(placeholders(found.pictograms.size())),
                                                 variants(found.pictograms))
                                          .table();
        // One picture per pictogram code, in collect's order. A code without a ulikony row gives
        // an empty blob, and when several rows match, the last one wins.
        for (const QString& code : found.pictograms) {
            QByteArray picture;
            for (int r = 0; r < icons.rows.size(); ++r)
                if (icons.value(r, QStringLiteral("poradi")).toString() == code)
                    picture = icons.value(r, QStringLiteral("ikona")).toByteArray();
            pictures << picture;
        }
    }

    db::Db& d = m_s.main;
    // The temporary table belongs to the main connection's session; dropping it first discards
    // rows left by an earlier run.
    d.exec(QStringLiteral("drop  temporary    table if exists _vety"));
    d.exec(QStringLiteral("create   temporary   table _vety (\n"
                          "`nadpis` varchar(50) DEFAULT NULL, \n"
                          "`moridla` varchar(100) DEFAULT NULL, \n"
                          "`text` varchar(2048) DEFAULT NULL, \n"
                          "`p1` blob DEFAULT NULL, \n"
                          "`p2` blob DEFAULT NULL, \n"
                          "`p3` blob DEFAULT NULL, \n"
                          "`p4` blob DEFAULT NULL, \n"
                          "`p5` blob DEFAULT NULL \n"
                          ") DEFAULT CHARSET=cp1250;"));
    // On sheets, firstLabel is clamped to 1..8 and that many minus one blank rows come first, so 3
    // gives two blank rows. The back side never skips.
    const int skipped = backSide ? 0 : std::clamp(choice->firstLabel, 1, 8) - 1;
    for (int i = 0; i < skipped; ++i)
        d.exec(QStringLiteral("insert into _vety (nadpis, text) values ('', '')"));
    // Picture columns p1, p2 and so on are added only for the pictures collected, so the
    // placeholders always match the values.
    QStringList columns{QStringLiteral("nadpis"), QStringLiteral("moridla"), QStringLiteral("text")};
    QVariantList values{QStringLiteral("NEÚŘEDNÍ ČÁST"), moridlo1, text};
    for (qsizetype n = 0; n < pictures.size(); ++n) {
        columns << QStringLiteral("p%1").arg(n + 1);
        values << QVariant(pictures[n]);
    }
    const QString insert = QStringLiteral("insert into _vety (%1) values (%2)")
                               .arg(columns.join(QStringLiteral(", ")), placeholders(columns.size()));
    // The same row is inserted count times; a count of 0 or less inserts none.
    for (int i = 0; i < choice->count; ++i)
        d.exec(insert, values);
    // Closed as soon as _vety is filled; the scope guard still calls close again on return.
    central.close();

    const bool sheets = !backSide;
    const core::IniFile ini(m_s.localIni());
    // The printer of role Other must be set even for the back side, which is then sent to the
    // printer of role Label instead.
    const QString printer = ini.read(PrinterSelection::kSection, PrinterSelection::keyOf(PrinterRole::Other));
    if (printer.isEmpty()) {
        if (m_h.hideStartWindow)
            m_h.hideStartWindow();
        op.message(PrinterSelection::kMissingMessage, core::Icon::Error);
        return false;
    }
    report::Report rep;
    // Sheets use neuredni.fr3 and the back side uses zadni.fr3.
    const QString file = sheets ? QStringLiteral("neuredni.fr3") : QStringLiteral("zadni.fr3");
    if (!rep.load(m_s.path(file))) {
        op.message(QStringLiteral("Vzor %1 nelze načíst: %2").arg(file, rep.errorText()), core::Icon::Error);
        return false;
    }
    rep.setPrinterName(
        sheets ? printer : ini.read(PrinterSelection::kSection, PrinterSelection::keyOf(PrinterRole::Label)));
    // The report reads _vety through a table copy bound as data set "provety".
    rep.bindDataSet(QStringLiteral("provety"), std::make_shared<core::DataTable>(
                                                   d.query(QStringLiteral("select * from _vety")).table()));
    // Service mode opens the designer instead of preparing and counts as done, even when there is
    // no designer hook.
    if (m_s.state.serviceMode) {
        if (m_h.designer)
            m_h.designer(rep);
        return true;
    }
    if (!rep.prepare()) {
        op.message(QStringLiteral("Neúřední část nelze připravit: ") + rep.prepareError(), core::Icon::Error);
        return false;
    }
    // Without a preview hook the prepared report is discarded, and run still returns true.
    if (m_h.preview)
        m_h.preview(rep);
    return true;
}

} // namespace vuzuda::printing
