// vuzuda-report: loads a template, binds CSV files as data sets, sets
// variables and writes the pages as PDF or PNG, or with --check lists what the
// template uses that the engine does not print. Options: see README.

#include "report/CsvData.h"
#include "report/PdfExporter.h"
#include "report/ProgramValues.h"
#include "report/Report.h"
#include "report/ReportPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace vuzuda;

namespace {

// Printed to stdout for --help, and to stderr after a bad argument or when the template or every
// output is missing.
const char* const kUsage =
    "usage: vuzuda-report TEMPLATE.fr3 [options]\n"
    "  --data NAME=FILE.csv   bind the CSV file as data set NAME (repeatable)\n"
    "  --var NAME=TEXT        set variable NAME to the text (repeatable)\n"
    "  --expr NAME=EXPRESSION set variable NAME to an expression (repeatable)\n"
    "  --texts DIR            folder of texty.txt, the value \"file\" (default: the template's folder)\n"
    "  -o, --output FILE.pdf  write the pages as PDF\n"
    "  --png DIR              write the pages as DIR/page-0001.png, …\n"
    "  --dpi N                resolution of the PNG pages (default 150)\n"
    "  --check                only list what the template uses that the engine does not print\n";

// qPrintable converts through the local 8-bit encoding, so the Czech messages come out as the
// console's code page allows.
void err(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stderr);
}

// Splits at the first '=' only, so "a=b=c" gives name "a" and value "b=c", and "a=" gives an empty
// value. Without a name, as in "=x" or "x", it fails and the caller treats the argument as wrong.
bool splitPair(const QString& arg, QString* name, QString* value) {
    const qsizetype eq = arg.indexOf(u'=');
    if (eq <= 0)
        return false;
    *name = arg.left(eq);
    *value = arg.mid(eq + 1);
    return true;
}

} // namespace

// Exit codes: 0 with the page count printed, 1 for an unreadable or failing template, CSV or
// output, or for --check with anything unsupported, 2 for wrong arguments.
int main(int argc, char** argv) {
    // Must precede QGuiApplication, so that the tool runs without a display unless the caller
    // chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    QString templatePath, pdfPath, pngDir, textsDir;
    QList<std::pair<QString, QString>> data, vars, exprs;
    int dpi = 150;
    bool check = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Consumes the following argument by advancing i. When the option is last it returns
        // false, and the option, starting with '-', reaches the error branch.
        const auto next = [&](QString* out) {
            if (i + 1 >= args.size())
                return false;
            *out = args[++i];
            return true;
        };
        QString v, name, value;
        if (a == u"--help" || a == u"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == u"--check") {
            check = true;
        } else if ((a == u"-o" || a == u"--output") && next(&v)) {
            pdfPath = v;
        } else if (a == u"--png" && next(&v)) {
            pngDir = v;
        } else if (a == u"--texts" && next(&v)) {
            textsDir = v;
        } else if (a == u"--dpi" && next(&v)) {
            // A value that is not a number gives 0, which is clamped to 10.
            dpi = std::clamp(v.toInt(), 10, 1200);
        } else if ((a == u"--data" || a == u"--var" || a == u"--expr") && next(&v) &&
                   splitPair(v, &name, &value)) {
            (a == u"--data" ? data : a == u"--var" ? vars : exprs).append({name, value});
        } else if (!a.startsWith(u'-') && templatePath.isEmpty()) {
            // Only the first plain argument is the template; a second one is reported as wrong.
            templatePath = a;
        } else {
            // Also reached for --data, --var or --expr whose value lacks a name; next() has then
            // already consumed that value.
            err(QStringLiteral("vuzuda-report: nesprávný argument „%1“").arg(a));
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // --check alone is enough; otherwise at least one of -o and --png is needed.
    if (templatePath.isEmpty() || (!check && pdfPath.isEmpty() && pngDir.isEmpty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!QFileInfo::exists(templatePath)) {
        err(QStringLiteral("%1: soubor neexistuje").arg(templatePath));
        return 1;
    }

    report::Report rep;
    if (!rep.load(templatePath)) {
        err(QStringLiteral("%1: %2").arg(templatePath, rep.errorText()));
        return 1;
    }
    // Unsupported items are reported on every run. With --check the exit code depends on them
    // alone, and no CSV is read.
    for (const QString& line : rep.unsupported())
        err(QStringLiteral("%1: %2").arg(templatePath, line));
    if (check)
        return rep.unsupported().isEmpty() ? 0 : 1;

    // Data sets are bound in command-line order, and the first CSV that cannot be read stops the
    // run.
    for (const auto& [name, path] : data) {
        auto table = std::make_shared<report::DataTable>();
        QString error;
        if (!report::CsvData::read(path, table.get(), &error)) {
            err(error);
            return 1;
        }
        rep.bindDataSet(name, table);
    }
    for (const auto& [name, value] : vars)
        rep.setTextVariable(name, value);
    for (const auto& [name, value] : exprs)
        rep.setVariable(name, value);
    // The "file" value reads texty.txt from --texts or, by default, from the template's absolute
    // folder.
    rep.setValueRequest(report::ProgramValues::textsFile(
        textsDir.isEmpty() ? QFileInfo(templatePath).absolutePath() : textsDir));

    report::PdfStream pdf;
    // The PDF gets the template's name without its last suffix, so "x/faktura.v2.fr3" gives
    // "faktura.v2".
    if (!pdfPath.isEmpty() && !pdf.open(pdfPath, QFileInfo(templatePath).completeBaseName())) {
        err(QStringLiteral("%1: soubor nelze zapsat").arg(pdfPath));
        return 1;
    }
    if (!pngDir.isEmpty() && !QDir().mkpath(pngDir)) {
        err(QStringLiteral("%1: složku nelze vytvořit").arg(pngDir));
        return 1;
    }
    int pageNumber = 0;
    // The callback runs once per prepared page. Returning false stops preparation and makes ok
    // false.
    const bool ok = rep.prepareTo([&](report::PreparedPage&& page) {
        // Counted before writing, so the first PNG is page-0001.png.
        ++pageNumber;
        if (!pdfPath.isEmpty() && !pdf.addPage(page))
            return false;
        if (!pngDir.isEmpty()) {
            // Page sizes are in 96-dpi pixels: a page of 794×1123 at 150 dpi gives 1240.6×1754.7,
            // rounded to 1241×1755.
            const QSizeF size = page.sizePixels() * dpi / 96.0;
            QImage image(size.toSize(), QImage::Format_RGB32);
            // Stores the resolution in the PNG, for 150 dpi 150/0.0254 + 0.5 = 5906 dots per
            // meter.
            image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
            image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
            // Format_RGB32 pixels start undefined, so the background is filled first.
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            report::ReportPainter::useReportUnits(painter, image);
            report::ReportPainter::drawPage(painter, page);
            // Ending the painter finishes the drawing before the image is saved.
            painter.end();
            if (!image.save(
                    QDir(pngDir).filePath(QStringLiteral("page-%1.png").arg(pageNumber, 4, 10, QChar(u'0')))))
                return false;
        }
        return true;
    });
    if (!ok) {
        err(QStringLiteral("%1: %2").arg(templatePath, rep.prepareError()));
        return 1;
    }
    if (!pdfPath.isEmpty() && !pdf.finish()) {
        err(QStringLiteral("%1: soubor nelze zapsat").arg(pdfPath));
        return 1;
    }
    // The page count goes to stdout, even when it is 0.
    std::printf("%d\n", pageNumber);
    return 0;
}
