// 500 labels of the delivered "osivo" template for a dot-matrix printer (prepare, save the
// prepared pages, read them back, wrap, ESC/P) against the engine preparing the same labels
// alone, which both ways of printing do first.

#include "LabelFixture.h"
#include "core/Operator.h"
#include "printing/DotMatrix.h"
#include "report/Report.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace vuzuda;

namespace {

// Rows in the timed runs; the per-label figures divide by it.
constexpr int kLabels = 500;

struct QuietOperator : core::Operator {
    void message(const QString&, core::Icon, const QString&) override {}
    int ask(const QString&, const QStringList&, core::Icon, const QString&) override { return 0; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<int> pick(const core::PickRequest&) override { return {}; }
    void error(const QString&) override {}
    void showProgress(const QString&) override {}
    void advanceProgress() override {}
    void hideProgress() override {}
};

// Loads the template from the source tree and binds a shared copy of rows as frxDBDataset1;
// returns rep itself.
report::Report* loaded(report::Report& rep, const report::DataTable& rows) {
    rep.load(QStringLiteral(VUZUDA_SOURCE_DIR "/data/templates/osivo.fr3"));
    rep.bindDataSet(QStringLiteral("frxDBDataset1"), std::make_shared<report::DataTable>(rows));
    return &rep;
}

// The timer starts after load and bind, so only preparation is measured, in milliseconds; -1 marks
// a failed prepare.
double prepareOnly(const report::DataTable& rows) {
    report::Report rep;
    loaded(rep, rows);
    QElapsedTimer t;
    t.start();
    if (!rep.prepare())
        return -1;
    return t.nsecsElapsed() / 1e6;
}

double dotMatrix(const report::DataTable& rows, const QString& folder, qint64* bytes) {
    report::Report rep;
    loaded(rep, rows);
    QuietOperator op;
    printing::DotMatrix::Setup setup;
    setup.folder = folder;
    setup.codePage = 0;
    QString reason;
    QElapsedTimer t;
    t.start();
    // The sender only stores the stream's size and reports success, so nothing reaches a printer
    // and the time covers every step before sending.
    const bool ok = printing::DotMatrix(op, setup).print(
        rep,
        [bytes](const QString&, const QByteArray& stream, QString*) {
            *bytes = stream.size();
            return true;
        },
        &reason);
    if (!ok) {
        std::fprintf(stderr, "dot-matrix: %s\n", qPrintable(reason));
        return -1;
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const report::DataTable rows = test::labelRows(QStringLiteral("osivo"), kLabels);
    qint64 bytes = 0;
    // Warm-up run on five labels, with its time discarded; bytes is overwritten by the timed runs.
    dotMatrix(test::labelRows(QStringLiteral("osivo"), 5), dir.path(), &bytes);
    double bestPrepare = 1e18;
    double bestDots = 1e18;
    // Three alternating rounds, keeping the best of each.
    for (int i = 0; i < 3; ++i) {
        const double p = prepareOnly(rows);
        const double d = dotMatrix(rows, dir.path(), &bytes);
        // A failed run in any round ends with status 1.
        if (p < 0 || d < 0)
            return 1;
        bestPrepare = std::min(bestPrepare, p);
        bestDots = std::min(bestDots, d);
    }
    std::printf("labels: %d (osivo.fr3)\n", kLabels);
    std::printf("baseline   (prepare):                          %8.1f ms  %6.3f ms/label\n", bestPrepare,
                bestPrepare / kLabels);
    std::printf("dot-matrix (prepare, save, read, wrap, ESC/P): %8.1f ms  %6.3f ms/label  %lld bytes\n",
                bestDots, bestDots / kLabels, static_cast<long long>(bytes));
    // Above 1 means the dot-matrix path costs more than preparing alone: 300 ms against 200 ms
    // prints 1.50.
    std::printf("ratio dot-matrix / prepare: %.2f\n", bestDots / bestPrepare);
    return 0;
}
