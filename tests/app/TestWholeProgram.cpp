// The whole program in this process (offscreen): the program folder, the window and
// every module joined as main() joins them, with a scripted operator, online against
// the test server and with "/OFFLINE".

#include "Fixtures.h"
#include "Program.h"
#include "SaneTestDevice.h"
#include "ScriptedOperator.h"
#include "core/Cp1250.h"
#include "core/IniFile.h"
#include "db/KeyValueStore.h"
#include "offline/ReplicaRefresh.h"
#include "printing/DotMatrix.h"
#include "printing/PrinterSetup.h"
#include "report/Report.h"
#include "shell/Command.h"
#include "shell/StartupSequence.h"
#include "ui/main/MainWindow.h"
#include "ui/printing/PrinterSetupDialog.h"
#include "ui/records/LabelPage.h"
#include "ui/register/RegisterModel.h"
#include "ui/register/RegisterWindow.h"
#include "ui/report/ReportPreview.h"
#include "ui/templates/TemplateList.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMetaMethod>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <memory>
#include <tuple>

using namespace vuzuda;

namespace {

using shell::Command;

// A program folder with its shared INI file one folder up, as installed.
struct Installation {
    // The label printer defaults to the PDF queue named by VUZUDA_PDF_PRINTER; tests that need the
    // raw queue pass it instead. The delivered data folder is copied into "vuzuda" below the
    // temporary root.
    explicit Installation(const QString& labelPrinter = qEnvironmentVariable("VUZUDA_PDF_PRINTER")) {
        QDir(root.path()).mkpath(QStringLiteral("vuzuda"));
        test::copyTree(test::dataDir(), folder());
        core::IniFile ini(localIni());
        // A workstation whose label printer is chosen: previews ask nothing.
        ini.write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna2"), labelPrinter);
        // Some tests overwrite this key with other values before starting.
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox1_Checked"), QStringLiteral("True"));
    }
    // Ends with a slash, so callers append file names directly.
    QString folder() const { return root.filePath(QStringLiteral("vuzuda")) + QLatin1Char('/'); }
    QString localIni() const { return folder() + QStringLiteral("vuzuda.ini"); }
    // One folder above the program folder, under the name the start-up reads as the shared INI.
    QString sharedIni() const { return root.filePath(QStringLiteral("zelvor05.ini")); }
    // Writes every [LogOn] key from the temporary database's parameters. Calling it again rewrites
    // Database, which offlinePrintsReachTheRegister relies on to undo a deliberate wrong name.
    void pointAt(const test::TempDatabase& shared, const QString& workstation) const {
        core::IniFile ini(sharedIni());
        ini.write(QStringLiteral("LogOn"), QStringLiteral("Database"), shared.name());
        ini.write(QStringLiteral("LogOn"), QStringLiteral("IP"), shared.params().host);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("SQLPort"), QString::number(shared.params().port));
        ini.write(QStringLiteral("LogOn"), QStringLiteral("CisloPC"), workstation);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("User"), shared.params().user);
        ini.write(QStringLiteral("LogOn"), QStringLiteral("Password"), shared.params().password);
    }
    // The maker's central catalogue.
    void pointCentralAt(const test::TempDatabase& central) const {
        // The [Kobrix] section of the local INI, which the tests that fill substances from the
        // central catalogue read.
        core::IniFile ini(localIni());
        ini.write(QStringLiteral("Kobrix"), QStringLiteral("Server"), central.params().host);
        ini.write(QStringLiteral("Kobrix"), QStringLiteral("Port"), QString::number(central.params().port));
        ini.write(QStringLiteral("Kobrix"), QStringLiteral("Databaze"), central.name());
        ini.write(QStringLiteral("Kobrix"), QStringLiteral("Uzivatel"), central.params().user);
        ini.write(QStringLiteral("Kobrix"), QStringLiteral("Heslo"), central.params().password);
    }
    // Removed with the Installation, together with the folder copy and both INI files.
    QTemporaryDir root;
};

// Runs act on the next modal dialog that matches, once it is shown (exec() does not return
// to the test). A dialog that never comes leaves the timer stopped after the time-out.
void onModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> act) {
    // Parented to qApp, so the timer outlives this call; the dialog usually appears while the
    // caller is blocked inside exec().
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    // 1500 ticks of 20 ms give about 30 s. The counter is shared because the lambda captures by
    // value and must count down across ticks.
    auto left = std::make_shared<int>(1500);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Thanks to short-circuiting, the counter only goes down on ticks where no matching dialog
        // was found.
        if ((dialog && matches(dialog)) || --*left <= 0) {
            // Stopped before act runs, because act may click into a further modal loop, and a
            // still-running timer would tick inside it.
            timer->stop();
            timer->deleteLater();
            if (dialog && matches(dialog))
                act(dialog);
        }
    });
    timer->start();
}

bool isPrintSettings(QWidget* w) {
    // The print settings dialog is recognised by its object name alone.
    return w->objectName() == QLatin1String("TForm3");
}

// The print settings dialog gets a count and "tisknout"; the printer it asks to confirm is
// confirmed. With no count, "?" is pressed, the proposed number read and the dialog cancelled.
void answerPrintSettings(const QString& count, QString* proposed = nullptr) {
    onModal(isPrintSettings, [=](QWidget* d) {
        if (proposed) {
            // "?" proposes the next number into suiEdit1; suiButton2 cancels without printing.
            d->findChild<QPushButton*>(QStringLiteral("suiButton3"))->click();
            *proposed = d->findChild<QLineEdit*>(QStringLiteral("suiEdit1"))->text();
            d->findChild<QPushButton*>(QStringLiteral("suiButton2"))->click();
            return;
        }
        d->findChild<QLineEdit*>(QStringLiteral("suiEdit3"))->setText(count);
        // The printer-confirmation watcher is armed before "tisknout" is clicked, because the
        // click can open that chooser modally and not return until it is answered.
        onModal([](QWidget* w) { return w->objectName() == QLatin1String("PrinterChooser"); },
                [](QWidget* p) { static_cast<QDialog*>(p)->accept(); });
        d->findChild<QPushButton*>(QStringLiteral("suiButton1"))->click();
    });
}

// The scripted operator; onProgress sees each progress text when the window would show it.
struct ProgressOperator : test::ScriptedOperator {
    // Empty by default; a test sets it to act at a given progress text.
    std::function<void(const QString&)> onProgress;
    void showProgress(const QString& text) override {
        // The base class records the text first, so op.texts("progress") still holds it whether or
        // not onProgress is set.
        ScriptedOperator::showProgress(text);
        if (onProgress)
            onProgress(text);
    }
};

// The program started to the end of its start-up sequence and its version timer.
struct Running {
    Running(const Installation& inst, const QStringList& args)
        : program({inst.folder(), inst.localIni(), &op, false}) {
        program.start(args, inst.sharedIni());
        // The spy is attached after start() and before show(), so the sequence's finish signal is
        // caught. The checks elsewhere imply that the sequence runs once the window is shown.
        QSignalSpy done(&program.window(), &ui::MainWindow::startupFinished);
        program.window().show();
        // ok is true only when the signal arrives within 30 s and its first argument is true, that
        // is, a start-up that ran to its end.
        ok = done.wait(30000) && done.first().first().toBool();
        // The start-up version check runs from a one-shot timer after the sequence.
        QTest::qWait(400);
    }
    ProgressOperator op;
    app::Program program;
    bool ok = false;

    ui::MainWindow& window() { return program.window(); }
    // The connection the program works on: the shared database when online, the local one offline.
    db::Db& db() { return program.session().current(); }
    // The data field of column on the shown tab, typed into as the operator would.
    void type(const QString& column, const QString& text) {
        // Searches only the page of the current tab, and only fields that are visible there, so a
        // column that also appears on another tab is not touched.
        QWidget* page = window().labelTabs()->currentWidget();
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (e->property(ui::MainWindow::kDataField).toString() == column && e->isVisibleTo(page)) {
                // (keyClicks knows no Czech letters.)
                e->setText(text);
                emit e->textEdited(text);
                return;
            }
        // QFAIL returns from this void function, and the calling test then fails with the column's
        // name.
        QFAIL(qPrintable("no field " + column));
    }
    QString field(const QString& column) {
        for (QLineEdit* e : window().labelTabs()->currentWidget()->findChildren<QLineEdit*>())
            if (e->property(ui::MainWindow::kDataField).toString() == column)
                return e->text();
        return QStringLiteral("<none>");
    }
    void click(Command c) { window().button(c)->click(); }
    // "tisk" with count labels, kept ("uložit"); the messages shown meanwhile.
    QStringList print(const QString& count, int keepAnswer = 0) {
        const qsizetype before = op.shown.size();
        // One answer is queued for the keep question; 0 is "uložit". Answers left over from
        // earlier steps are cleared so that they cannot be used here.
        op.answers.clear();
        op.answers << keepAnswer;
        // Armed before the click, because Print blocks in the modal settings dialog.
        answerPrintSettings(count);
        click(Command::Print);
        QStringList texts;
        // Only the messages that appeared during this print, starting from the count taken before
        // it.
        for (qsizetype i = before; i < op.shown.size(); ++i)
            texts << op.shown[i].text;
        return texts;
    }
    QStringList column(const QString& sql) {
        QStringList out;
        // Only the first column of each row, as text.
        for (db::Query q = db().query(sql); !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
};

const QString kKeep = QStringLiteral("Uložit záznam o vytištěných návěskách do seznamu vydaných návěsek?");

// The raw queue keeps the last job's bytes: the PDF the program sent, read back as text.
QString capturedJob(const QString& out) {
    // Waits up to 60 s for the queue to write the file, then converts it to text with the
    // pdftotext tool writing to standard output. The result is empty when the file never comes or
    // the conversion fails.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(out) && t.elapsed() < 60000)
        QTest::qWait(100);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {out, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList numbersFrom(const QString& first, int count) {
    QStringList out;
    for (int k = 0; k < count; ++k)
        out << QStringLiteral("%1").arg(first.toLongLong() + k, 12, 10, QLatin1Char('0'));
    return out;
}

// Wake-ups of this thread's event loop while the program waits for the operator.
// (A plain event loop: QTest::qWait would wake it itself.)
int wakeUpsWhileIdle(int ms) {
    int wakes = 0;
    QEventLoop loop;
    // The loop ends after ms milliseconds whatever happens.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    const auto c = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                    [&wakes] { ++wakes; });
    loop.exec();
    // Disconnected so that the lambda, which holds a reference to a local variable, cannot run
    // after this function returns.
    QObject::disconnect(c);
    return wakes;
}

// The two ways a workstation starts: a data column "online" for both.
void onlineAndOffline() {
    // The same two rows serve every _data slot that calls this; the test reads them as "online".
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("/OFFLINE") << false;
}
QStringList switchesFor(bool online) {
    // Online starts pass no switch; "/OFFLINE" is the only switch for the offline row.
    return online ? QStringList() : QStringList{QStringLiteral("/OFFLINE")};
}

// Whether anything listens to a signal of o (QObject::isSignalConnected is protected).
bool isConnected(QObject* o, const QMetaMethod& signal) {
    struct Peek : QObject {
        // Casts to a subclass that adds no data, only to reach the protected isSignalConnected.
        static bool connected(QObject* o, const QMetaMethod& m) {
            return static_cast<Peek*>(o)->isSignalConnected(m);
        }
    };
    return Peek::connected(o, signal);
}

// The PDFs of the PDF queue with their times: a restarted scheduler numbers its jobs from 1
// again, so a new PDF may come under an old name.
using PdfFiles = QMap<QString, QDateTime>;
PdfFiles pdfFiles() {
    PdfFiles files;
    const QDir out(qEnvironmentVariable("VUZUDA_PDF_OUT"));
    // Only *.pdf files, by name, with their time of last change.
    for (const QFileInfo& f : out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(f.fileName(), f.lastModified());
    return files;
}

// The next new PDF of the PDF queue (those in before are old), as text; empty after 90 s.
QString nextPdf(const PdfFiles& before) {
    const QDir out(qEnvironmentVariable("VUZUDA_PDF_OUT"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 90000) {
        const PdfFiles now = pdfFiles();
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            // A file counts as new when its name is not in before (an invalid time never equals a
            // real one) or when its time has changed under a reused name.
            if (before.value(it.key()) == it.value())
                continue;
            QProcess p;
            // -layout keeps the columns of the lists on their lines, which the heading checks
            // read.
            p.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), out.filePath(it.key()), QStringLiteral("-")});
            p.waitForFinished(30000);
            const QString text = QString::fromUtf8(p.readAllStandardOutput());
            // A file still being written can give a failed or empty conversion; polling continues
            // until a readable text appears or 90 s have passed.
            if (p.exitCode() == 0 && !text.trimmed().isEmpty())
                return text;
        }
        QTest::qWait(200);
    }
    return {};
}

} // namespace

class TestWholeProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDatabase> m_shared;

private slots:
    void initTestCase() {
        // Without the Czech translations, qtTextsInCzech fails, and every Qt dialog in the other
        // tests shows its texts untranslated.
        QVERIFY(app::Program::loadCzechQtTexts(*qApp));
        m_shared = std::make_unique<test::TempDatabase>(QStringLiteral("whole"));
        // The demo shared database that the online rows of several tests point at, each under its
        // own workstation.
        m_shared->loadDemoShared();
    }

