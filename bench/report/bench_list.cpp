// A register list of 10,000 batches to PDF through the engine ("seznam.fr3":
// load, bind, prepare with its two passes for TotalPages#, pages streamed into
// the PDF), against the same rows drawn by bare QPainter table code into a
// QPdfWriter; one run each. Then the peak memory of the engine run for 1,000
// and 10,000 lines, each in a process of its own (pages are streamed, so the
// peak should not grow with the pages).
//
//   bench_list                 the comparison and both memory figures
//   bench_list --memory N      (internal) one engine run of N lines, prints the peak

#include "RegisterRows.h"
#include "report/PdfExporter.h"
#include "report/Report.h"
#include "report/Units.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace vuzuda;

namespace {

// VUZUDA_SOURCE_DIR is a string macro given at build time, joined to the relative path by literal
// concatenation.
const QString templateFile = QStringLiteral(VUZUDA_SOURCE_DIR "/data/templates/seznam.fr3");

// The rows are wrapped in a shared pointer because engine hands them to bindDataSet in that form.
std::shared_ptr<report::DataTable> batches(int count) {
    return std::make_shared<report::DataTable>(test::registerRows(count));
}

// Peak resident memory of this process, kB.
long peakKb() {
    // Linux only: VmHWM in /proc/self/status is the peak resident size. The result is -1 when the
    // file can't be opened or has no such line. Example: "VmHWM:   123456 kB" gives mid(6) "
    // 123456 kB", trimmed "123456 kB", first word 123456.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Returns the number of pages written, or -1 when the template fails to load, the PDF can't be
// opened, preparing fails or finishing the PDF fails. Each prepared page goes to the PDF from
// inside prepareTo, and addPage's result is the callback's answer.
int engine(const std::shared_ptr<report::DataTable>& rows, const QString& pdfPath) {
    report::Report rep;
    if (!rep.load(templateFile))
        return -1;
    rep.bindDataSet(QStringLiteral("frxDBDatasetq1"), rows);
    rep.setTextVariable(QStringLiteral("oddata"), QStringLiteral("01.03.2024"));
    rep.setTextVariable(QStringLiteral("dodata"), QStringLiteral("31.03.2024"));
    rep.setTextVariable(QStringLiteral("nazev"), QStringLiteral("Osiva Žďár, s.r.o."));
    rep.setTextVariable(QStringLiteral("regc"), QStringLiteral("0815"));
    rep.setTextVariable(QStringLiteral("filialka"), QStringLiteral("0"));
    report::PdfStream pdf;
    if (!pdf.open(pdfPath))
        return -1;
    int pages = 0;
    // Pages are counted in the callback, so the total is known only once prepareTo returns.
    const bool ok = rep.prepareTo([&](report::PreparedPage&& page) {
        ++pages;
        return pdf.addPage(page);
    });
    if (!ok) {
        std::fprintf(stderr, "prepare: %s\n", qPrintable(rep.prepareError()));
        return -1;
    }
    return pdf.finish() ? pages : -1;
}

// The same list as a programmer would draw it by hand: fixed columns, a header
// row per page, a note line under a batch that has one, the page numbers.
int baseline(const report::DataTable& rows, const QString& pdfPath) {
    // Coordinates are in 96-dpi units, and the scale below maps them onto the writer. The bottom
    // limit is 287 mm less 20 units, leaving room for the footer drawn between bottom+4 and
    // bottom+18.
    const double mm = report::kPixelsPerMm;
    const double left = 10 * mm, top = 10 * mm, bottom = (297 - 10) * mm - 20;
    // The twelve widths add up to 74+74+32+40+100+90+32+92+32+28+76+48 = 718, the width of the
    // title, the header rule and the footer.
    static const int widths[] = {74, 74, 32, 40, 100, 90, 32, 92, 32, 28, 76, 48};
    static const char* const heads[] = {"od",     "do",     "počet", "typ",   "druh",   "odrůda",
                                        "gener.", "partie", "hmot1", "hmot2", "ze dne", "čsl.dod."};
    // Page breaks first, for "strana i z n".
    QList<int> firstRow{0};
    // The first page starts below the 64-unit title block and the 18-unit header row; later pages
    // start below the header row only.
    double y = top + 64 + 18;
    for (int r = 0; r < rows.rows.size(); ++r) {
        // A row is 13 units high, plus 10 when column 13, the note, is not empty; the drawing loop
        // below adds the same amounts.
        const double h = 13 + (rows.rows[r][13].toString().isEmpty() ? 0 : 10);
        // A row that would pass bottom starts a new page, and firstRow[i] is the first row of page
        // i. For example, rows of 13 on a page with 130 units left break after ten rows.
        if (y + h > bottom) {
            firstRow.append(r);
            y = top + 18;
        }
        y += h;
    }
    // firstRow starts as {0}, so there is always at least one page, even with no rows.
    const int pages = int(firstRow.size());
    QFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QPdfWriter writer(&file);
    // At 1200 dpi, logicalDpi/96 is a scale of 12.5 from the 96-dpi layout units to device pixels.
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.scale(writer.logicalDpiX() / 96.0, writer.logicalDpiY() / 96.0);
    const auto font = [&](double pt, bool bold, bool italic) {
        QFont f(QStringLiteral("DejaVu Sans"));
        // The point size is divided by the same 12.5 that the painter scale multiplies back: 6.5
        // pt becomes 0.52 pt here and prints at 6.5 pt.
        f.setPointSizeF(pt * 96.0 / writer.logicalDpiY());
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    };
    const QFont cell = font(6.5, false, false), head = font(6.5, true, false), note = font(6.5, false, true);
    for (int page = 0; page < pages; ++page) {
        // The writer already holds one page when painting starts, so newPage is called only before
        // the second and later pages.
        if (page > 0)
            writer.newPage();
        y = top;
        // The title block appears only on page 0, matching the 64 units the pre-pass reserved
        // there.
        if (page == 0) {
            p.setFont(font(13, true, false));
            p.drawText(QRectF(left, y, 718, 24), Qt::AlignCenter, QStringLiteral("SEZNAM POUŽITÝCH NÁVĚSEK"));
            p.setFont(font(9, false, false));
            p.drawText(QRectF(left, y + 26, 718, 16), Qt::AlignCenter,
                       QStringLiteral("Období: 01.03.2024 – 31.03.2024"));
            p.drawText(QRectF(left, y + 44, 500, 16), Qt::AlignVCenter,
                       QStringLiteral("Žadatel: 0815 Osiva Žďár, s.r.o."));
            y += 64;
        }
        p.setFont(head);
        double x = left;
        for (int c = 0; c < 12; ++c) {
            p.drawText(QPointF(x + 2, y + 11), QString::fromUtf8(heads[c]));
            x += widths[c];
        }
        p.drawLine(QPointF(left, y + 16), QPointF(left + 718, y + 16));
        y += 18;
        // A page's rows run up to the next page's first row; the last page runs to the end of the
        // table.
        const int end = page + 1 < pages ? firstRow[page + 1] : int(rows.rows.size());
        for (int r = firstRow[page]; r < end; ++r) {
            const QVariantList& row = rows.rows[r];
            p.setFont(cell);
            x = left;
            for (int c = 0; c < 12; ++c) {
                QString text = row[c].toString();
                // Column 8 prints blank for "0", column 10 is reformatted as a date and time, and
                // columns 2 and 8 are right-aligned.
                if (c == 8 && text == u"0")
                    text.clear();
                if (c == 10)
                    text = row[c].toDateTime().toString(QStringLiteral("dd.MM.yy HH:mm"));
                const bool right = c == 2 || c == 8;
                p.drawText(QRectF(x + 2, y + 1, widths[c] - 4, 11),
                           (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
                x += widths[c];
            }
            y += 13;
            if (!row[13].toString().isEmpty()) {
                p.setFont(note);
                p.drawText(QPointF(left + 2, y + 8), QStringLiteral("pozn.: ") + row[13].toString());
                y += 10;
            }
        }
        // "strana i z n" needs the total page count on every page, which is why the page breaks
        // were counted first.
        p.setFont(cell);
        p.drawText(QPointF(left + 2, bottom + 14),
                   QStringLiteral("Vytištěno ") +
                       QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        p.drawText(QRectF(left, bottom + 4, 716, 14), Qt::AlignRight,
                   QStringLiteral("strana %1 z %2").arg(page + 1).arg(pages));
    }
    // p.end() is false when the PDF can't be completed; the function then returns -1 instead of
    // the page count.
    return p.end() ? pages : -1;
}

} // namespace

int main(int argc, char** argv) {
    // The platform must be set before the QGuiApplication is built; a value already present in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QStringList args = app.arguments();
    // Child mode prints "pages peakKb" on one line, the format that the parent splits on a space
    // below.
    if (args.size() == 3 && args[1] == u"--memory") {
        const auto rows = batches(args[2].toInt());
        const int pages = engine(rows, dir.filePath(QStringLiteral("engine.pdf")));
        std::printf("%d %ld\n", pages, peakKb());
        return pages > 0 ? 0 : 1;
    }
    const int lines = 10000;
    const auto rows = batches(lines);
    // Fonts and the PDF writer warmed up for both before the timed runs.
    const auto warm = batches(50);
    engine(warm, dir.filePath(QStringLiteral("warm1.pdf")));
    baseline(*warm, dir.filePath(QStringLiteral("warm2.pdf")));
    QElapsedTimer t;
    t.start();
    // One engine run and then one baseline run, each timed alone, with no best-of.
    const int enginePages = engine(rows, dir.filePath(QStringLiteral("engine.pdf")));
    const double engineMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const int basePages = baseline(*rows, dir.filePath(QStringLiteral("baseline.pdf")));
    const double baseMs = double(t.nsecsElapsed()) / 1e6;
    if (enginePages < 0 || basePages < 0)
        return 1;
    std::printf("lines: %d (seznam.fr3, A4, page numbers of two passes)\n", lines);
    std::printf("engine   (load, bind, prepare, PDF): %8.1f ms  %d pages  %lld bytes\n", engineMs,
                enginePages, QFileInfo(dir.filePath(QStringLiteral("engine.pdf"))).size());
    std::printf("baseline (QPainter into QPdfWriter): %8.1f ms  %d pages  %lld bytes\n", baseMs, basePages,
                QFileInfo(dir.filePath(QStringLiteral("baseline.pdf"))).size());
    std::printf("ratio engine / baseline: %.2f (target <= 1.5)\n", engineMs / baseMs);
    // Each size runs in a fresh process, because VmHWM only ever rises within a process. Measured
    // here, it would include this process's own 10,000-line runs.
    for (int n : {1000, 10000}) {
        QProcess child;
        child.start(app.applicationFilePath(), {QStringLiteral("--memory"), QString::number(n)});
        // A child gets up to 600,000 ms, ten minutes, to finish.
        child.waitForFinished(600000);
        // Output that does not split into exactly two parts is skipped; a child whose engine
        // failed still prints, with -1 pages.
        const QStringList out = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
        if (out.size() == 2)
            std::printf("peak memory, %5d lines: %6.1f MB (%d pages)\n", n, out[1].toDouble() / 1024,
                        out[0].toInt());
    }
    return 0;
}
