/*
 * Turns a label report into a raw byte stream of escape commands for a dot-matrix printer. print()
 * drives the chain. layoutPage takes the template's Memo text objects. The report is then
 * prepared, saved as XML and read back by readPrepared into one TStranka per label, kept 1-based
 * in a store. pair and compact may join two labels into one, and toCentimetres and splitLines give
 * centimetre positions and one entry per printed line. escp then encodes the result. In every
 * page, entries count only up to the first one without a name, and each stage writes a log into
 * the log_prn subfolder.
 */
#include "DotMatrix.h"

#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/Operator.h"
#include "report/Report.h"
#include "report/ReportObject.h"
#include "report/XmlDocument.h"
#include "report/XmlNode.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>

#include <cmath>

namespace vuzuda::printing {

namespace {

constexpr double kPixelsPerCm = 37.7953;
constexpr double kPixelsPerMm = 3.77953;
constexpr double kLineWidth = 415.7483; // the widest line of a label, report pixels
constexpr double kSixtiethInCm = 0.042333333333333334;
constexpr double kLineStepCm = 0.3;
// Added to y on every even page, so an odd page and the even page after it share one sheet; the
// setup's secondShift, in hundredths of a centimetre, is added on top.
constexpr double kSecondLabelCm = 15.4;
constexpr int kEsc = 27;

// Bytes 128 … 255 of the printer for cp1250 bytes 128 … 255; CP1250 itself is sent unchanged.
constexpr std::array<std::array<unsigned char, 128>, 3> kTables{{
    {
        0x80, 0x81, 0x2C, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0xE6, 0x8B, 0x97, 0x9B, 0xA6, 0x8F,
        0x90, 0x60, 0x27, 0x93, 0x94, 0x95, 0xC4, 0xC4, 0xE7, 0x99, 0xE7, 0x9B, 0x98, 0x9C, 0xA7, 0x9F,
        0xA0, 0xA1, 0xA2, 0x9D, 0xCF, 0xA4, 0xB3, 0xF5, 0xA8, 0xA9, 0xAA, 0xAE, 0xBF, 0x2D, 0xF1, 0xBD,
        0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xA5, 0xAD, 0xAF, 0x95, 0xBD, 0x96, 0xBF,
        0xE8, 0xB5, 0xB6, 0xC6, 0x8E, 0x91, 0x8F, 0x80, 0xAC, 0x90, 0xA8, 0xD3, 0xB7, 0xD6, 0xD7, 0xD2,
        0xD1, 0xE3, 0xD5, 0xE0, 0xE2, 0xD5, 0x99, 0xD7, 0xFC, 0xDE, 0xE9, 0xDB, 0x9A, 0xED, 0xDD, 0xE1,
        0xEA, 0xA0, 0x83, 0xC7, 0x84, 0x92, 0x86, 0x87, 0x9F, 0x82, 0xA9, 0x89, 0xD8, 0xA1, 0x8C, 0xD4,
        0xD0, 0xE4, 0xE5, 0xA2, 0x93, 0x8B, 0x94, 0xF6, 0xFD, 0x85, 0xA3, 0xFB, 0x81, 0xEC, 0xEE, 0xFA,
    },
    {
        0x80, 0x81, 0x2C, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x9B, 0x8B, 0x8C, 0x86, 0x92, 0x8F,
        0x90, 0x60, 0x27, 0x93, 0x94, 0x95, 0xC4, 0xC4, 0xA8, 0x99, 0xA8, 0x9B, 0x9C, 0x9F, 0x91, 0x9F,
        0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xB3, 0xAD, 0xA8, 0xA9, 0xAA, 0xAE, 0xBF, 0x2D, 0xF1, 0xAF,
        0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0x9C, 0xBD, 0x8C, 0xBF,
        0xC0, 0x8F, 0xC2, 0xC3, 0x8E, 0x8A, 0xC6, 0xC7, 0x80, 0x90, 0xCA, 0xCB, 0x89, 0x8B, 0xCE, 0x85,
        0xD0, 0xD1, 0xA5, 0x95, 0xA7, 0xD5, 0x99, 0xD7, 0x9E, 0xA6, 0x97, 0xDB, 0x9A, 0x9D, 0xDE, 0xE1,
        0xAA, 0xA0, 0xE2, 0xE3, 0x84, 0x8D, 0xE6, 0xE7, 0x87, 0x82, 0xEA, 0xEB, 0x88, 0xA1, 0xEE, 0x83,
        0xF0, 0xF1, 0xA4, 0xA2, 0x93, 0xF5, 0x94, 0xF6, 0xA9, 0x96, 0xA3, 0xFB, 0x81, 0x98, 0xFE, 0xFF,
    },
    {
        0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x53, 0x8B, 0x53, 0x54, 0x5A, 0x5A,
        0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x73, 0x9B, 0x73, 0x74, 0x7A, 0x7A,
        0xA0, 0xA1, 0xA2, 0x4C, 0xA4, 0x41, 0xA6, 0xA7, 0xA8, 0xA9, 0x53, 0xAB, 0xAC, 0xAD, 0xAE, 0x5A,
        0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0x61, 0x73, 0xBB, 0x4C, 0xBD, 0x6C, 0x7A,
        0x52, 0x41, 0x41, 0x41, 0x41, 0x4C, 0x43, 0x43, 0x43, 0x45, 0x45, 0x45, 0x45, 0x49, 0x49, 0x44,
        0x44, 0x4E, 0x4E, 0x4F, 0x4F, 0x4F, 0x4F, 0xD7, 0x52, 0x55, 0x55, 0x55, 0x55, 0x59, 0x54, 0xDF,
        0x72, 0x61, 0x61, 0x61, 0x61, 0x6C, 0x63, 0x63, 0x63, 0x65, 0x65, 0x65, 0x65, 0x69, 0x69, 0x64,
        0x64, 0x6E, 0x6E, 0x6F, 0x6F, 0x6F, 0x6F, 0xF7, 0x72, 0x75, 0x75, 0x75, 0x75, 0x79, 0x74, 0xFF,
    },
}};

// Each value is cut to one byte, so callers pass 0…255; escp builds every command with it, and the
// zero argument of ESC x needs no special case.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// An entry with an empty name ends the used part of a page; every loop over a TStranka stops at
// the first one.
bool named(const TJehla& e) {
    return !e.name.isEmpty();
}

// The replacement ignores case, so "MEMO12" and "Memo12" both become "m12", the form readPrepared
// builds from the prepared XML.
QString shortName(QString name) {
    return name.replace(QLatin1String("Memo"), QLatin1String("m"), Qt::CaseInsensitive);
}

// Breaks are removed, not replaced by blanks, so "a\r\nb" becomes "ab".
QString withoutLineBreaks(QString text) {
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// The log_prn subfolder is created on each call; print ignores the result, so a log that cannot be
// written never stops printing.
bool writeLog(const QString& folder, const QString& file, const QString& text) {
    const QString dir = QDir(folder).filePath(QStringLiteral("log_prn"));
    core::Files::makeFolder(dir);
    return core::Cp1250::writeFile(QDir(dir).filePath(file), text);
}

// Pages are numbered from 1 in the log, one CRLF-ended line per named entry.
QString pagesLog(const std::vector<TStranka>& pages) {
    QString out;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const TJehla& e : pages[p]) {
            if (!named(e))
                break;
            out += DotMatrix::logLine(int(p) + 1, e) + QStringLiteral("\r\n");
        }
    return out;
}

} // namespace

// Code page 2, or any value outside 0…3, sends plain CP1250. Code page 0 uses the first table, 1
// the second and 3 the third. Bytes below 128 are never changed.
QByteArray DotMatrix::encode(const QString& text, int codePage) {
    QByteArray bytes = core::Cp1250::encode(text);
    if (codePage == 2 || codePage < 0 || codePage > 3)
        return bytes;
    const auto& table = kTables[size_t(codePage == 3 ? 2 : codePage)];
    for (char& c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 128)
            c = static_cast<char>(table[b - 128]);
    }
    return bytes;
}