    // "Seznam vydaných návěsek": the batches of this month and branch, the colours, sorting,
    // row selection, the maximise rule, the gap found after rows were deleted, and the four
    // lists through the preview window to the PDF queue.
    void registerWindow_data() { onlineAndOffline(); }
    void registerWindow() {
        QFETCH(bool, online);
        Installation inst;
        // List prints from the register go to the PDF queue, which nextPdf reads back.
        core::IniFile(inst.localIni())
            .write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna"),
                   qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        core::IniFile(inst.localIni())
            .write(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox1_Checked"), QString());
        // The branch "7": the window lists only that branch's batches, so the branch "1" batch
        // below stays out.
        core::IniFile(inst.localIni())
            .write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit5_Text"), QStringLiteral("7"));
        if (online)
            inst.pointAt(*m_shared, QStringLiteral("07"));
        Running run(inst, switchesFor(online));
        QVERIFY(run.ok);
        db::Db& d = run.db();
        // A branch of its own: the register of the shared test database is not this test's.
        const auto cleanUp = qScopeGuard(
            [&d] { d.exec(QStringLiteral("delete from nnavesky_tisk where ccislo like '7123400%'")); });
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Three batches of branch "7" at different hours today and one of branch "1". The second
        // batch is a liquidation batch, which the window shows in grey.
        const struct {
            qint64 first;
            int count;
            const char* time;
            const char* branch;
            const char* odruda;
        } batches[] = {{712340000001, 10, "08:00:00", "7", "Vltava"},
                       {712340000011, 10, "09:00:00", "7", "likvidace návěsky"},
                       {712340000021, 10, "10:00:00", "7", "Tobak"},
                       {712340000031, 5, "11:00:00", "1", "Jiná filiálka"}};
        // Each label is one row. tisk is today's date with the batch's time, and pocet is the
        // batch's count.
        for (const auto& b : batches)
            for (int k = 0; k < b.count; ++k)
                d.exec(QStringLiteral(
                           "insert into nnavesky_tisk (typ, tisk, cislo, ccislo, pocet, druh1, odruda, "
                           "stredisko, dodavatel3, dodavatel1) values ('osivo', ?, ?, ?, ?, 'pšenice', "
                           "?, ?, '1001', 'Semena Třeboň')"),
                       {today + u' ' + QLatin1String(b.time), b.first + k, QString::number(b.first + k),
                        b.count, QString::fromUtf8(b.odruda), QLatin1String(b.branch)});
        // The check finds the gap of deleted rows.
        d.exec(QStringLiteral("delete from nnavesky_tisk where ccislo = '712340000011'"));

        QStringList pdfs;
        bool done = false;
        onModal(
            [](QWidget* w) { return w->objectName() == QLatin1String("RegisterWindow"); },
            [&](QWidget* dialog) {
                auto* w = static_cast<ui::reg::RegisterWindow*>(dialog);
                // Clicks "zpět" however the lambda ends. Otherwise a failed check would leave the
                // modal window open and Register would never return.
                const auto closeWindow = qScopeGuard([w] { w->button(QStringLiteral("zpět"))->click(); });
                QCOMPARE(w->fromDate()->date(),
                         QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
                QCOMPARE(w->toDate()->date(), QDate::currentDate());
                QCOMPARE(w->height(), 300);
                ui::reg::RegisterModel* m = w->model();
                // Three rows: one per branch-"7" batch.
                QCOMPARE(m->rowCount(), 3);
                QCOMPARE(m->text(1, QStringLiteral("minc")), QStringLiteral("712340000012"));
                QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("do"));
                // Column 12 is hidden, and column 0 has a fixed width of 86 pixels.
                QVERIFY(w->grid()->isColumnHidden(12));
                QCOMPARE(w->grid()->columnWidth(0), 86);
                // The liquidation row is grey (238, 238, 238) and the ordinary first row is white.
                QCOMPARE(m->data(m->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(238, 238, 238));
                QCOMPARE(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
                QCOMPARE(w->action(QStringLiteral("Příkaz k finalizaci"))->isVisible(), online);
                QVERIFY(w->action(QStringLiteral("Generace likvid.návěsek"))->isVisible());

                // Titles sort ascending, descending, then back to the query's order.
                QHeaderView* header = w->grid()->horizontalHeader();
                // The clicks are emitted directly. The first click sorts column 1 ascending, which
                // puts the first batch on top (max 712340000010) and tints the sorted column (227,
                // 250, 211) while the others stay white.
                emit header->sectionClicked(1);
                QCOMPARE(m->text(0, QStringLiteral("maxc")), QStringLiteral("712340000010"));
                QCOMPARE(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(227, 250, 211));
                QCOMPARE(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
                // The second click sorts descending, which puts the third batch on top.
                emit header->sectionClicked(1);
                QCOMPARE(m->text(0, QStringLiteral("maxc")), QStringLiteral("712340000030"));
                // The third click drops the sort, back to the query's order with 712340000001
                // first.
                emit header->sectionClicked(1);
                QCOMPARE(m->sortColumn(), -1);
                QCOMPARE(m->text(0, QStringLiteral("minc")), QStringLiteral("712340000001"));

                // Row selection: no grey lines, the supplier items off; "?" switches it off again.
                w->grid()->setCurrentIndex(m->index(0, 0));
                // The menu is rebuilt for the current row, whose supplier then appears in the
                // item's text.
                w->updateMenu();
                QCOMPARE(w->action(QStringLiteral("Tisk pro dodavatele"))->text(),
                         QStringLiteral("Tisk pro dodavatele: Semena Třeboň"));
                QVERIFY(!w->action(QStringLiteral("Tisk vybraných řádků"))->isEnabled());
                w->action(QStringLiteral("Aktivace výběru řádků"))->trigger();
                QVERIFY(w->rowSelection());
                QVERIFY(w->action(QStringLiteral("Tisk vybraných řádků"))->isEnabled());
                // With row selection on, the liquidation row is no longer grey.
                QCOMPARE(m->data(m->index(1, 2), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
                w->updateMenu();
                QVERIFY(!w->action(QStringLiteral("Tisk pro dodavatele: Semena Třeboň"))->isEnabled());
                w->button(QStringLiteral("?"))->click();
                QVERIFY(!w->rowSelection());
                // "?" ends the selection without changing the rows.
                QCOMPARE(m->rowCount(), 3);

                // The maximise button: the screen's height, then 300 pixels again.
                w->setWindowState(Qt::WindowMaximized);
                // The maximise request is turned into a height change: the first request makes the
                // window as tall as the screen's available area without maximising it, and the
                // second returns it to 300.
                QVERIFY(!(w->windowState() & Qt::WindowMaximized));
                QCOMPARE(w->height(), w->screen()->availableGeometry().height());
                w->setWindowState(Qt::WindowMaximized);
                QCOMPARE(w->height(), 300);

                // The gap: "seznam čísel" leaves its line in chyba_rada.txt and prints nothing.
                run.op.answers << 1;
                w->button(QStringLiteral("kontrola integrity řady a tisk"))->click();
                QFile gaps(inst.folder() + QStringLiteral("chyba_rada.txt"));
                QVERIFY(gaps.open(QIODevice::ReadOnly));
                // One CRLF-separated line for the one gap.
                QCOMPARE(QString::fromLatin1(gaps.readAll())
                             .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                             .size(),
                         1);

                // The four lists, each printed from its preview window.
                const auto printList = [&](const std::function<void()>& start) {
                    // The PDF files are snapshotted before the list is started, so that nextPdf
                    // waits for the new one.
                    const PdfFiles before = pdfFiles();
                    // The preview watcher prints and then closes. It is armed before start(),
                    // which blocks in the preview.
                    onModal([](QWidget* p) { return p->objectName() == QLatin1String("ListPreview"); },
                            [](QWidget* p) {
                                p->findChild<QPushButton*>(QStringLiteral("print"))->click();
                                static_cast<QDialog*>(p)->reject();
                            });
                    start();
                    pdfs << nextPdf(before);
                };
                w->grid()->setCurrentIndex(m->index(0, 0));
                w->updateMenu();
                // The question's answer 0 includes the errors in the integrity list.
                run.op.answers << 0; // včetně chyb
                printList([&] { w->button(QStringLiteral("kontrola integrity řady a tisk"))->click(); });
                run.op.answers << 2;
                printList(
                    [&] { w->action(QStringLiteral("Tisk pro dodavatele: Semena Třeboň"))->trigger(); });
                run.op.answers << 2;
                printList([&] { w->action(QStringLiteral("Tisk pouze likvidace"))->trigger(); });
                // Row selection back on; row 2 is the third batch.
                w->action(QStringLiteral("Aktivace výběru řádků"))->trigger();
                w->grid()->selectRow(2);
                // The text asked for during the print of the selected rows; it ends up in the
                // title of the working copy.
                run.op.inputs << std::optional<QString>(QStringLiteral("kontrola"));
                run.op.answers << 2;
                printList([&] { w->action(QStringLiteral("Tisk vybraných řádků"))->trigger(); });
                done = true;
            });
        run.window().action(Command::Register)->trigger();
        // done is set only as the lambda's last step, so a failed check inside it also fails here.
        QVERIFY(done);
        QCOMPARE(pdfs.size(), 4);
        // The integrity list holds the first number of each branch-"7" batch and the missing
        // 712340000011, and nothing of branch "1".
        for (const char* n : {"712340000001", "712340000012", "712340000021", "712340000011"})
            QVERIFY2(pdfs.at(0).contains(QLatin1String(n)),
                     qPrintable(n + QStringLiteral(" in ") + pdfs.at(0)));
        QVERIFY(!pdfs.at(0).contains(QStringLiteral("712340000031")));
        QVERIFY(pdfs.at(1).contains(QStringLiteral("SEZNAM POUŽITÝCH NÁVĚSEK PRO 1001")));
        QVERIFY(pdfs.at(2).contains(QStringLiteral("SEZNAM LIKVIDOVANÝCH NÁVĚSEK")));
        QVERIFY(pdfs.at(3).contains(QStringLiteral("Pracovní opis - kontrola")));
        QVERIFY(run.op.texts(QStringLiteral("message"))
                    .contains(QStringLiteral(
                        "Bude vytištěn seznam, výběrový seznam pouze po ošetření chybějících záznamů!")));

        // The window is kept for the run: its dates stay.
        auto* kept = run.window().findChild<ui::reg::RegisterWindow*>();
        QVERIFY(kept);
        kept->fromDate()->setDate(QDate::currentDate().addDays(-40));
        onModal([](QWidget* w) { return w->objectName() == QLatin1String("RegisterWindow"); },
                [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        run.window().action(Command::Register)->trigger();
        QCOMPARE(kept->fromDate()->date(), QDate::currentDate().addDays(-40));
    }

    // Left alone after start-up, nothing wakes the program; the trace's tail reaches
    // its file shortly after the last statement of a burst.
    void idleAfterStartup_data() { onlineAndOffline(); }
    void idleAfterStartup() {
        QFETCH(bool, online);
        Installation inst;
        if (online)
            inst.pointAt(*m_shared, QStringLiteral("05"));
        Running run(inst, switchesFor(online));
        QVERIFY(run.ok);
        QCOMPARE(run.program.session().state.online(), online);

        // At most 5 wake-ups in 2 s; an idle program with a polling timer would exceed this.
        const int wakes = wakeUpsWhileIdle(2000);
        QVERIFY2(wakes <= 5, qPrintable(QStringLiteral("%1 wake-ups in 2 s").arg(wakes)));

        db::Db& d = run.program.session().current();
        // A burst of 50 statements on the current connection.
        for (int i = 0; i < 50; ++i)
            d.query(QStringLiteral("select %1 as n").arg(i));
        const QString last = QStringLiteral("select 49 as n");
        QFile log(inst.folder() + QStringLiteral("monitor.log"));
        // Within one second the last statement of the burst must be in monitor.log. The file is
        // reopened on each try, so text appended since the previous read is seen.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                log.open(QIODevice::ReadOnly);
                const bool has = log.readAll().contains(last.toUtf8());
                log.close();
                return has;
            }(),
            1000);
    }

    // A template asking for "file" gets the program folder's texty.txt in the preview and the print.
    void templatesGetTheTextsFile() {
        const QString rawOut = qEnvironmentVariable("VUZUDA_RAW_OUT");
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        // Written in cp1250, the encoding the program reads texty.txt in.
        QVERIFY(core::Cp1250::writeFile(inst.folder() + QStringLiteral("texty.txt"),
                                        QStringLiteral("H317  Může vyvolat alergickou reakci.")));
        QFile label(inst.folder() + QStringLiteral("osivo.fr3"));
        QVERIFY(label.open(QIODevice::ReadOnly));
        QByteArray bytes = label.readAll();
        label.close();
        // A memo whose text is [FILE] is added to the label's master band, just before the band's
        // closing tag.
        bytes.replace("</TfrxMasterData>",
                      "<TfrxMemoView Name=\"Memo200\" Left=\"6\" Top=\"505\" Width=\"350\" "
                      "Height=\"16\" Font.Size=\"7\" Text=\"[FILE]\"/></TfrxMasterData>");
        QVERIFY(label.open(QIODevice::WriteOnly | QIODevice::Truncate));
        label.write(bytes);
        label.close();
        Running run(inst, {QStringLiteral("/OFFLINE")});
        QVERIFY(run.ok);
        // Label numbers need the registration code; without it the print is refused, as
        // noApplicantCode shows.
        run.db().exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'"));
        // Removed so that capturedJob waits for this job's file.
        QFile::remove(rawOut);
        run.type(QStringLiteral("druh1"), QStringLiteral("Pšenice setá ozimá"));
        run.type(QStringLiteral("odruda"), QStringLiteral("Bohemia"));
        run.click(Command::Preview);
        const QStringList shown = run.print(QStringLiteral("1"));
        QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
        // simplified() collapses the double space after "H317", so the check is indifferent to
        // spacing in the extracted text.
        QVERIFY(capturedJob(rawOut).simplified().contains(
            QStringLiteral("H317 Může vyvolat alergickou reakci.")));
    }

    // A newcomer's first label: the program folder as run.sh lays it out, its label printer
    // the PDF queue; the seed label filled and printed comes out as a PDF with its number.
    void seedLabelOnThePdfQueue() {
        Installation inst;
        Running run(inst, {QStringLiteral("/OFFLINE")});
        QVERIFY(run.ok);
        // Every row gets the code, so the print can number its label.
        run.db().exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234'"));
        run.type(QStringLiteral("druh1"), QStringLiteral("Hrách setý"));
        run.type(QStringLiteral("odruda"), QStringLiteral("Astronaute"));
        run.click(Command::Preview);
        // Snapshot before printing, so nextPdf returns only the PDF this print makes.
        const PdfFiles before = pdfFiles();
        const QStringList shown = run.print(QStringLiteral("1"));
        QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
        // The only printed row in this fresh offline register; its number is 12 digits long.
        const QString number = run.column(QStringLiteral("select ccislo from nnavesky_tisk")).value(0);
        QCOMPARE(number.size(), 12);
        const QString text = nextPdf(before).simplified();
        for (const QString& expected : {QStringLiteral("Hrách setý"), QStringLiteral("Astronaute"),
                                        QStringLiteral("Číslo návěsky: ") + number})
            QVERIFY2(text.contains(expected), qPrintable(expected + " in: " + text));
    }

    // A seed label filled, previewed and printed through the real window to the raw queue:
    // the register holds the numbers with their print time, the job carries them, the form
    // is cleared and the next print proposes the next number. Then a mixture.
    void printsThroughTheWindow_data() { onlineAndOffline(); }
    void printsThroughTheWindow() {
        QFETCH(bool, online);
        const QString rawOut = qEnvironmentVariable("VUZUDA_RAW_OUT");
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        if (online)
            inst.pointAt(*m_shared, QStringLiteral("06"));
        Running run(inst, switchesFor(online));
        QVERIFY(run.ok);
        // The seed label is the tab shown after start-up.
        QCOMPARE(run.window().currentLabelType(), QStringLiteral("osivo"));
        run.db().exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'"));
        // The registration code "1234" between the digits 6 and 0 gives "612340". The expected
        // series replaces the 6 with the last digit of the year; for example, 2025 gives "512340".
        const QString prefix = QStringLiteral("6") + QStringLiteral("1234") + QStringLiteral("0");
        const QString year = QString::number(QDate::currentDate().year() % 10);
        const QString series = year + prefix.mid(1);

        QStringList firsts;
        // One batch online, and three offline, so that the offline register's numbering is
        // followed across batches.
        for (int batch = 0; batch < (online ? 1 : 3); ++batch) {
            QFile::remove(rawOut);
            run.type(QStringLiteral("druh1"), QStringLiteral("Pšenice setá ozimá"));
            run.type(QStringLiteral("odruda"), QStringLiteral("Bohemia"));
            run.click(Command::Preview);
            const QStringList shown = run.print(QStringLiteral("10"));
            QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
            const QStringList rows =
                run.column(QStringLiteral("select ccislo from nnavesky_tisk where tisk is not null and "
                                          "odruda = 'Bohemia' order by ccislo"));
            // Rows accumulate: 10 after the first batch, 20 after the second, and so on. The
            // current batch is the last ten.
            QCOMPARE(rows.size(), 10 * (batch + 1));
            const QStringList batchRows = rows.mid(10 * batch);
            QVERIFY(batchRows.first().startsWith(series));
            // Ten consecutive numbers starting with the series.
            QCOMPARE(batchRows, numbersFrom(batchRows.first(), 10));
            // A later batch starts exactly one after the previous batch's last number.
            if (batch > 0)
                QCOMPARE(batchRows.first(), numbersFrom(rows.at(10 * batch - 1), 2).last());
            firsts << batchRows.first();
            const QString job = capturedJob(rawOut);
            // The raw job must carry each of the ten numbers.
            for (const QString& n : batchRows)
                QVERIFY2(job.contains(QStringLiteral("Číslo návěsky: ") + n), qPrintable(n));
            // A kept print clears the form.
            QCOMPARE(run.field(QStringLiteral("druh1")), QString());
        }

        // The next print proposes the number after the last one printed.
        run.type(QStringLiteral("druh1"), QStringLiteral("Pšenice setá ozimá"));
        run.click(Command::Preview);
        QString proposed;
        // "?" proposes a number, which is read; then the dialog is cancelled without printing.
        answerPrintSettings({}, &proposed);
        run.click(Command::Print);
        const QString last = run.column(QStringLiteral("select max(ccislo) from nnavesky_tisk")).first();
        // The proposal is the highest stored number plus one.
        QCOMPARE(proposed, numbersFrom(last, 2).last());

        // A mixture whose shares make 100 % prints with the delivered template; 99,99 % stops.
        run.window().action(Command::MixtureTab)->trigger();
        QCOMPARE(run.window().currentLabelType(), QStringLiteral("smes"));
        run.type(QStringLiteral("druh1"), QStringLiteral("Travní směs"));
        run.type(QStringLiteral("sdruh1"), QStringLiteral("jílek vytrvalý"));
        // 59,99 + 40 = 99,99, which is below 100, so the print must stop with that sum in the
        // message.
        run.type(QStringLiteral("procento1"), QStringLiteral("59,99"));
        run.type(QStringLiteral("sdruh2"), QStringLiteral("kostřava červená"));
        run.type(QStringLiteral("procento2"), QStringLiteral("40"));
        run.click(Command::Preview);
        const qsizetype before =
            run.column(QStringLiteral("select count(*) from nnavesky_tisk")).first().toInt();
        // No answers are queued, so the refusal is the last message shown.
        run.op.answers.clear();
        run.click(Command::Print);
        QCOMPARE(run.op.shown.last().text,
                 QStringLiteral("Součet procent ve směsi není 100% (99,99%)! Nelze pokračovat."));
        // 60 + 40 makes 100, and two labels are then kept.
        run.type(QStringLiteral("procento1"), QStringLiteral("60"));
        run.click(Command::Preview);
        QFile::remove(rawOut);
        const QStringList shown = run.print(QStringLiteral("2"));
        QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
        QCOMPARE(run.column(QStringLiteral("select count(*) from nnavesky_tisk")).first().toInt(),
                 before + 2);
        QVERIFY(capturedJob(rawOut).contains(QStringLiteral("kostřava červená")));
    }

    // What keeps labels from the printer after the batch was written: an error, no keep
    // question, and the register as it was.
    void failedPrintLeavesTheRegister_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("template does not prepare") << "template";
        QTest::newRow("queue stopped") << "queue";
    }
    void failedPrintLeavesTheRegister() {
        QFETCH(QString, failure);
        const QString queue = QStringLiteral("VUZUDA_STOPPED");
        // A raw queue that writes into a file. It is created for each row, and the "queue" row
        // disables it.
        QProcess::execute(
            QStringLiteral("lpadmin"),
            {"-p", queue, "-E", "-v", "rawfile:" + QDir::temp().filePath("vuzuda-stopped.bin"), "-m", "raw"});
        // Deletes the queue on any exit from the test.
        auto removeQueue = qScopeGuard([&] { QProcess::execute(QStringLiteral("lpadmin"), {"-x", queue}); });
        // Only the "queue" row prints to the stopped queue; the "template" row prints to the
        // working raw queue.
        Installation inst(failure == u"queue" ? queue : qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        inst.pointAt(*m_shared, QStringLiteral("07"));
        Running run(inst, {});
        QVERIFY(run.ok);
        // Each row as "number/print time", in id order, so that both a new row and a changed print
        // time would show in the comparison.
        const QStringList before =
            run.column(QStringLiteral("select concat(ccislo, '/', ifnull(tisk, '')) from "
                                      "nnavesky_tisk order by id"));
        run.type(QStringLiteral("druh1"), QStringLiteral("Ječmen jarní"));
        run.click(Command::Preview);
        if (failure == u"template") {
            // Changed on disk after the preview: an expression the engine cannot evaluate.
            QFile f(inst.folder() + QStringLiteral("osivo.fr3"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray t = f.readAll();
            f.close();
            // The number's expression is replaced with a call to an unknown function, and the
            // bracket is left open. The preview already ran, so only the print meets the broken
            // template.
            t.replace("Text=\"Číslo návěsky: [frxDBDataset1.&quot;ccislo&quot;]\"",
                      "Text=\"[Neznama(frxDBDataset1.&quot;ccislo&quot;]\"");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(t);
            f.close();
        } else {
            // Stops the queue, so the job is not accepted for printing.
            QCOMPARE(QProcess::execute(QStringLiteral("cupsdisable"), {queue}), 0);
        }
        const QStringList shown = run.print(QStringLiteral("3"));
        // No keep question. The last message says the labels were not printed and the record was
        // cancelled, with an error icon.
        QVERIFY2(!shown.contains(kKeep), qPrintable(shown.join(" | ")));
        QVERIFY2(
            shown.last().startsWith(QStringLiteral("Návěsky nebyly vytištěny, záznam o tisku byl zrušen!")),
            qPrintable(shown.join(" | ")));
        QCOMPARE(run.op.shown.last().icon, core::Icon::Error);
        // The register is exactly as it was before the print.
        QCOMPARE(run.column(QStringLiteral("select concat(ccislo, '/', ifnull(tisk, '')) from nnavesky_tisk "
                                           "order by id")),
                 before);
    }

    // The setup kept for the label printer goes with the job: the scheduler's record of the
    // job holds its options.
    void printerSetupApplied() {
        // The print scheduler's spool directory, under the directory of the test services.
        const QString spool = qEnvironmentVariable("VUZUDA_SERVICES_DIR") + QStringLiteral("/cups/spool");
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        // Monochrome and long-edge duplex are stored in aktisk.set of the program folder, for the
        // raw queue.
        printing::PrinterSetup setup;
        setup.printerName = qEnvironmentVariable("VUZUDA_RAW_PRINTER");
        setup.color = false;
        setup.duplex = QStringLiteral("long");
        QVERIFY(setup.writeFile(inst.folder() + QStringLiteral("aktisk.set")));
        Running run(inst, {QStringLiteral("/OFFLINE")});
        QVERIFY(run.ok);
        run.db().exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234'"));
        run.type(QStringLiteral("druh1"), QStringLiteral("Hrách setý"));
        run.click(Command::Preview);
        // One second earlier, because file times may be rounded down.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QVERIFY(run.print(QStringLiteral("1")).contains(kKeep));
        // The scheduler writes its record of the job as the job goes through.
        const auto found = [&] {
            // The scheduler's control files start with "c". Only those changed since this print
            // are read, and their attributes are searched for both option values.
            for (const QFileInfo& f : QDir(spool).entryInfoList({QStringLiteral("c*")}, QDir::Files)) {
                QFile job(f.filePath());
                if (f.lastModified() < before || !job.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray attributes = job.readAll();
                if (attributes.contains("monochrome") && attributes.contains("two-sided-long-edge"))
                    return true;
            }
            return false;
        };
        // Repeated for up to 20 s while the scheduler processes the job.
        QTRY_VERIFY_WITH_TIMEOUT(found(), 20000);
    }

    // The stored number disagrees with the register: the number the operator keeps in the
    // question is the one the dialog proposes and the one printed.
    void settledNumberIsProposed() {
        // A database of its own, so that its register starts empty and the server's next number is
        // 000001.
        test::TempDatabase shared(QStringLiteral("settle"));
        shared.loadDemoShared();
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        inst.pointAt(shared, QStringLiteral("08"));
        Running run(inst, {});
        QVERIFY(run.ok);
        // The series for code "1234": the year's last digit followed by "12340".
        const QString prefix = QString::number(QDate::currentDate().year() % 10) + QStringLiteral("12340");
        // The workstation's stored last number, 000050, which disagrees with the server's 000001
        // and leads to the question.
        db::KeyValueStore(run.program.session().local)
            .write(QStringLiteral("Posledni_cislo_") + prefix, prefix + QStringLiteral("000050"));
        run.type(QStringLiteral("druh1"), QStringLiteral("Žito seté ozimé"));
        run.click(Command::Preview);
        QString proposed;
        onModal(isPrintSettings, [&](QWidget* d) {
            // The proposal is read before the count is set and the print is started.
            proposed = d->findChild<QLineEdit*>(QStringLiteral("suiEdit1"))->text();
            d->findChild<QLineEdit*>(QStringLiteral("suiEdit3"))->setText(QStringLiteral("1"));
            onModal([](QWidget* w) { return w->objectName() == QLatin1String("PrinterChooser"); },
                    [](QWidget* p) { static_cast<QDialog*>(p)->accept(); });
            d->findChild<QPushButton*>(QStringLiteral("suiButton1"))->click();
        });
        // The first 0 chooses the "....000050" button of the question, and the second 0 keeps the
        // print.
        run.op.answers << 0 << 0; // keep the workstation's number; "uložit"
        run.click(Command::Print);
        // (The start-up refresh of the replica showed its progress before.)
        const auto question = *std::find_if(run.op.shown.cbegin(), run.op.shown.cend(),
                                            [](const auto& s) { return s.kind == QLatin1String("ask"); });
        QCOMPARE(question.text, QStringLiteral("POZOR - nesouhlas čísla návěsky!\rServer: ") + prefix +
                                    QStringLiteral("000001\rAplikace: ") + prefix +
                                    QStringLiteral("000050\rVyberte správné číslo první návěsky!"));
        // The buttons show the last six digits behind four dots, then "storno".
        QCOMPARE(question.buttons, (QStringList{"....000050", "....000001", "storno"}));
        // The dialog proposes the number the operator chose, and that number is the single label
        // printed.
        QCOMPARE(proposed, prefix + QStringLiteral("000050"));
        QCOMPARE(run.column(QStringLiteral("select ccislo from nnavesky_tisk where tisk is not null")),
                 QStringList{prefix + QStringLiteral("000050")});
    }

    // "uložit" in the settings online: what was typed is kept, the close is silent, and the
    // program started again comes up online with the form as it was.
    void settingsRestartKeepsTheForm() {
        Installation inst;
        inst.pointAt(*m_shared, QStringLiteral("09"));
        QStringList restartArguments;
        {
            Running run(inst, {});
            QVERIFY(run.ok);
            run.window().action(Command::MixtureTab)->trigger();
            run.type(QStringLiteral("druh1"), QStringLiteral("Luční směs \"Žďár\""));
            run.type(QStringLiteral("sdruh1"), QStringLiteral("bojínek luční"));
            onModal([](QWidget* w) { return w->objectName() == QLatin1String("TForm2"); },
                    [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("saveButton"))->click(); });
            run.window().action(Command::AppSettings)->trigger();
            QVERIFY(run.window().restartRequested());
            // The window hides itself after the save.
            QTRY_VERIFY(!run.window().isVisible());
            QCOMPARE(run.op.texts(QStringLiteral("error")), QStringList());
            // Exactly one message and no error: the close is silent apart from the restart notice.
            QCOMPARE(run.op.texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Aplikace musí být po změne restartována!")});
            // Read before the program is destroyed; these arguments start the second program.
            restartArguments = run.window().restartArguments();
        }
        Running again(inst, restartArguments);
        QVERIFY(again.ok);
        QVERIFY(again.program.session().state.online());
        QCOMPARE(again.window().currentLabelType(), QStringLiteral("smes"));
        // The mixture tab and both typed fields come back, including the quotes in the name.
        QCOMPARE(again.field(QStringLiteral("druh1")), QStringLiteral("Luční směs \"Žďár\""));
        QCOMPARE(again.field(QStringLiteral("sdruh1")), QStringLiteral("bojínek luční"));
    }

    // At the window's default size every field of every tab is in sight, nothing to scroll
    // sideways; and every enabled button or menu item runs something.
    void layoutAndLiveControls_data() { onlineAndOffline(); }
    void layoutAndLiveControls() {
        QFETCH(bool, online);
        Installation inst;
        if (online)
            inst.pointAt(*m_shared, QStringLiteral("10"));
        Running run(inst, switchesFor(online));
        QVERIFY(run.ok);
        ui::MainWindow& w = run.window();
        // The window's default size, at which every check below runs.
        QCOMPARE(w.size(), QSize(1100, 720));
        QTabWidget* tabs = w.labelTabs();
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            // Each tab's page is built when it is first shown; the wait lets its layouts settle
            // before measuring.
            QTest::qWait(100); // the layouts settle

            for (auto* area : tabs->widget(t)->findChildren<QAbstractScrollArea*>())
                QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(tabs->tabText(t)));
            const QRect shown = tabs->widget(t)->rect();
            for (QWidget* f : tabs->widget(t)->findChildren<QWidget*>()) {
                if (!f->property(ui::MainWindow::kDataField).isValid() || !f->isVisibleTo(tabs->widget(t)))
                    continue;
                // Only the top edge, one pixel high, is tested. This checks that the field is
                // fully in view sideways and starts within the page.
                const QRect at(f->mapTo(tabs->widget(t), QPoint(0, 0)), f->size());
                QVERIFY2(shown.contains(QRect(at.topLeft(), QSize(at.width(), 1))),
                         qPrintable(tabs->tabText(t) + ": " + f->objectName()));
            }
        }
        // Every "partie" field must be wide enough for a batch code of full length in its own
        // font.
        for (QLineEdit* e : tabs->findChildren<QLineEdit*>())
            if (e->property(ui::MainWindow::kDataField).toString() == u"partie")
                QVERIFY2(e->width() >= e->fontMetrics().horizontalAdvance(QStringLiteral("CZ-1234-00101-25")),
                         qPrintable(e->objectName()));

        const QMetaMethod clicked = QMetaMethod::fromSignal(&QAbstractButton::clicked);
        const QMetaMethod pressed = QMetaMethod::fromSignal(&QAbstractButton::pressed);
        const QMetaMethod toggled = QMetaMethod::fromSignal(&QAbstractButton::toggled);
        // Tab bar buttons, nameless and disabled buttons are skipped. A button counts as live when
        // any of its click, press or toggle signals has a receiver, when it opens a menu or runs a
        // default action, or when it belongs to a button group.
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (!b->isEnabled() || b->objectName().isEmpty() || b->inherits("QTabBar"))
                continue;
            const auto* tool = qobject_cast<QToolButton*>(b);
            const auto* push = qobject_cast<QPushButton*>(b);
            const bool live = isConnected(b, clicked) || isConnected(b, pressed) || isConnected(b, toggled) ||
                              (tool && (tool->menu() || tool->defaultAction())) || (push && push->menu()) ||
                              b->group();
            QVERIFY2(live, qPrintable(b->objectName() + " \"" + b->text() + "\""));
        }
        // The editor's lookup and picker buttons: live online, hidden with "/OFFLINE" (but the
        // treatment picker, which has a list of its own there).
        QStringList lookups{QStringLiteral("suiButton23"), QStringLiteral("suiButton24"),
                            QStringLiteral("suiButton27"), QStringLiteral("suiButton39"),
                            QStringLiteral("suiButton25")};
        // Adds suiButton13 to suiButton22 and suiButton29 to suiButton38, since n + 16 runs from
        // 29 to 38.
        for (int n = 13; n <= 22; ++n)
            lookups << QStringLiteral("suiButton%1").arg(n) << QStringLiteral("suiButton%1").arg(n + 16);
        for (const QString& name : lookups) {
            auto* b = w.findChild<QAbstractButton*>(name);
            // Each lookup exists and is enabled. It is hidden offline and shown online.
            QVERIFY2(b && b->isEnabled() && b->isHidden() != online, qPrintable(name));
        }
        // The three pickers stay visible in both modes.
        for (const QString& name :
             {QStringLiteral("smes_druh1_vyber"), QStringLiteral("osivo_moridlo1_vyber"),
              QStringLiteral("smes_vice_komponent")}) {
            auto* b = w.findChild<QAbstractButton*>(name);
            QVERIFY2(b && b->isEnabled() && !b->isHidden(), qPrintable(name));
        }
        const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
        // Only enabled, named leaf actions; separators and submenu actions are skipped.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->isEnabled() && !a->isSeparator() && !a->menu() && !a->text().isEmpty())
                QVERIFY2(isConnected(a, triggered), qPrintable(a->text()));
    }

    // The window comes up with the page of the shown tab only and is painted before the
    // start-up sequence (its preview among it) runs; a tab built later carries what the
    // start-up set by name.
    void windowFirstWorkAfter() {
        Installation inst;
        ProgressOperator op;
        // Built by hand rather than through Running, so that the paint watcher can be installed
        // before the window is shown.
        app::Program program({inst.folder(), inst.localIni(), &op, false});
        program.start({QStringLiteral("/OFFLINE")}, inst.sharedIni());
        ui::MainWindow& w = program.window();
        auto* preview = w.previewPane()->findChild<ui::ReportPreview*>();
        QVERIFY(preview);
        struct FirstPaint : QObject {
            QWidget* window = nullptr;
            ui::ReportPreview* preview = nullptr;
            bool seen = false;
            bool previewShown = false;
            qsizetype pages = -1;
            // Records the state at the first paint of any widget of the main window: whether the
            // preview was prepared yet, and how many label pages exist. It returns false, so
            // painting goes on.
            bool eventFilter(QObject* o, QEvent* e) override {
                if (!seen && e->type() == QEvent::Paint && o->isWidgetType() &&
                    static_cast<QWidget*>(o)->window() == window) {
                    seen = true;
                    previewShown = preview->prepared() != nullptr;
                    pages = window->findChildren<ui::records::LabelPage*>().size();
                }
                return false;
            }
        } watch;
        watch.window = &w;
        watch.preview = preview;
        qApp->installEventFilter(&watch);
        QSignalSpy done(&w, &ui::MainWindow::startupFinished);
        w.show();
        QVERIFY(done.wait(30000));
        qApp->removeEventFilter(&watch);
        QVERIFY(done.first().first().toBool());
        QVERIFY(watch.seen);
        // The first paint came before the preview was prepared, and with one page, the shown
        // tab's.
        QVERIFY(!watch.previewShown);
        QCOMPARE(watch.pages, 1);
        QVERIFY(preview->prepared());

        // suiButton13 belongs to the page of tab 2, which does not exist until that tab is shown.
        QVERIFY(!w.findChild<QWidget*>(QStringLiteral("suiButton13")));
        w.labelTabs()->setCurrentIndex(2);
        QVERIFY(w.findChild<QWidget*>(QStringLiteral("suiButton13")));
        // Controls that now exist on the new page carry the offline hiding the start-up applied by
        // name. Names not built yet are skipped.
        for (const QString& name : shell::StartupSequence::hiddenInOfflineMode())
            if (auto* c = w.findChild<QWidget*>(name))
                QVERIFY2(!c->isVisibleTo(&w), qPrintable(name));
    }

    // The mixture tab online: "?MP" fills name, weight and composition from the batch; a long
    // mixture text prints in the object "smes" and is kept with the print; a copy of that label
    // brings it back. On the seed tab the substance filler reads the central catalogue.
    void mixturesAndLookupsThroughTheWindow() {
        const QString rawOut = qEnvironmentVariable("VUZUDA_RAW_OUT");
        test::TempDatabase central(QStringLiteral("kobrix"));
        // The central catalogue is loaded from its demo SQL dump into its own temporary database.
        central.load(test::sourceDir() + QStringLiteral("/data/demo/central_catalogue_mysql.sql"));
        // A shared database of its own: the copy's pick list holds only this test's print.
        test::TempDatabase shared(QStringLiteral("mixes"));
        shared.loadDemoShared();
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        inst.pointAt(shared, QStringLiteral("11"));
        inst.pointCentralAt(central);
        Running run(inst, {});
        QVERIFY(run.ok);
        ui::MainWindow& w = run.window();

        run.type(QStringLiteral("moridlo1"), QStringLiteral("Maxim XL 035 FS"));
        w.findChild<QAbstractButton*>(QStringLiteral("suiButton25"))->click();
        // The lookup fills the active substances of the treatment named in moridlo1.
        QCOMPARE(run.field(QStringLiteral("moridlo2")), QStringLiteral("fludioxonil,metalaxyl-m"));

        w.action(Command::MixtureTab)->trigger();
        run.type(QStringLiteral("partie"), QStringLiteral("26-0612-00303-01"));
        // The first entry of the pick list the batch lookup offers.
        run.op.picks << 0;
        w.findChild<QAbstractButton*>(QStringLiteral("suiButton39"))->click();
        QCOMPARE(run.field(QStringLiteral("druh1")), QStringLiteral("jetelotravní směs"));
        QCOMPARE(run.field(QStringLiteral("ean")), QStringLiteral("8594123931010"));
        QCOMPARE(run.field(QStringLiteral("sdruh1")), QStringLiteral("bojínek luční"));
        QCOMPARE(run.field(QStringLiteral("sdruh7")), QStringLiteral("srha laločnatá"));
        // sdruh8 stays empty: the batch's mixture has seven components.
        QCOMPARE(run.field(QStringLiteral("sdruh8")), QString());

        // The template with the object "smes"; the text as the value edit dialog keeps it.
        QFile::remove(inst.folder() + QStringLiteral("smes.fr3"));
        QVERIFY(QFile::copy(test::sourceDir() + QStringLiteral("/data/templates/catalogue/smes2.fr3"),
                            inst.folder() + QStringLiteral("smes.fr3")));
        const QString longText = QStringLiteral("jílek vytrvalý 55% kostřava červená 30% lipnice luční 15%");
        // The preview's value editor holds the long mixture text that the print takes.
        ui::ValueEditDialog* memo = w.findChild<ui::ReportPreview*>()->valueEditor();
        memo->setText(longText);
        run.click(Command::Preview);
        QFile::remove(rawOut);
        const QStringList shown = run.print(QStringLiteral("1"));
        QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
        QVERIFY(capturedJob(rawOut).contains(QStringLiteral("kostřava červená 30%")));
        // The long text is kept in its own table with the print, and the editor is emptied
        // afterwards.
        QCOMPARE(run.column(QStringLiteral("select text from nnavesky_smes_dlouha")), QStringList{longText});
        QCOMPARE(memo->text(), QString());

        // The pick list of printed labels holds only this test's print (its own shared database),
        // so pick 0 is that label.
        run.op.picks << 0;
        w.action(Command::NewFromChosenPrinted)->trigger();
        QCOMPARE(memo->text(), longText);
        QCOMPARE(run.field(QStringLiteral("druh1")), QStringLiteral("jetelotravní směs"));
        // Exactly one printed mixture label in nnavesky.
        QCOMPARE(run.column(
                     QStringLiteral("select count(*) from nnavesky where typ = 'smes' and tisk is not null")),
                 QStringList{QStringLiteral("1")});
    }

    // A dot-matrix workstation online: "tisk" sends the batch as raw ESC/P, one job equal to the
    // stream of the saved prepared pages, and the register keeps it. "tisk neúřední" then lists
    // the treatment's sentences, takes a count and shows the parts with their pictograms.
    void dotMatrixAndNonOfficialThroughTheWindow() {
        const QString rawOut = qEnvironmentVariable("VUZUDA_RAW_OUT");
        test::TempDatabase central(QStringLiteral("kobrix"));
        central.load(test::sourceDir() + QStringLiteral("/data/demo/central_catalogue_mysql.sql"));
        test::TempDatabase shared(QStringLiteral("needles"));
        shared.loadDemoShared();
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        inst.pointAt(shared, QStringLiteral("13"));
        core::IniFile ini(inst.localIni());
        // The section name is spelt "Tform2" here while the next write uses "TForm2"; both are
        // written as they stand.
        ini.write(QStringLiteral("Tform2"), QStringLiteral("suiDBCheckBox1_Checked"), QStringLiteral("True"));
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiRadioGroup1_ItemIndex"), QStringLiteral("3"));
        ini.write(QStringLiteral("Tiskarna"), QStringLiteral("Tiskarna"),
                  qEnvironmentVariable("VUZUDA_PDF_PRINTER"));
        inst.pointCentralAt(central);
        Running run(inst, {});
        QVERIFY(run.ok);
        // Label numbers need the registration code on the row of workstation "00".
        run.db().exec(QStringLiteral("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'"));

        run.type(QStringLiteral("druh1"), QStringLiteral("Pšenice setá ozimá"));
        run.type(QStringLiteral("odruda"), QStringLiteral("Bohemia"));
        run.type(QStringLiteral("moridlo1"), QStringLiteral("Celest Trio 060 FS"));
        run.type(QStringLiteral("moridlo2"), QStringLiteral("difenokonazol,fludioxonil,tebukonazol"));
        run.click(Command::Preview);
        QFile::remove(rawOut);
        const QStringList shown = run.print(QStringLiteral("3"));
        QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
        QCOMPARE(run.column(QStringLiteral("select count(*) from nnavesky_tisk where tisk is not null")),
                 QStringList{QStringLiteral("3")});
        // Up to 60 s for the raw queue to write the job.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rawOut), 60000);
        QFile captured(rawOut);
        QVERIFY(captured.open(QIODevice::ReadOnly));
        const QByteArray job = captured.readAll();

        // The stream of the saved prepared pages, computed here from the files.
        report::Report rep;
        QVERIFY(rep.load(inst.folder() + QStringLiteral("osivo.fr3")));
        printing::TStranka layout;
        QString error;
        QVERIFY(printing::DotMatrix::layoutPage(rep, &layout, &error));
        QFile saved(inst.folder() + QStringLiteral("hotova.fr3"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        std::vector<printing::TStranka> store;
        double height = 0;
        int labels = 0;
        QVERIFY(printing::DotMatrix::readPrepared(saved.readAll(), rep, layout, &store, &height, &labels,
                                                  &error));
        QCOMPARE(labels, 3);
        std::vector<printing::TStranka> pages = printing::DotMatrix::toCentimetres(store, height);
        for (printing::TStranka& p : pages)
            p = printing::DotMatrix::splitLines(p);
        printing::DotMatrix::Setup setup;
        setup.codePage = 3;
        // Compared as spaced hex, so a mismatch shows the bytes where the streams differ.
        QCOMPARE(job.toHex(' '), printing::DotMatrix::escp(pages, setup).toHex(' '));
        // The job holds the text without diacritics.
        QVERIFY(job.contains("Psenice seta ozima"));

        // The non-official part of the next label (the print cleared the form): two parts.
        run.type(QStringLiteral("druh1"), QStringLiteral("Pšenice setá ozimá"));
        run.type(QStringLiteral("moridlo1"), QStringLiteral("Celest Trio 060 FS"));
        run.type(QStringLiteral("moridlo2"), QStringLiteral("difenokonazol,fludioxonil,tebukonazol"));
        int previewPages = -1;
        // The watcher for the non-official dialog enters a count of 2. It arms the preview watcher
        // before pressing "tisknout", since that press blocks in the preview.
        onModal([](QWidget* w) { return w->objectName() == QLatin1String("tiskv"); },
                [&](QWidget* d) {
                    d->findChild<QLineEdit*>(QStringLiteral("pocet"))->setText(QStringLiteral("2"));
                    onModal([](QWidget* w) { return w->objectName() == QLatin1String("PreviewWindow"); },
                            [&](QWidget* p) {
                                previewPages =
                                    int(p->findChild<ui::ReportPreview*>()->prepared()->pages().size());
                                static_cast<QDialog*>(p)->accept();
                            });
                    d->findChild<QPushButton*>(QStringLiteral("tisknout"))->click();
                });
        const qsizetype before = run.op.shown.size();
        run.click(Command::PrintNonOfficial);
        QStringList said;
        for (qsizetype i = before; i < run.op.shown.size(); ++i)
            said << run.op.shown[i].text;
        // No message was shown during the non-official print.
        QVERIFY2(said.isEmpty(), qPrintable(said.join(" | ")));
        QCOMPARE(previewPages, 1);
        const QString texty = core::Cp1250::readFile(inst.folder() + QStringLiteral("texty.txt"));
        // H410 appears once in texty.txt, EUH401 does not appear, and the P501 sentence is there
        // with its two spaces.
        QCOMPARE(texty.count(QStringLiteral("H410")), 1);
        QVERIFY(!texty.contains(QStringLiteral("EUH401")));
        QVERIFY(texty.contains(
            QStringLiteral("P501  Odstraňte obsah/obal do sběrného místa nebezpečných odpadů")));
    }

    // The printer choice: the queues with what they are, and a button that says what it does.
    void printerChooser() {
        const QString raw = qEnvironmentVariable("VUZUDA_RAW_PRINTER");
        printing::PrinterSetup start;
        // The dialog opens on the PDF queue.
        start.printerName = qEnvironmentVariable("VUZUDA_PDF_PRINTER");
        QStringList queues;
        QString about, okText;
        onModal([](QWidget* w) { return w->objectName() == QLatin1String("PrinterChooser"); },
                [&](QWidget* d) {
                    auto* list = d->findChild<QListWidget*>(QStringLiteral("tiskarny"));
                    for (int i = 0; i < list->count(); ++i)
                        queues << list->item(i)->text();
                    about = d->findChild<QLabel*>(QStringLiteral("vlastnosti"))->text();
                    // Selects the raw queue by its exact name and asks for two copies.
                    list->setCurrentItem(list->findItems(raw, Qt::MatchExactly).value(0));
                    d->findChild<QSpinBox*>(QStringLiteral("kopie"))->setValue(2);
                    auto* ok = d->findChild<QPushButton*>(QStringLiteral("vybrat"));
                    okText = ok->text();
                    ok->click();
                });
        ui::PrinterSetupDialog dialog;
        const auto chosen = dialog.show(start);
        // Both queues are listed, and the label describes the current queue with its state.
        QVERIFY(queues.contains(start.printerName) && queues.contains(raw));
        QVERIFY2(about.startsWith(QStringLiteral("Tiskárna: ") + start.printerName) &&
                     about.contains("Stav: "),
                 qPrintable(about));
        QCOMPARE(okText, QStringLiteral("vybrat tiskárnu"));
        QVERIFY(chosen);
        // The choice returns the selected queue and the copies.
        QCOMPARE(chosen->printerName, raw);
        QCOMPARE(chosen->copies, 2);

        onModal([](QWidget* w) { return w->objectName() == QLatin1String("PrinterChooser"); },
                [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("storno"))->click(); });
        // "storno" returns no setup.
        QVERIFY(!dialog.show(start));
    }

    // Qt's own dialogs speak Czech.
    void qtTextsInCzech() {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        // The button text comes from the translations loaded in initTestCase.
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Zrušit"));
    }

    // "Pomoc" has its two documents in the program folder, with their text.
    void helpDocumentsShipped() {
        const QStringList expected{QStringLiteral("Zelvor návěsky – stručný popis"),
                                   QStringLiteral("Zelvor návěsky – poslední změny")};
        const QStringList files{QStringLiteral("vuzuda.pdf"), QStringLiteral("vuzuda_posledni.pdf")};
        for (int i = 0; i < files.size(); ++i) {
            QProcess p;
            // Each help PDF of the delivered data folder is converted with pdftotext, and its text
            // must include its title.
            p.start(QStringLiteral("pdftotext"),
                    {test::dataDir() + QLatin1Char('/') + files[i], QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            QVERIFY2(QString::fromUtf8(p.readAllStandardOutput()).contains(expected[i]),
                     qPrintable(files[i]));
        }
    }

    // Without an applicant code there is no label number: "tisknout" is refused.
    void noApplicantCode() {
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        Running run(inst, {QStringLiteral("/OFFLINE")});
        QVERIFY(run.ok);
        // No row has a registration code, so the label number cannot be built.
        run.db().exec(QStringLiteral("update nnavesky_nast set regcislo = ''"));
        run.type(QStringLiteral("druh1"), QStringLiteral("Oves setý"));
        run.click(Command::Preview);
        QWidget* dialog = nullptr;
        onModal(isPrintSettings, [&](QWidget* d) {
            dialog = d;
            d->findChild<QLineEdit*>(QStringLiteral("suiEdit3"))->setText(QStringLiteral("2"));
            d->findChild<QPushButton*>(QStringLiteral("suiButton1"))->click();
            // Refused: the dialog stays open until it is cancelled.
            QVERIFY(d->isVisible());
            d->findChild<QPushButton*>(QStringLiteral("suiButton2"))->click();
        });
        run.click(Command::Print);
        QVERIFY(dialog);
        // The refusal's message names the missing setting.
        QVERIFY(
            run.op.texts(QStringLiteral("message"))
                .contains(QStringLiteral("Chybí registrační číslo (CCCC) v nastavení - číslo návěsky nelze "
                                         "sestavit!\rVyplňte \"Reg.číslo (CCCC)\" (nabídka Servis - "
                                         "Nastavení pro aplikaci).")));
        // Nothing was written to the register.
        QCOMPARE(run.column(QStringLiteral("select count(*) from nnavesky_tisk")).first(),
                 QStringLiteral("0"));
    }

    // A workstation filled at its first online start prints while the server is away; the
    // next online start uploads those labels into the shared register and drops the marker.
    void offlinePrintsReachTheRegister() {
        test::TempDatabase shared(QStringLiteral("fallback"));
        shared.loadDemoShared();
        Installation inst(qEnvironmentVariable("VUZUDA_RAW_PRINTER"));
        inst.pointAt(shared, QStringLiteral("09"));
        const QString marker = inst.folder() + QStringLiteral("posledni_offline.log");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        {
            Running first(inst, {});
            QVERIFY(first.ok);
            // The first online start refreshes the replica and stores today's date.
            QCOMPARE(offline::ReplicaRefresh::storedDate(inst.localIni()), today);
        }
        QStringList printed;
        {
            // A database name that does not exist makes the login fail, and the next start falls
            // back offline.
            core::IniFile(inst.sharedIni())
                .write(QStringLiteral("LogOn"), QStringLiteral("Database"),
                       shared.name() + QStringLiteral("_pryc"));
            Running away(inst, {});
            QVERIFY(away.ok);
            QVERIFY(away.program.session().state.fallbackOffline());
            // A fallback start leaves the marker behind.
            QVERIFY(QFile::exists(marker));
            away.type(QStringLiteral("druh1"), QStringLiteral("Pšenice setá ozimá"));
            away.type(QStringLiteral("odruda"), QStringLiteral("Vánoční \"Bohemia\""));
            away.click(Command::Preview);
            const QStringList shown = away.print(QStringLiteral("3"));
            QVERIFY2(shown.contains(kKeep), qPrintable(shown.join(" | ")));
            // Read from the local register, the current connection while offline: three numbers.
            printed =
                away.column(QStringLiteral("select ccislo from nnavesky_tisk where tisk is not null order by "
                                           "ccislo"));
            QCOMPARE(printed.size(), 3);
        }
        // Puts the real database name back.
        inst.pointAt(shared, QStringLiteral("09"));
        // An upload that fails ends the start-up with its error; the marker stays for the next start.
        shared.exec(
            QStringLiteral("create trigger nepustit before insert on nnavesky_tisk for each row signal "
                           "sqlstate '45000' set message_text = 'Zápis odmítnut'"));
        {
            Running failing(inst, {});
            // The start fails with the trigger's message, the marker stays, and the shared
            // register is still empty.
            QVERIFY(!failing.ok);
            QVERIFY(
                failing.op.texts(QStringLiteral("error")).last().contains(QStringLiteral("Zápis odmítnut")));
            QVERIFY(QFile::exists(marker));
            QCOMPARE(failing.column(QStringLiteral("select count(*) from nnavesky_tisk")).first(),
                     QStringLiteral("0"));
        }
        // Without the trigger the next start uploads.
        shared.exec(QStringLiteral("drop trigger nepustit"));
        Running back(inst, {});
        QVERIFY(back.ok);
        QVERIFY(back.program.session().state.online());
        // The upload removes the marker.
        QVERIFY(!QFile::exists(marker));
        // Each printed number appears in the shared register exactly once. A number uploaded twice
        // drops out of this query, and the comparison then fails.
        QCOMPARE(back.column(
                     QStringLiteral("select ccislo from nnavesky_tisk where odruda = 'Vánoční \"Bohemia\"' "
                                    "group by ccislo having count(*) = 1 order by ccislo")),
                 printed);
    }

    // "nový vzor" with SANE's test scanner: refused without a prepared preview; after "náhled"
    // the dialog scans, "převzít" and a description make the new template, and the preview
    // prints over the scan; after the next start its thumbnail is in the catalogue list.
    // "skenovat návěsku" opens the same dialog.
    void newTemplateFromScan() {
        // SANE's test scanner with default options.
        test::SaneTestDevice scanner({});
        std::signal(SIGPIPE, SIG_DFL); // the test runner's handler off, as in the program
        Installation inst;
        const QStringList args{QStringLiteral("/OFFLINE")};
        const auto isScanDialog = [](QWidget* w) { return w->objectName() == QLatin1String("Tsken"); };
        const auto pressed = [](QWidget* d, const char* name) {
            d->findChild<QPushButton*>(QLatin1String(name))->click();
        };
        QString designation;
        {
            Running run(inst, args);
            QVERIFY(run.ok);
            run.click(Command::ChooseTemplate);
            run.click(Command::NewTemplate);
            // Refused: no prepared preview exists yet.
            QCOMPARE(run.op.texts(QStringLiteral("message")).last(),
                     QStringLiteral("Pozor - nutné načíst vzorovou návěsku! (náhled)"));

            // Another tab and back: the label is previewed again.
            run.window().action(Command::MixtureTab)->trigger();
            run.window().action(Command::SeedTab)->trigger();
            bool scanned = false;
            // suiButton1 scans. suiButton4 ("převzít") becomes enabled only when a scan came in,
            // which is recorded before it is pressed.
            onModal(isScanDialog, [&](QWidget* d) {
                pressed(d, "suiButton1");
                scanned = d->findChild<QPushButton*>(QStringLiteral("suiButton4"))->isEnabled();
                pressed(d, "suiButton4");
            });
            // The description asked for when the new template is made.
            run.op.inputs << QStringLiteral("Skenovaná návěska");
            run.click(Command::NewTemplate);
            QVERIFY2(scanned, qPrintable(run.op.texts().join(" / ")));
            core::IniFile ini(inst.localIni());
            // The new designation is "osivo" followed by the number now active for that type. The
            // INI keeps the description under that designation.
            designation = QStringLiteral("osivo") +
                          ini.read(QStringLiteral("NAVESKY"), QStringLiteral("osivo_aktivni"));
            QCOMPARE(ini.read(QStringLiteral("NAVESKY"), designation), QStringLiteral("Skenovaná návěska"));
            // The thumbnail is 140x200 pixels, and the preview's background is the 700x1000 scan.
            QCOMPARE(QImage(inst.folder() + QStringLiteral("vzory/") + designation + QStringLiteral(".bmp"))
                         .size(),
                     QSize(140, 200));
            const auto* pane = run.window().findChild<ui::ReportPreview*>();
            QVERIFY(pane && pane->prepared() && !pane->prepared()->pages().empty());
            QCOMPARE(pane->prepared()->pages().front().background.size(), QSize(700, 1000));
            const QString rows =
                QStringLiteral("select popis from nnavesky_vzory where oznaceni = '%1'").arg(designation);
            QCOMPARE(run.column(rows), QStringList{QStringLiteral("Skenovaná návěska")});

            // suiButton5 closes the scan dialog that "skenovat návěsku" opens; no template row is
            // added.
            onModal(isScanDialog, [&](QWidget* d) { pressed(d, "suiButton5"); });
            run.window().action(Command::ScanTemplate)->trigger();
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(run.column(rows).size(), 1);
        }
        Running again(inst, args);
        QVERIFY(again.ok);
        again.click(Command::ChooseTemplate);
        // The number is the designation after its five letters "osivo"; after the restart the
        // catalogue list can select it.
        QVERIFY(again.window().templateList()->selectNumber(designation.mid(5).toInt()));
    }

    // "Aktualizace dat pro OFFLINE režim" fills an empty replica from the demo shared
    // database; Esc in the main window stops it with the table as it was.
    void menuRefreshFillsTheReplica() {
        Installation inst;
        inst.pointAt(*m_shared, QStringLiteral("10"));
        // A stored refresh date, so the start-up does not refresh on its own and the replica's
        // cenik stays empty.
        core::IniFile(inst.localIni())
            .write(QStringLiteral("Offline"), QStringLiteral("Aktualizace"), QStringLiteral("2026-01-02"));
        Running run(inst, {});
        QVERIFY(run.ok);
        db::Db& local = run.program.session().local;
        const auto rows = [&](const QString& table) {
            return local.query(QStringLiteral("select count(*) as n from ") + table)
                .integer(QStringLiteral("n"));
        };
        QCOMPARE(rows(QStringLiteral("cenik")), 0);

        // At the first progress text for storing cenik, Esc is released on the main window's tabs.
        // That stops the refresh in the middle of cenik.
        run.op.onProgress = [&](const QString& text) {
            if (text.startsWith(QStringLiteral("... ukládání cenik 1/")))
                QTest::keyRelease(run.window().labelTabs(), Qt::Key_Escape);
        };
        run.window().action(Command::ReplicaRefresh)->trigger();
        // The incomplete message; cenik stays empty and the stored date is unchanged.
        QCOMPARE(run.op.texts(QStringLiteral("message")).last(), offline::ReplicaRefresh::kIncompleteMessage);
        QCOMPARE(rows(QStringLiteral("cenik")), 0);
        QCOMPARE(offline::ReplicaRefresh::storedDate(inst.localIni()), QStringLiteral("2026-01-02"));

        run.op.onProgress = nullptr;
        run.window().action(Command::ReplicaRefresh)->trigger();
        db::Db& shared = run.program.session().main;
        const auto sharedRows = [&](const QString& sql) {
            // The same bound year, four years back, serves both queries. In "where ? > 0" it is
            // always true, so the whole table is counted.
            return shared.query(sql, {QDate::currentDate().year() - 4}).integer(QStringLiteral("n"));
        };
        // The catalogue items moved in the stock cards of the last years, the other tables whole.
        const qint64 moved =
            sharedRows(QStringLiteral("select count(*) as n from cenik where nomenkla in "
                                      "(select nomenkla from skarta where year(ppohyb) > ?)"));
        // At least ten items, so that the progress text "10/<total>" must have been shown.
        QVERIFY(moved >= 10);
        // cenik receives only the items moved in the stock cards after that year, while cenikcj
        // and moridla are copied whole.
        QCOMPARE(rows(QStringLiteral("cenik")), moved);
        for (const QString& table : {QStringLiteral("cenikcj"), QStringLiteral("moridla")})
            QCOMPARE(rows(table),
                     sharedRows(QStringLiteral("select count(*) as n from %1 where ? > 0").arg(table)));
        QVERIFY(run.op.texts(QStringLiteral("progress"))
                    .contains(QStringLiteral("... ukládání cenik 10/%1 ...").arg(moved)));
        // A complete refresh stores today's date.
        QCOMPARE(offline::ReplicaRefresh::storedDate(inst.localIni()),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    // The register window's liquidation commands: a liquidated batch turns grey, generated
    // liquidation rows fill a gap so that the integrity check finds none, and online the
    // finalization order of the current line comes to its preview window.
    void liquidationInTheRegisterWindow_data() { onlineAndOffline(); }
    void liquidationInTheRegisterWindow() {
        QFETCH(bool, online);
        Installation inst;
        core::IniFile ini(inst.localIni());
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiCheckBox1_Checked"), QStringLiteral("False"));
        // The branch "6": the window shows only its batches.
        ini.write(QStringLiteral("TForm2"), QStringLiteral("suiDBEdit5_Text"), QStringLiteral("6"));
        if (online)
            inst.pointAt(*m_shared, QStringLiteral("06"));
        Running run(inst, switchesFor(online));
        QVERIFY(run.ok);
        db::Db& d = run.db();
        // A branch of its own: the register of the shared test database is not this test's.
        const auto cleanUp =
            qScopeGuard([&d] { d.exec(QStringLiteral("delete from nnavesky_tisk where stredisko = '6'")); });
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // 2660011-2660013 were never printed.
        for (const auto& [first, count, time] :
             {std::tuple{2660001, 10, "08:00:00"}, std::tuple{2660014, 7, "09:00:00"}})
            for (int k = 0; k < count; ++k)
                d.exec(
                    QStringLiteral(
                        "insert into nnavesky_tisk (typ, tisk, cislo, ccislo, pocet, druh1, odruda, partie, "
                        "stredisko) values ('osivo', ?, ?, ?, ?, 'pšenice', 'Vltava', '24-0123-45678-01', "
                        "'6')"),
                    {today + u' ' + QLatin1String(time), first + k, QString::number(first + k), count});

        const QString inserted = QStringLiteral("Vložen záznam o likvidovaných návěskách v počtu: ");
        bool done = false;
        onModal(
            [](QWidget* w) { return w->objectName() == QLatin1String("RegisterWindow"); },
            [&](QWidget* dialog) {
                auto* w = static_cast<ui::reg::RegisterWindow*>(dialog);
                const auto closeWindow = qScopeGuard([w] { w->button(QStringLiteral("zpět"))->click(); });
                ui::reg::RegisterModel* m = w->model();
                QCOMPARE(m->rowCount(), 2);
                // One gap: the three numbers between the batches.
                QCOMPARE(w->lists().checkGaps(d, w->query()).size(), 1);

                // Fills a form's first and last number and confirms it with suiButton1.
                const auto fill = [](QWidget* form, const QString& first, const QString& last) {
                    form->findChild<QLineEdit*>(QStringLiteral("suiEdit1"))->setText(first);
                    form->findChild<QLineEdit*>(QStringLiteral("suiEdit2"))->setText(last);
                    form->findChild<QPushButton*>(QStringLiteral("suiButton1"))->click();
                };
                onModal([](QWidget* f) { return f->objectName() == QLatin1String("TForm5"); },
                        [&](QWidget* f) {
                            // The liquidation record takes a reason and the first batch's range,
                            // and the message then reports 10 labels.
                            f->findChild<QLineEdit*>(QStringLiteral("suiDBEdit1"))
                                ->setText(QStringLiteral("zmačkané"));
                            fill(f, QStringLiteral("2660001"), QStringLiteral("2660010"));
                        });
                w->button(QStringLiteral("záznam o likvidaci návěsek"))->click();
                QCOMPARE(run.op.texts(QStringLiteral("message")).last(), inserted + QStringLiteral("10"));
                // The first row becomes a liquidation batch and turns grey.
                QCOMPARE(m->text(0, QStringLiteral("odruda")), QStringLiteral("likvidace návěsky"));
                QCOMPARE(m->data(m->index(0, 2), Qt::BackgroundRole).value<QColor>(), QColor(238, 238, 238));

                onModal([](QWidget* f) { return f->objectName() == QLatin1String("TForm6"); },
                        [&](QWidget* f) { fill(f, QStringLiteral("2660001"), QStringLiteral("2660020")); });
                w->action(QStringLiteral("Generace likvid.návěsek"))->trigger();
                QCOMPARE(run.op.texts(QStringLiteral("message")).last(), inserted + QStringLiteral("3"));
                QCOMPARE(m->rowCount(), 3);
                QVERIFY(w->lists().checkGaps(d, w->query()).isEmpty());

                // The finalization order exists only online; its preview opening is enough here.
                if (online) {
                    bool previewed = false;
                    onModal([](QWidget* p) { return p->objectName() == QLatin1String("ListPreview"); },
                            [&](QWidget* p) {
                                previewed = true;
                                static_cast<QDialog*>(p)->reject();
                            });
                    w->grid()->setCurrentIndex(m->index(0, 0));
                    w->action(QStringLiteral("Příkaz k finalizaci"))->trigger();
                    QVERIFY(previewed);
                }
                done = true;
            });
        run.window().action(Command::Register)->trigger();
        QVERIFY(done);
    }

    // "Odeslat měsíční seznam na ÚKZÚZ" from the main menu: enabled once started, last month's
    // list of every branch into pdf/<yyyy_mm>.pdf and the mail to the desktop's client (a
    // recording stand-in for xdg-email first on PATH: the mail client is outside this machine).
    void monthlyListFromTheMenu_data() { onlineAndOffline(); }
    void monthlyListFromTheMenu() {
        QFETCH(bool, online);
        QTemporaryDir bin;
        const QString argsFile = bin.filePath(QStringLiteral("args"));
        QFile standIn(bin.filePath(QStringLiteral("xdg-email")));
        QVERIFY(standIn.open(QIODevice::WriteOnly));
        // A shell script that writes each of its arguments followed by a NUL byte into argsFile.
        standIn.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1'\n").arg(argsFile).toUtf8());
        standIn.close();
        standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

        Installation inst;
        if (online)
            inst.pointAt(*m_shared, QStringLiteral("05"));
        Running run(inst, switchesFor(online));
        QVERIFY(run.ok);
        QAction* item = run.window().action(Command::MonthlyList);
        QVERIFY(item->isEnabled());
        // The first and last day of the previous month. For example, on 15 March these are 1
        // February and the end of February.
        const QDate first = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
        const QDate last = first.addMonths(1).addDays(-1);
        const QString number = QStringLiteral("979797000001");
        db::Db& d = run.db();
        const QString pc = run.program.session().state.workstation;
        // The stored address is read so that the clean-up can put it back after a test address is
        // set.
        const QString email =
            d.query(QStringLiteral("select email_ukzuz from nnavesky_nast where pc = ?"), {pc})
                .text(QStringLiteral("email_ukzuz"));
        d.exec(QStringLiteral("update nnavesky_nast set email_ukzuz = ? where pc = ?"),
               {QStringLiteral("ukzuz@example.cz"), pc});
        // A label of branch "7" printed at the last second of that month, which a list covering
        // the whole month must include.
        d.exec(
            QStringLiteral("insert into nnavesky_tisk (typ, ccislo, tisk, pocet, odruda, stredisko) values "
                           "('osivo', ?, ?, 1, 'Bohemia', '7')"),
            {number, last.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))});
        const auto cleanUp = qScopeGuard([&] {
            d.exec(QStringLiteral("delete from nnavesky_tisk where ccislo = ?"), {number});
            d.exec(QStringLiteral("update nnavesky_nast set email_ukzuz = ? where pc = ?"), {email, pc});
        });

        item->trigger();
        // The list is written as pdf/<yyyy_MM>.pdf in the program folder, named after the previous
        // month.
        const QString pdf = inst.folder() + first.toString(QStringLiteral("'pdf/'yyyy_MM'.pdf'"));
        QVERIFY(QFile::exists(pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(number));
        QFile args(argsFile);
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The NUL-separated arguments. The seventh is the PDF's absolute path and the eighth the
        // recipient with the display name the program builds.
        const QStringList sent = QString::fromUtf8(args.readAll()).split(QChar(u'\0'));
        QCOMPARE(sent.value(6), QFileInfo(pdf).absoluteFilePath());
        QCOMPARE(sent.value(7), QStringLiteral("Doridiz UKZUZ <ukzuz@example.cz>"));
    }
};

QTEST_MAIN(TestWholeProgram)
#include "TestWholeProgram.moc"
