// The whole print job of 500 seed labels — the batch written under the series lock, the
// report data query, the template loaded, placed and prepared with its QR image, the pages
// spooled as one job to the raw CUPS queue — against the engine's bare export of the same
// 500 labels (the same data and template: load, bind, QR, prepare, PDF), in one run.
// Prints the split by stage and the ratio job/bare (best of three rounds each).
// Needs the services: source scripts/start-test-services.sh

#include "BenchWorld.h"
#include "printing/InstalledPrinters.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"
#include "printing/PrintJob.h"
#include "printing/QrCode.h"
#include "report/DataTable.h"
#include "report/PdfExporter.h"
#include "report/Report.h"
#include "ui/report/ReportPrinter.h"

#include <QApplication>
#include <algorithm>

using namespace vuzuda;

namespace {

constexpr int kLabels = 500;
constexpr int kRounds = 3;

struct NoPrinters : printing::InstalledPrinters {
    QStringList names() const override { return {}; }
};

// Template, data, QR picture and preparation: what both sides do alike.
void prepareLabels(report::Report& rep, const QString& folder, const report::DataTable& data) {
    if (!rep.load(folder + QStringLiteral("osivo.fr3")))
        bench::fail(rep.errorText());
    rep.clearBackground();
    printing::PrintJob::place(rep, 0, 0);
    rep.bindDataSet(QStringLiteral("frxDBDataset1"), std::make_shared<report::DataTable>(data));
    const QString qr =
        printing::QrCode::printText([&](const QString& c) { return data.value(0, c).toString(); });
    const QString error = printing::QrCode::makeImage(folder, qr);
    if (!error.isEmpty())
        bench::fail(error);
    rep.loadPicture(QStringLiteral("qr"), folder + QStringLiteral("qr.bmp"));
    if (!rep.prepare())
        bench::fail(rep.prepareError());
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString printer = qEnvironmentVariable("VUZUDA_RAW_PRINTER");
    if (printer.isEmpty())
        bench::fail(QStringLiteral("no raw queue: source scripts/start-test-services.sh"));
    bench::World w;
    db::Session& s = *w.session;
    const qint64 record = w.seedRecord();
    NoPrinters printers;

    double best[4] = {1e9, 1e9, 1e9, 1e9};
    double bestJob = 1e9, bestBare = 1e9;
    report::DataTable data;
    for (int round = 0; round < kRounds; ++round) {
        bench::Stopwatch sw;
        printing::NumberSeries series(s);
        printing::PrintBatch::Input in;
        in.recordId = record;
        in.ownNumbering = true;
        in.count = QString::number(kLabels);
        in.firstNumber = series.combinedNextFree(series.prefix());
        if (!printing::PrintBatch::validate(s, series, in))
            bench::fail(w.op.last);
        const auto r = printing::PrintBatch::write(s, series, in);
        if (!r)
            bench::fail(w.op.last);
        double stage[4];
        stage[0] = sw.lap();
        printing::PrintJob job(s, printers, {});
        data = job.reportData(QStringLiteral("osivo"), r->firstNumber, r->lastNumber);
        if (data.rows.size() != kLabels)
            bench::fail(QStringLiteral("report data: %1 rows").arg(data.rows.size()));
        stage[1] = sw.lap();
        report::Report rep;
        prepareLabels(rep, w.folder(), data);
        stage[2] = sw.lap();
        QString error;
        if (!ui::ReportPrinter::print(rep.prepared(), printer, &error))
            bench::fail(error);
        stage[3] = sw.lap();
        job.withdraw(printing::PrintJob::Batch::of(*r));
        double total = 0;
        for (int i = 0; i < 4; ++i) {
            best[i] = std::min(best[i], stage[i]);
            total += stage[i];
        }
        bestJob = std::min(bestJob, total);

        // The engine alone, same labels, to a PDF file.
        bench::Stopwatch bare;
        report::Report plain;
        prepareLabels(plain, w.folder(), data);
        if (!report::PdfExporter::write(plain.prepared(), w.folder() + QStringLiteral("bare.pdf")))
            bench::fail(QStringLiteral("PDF export failed"));
        bestBare = std::min(bestBare, bare.lap());
    }

    std::printf("print job of %d labels (best of %d rounds)\n", kLabels, kRounds);
    const char* names[4] = {"batch (lock, check, script)", "report data query", "load, place, QR, prepare",
                            "PDF and spool to CUPS"};
    for (int i = 0; i < 4; ++i)
        std::printf("  %-30s %8.3f s  %6.3f ms/label\n", names[i], best[i], best[i] * 1000 / kLabels);
    std::printf("  %-30s %8.3f s  %6.3f ms/label\n", "whole job", bestJob, bestJob * 1000 / kLabels);
    std::printf("engine's bare export          %8.3f s  %6.3f ms/label\n", bestBare,
                bestBare * 1000 / kLabels);
    std::printf("ratio job/bare %.2f (target <= 1.5)\n", bestJob / bestBare);
    return 0;
}
