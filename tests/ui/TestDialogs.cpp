// The operator's dialogs, the progress window, the start window and the single
// instance, as real widgets and sockets.

#include "ModalDialog.h"
#include "platform/SingleInstance.h"
#include "ui/main/InputBox.h"
#include "ui/main/MessageDialog.h"
#include "ui/main/ProgressWindow.h"
#include "ui/main/QtOperator.h"
#include "ui/main/Skin.h"
#include "ui/main/StartWindow.h"
#include "ui/main/TickThread.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <thread>

using namespace vuzuda;
using ui::Skin;
using ui::StartWindow;

// Registers core::Icon with the meta-type system so that QTest::addColumn and QFETCH can carry it
// as a data column.
Q_DECLARE_METATYPE(core::Icon)

namespace {
// Collects the button texts in the dialog's own order, so they can be compared with the captions
// passed in.
QStringList captionsOf(const QList<QPushButton*>& buttons) {
    QStringList out;
    for (auto* b : buttons)
        out << b->text();
    return out;
}

// Ticks given by the test, from a thread of its own as the timer thread gives them.
class TestTicks : public ui::TickSource {
public:
    // start only stores the callback. Nothing ticks until the test calls tick, so the test decides
    // exactly how many ticks arrive.
    void start(Tick onTick) override { m_onTick = std::move(onTick); }
    // Clearing the callback is what running() reads as stopped.
    void stop() override { m_onTick = nullptr; }
    bool running() const override { return m_onTick != nullptr; }
    // Runs the stored callback times times on a new thread and joins it. The window therefore
    // receives the ticks from outside the user-interface thread, as it would from the timer
    // thread. Call it only while started, since m_onTick is invoked without a check.
    void tick(int times) {
        std::thread([this, times] {
            for (int i = 0; i < times; ++i)
                m_onTick();
        }).join();
    }

private:
    // Empty until start is called; running() compares it against nullptr.
    Tick m_onTick;
};
} // namespace