// The first five bytes go only to the stream; log receives each entry's command bytes and no form
// feeds.
QByteArray DotMatrix::escp(const std::vector<TStranka>& pages, const Setup& setup, QByteArray* log) {
    QByteArray out;
    out += bytes({kEsc, '0', kEsc, 'x', 0}); // 1/8 inch lines, draft mode
    // The vertical target is trunc(u × y) with u = step / 2.4, in the same units as ESC J; for
    // example step 24 gives u 10, so y = 3.27 cm gives 32.
    const int s = setup.step;
    const double u = s / 2.4;
    // How far the paper has been fed on the current sheet; it starts again at 0 on every odd page,
    // so an even page's label is fed on from where its odd page ended.
    int last = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const int p = int(i) + 1;
        const bool odd = p % 2 == 1;
        if (odd)
            last = 0;
        for (const TJehla& e : pages[i]) {
            if (!named(e))
                break;
            QByteArray cmd;
            // An even page's position counts from the top of the sheet; for example y 1.0, shift
            // 50 and step 24 give trunc((0.5 + 1.0 + 15.4) × 10) = 169.
            const int target = odd ? int(std::trunc(u * e.y))
                                   : int(std::trunc((setup.secondShift / 100.0 + e.y + kSecondLabelCm) * u));
            // The paper never goes back: a line above the last one is printed where the head is.
            const int d = std::max(0, target - last);
            // The feed goes out in pieces, d / s full pieces and then the remainder, so no single
            // ESC J gets more than one step; d = 0 still sends one ESC J with 0.
            for (int k = 0; k < d / s; ++k)
                cmd += bytes({kEsc, 'J', s - 1});
            cmd += bytes({kEsc, 'J', d % s});
            last += d;
            // ESC $ takes the column as low byte then high byte; x = 12 cm gives trunc(283.46) =
            // 283, sent as 27 and 1.
            const int h = int(std::trunc(e.x / kSixtiethInCm));
            cmd += bytes({kEsc, '$', h % 256, h / 256});
            const int size = int(e.size);
            const bool whole = e.size == size;
            // Only the whole sizes 10, 8 and 12 send a pitch command; any other size sends none,
            // so the printer keeps the pitch of the entry before.
            if (whole && size == 10)
                cmd += bytes({kEsc, 'M'});
            else if (whole && size == 8)
                cmd += bytes({kEsc, 'g'});
            else if (whole && size == 12)
                cmd += bytes({kEsc, 'P', kEsc, 'E'});
            cmd += encode(withoutLineBreaks(e.text).trimmed(), setup.codePage);
            // ESC E before a 12-point text is ended by ESC F after it, so the setting does not
            // carry over to the next entry.
            if (whole && size == 12)
                cmd += bytes({kEsc, 'F'});
            out += cmd;
            if (log)
                *log += cmd;
        }
        // A form feed follows every even page only; with an odd count of pages the last sheet gets
        // none.
        if (!odd)
            out += '\f';
    }
    return out;
}

