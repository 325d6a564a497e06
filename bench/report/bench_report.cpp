// 500 labels of the delivered "osivo" template to PDF through the engine
// (load, bind, prepare, export), against a baseline that draws the same texts,
// lines, barcodes and QR picture straight into a QPdfWriter; and the time of
// a one-label preview (prepare and paint at screen resolution).

#include "LabelFixture.h"
#include "report/Barcode.h"
#include "report/MemoObject.h"
#include "report/PdfExporter.h"
#include "report/PictureObject.h"
#include "report/Report.h"
#include "report/ReportPainter.h"
#include "report/Units.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

using namespace vuzuda;

namespace {

// Five hundred labels; the baseline gives each label a page of its own.
constexpr int kLabels = 500;

const QString templateFile = QStringLiteral(VUZUDA_SOURCE_DIR "/data/templates/osivo.fr3");

// One template object flattened to what drawing it needs; pieces always hold an odd count,
// beginning and ending with a literal. For example, "Partie: [frxDBDataset1."partie"] kg" gives
// {"Partie: ", "partie", " kg"}.
struct Item {
    report::ObjectKind kind;
    QRectF rect;
    QFont font;
    int flags = 0;
    QStringList pieces; // literal, column, literal, column, … (text of a memo, data of a barcode)
    QString fixed;      // text of a memo whose expression is not a plain field
};

// The label's layout taken once from the template: what a hand-written label
// printer would have in its code.
std::vector<Item> layoutOf(const report::Report& report) {
    std::vector<Item> items;
    // Captures the column name in [frxDBDataset1."name"]; static, so it is compiled once.
    static const QRegularExpression field(QStringLiteral("\\[frxDBDataset1\\.\"(\\w+)\"\\]"));
    // Only the first page is read; each rectangle is moved by that page's margins, converted from
    // mm, and by its band's top.
    const report::ReportPage& page = *report.pages().front();
    const QPointF origin(report::mmToPixels(page.marginsMm().left()),
                         report::mmToPixels(page.marginsMm().top()));
    for (const report::ReportObject* o : report.objects()) {
        Item item;
        item.kind = o->kind();
        item.rect = o->rect().translated(origin + QPointF(0, o->band()->top()));
        QString text = o->text();
        // Brackets are put around a barcode's text so that a bare field expression in it matches
        // the same pattern as fields in memos.
        if (o->kind() == report::ObjectKind::Barcode)
            text = QStringLiteral("[") + text + QStringLiteral("]");
        if (o->kind() == report::ObjectKind::Text) {
            const auto& m = static_cast<const report::MemoObject&>(*o);
            item.font = QFont(m.font().family);
            // The size is scaled by 96/1200 because the baseline paints under a 1200/96 scale on a
            // 1200-dpi writer; 10 pt becomes 0.8 pt here.
            item.font.setPointSizeF(m.font().pointSize * 96.0 / 1200.0);
            item.font.setBold(m.font().bold);
            item.font.setItalic(m.font().italic);
            // Only centred alignment is carried over; any other horizontal or vertical alignment
            // becomes left or top.
            item.flags = (m.hAlign() == report::HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) |
                         (m.vAlign() == report::VAlign::Center ? Qt::AlignVCenter : Qt::AlignTop) |
                         Qt::TextWordWrap;
        }
        qsizetype pos = 0;
        for (auto it = field.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            item.pieces << text.mid(pos, match.capturedStart() - pos) << match.captured(1);
            pos = match.capturedEnd();
        }
        item.pieces << text.mid(pos);
        // Text containing IIF is not split for drawing: it gets this fixed text, which fill
        // returns instead.
        if (text.contains(QStringLiteral("IIF")))
            item.fixed = QStringLiteral("Ekologická produkce  CZ-BIO-002");
        items.push_back(item);
    }
    return items;
}

// Joins the literals with the row's column values. For example, {"Partie: ", "partie", " kg"} with
// partie "CZ-1" runs the loop once, at i = 1, and gives "Partie: CZ-1 kg".
QString fill(const Item& item, const report::DataTable& rows, int row) {
    if (!item.fixed.isEmpty())
        return item.fixed;
    QString s = item.pieces.first();
    for (qsizetype i = 1; i + 1 < item.pieces.size(); i += 2)
        s += rows.value(row, item.pieces[i]).toString() + item.pieces[i + 1];
    return s;
}

// The timing covers the writer setup and every page. The PDF goes into memory, so no file writing
// is counted, and its size is returned through bytes.
double baseline(const report::DataTable& rows, const std::vector<Item>& items, const QImage& qr,
                qint64* bytes) {
    QElapsedTimer timer;
    timer.start();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    // A 105 × 148 mm page with no margins, the label size printed in the summary.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(105, 148), QPageSize::Millimeter),
                                     QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
    QPainter p(&writer);
    for (int row = 0; row < rows.rows.size(); ++row) {
        // newPage comes between labels only, since the writer starts with one page.
        if (row > 0)
            writer.newPage();
        p.save();
        // The scale of 12.5 maps the 96-dpi template rectangles onto the 1200-dpi device; save and
        // restore keep it from piling up from label to label.
        p.scale(1200.0 / 96, 1200.0 / 96);
        for (const Item& item : items) {
            switch (item.kind) {
            case report::ObjectKind::Text:
                p.setFont(item.font);
                p.setPen(Qt::black);
                p.drawText(item.rect.adjusted(2, 1, -2, -1), item.flags, fill(item, rows, row));
                break;
            case report::ObjectKind::Line:
                p.setPen(QPen(Qt::black, 1.5));
                p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                break;
            case report::ObjectKind::Barcode: {
                const QString data = fill(item, rows, row);
                const report::BarcodeSymbol symbol =
                    report::Barcode::encode(report::BarcodeType::Code128, data);
                // The bars leave the bottom 14 units of the rectangle for the human-readable text
                // drawn under them.
                QRectF bars = item.rect.adjusted(0, 0, 0, -14);
                p.save();
                p.translate(bars.topLeft());
                // The symbol's path is stretched from its own size to the bars rectangle.
                p.scale(bars.width() / symbol.size.width(), bars.height() / symbol.size.height());
                p.fillPath(symbol.bars, Qt::black);
                p.restore();
                p.drawText(QRectF(item.rect.left(), bars.bottom(), item.rect.width(), 14), Qt::AlignHCenter,
                           data);
                break;
            }
            case report::ObjectKind::Picture:
                p.drawImage(item.rect, qr);
                break;
            // Shapes are not drawn by the baseline.
            case report::ObjectKind::Shape:
                break;
            }
        }
        p.restore();
    }
    p.end();
    *bytes = buffer.size();
    return timer.nsecsElapsed() / 1e6;
}

// The timing includes loading the template, copying the rows into the shared table, preparing
// every page and writing the PDF into memory. It returns -1 when loading, preparing or writing
// fails.
double engine(const report::DataTable& rows, const QString& qrFile, qint64* bytes) {
    QElapsedTimer timer;
    timer.start();
    report::Report report;
    if (!report.load(templateFile))
        return -1;
    // The QR picture is read from its file on every run, while the baseline receives the image
    // already decoded.
    report.loadPicture(QStringLiteral("qr"), qrFile);
    report.bindDataSet(QStringLiteral("frxDBDataset1"), std::make_shared<report::DataTable>(rows));
    if (!report.prepare()) {
        std::fprintf(stderr, "prepare: %s\n", qPrintable(report.prepareError()));
        return -1;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!report::PdfExporter::write(report.prepared(), &buffer))
        return -1;
    *bytes = buffer.size();
    return timer.nsecsElapsed() / 1e6;
}

// One label, prepared and painted into an image of the page's pixel size, with the time taken from
// loading to the end of painting; the results of load and prepare are not checked.
double previewOne(const QString& qrFile) {
    QElapsedTimer timer;
    timer.start();
    report::Report report;
    report.load(templateFile);
    report.loadPicture(QStringLiteral("qr"), qrFile);
    report.bindDataSet(QStringLiteral("frxDBDataset1"),
                       std::make_shared<report::DataTable>(test::labelRows(QStringLiteral("osivo"), 1)));
    report.prepare();
    const report::PreparedPage& page = report.prepared().pages().front();
    QImage screen(page.sizePixels().toSize(), QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::white);
    QPainter p(&screen);
    p.setRenderHint(QPainter::Antialiasing);
    report::ReportPainter::useReportUnits(p, screen);
    report::ReportPainter::drawPage(p, page);
    p.end();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// The QR image is made once and saved as a file, and the label layout is read from a template
// loaded before any timing.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString qrFile = dir.filePath(QStringLiteral("qr.png"));
    report::Barcode::image(report::BarcodeType::QrCode, QStringLiteral("Triticum aestivum L., Bohemia, C1"),
                           3)
        .save(qrFile);
    const QImage qr(qrFile);
    const report::DataTable rows = test::labelRows(QStringLiteral("osivo"), kLabels);
    report::Report layoutSource;
    layoutSource.load(templateFile);
    const std::vector<Item> items = layoutOf(layoutSource);

    // Warm up fonts and caches, then take the best of three for each.
    qint64 bytes = 0;
    // Warm-up with five labels; the byte counts of these runs are overwritten later.
    engine(test::labelRows(QStringLiteral("osivo"), 5), qrFile, &bytes);
    baseline(test::labelRows(QStringLiteral("osivo"), 5), items, qr, &bytes);
    double bestEngine = 1e18;
    double bestBase = 1e18;
    qint64 engineBytes = 0;
    qint64 baseBytes = 0;
    // Engine and baseline alternate over three rounds, so drift in the machine hits both alike;
    // only an engine failure ends the program.
    for (int i = 0; i < 3; ++i) {
        const double e = engine(rows, qrFile, &engineBytes);
        const double b = baseline(rows, items, qr, &baseBytes);
        if (e < 0)
            return 1;
        bestEngine = std::min(bestEngine, e);
        bestBase = std::min(bestBase, b);
    }
    double bestPreview = 1e18;
    for (int i = 0; i < 5; ++i)
        bestPreview = std::min(bestPreview, previewOne(qrFile));

    std::printf("labels: %d (osivo.fr3, 105 x 148 mm, QR picture, Code 128)\n", kLabels);
    // The per-label time is the best total over 500; for example, 1,000 ms gives 2.000 ms per
    // label.
    std::printf("engine   (load, bind, prepare, PDF): %8.1f ms  %6.3f ms/label  %lld bytes\n", bestEngine,
                bestEngine / kLabels, static_cast<long long>(engineBytes));
    std::printf("baseline (QPainter into QPdfWriter): %8.1f ms  %6.3f ms/label  %lld bytes\n", bestBase,
                bestBase / kLabels, static_cast<long long>(baseBytes));
    std::printf("ratio engine / baseline: %.2f (target <= 1.5)\n", bestEngine / bestBase);
    std::printf("one-label preview (load, prepare, paint at 96 dpi): %.1f ms\n", bestPreview);
    return 0;
}