// Each slot builds real widgets. A modal dialog is answered by arming test::whenModal before the
// call that opens it, because that call does not return until the dialog closes.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    // press is the index of the button to click, or -1 for Esc. shown is the text expected on
    // screen: each \r or \r\n becomes \n, as the first and third rows show.
    void messageDialog_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<core::Icon>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("press"); // -1: closed with Esc
        QTest::addColumn<QString>("shown");
        QTest::newRow("information, line breaks")
            << "Problém s připojením k SQL serveru!\rPracujete v OFFLINE režimu.\rNěkteré funkce jsou "
               "omezeny!"
            << core::Icon::Information << QStringList{"OK"} << "Zelvor návěsky" << 0
            << "Problém s připojením k SQL serveru!\nPracujete v OFFLINE režimu.\nNěkteré funkce jsou "
               "omezeny!";
        // Clicking index 2 of three buttons must make ask return 2.
        QTest::newRow("question, three buttons, last pressed")
            << "Návěska již byla tištěna!" << core::Icon::Question
            << QStringList{"založit", "zkopírovat", "storno"} << "Zaziduz" << 2
            << "Návěska již byla tištěna!";
        QTest::newRow("stop, two buttons, first")
            << "A\r\nB" << core::Icon::Stop << QStringList{"ano", "ne"} << "Zelvor návěsky" << 0 << "A\nB";
        // Esc clicks no button, and ask must then return -1.
        QTest::newRow("closed with Esc") << "Pokračovat?" << core::Icon::Question << QStringList{"ano", "ne"}
                                         << "Zaziduz" << -1 << "Pokračovat?";
    }

    // Through the Qt operator, as every command shows them.
    void messageDialog() {
        QFETCH(QString, text);
        QFETCH(core::Icon, icon);
        QFETCH(QStringList, buttons);
        QFETCH(QString, caption);
        QFETCH(int, press);
        QFETCH(QString, shown);
        // A QtOperator is built over a progress window, which in turn needs a cancel flag.
        std::atomic_bool cancel{false};
        ui::ProgressWindow progress(cancel);
        ui::QtOperator op(nullptr, progress);
        int before = 0;
        // The hook must run exactly once for the one dialog, which is checked at the end.
        op.setBeforeDialog([&] { ++before; });

        QString seenCaption, seenText;
        QStringList seenButtons;
        // Starts at Error, an icon no row uses, so an answer that never runs fails the icon
        // comparison.
        core::Icon seenIcon = core::Icon::Error;
        // The answer reads title, text, buttons and icon from the live dialog, then closes it by
        // key or button.
        test::whenModal([&](QWidget* w) {
            auto* d = qobject_cast<ui::MessageDialog*>(w);
            // QVERIFY inside the lambda returns only from the lambda, not from the test slot.
            QVERIFY(d);
            seenCaption = d->windowTitle();
            seenText = d->shownText();
            seenButtons = captionsOf(d->buttons());
            seenIcon = d->icon();
            if (press < 0)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->buttons()[press]->click();
        });
        // ask returns the index of the clicked button, or -1 when the dialog is closed with Esc.
        QCOMPARE(op.ask(text, buttons, icon, caption), press);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenText, shown);
        QCOMPARE(seenButtons, buttons);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(before, 1);
    }

    // message and error both show a MessageDialog with a single OK button. Each dialog is recorded
    // as title|text|buttons|icon number.
    void messageAndErrorBoxes() {
        std::atomic_bool cancel{false};
        ui::ProgressWindow progress(cancel);
        ui::QtOperator op(nullptr, progress);
        QStringList seen;
        auto answer = [&](QWidget* w) {
            auto* d = qobject_cast<ui::MessageDialog*>(w);
            seen << d->windowTitle() + QLatin1Char('|') + d->shownText() + QLatin1Char('|') +
                        captionsOf(d->buttons()).join(QLatin1Char(',')) + QLatin1Char('|') +
                        QString::number(int(d->icon()));
            d->buttons()[0]->click();
        };
        // Each dialog is answered once by its own whenModal answer.
        test::whenModal(answer);
        op.message(QStringLiteral("V režimu OFFLINE nelze aktivovat!"), core::Icon::Stop, core::kCaptionMain);
        test::whenModal(answer);
        // error is given only the text. The expected record shows it uses the main caption and the
        // Error icon.
        op.error(QStringLiteral("Table 'zelvor.nnavesky' doesn't exist"));
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("Zelvor návěsky|V režimu OFFLINE nelze aktivovat!|OK|%1")
                                  .arg(int(core::Icon::Stop)),
                              QStringLiteral("Zelvor návěsky|Table 'zelvor.nnavesky' doesn't exist|OK|%1")
                                  .arg(int(core::Icon::Error))}));
    }

    // An answer that finds no dialog disarms and leaves the next dialog to its own answer.
    void modalAnswerDisarms() {
        std::atomic_bool cancel{false};
        ui::ProgressWindow progress(cancel);
        ui::QtOperator op(nullptr, progress);
        bool leftoverActed = false;
        // This answer gets a 50 ms limit, and no dialog appears in that time. The QPointer turns
        // null once the object behind the answer is deleted.
        const QPointer<QObject> leftover =
            test::whenModal([&](QWidget*) { leftoverActed = true; }, {}, std::chrono::milliseconds(50));
        // QTRY_VERIFY processes events while it polls, which lets a deferred deletion take place.
        QTRY_VERIFY(leftover.isNull());
        // The real answer clicks button 1. Had the leftover still been armed, it could have acted
        // on this dialog first.
        test::whenModal([](QWidget* w) { qobject_cast<ui::MessageDialog*>(w)->buttons()[1]->click(); });
        QCOMPARE(op.ask(QStringLiteral("Pokračovat?"), {QStringLiteral("ano"), QStringLiteral("ne")},
                        core::Icon::Question, core::kCaptionAlt),
                 1);
        QVERIFY(!leftoverActed);
    }

    // The result "-" marks a cancelled box, for which input returns no value. Saving an empty
    // field still returns a value, the empty string.
    void inputBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result"); // "-" = cancelled
        QTest::newRow("uložit") << "uložit"
                                << "Osivo jarní; \"nové\""
                                << "Osivo jarní; \"nové\"";
        QTest::newRow("uložit empty") << "uložit"
                                      << ""
                                      << "";
        QTest::newRow("storno") << "storno"
                                << "něco"
                                << "-";
    }

    void inputBox() {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        std::atomic_bool cancel{false};
        ui::ProgressWindow progress(cancel);
        ui::QtOperator op(nullptr, progress);
        QString prompt, initial;
        // The answer reads the prompt label and the field's starting text, types the row's text,
        // and clicks the button whose text matches the row.
        test::whenModal([&](QWidget* w) {
            auto* box = qobject_cast<ui::InputBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Zaziduz"));
            prompt = box->findChild<QLabel*>()->text();
            initial = box->field()->text();
            box->field()->setText(typed);
            for (auto* b : box->findChildren<QPushButton*>())
                if (b->text() == button)
                    b->click();
        });
        // input takes the caption, the prompt and the initial field text, and returns an optional
        // string.
        const auto value = op.input(QStringLiteral("Zaziduz"), QStringLiteral("Popis nového vzoru návěsky"),
                                    QStringLiteral("osivo12"));
        QCOMPARE(prompt, QStringLiteral("Popis nového vzoru návěsky"));
        QCOMPARE(initial, QStringLiteral("osivo12"));
        // Only the storno row leaves the optional empty.
        QCOMPARE(value.has_value(), result != QLatin1String("-"));
        if (value)
            QCOMPARE(*value, result);
    }

    // Each advance adds 10, and the advance after 100 wraps to 0. For example, 13 advances reach
    // 100 after ten, drop to 0 on the eleventh, then give 10 and 20.
    void progressAdvance_data() {
        QTest::addColumn<int>("advances");
        QTest::addColumn<int>("value");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 10;
        QTest::newRow("to 100") << 10 << 100;
        QTest::newRow("after 100 back to 0") << 11 << 0;
        QTest::newRow("and on") << 13 << 20;
    }

    void progressAdvance() {
        QFETCH(int, advances);
        QFETCH(int, value);
        std::atomic_bool cancel{false};
        // TestTicks replaces the timer, so no tick can move the value while advances are being
        // counted.
        ui::ProgressWindow w(cancel, nullptr, std::make_unique<TestTicks>());
        w.showStatus(QStringLiteral("Aktualizace dat ..."));
        for (int i = 0; i < advances; ++i)
            w.advance();
        QCOMPARE(w.value(), value);
        // Hiding the window resets the value to 0.
        w.hideWindow();
        QCOMPARE(w.value(), 0);
    }

    void progressWindow() {
        std::atomic_bool cancel{false};
        auto owned = std::make_unique<TestTicks>();
        TestTicks& ticks = *owned;
        ui::ProgressWindow w(cancel, nullptr, std::move(owned));
        // The window has a fixed size of 217x80 and starts with its default status text.
        QCOMPARE(w.size(), QSize(217, 80));
        QCOMPARE(w.status(), QStringLiteral("Zpracování požadavků..."));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);

        w.showStatus(QStringLiteral("Kopírování tabulky cenik ..."));
        QCOMPARE(w.status(), QStringLiteral("Kopírování tabulky cenik ..."));
        QCOMPARE(w.value(), 0);
        // The user-interface thread is busy (a long statement): the ticks still come and
        // are applied as soon as it processes its events again.
        QVERIFY(ticks.running());
        // Four ticks are sent from another thread. The value stays 0 until events are processed,
        // so the ticks are queued to the window rather than applied on the ticking thread.
        ticks.tick(4);
        QCOMPARE(w.value(), 0);
        QCoreApplication::processEvents();
        // The message prints the value on failure. The exact 40 that follows means each tick added
        // 10.
        QVERIFY2(w.value() >= 30, qPrintable(QString::number(w.value())));
        QCOMPARE(w.value(), 40);

        // Hiding stops the ticks; one posted just before is dropped.
        ticks.tick(1);
        // hideWindow stops the tick source before the queued tick is processed, and that tick does
        // not raise the value afterwards.
        w.hideWindow();
        QVERIFY(!ticks.running());
        QCOMPARE(w.value(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(w.value(), 0);

        // Esc on the shown window sets the cancel flag the window was built with.
        QVERIFY(!cancel);
        w.showStatus(QStringLiteral("x"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(cancel);
        w.hideWindow();
    }

    // The program's tick source: ticks on its own thread until stopped.
    void tickThread() {
        // The tick thread ticks every 5 ms.
        ui::TickThread thread(std::chrono::milliseconds(5));
        std::atomic_int ticks{0};
        const Qt::HANDLE testThread = QThread::currentThreadId();
        std::atomic_bool elsewhere{true};
        thread.start([&] {
            // This stays true only if every tick ran somewhere other than the test thread.
            elsewhere = elsewhere && QThread::currentThreadId() != testThread;
            ++ticks;
        });
        QVERIFY(thread.running());
        // Waits up to 10 s for three ticks, which leaves room for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 10000);
        thread.stop();
        QVERIFY(!thread.running());
        QVERIFY(elsewhere);
    }

    // x is the left edge, or the right edge when rightAligned is set, in which case left = x -
    // width, clamped at 0. For example, 420 - 100 = 320, and 420 - 500 = -80 becomes 0.
    void startWindowGeometry_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<int>("left");
        QTest::newRow("left edge at x") << 80 << 150 << false << 80;
        QTest::newRow("right edge at x") << 420 << 100 << true << 320;
        QTest::newRow("below 0 becomes 0") << 420 << 500 << true << 0;
    }

    void startWindowGeometry() {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(bool, rightAligned);
        QFETCH(int, left);
        QCOMPARE(StartWindow::leftEdge(x, width, rightAligned), left);
    }

    void startWindow() {
        StartWindow w;
        // The window takes exactly the size of its picture.
        QCOMPARE(w.size(), StartWindow::picture().size());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        w.setLineText(StartWindow::Line::Title, QStringLiteral("návěsky 2025"));
        w.setLineText(StartWindow::Line::Status, QStringLiteral("Kontrola nové verze"));
        // The subtitle has its own text without being set.
        QCOMPARE(w.lineText(StartWindow::Line::Subtitle), QStringLiteral("tisk návěsek"));
        QCOMPARE(w.lineRect(StartWindow::Line::Title).topLeft(), QPoint(80, 205));
        // right() is the last pixel inside the rectangle, so adding 1 gives the edge at x 420.
        QCOMPARE(w.lineRect(StartWindow::Line::Subtitle).right() + 1, 420);
        QCOMPARE(w.lineRect(StartWindow::Line::Subtitle).top(), 237);
        QCOMPARE(w.lineRect(StartWindow::Line::Version).topLeft(), QPoint(5, 5));
        QCOMPARE(w.lineRect(StartWindow::Line::Status).topLeft(), QPoint(490, 285));
        // The status rectangle must lie wholly inside the window.
        QVERIFY(QRect(QPoint(0, 0), w.size()).contains(w.lineRect(StartWindow::Line::Status)));

        // The frame runs along the edge; inside it is the picture.
        const QImage shot = w.grab().toImage();
        // The top-left pixel is taken as the frame colour, and the other three corners and the top
        // middle must match it.
        const QColor frame = shot.pixelColor(0, 0);
        for (QPoint p : {QPoint(w.width() - 1, 0), QPoint(0, w.height() - 1),
                         QPoint(w.width() - 1, w.height() - 1), QPoint(w.width() / 2, 0)})
            QCOMPARE(shot.pixelColor(p), frame);
        // One pixel in from the left edge, the picture shows through and differs from the frame
        // colour.
        QCOMPARE(shot.pixelColor(1, w.height() / 2),
                 StartWindow::picture().toImage().pixelColor(1, w.height() / 2));
        QVERIFY(shot.pixelColor(1, w.height() / 2) != frame);
    }

    // The opening texts drawn ahead on another thread look exactly as the window draws them
    // itself; until they come the window shows its picture without them; a changed line is
    // drawn by the window.
    void startWindowDrawnAhead() {
        // openingTexts returns texts indexed by Line for the given year. Only the title and the
        // version are set on the windows.
        const auto texts = StartWindow::openingTexts(QDate::currentDate().year());
        QVERIFY(texts[int(StartWindow::Line::Title)].startsWith(QStringLiteral("návěsky ")));
        const auto open = [&texts](StartWindow& w) {
            for (StartWindow::Line line : {StartWindow::Line::Title, StartWindow::Line::Version})
                w.setLineText(line, texts[int(line)]);
        };
        // This is called before the window is built, so that ahead takes the drawn-ahead path and
        // grabs as its bare picture until drawAhead runs.
        StartWindow::expectDrawnAhead();
        StartWindow ahead;
        open(ahead);
        const QImage early = ahead.grab().toImage();
        // drawAhead runs on a separate thread and is joined, so its result is ready before the
        // second grab.
        std::thread([] { StartWindow::drawAhead(); }).join();
        const QImage opening = ahead.grab().toImage();
        StartWindow itself; // nothing left ahead: draws its texts
        open(itself);
        QCOMPARE(opening, itself.grab().toImage());
        const QRect title = itself.lineRect(StartWindow::Line::Title);
        // Before drawAhead, the title area equals the bare picture.
        QCOMPARE(early.copy(title), StartWindow::picture().toImage().copy(title));
        QVERIFY(opening.copy(title) != early.copy(title));

        // Both windows get the same status text afterwards, and their grabs must still match pixel
        // for pixel.
        for (StartWindow* w : {&ahead, &itself})
            w->setLineText(StartWindow::Line::Status, QStringLiteral("Kontrola nové verze"));
        const QImage status = ahead.grab().toImage();
        QVERIFY(status != opening);
        QCOMPARE(status, itself.grab().toImage());
    }

    // The menu bar's overflow arrow is read when first drawn, and is the style's own.
    void overflowArrowDrawn() {
        // Fusion is set first so that the reference icon is Fusion's own. After Skin::apply, the
        // menu bar's extension arrow must still be that icon.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage fusion = QApplication::style()
                                  ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                                  .pixmap(16, 16)
                                  .toImage();
        Skin::apply(*qApp);
        QMenuBar bar;
        // qt_menubar_ext_button is the object name Qt gives the menu bar's overflow button.
        const auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QVERIFY(!fusion.isNull());
        QCOMPARE(extension->icon().pixmap(16, 16).toImage(), fusion);
    }

    // The first claim wins; a second one asks the first to come to the front.
    void singleInstance() {
        // The key is derived from a path that includes the process id, so separate test processes
        // do not share a key.
        const QString key = platform::SingleInstance::keyFor(
            QDir::tempPath() + QStringLiteral("/") + QString::number(QCoreApplication::applicationPid()));
        platform::SingleInstance first(key);
        QVERIFY(first.claim());
        // The spy is attached before the second claim, so the signal cannot be missed.
        QSignalSpy raised(&first, &platform::SingleInstance::activationRequested);
        {
            // second is destroyed at the closing brace, right after its failed claim.
            platform::SingleInstance second(key);
            QVERIFY(!second.claim());
        }
        // The activation request arrives asynchronously, so the test waits up to 3 s for it.
        QVERIFY(raised.wait(3000));
        // After release, a new instance with the same key can claim it.
        first.release();
        platform::SingleInstance third(key);
        QVERIFY(third.claim());
    }
};

QTEST_MAIN(TestDialogs)
#include "TestDialogs.moc"