// The template's Memo text objects become the layout every label starts from; x and y stay in
// report pixels, and the order is that of rep.objects() until sortByY.
bool DotMatrix::layoutPage(const report::Report& rep, TStranka* page, QString* error) {
    *page = {};
    int n = 0;
    for (const report::ReportObject* o : rep.objects()) {
        if (o->kind() != report::ObjectKind::Text ||
            !o->name().startsWith(QLatin1String("Memo"), Qt::CaseInsensitive))
            continue;
        // A template with more Memo objects than a page holds is refused before anything is
        // prepared.
        if (n == kNeedlesPerPage) {
            *error = QStringLiteral("Vzor návěsky má víc než %1 textových objektů Memo, jehličková tiskárna "
                                    "jich vytiskne nejvýš %1.")
                         .arg(kNeedlesPerPage);
            return false;
        }
        TJehla& e = (*page)[size_t(n++)];
        e.name = shortName(o->name());
        // For example a font of 10.4 points gives size 10, and so pitch ESC M in escp.
        e.size = qRound(o->fontSize()); // whole points, as the printer's pitches are chosen by them
        e.x = o->left();
        e.y = o->top();
    }
    sortByY(*page);
    return true;
}

// A bubble sort over the named prefix by y. Only strictly greater y swaps, so entries on one line
// keep their order, and a page with no named entry is left as it is.
void DotMatrix::sortByY(TStranka& page) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < kNeedlesPerPage && named(page[size_t(i) + 1]); ++i) {
            if (page[size_t(i)].y > page[size_t(i) + 1].y) {
                std::swap(page[size_t(i)], page[size_t(i) + 1]);
                swapped = true;
            }
        }
    }
}

