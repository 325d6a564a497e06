/*
 * Modal dialog that scans one label into a fixed file, opens that file for viewing and stores the
 * chosen scanner in the local ini. scanNew deletes the old file, runs open, acquire and close on a
 * worker through offThread, and counts the file's existence as success, offering a retry
 * otherwise. chooseScanner lists devices the same way and writes the picked name. The show and
 * take buttons are enabled only after a scan in this dialog produced the file.
 */
#include "ui/scan/ScanDialog.h"

#include "core/IniFile.h"
#include "core/Operator.h"
#include "platform/Documents.h"

#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace vuzuda::ui::scan {

using platform::Scanner;

namespace {
const QString kTwainCaption = QStringLiteral("TWAIN Error");

// Buttons are never auto-default, so Enter does not start a scan or close a dialog.
QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
} // namespace

ScanDialog::ScanDialog(core::Operator& op, const QString& folder, const QString& localIni, QWidget* parent)
    : QDialog(parent), m_op(op), m_folder(folder), m_ini(localIni) {
    setObjectName(QStringLiteral("Tsken"));
    setWindowTitle(QStringLiteral("Skenovat novou návěsku"));
    setModal(true);

    auto* panel = new QGroupBox(QStringLiteral("Skenované doklady"), this);
    panel->setObjectName(QStringLiteral("suiGroupBox1"));
    m_scan = button(QStringLiteral("suiButton1"), QStringLiteral("skenovat novou návěsku"), panel);
    m_show = button(QStringLiteral("suiButton2"), QStringLiteral("náhled"), panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(m_scan);
    panelLayout->addWidget(m_show);

    m_choose = button(QStringLiteral("suiButton3"), QStringLiteral("scanner"), this);
    m_take = button(QStringLiteral("suiButton4"), QStringLiteral("převzít"), this);
    m_back = button(QStringLiteral("suiButton5"), QStringLiteral("zpět"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_choose);
    bottom->addStretch();
    bottom->addWidget(m_take);
    bottom->addWidget(m_back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(bottom);

    connect(m_scan, &QPushButton::clicked, this, &ScanDialog::scanNew);
    connect(m_show, &QPushButton::clicked, this, &ScanDialog::showScan);
    connect(m_choose, &QPushButton::clicked, this, &ScanDialog::chooseScanner);
    connect(m_take, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
    setScanned(false);
}

ScanDialog::~ScanDialog() = default;

QString ScanDialog::scanFile() const {
    // The name is appended directly to m_folder, so "/data/" gives "/data/_str.bmp"; the folder
    // must therefore end with a separator.
    return m_folder + QStringLiteral("_str.bmp");
}

void ScanDialog::setScanned(bool scanned) {
    m_show->setEnabled(scanned);
    m_take->setEnabled(scanned);
}

void ScanDialog::done(int result) {
    // This runs for take, back and Esc alike, so the scanner is closed whichever way the dialog
    // ends.
    m_scanner.close();
    QDialog::done(result);
}

Scanner::Result ScanDialog::offThread(const QString& text, bool cancellable,
                                      const std::function<Scanner::Result()>& work) {
    QDialog wait(this);
    wait.setObjectName(QStringLiteral("ScanProgress"));
    wait.setWindowTitle(windowTitle());
    wait.setModal(true);
    auto* label = new QLabel(text, &wait);
    auto* bar = new QProgressBar(&wait);
    bar->setRange(0, 0);
    auto* cancel = button(QStringLiteral("suiButton1"), QStringLiteral("storno"), &wait);
    cancel->setVisible(cancellable);
    auto* layout = new QVBoxLayout(&wait);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);

    Scanner::Result result;
    QEventLoop loop;
    // The lambda writes result by reference; result is returned only after thread->wait(), when
    // the worker has finished.
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    // The connection is queued, so the quit is posted to this thread's event loop. The modal wait
    // window keeps the operator away from the main dialog meanwhile.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    const auto stop = [&] {
        cancel->setEnabled(false);
        label->setText(QStringLiteral("Skenování se ruší ..."));
        m_scanner.cancel();
    };
    connect(cancel, &QPushButton::clicked, &wait, stop);
    // Esc or closing the small window cancels too; the loop still waits for the thread.
    connect(&wait, &QDialog::rejected, &wait, [&] {
        // After a first stop the cancel button is disabled, so a repeated Esc does not cancel
        // twice. For work that cannot be cancelled, Esc only hides the window while the loop keeps
        // waiting.
        if (cancellable && cancel->isEnabled())
            stop();
    });
    thread->start();
    wait.show();
    loop.exec();
    // The thread is joined before returning, so neither the work nor the lambdas that capture
    // locals by reference outlive this frame.
    thread->wait();
    return result;
}

void ScanDialog::tellScannerError(const Scanner::Result& r) {
    using F = Scanner::Failure;
    // Only library, open and start failures that carry text get a box; any other failure is left
    // to the caller's retry question.
    if ((r.failure == F::Library || r.failure == F::Open || r.failure == F::Start) && !r.text.isEmpty())
        m_op.message(r.text, core::Icon::Error, kTwainCaption);
}

void ScanDialog::scanNew() {
    // The old file is removed first so that it cannot count as a new scan below.
    QFile::remove(scanFile());
    setScanned(false);
    const QString device = core::IniFile(m_ini).read(kSection, kDeviceKey);
    const QString file = scanFile();
    // The loop repeats until the file appears or the operator picks any answer other than the
    // first one ("opakovat", index 0).
    for (;;) {
        const Scanner::Result r =
            offThread(QStringLiteral("Skenuje se návěska ..."), true, [this, &device, &file] {
                Scanner::Result opened = m_scanner.open(device);
                if (!opened.ok())
                    return opened;
                const Scanner::Result got = m_scanner.acquire(file);
                // The device is closed right after acquiring, so it is not held between attempts.
                m_scanner.close();
                return got;
            });
        // Failures of the scan itself end in the question below.
        tellScannerError(r);
        // Success is judged by the file alone, not by r, so a run that reports a failure but still
        // wrote the file counts as a scan.
        if (QFile::exists(file)) {
            setScanned(true);
            return;
        }
        if (m_op.ask(QStringLiteral("Chyba skenování návěsky!"),
                     {QStringLiteral("opakovat"), QStringLiteral("storno")}, core::Icon::Question,
                     QStringLiteral("Ravirade vi")) != 0)
            return;
    }
}

void ScanDialog::showScan() {
    platform::Documents::open(scanFile());
}

void ScanDialog::chooseScanner() {
    QList<Scanner::Device> found;
    // Not cancellable: the cancel button stays hidden, and Esc only hides the wait window.
    const Scanner::Result r = offThread(QStringLiteral("Hledají se skenery ..."), false,
                                        [this, &found] { return m_scanner.devices(&found); });
    if (!r.ok()) {
        m_op.message(r.text, core::Icon::Error, kTwainCaption);
        return;
    }
    if (found.isEmpty()) {
        m_op.message(QStringLiteral("Není připojen žádný skener."), core::Icon::Stop);
        return;
    }
    core::IniFile ini(m_ini);
    const QString current = ini.read(kSection, kDeviceKey);
    core::PickRequest request;
    request.caption = QStringLiteral("Výběr skeneru");
    request.okCaption = QStringLiteral("vybrat");
    request.table.columns = {QStringLiteral("skener"), QStringLiteral("popis")};
    for (int i = 0; i < found.size(); ++i) {
        request.table.rows.append({found[i].name, found[i].description});
        // The stored scanner is preselected. When several devices share its name the last one
        // wins, and when none matches, startRow keeps its default.
        if (found[i].name == current)
            request.startRow = i;
    }
    request.displayColumn = QStringLiteral("popis");
    request.searchColumn = QStringLiteral("popis");
    const std::optional<int> row = m_op.pick(request);
    if (!row || *row < 0 || *row >= found.size())
        return;
    ini.write(kSection, kDeviceKey, found[*row].name);
}

} // namespace vuzuda::ui::scan