// width is in report pixels. The result has no line ending, and empty text gives an empty list,
// which splitLines then skips.
QStringList DotMatrix::wrap(const QString& text, double width, double size) {
    if (text.isEmpty())
        return {};
    // Every character of Courier New advances the same, 0.6 em of the font's whole-pixel
    // height at 96 dots per inch; Liberation Mono has the same advances.
    const int pixels = std::max(1, qRound((size > 0 ? size : 10) * 96 / 72));
    // Measured once per font height: a batch wraps thousands of texts in a few sizes.
    static QHash<int, int> advances;
    // A value of 0 means not yet measured, since a stored advance is at least 1.
    int advance = advances.value(pixels);
    if (advance == 0) {
        QFont font(QStringLiteral("Liberation Mono"));
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")});
        font.setPixelSize(pixels);
        advance = std::max(1, qRound(QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'))));
        advances.insert(pixels, advance);
    }
    // Only the number of characters counts. With an advance of 8 and a width of 40, five
    // characters fit.
    const auto fits = [&](const QString& t) { return double(t.size()) * advance <= width; };
    QStringList lines;
    QString line;
    qsizetype i = 0;
    while (i < text.size()) {
        // The next word with the blanks after it.
        qsizetype j = i;
        while (j < text.size() && text[j] != u' ')
            ++j;
        while (j < text.size() && text[j] == u' ')
            ++j;
        const QString word = text.mid(i, j - i);
        // Trailing blanks are left out of the measure but kept in the line. For example, advance 8
        // and width 40 turn "ab cdefgh" into "ab", "cdefg" and "h": the second word does not fit
        // even alone, so it is broken character by character.
        if (fits(line + word.trimmed())) {
            line += word;
        } else if (!line.isEmpty() && fits(word.trimmed())) {
            lines << line.trimmed();
            line = word;
        } else {
            // A word wider than the box breaks where the box ends.
            if (!line.isEmpty())
                lines << line.trimmed();
            line.clear();
            for (QChar c : word) {
                // A blank never starts a new line, so a break falls before the next visible
                // character and blanks hang on the line before.
                if (!line.isEmpty() && c != u' ' && !fits(line + c)) {
                    lines << line;
                    line.clear();
                }
                line += c;
            }
        }
        i = j;
    }
    // A text of blanks alone still gives one empty line, so a non-empty text always has at least
    // one line.
    if (!line.trimmed().isEmpty() || lines.isEmpty())
        lines << line.trimmed();
    return lines;
}

// The store gets kMaxPages + 1 pages, and index 0 stays empty, so labels are counted from 1 and
// labels ends as the number of the last page filled.
bool DotMatrix::readPrepared(const QByteArray& xml, const report::Report& rep, const TStranka& layout,
                             std::vector<TStranka>* store, double* headerHeight, int* labels,
                             QString* error) {
    report::XmlDocument doc;
    report::XmlError xmlError;
    if (!doc.parseBytes(xml, &xmlError) || !doc.root()) {
        *error = QStringLiteral("Připravené návěsky nelze přečíst: ") + xmlError.toString();
        return false;
    }
    const report::XmlNode* root = doc.root();
    *headerHeight = 0; // a template without a page header band starts at the top
    if (const report::XmlNode* source = root->firstChildElement(QStringLiteral("sourcepages"))) {
        const QList<report::XmlNode*> pages = source->childElements();
        if (!pages.isEmpty())
            if (const report::XmlNode* header =
                    pages.first()->firstChildElement(QStringLiteral("TfrxPageHeader")))
                *headerHeight = header->attribute(QStringLiteral("Height")).toDouble();
    }
    // The dictionary maps each element name starting with 'm' to its object name without "Page0."
    // and with "Memo" turned into "m". Only this exact case of "Memo" is replaced here, while
    // matching against the layout ignores case.
    QHash<QString, QString> names;
    if (const report::XmlNode* dict = root->firstChildElement(QStringLiteral("dictionary")))
        for (const report::XmlNode* n : dict->childElements()) {
            if (!n->name().startsWith(u'm'))
                continue;
            if (names.size() == kNeedlesPerPage) {
                *error =
                    QStringLiteral("Návěska má víc než %1 textů, jehličková tiskárna jich vytiskne nejvýš "
                                   "%1.")
                        .arg(kNeedlesPerPage);
                return false;
            }
            QString name = n->attribute(QStringLiteral("name"));
            name.remove(QLatin1String("Page0."));
            names.insert(n->name(), name.replace(QLatin1String("Memo"), QLatin1String("m")));
        }
    store->assign(size_t(kMaxPages) + 1, TStranka{});
    int page = 0;
    // Each "b1" band of every preview page is one label; a label starts as a copy of the layout,
    // and only entries matched by name get a text.
    const report::XmlNode* preview = root->firstChildElement(QStringLiteral("previewpages"));
    const QList<report::XmlNode*> previewPages =
        preview ? preview->childElements() : QList<report::XmlNode*>{};
    for (const report::XmlNode* p : previewPages)
        for (const report::XmlNode* band : p->childElements()) {
            if (band->name() != QLatin1String("b1"))
                continue;
            if (page == kMaxPages) {
                *error =
                    QStringLiteral("Jehličková tiskárna vytiskne najednou nejvýš %1 návěsek.").arg(kMaxPages);
                return false;
            }
            TStranka& target = (*store)[size_t(++page)];
            target = layout;
            for (const report::XmlNode* o : band->childElements()) {
                if (!o->name().startsWith(u'm'))
                    continue;
                const QString shortName = names.value(o->name());
                if (shortName.isEmpty())
                    continue;
                for (TJehla& e : target) {
                    if (!named(e))
                        break;
                    if (e.name.compare(shortName, Qt::CaseInsensitive) != 0)
                        continue;
                    QString objectName = shortName;
                    objectName.replace(QLatin1String("m"), QLatin1String("Memo"));
                    const report::ReportObject* source = rep.findObject(objectName);
                    const double left = source ? source->left() : 0;
                    e.text = withoutLineBreaks(o->attribute(QStringLiteral("u")));
                    // The box ends at kLineWidth minus the template object's left edge, and 0 is
                    // used when the object is not found. For example, left 100 gives a width of
                    // trunc(315.7483) = 315 pixels.
                    const QStringList lines = wrap(e.text, std::trunc(kLineWidth - left), e.size);
                    e.lines = int(lines.size());
                    // A text that fits on one line keeps its form without breaks and untrimmed;
                    // longer ones are joined with CRLF, which splitLines splits again.
                    if (e.lines > 1)
                        e.text = lines.join(QStringLiteral("\r\n"));
                }
            }
        }
    *labels = page;
    return true;
}

// Labels 1 and 2, 3 and 4 and so on become one page. The left label's entries go to even slots and
// are marked "N", and the right label's go to odd slots, are marked "A" and are moved by
// rightOffset tenths of a millimetre. For example 50 is 5 mm, which is 18.9 report pixels, as x is
// still in pixels here.
void DotMatrix::pair(std::vector<TStranka>& store, int count, int rightOffset) {
    const double dx = rightOffset / 10.0 * kPixelsPerMm;
    // With an odd count, the last label is not paired; for example 5 labels give pages 1+2, 3+4
    // and 5.
    for (int b = 1; b < count && b + 1 < int(store.size()); b += 2) {
        TStranka joined{};
        for (int i = 0; i < 40; ++i) {
            TJehla left = store[size_t(b)][size_t(i)];
            left.side = QStringLiteral("N");
            joined[size_t(2 * i)] = left;
            TJehla right = store[size_t(b) + 1][size_t(i)];
            right.x += dx;
            right.side = QStringLiteral("A");
            joined[size_t(2 * i + 1)] = right;
        }
        store[size_t(b)] = joined;
        store[size_t(b) + 1] = TStranka{};
    }
    // Pairing empties every second page, and compact closes those gaps.
    compact(store);
}

// A page is moved into an empty page just before it until no move is left, so 5 labels paired
// become pages 1, 2 and 3 with nothing between them.
void DotMatrix::compact(std::vector<TStranka>& store) {
    const int last = std::min(int(store.size()) - 1, kMaxPages);
    for (bool moved = true; moved;) {
        moved = false;
        for (int k = 1; k < last; ++k) {
            if (!named(store[size_t(k)][0]) && named(store[size_t(k) + 1][0])) {
                store[size_t(k)] = store[size_t(k) + 1];
                store[size_t(k) + 1] = TStranka{};
                moved = true;
            }
        }
    }
}

std::vector<TStranka> DotMatrix::toCentimetres(const std::vector<TStranka>& store, double headerHeight) {
    std::vector<TStranka> pages;
    // The pages are read from 1 up to the first page whose first entry is unnamed; the copies are
    // converted and the store is left as it is.
    for (size_t k = 1; k < store.size() && k < size_t(kMaxPages) && named(store[k][0]); ++k) {
        TStranka page = store[k];
        for (TJehla& e : page) {
            if (!named(e))
                break;
            // y counts from the band, so the page header height is added before the conversion.
            e.y = (e.y + headerHeight) / kPixelsPerCm;
            e.x = e.x / kPixelsPerCm;
        }
        pages.push_back(page);
    }
    return pages;
}

// Entries with fewer than one line are dropped, and the result is cut off when the page is full.
TStranka DotMatrix::splitLines(const TStranka& page) {
    TStranka out{};
    size_t n = 0;
    for (const TJehla& e : page) {
        if (!named(e))
            break;
        if (e.lines < 1)
            continue;
        const QStringList lines =
            e.lines == 1 ? QStringList{withoutLineBreaks(e.text)} : e.text.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size() && n < out.size(); ++i) {
            TJehla one = e;
            one.text = lines[i];
            one.lines = 1;
            // The lines of one text go 0.3 cm apart; y 2.0 with three lines gives 2.0, 2.3 and
            // 2.6.
            one.y = e.y + double(i) * kLineStepCm;
            out[n++] = one;
        }
    }
    return out;
}

QString DotMatrix::logLine(int page, const TJehla& e) {
    // Numbers are written with a Czech decimal comma and no grouping, up to 15 significant digits,
    // so 2.5 is written "2,5".
    QLocale cz(QLocale::Czech, QLocale::CzechRepublic);
    cz.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto num = [&cz](double v) { return cz.toString(v, 'g', 15); };
    return QStringLiteral("Strana: ") + QString::number(page) + QStringLiteral(", ") + e.name +
           QStringLiteral(": ") + e.text + QStringLiteral("(x: ") + num(e.x) + QStringLiteral(", y: ") +
           num(e.y) + QStringLiteral("), radek: ") + QString::number(e.lines) +
           QStringLiteral(", pravastrana: ") + e.side;
}

// Returns false only when the labels cannot be prepared. A printer that does not take the stream
// is shown as a message, and true is still returned.
bool DotMatrix::print(report::Report& rep, const RawSink& sink, QString* reason) {
    // Each refusal hides the progress; this is also done when it was never shown.
    const auto refuse = [&](const QString& text) {
        m_op.hideProgress();
        *reason = text;
        return false;
    };
    TStranka layout;
    QString error;
    if (!layoutPage(rep, &layout, &error))
        return refuse(error);
    m_op.showProgress(QStringLiteral("Připravuji návěsky pro jehličkovou tiskárnu"));
    // An earlier run's file must never stand in for labels that were not prepared.
    const QString saved = QDir(m_setup.folder).filePath(QStringLiteral("hotova.fr3"));
    // hotova.fr3 is removed before prepare, so a failed preparation can never leave an older file
    // to be read as these labels.
    QFile::remove(saved);
    if (!rep.prepare())
        return refuse(QStringLiteral("Návěsky nelze připravit: ") + rep.prepareError());
    if (!rep.prepared().saveXml(saved))
        return refuse(QStringLiteral("Soubor %1 nelze zapsat.").arg(saved));
    QFile file(saved);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Soubor %1 nelze přečíst.").arg(saved));
    std::vector<TStranka> store;
    double headerHeight = 0;
    int labels = 0;
    if (!readPrepared(file.readAll(), rep, layout, &store, &headerHeight, &labels, &error))
        return refuse(error);
    if (m_setup.twoByTwo) {
        pair(store, labels, m_setup.rightOffset);
        // The progress moves once per ten labels, so 25 labels give 3 steps.
        for (int k = 0; k < labels; k += 10)
            m_op.advanceProgress();
    }
    std::vector<TStranka> pages = toCentimetres(store, headerHeight);
    writeLog(m_setup.folder, QStringLiteral("navesky.prn"), pagesLog(pages));
    m_op.hideProgress();

    // Lines are split after the first log and before the second one, so navesky.prn shows whole
    // texts and navesky2.prn shows one entry per printed line.
    for (TStranka& page : pages)
        page = splitLines(page);
    writeLog(m_setup.folder, QStringLiteral("navesky2.prn"), pagesLog(pages));
    // Pairing puts left and right entries in turn, so a joined page is sorted by y again after
    // splitting; a single label keeps the order it had.
    if (m_setup.twoByTwo)
        for (TStranka& page : pages)
            sortByY(page);
    // Without two-by-two printing, navesky3.prn is still written, but empty.
    writeLog(m_setup.folder, QStringLiteral("navesky3.prn"), m_setup.twoByTwo ? pagesLog(pages) : QString());

    QByteArray log;
    const QByteArray stream = escp(pages, m_setup, &log);
    QFile out(QDir(m_setup.folder).filePath(QStringLiteral("tisknav.prn")));
    // tisknav.prn gets the entries' commands without the opening setup and the form feeds; if it
    // cannot be opened, printing goes on anyway.
    if (out.open(QIODevice::WriteOnly))
        out.write(log);
    if (!sink(m_setup.printer, stream, &error))
        m_op.message(QStringLiteral("Jehličková tiskárna návěsky nepřevzala: ") + error, core::Icon::Error);
    return true;
}

} // namespace vuzuda::printing
