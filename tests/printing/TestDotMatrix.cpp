// Labels on a dot-matrix printer: the ESC/P stream byte for byte, the stages that lead to
// it (reading the saved prepared pages, wrapping, 2 + 2, the line split), the limits, and
// the print job sending the stream as one raw job to a CUPS queue.

#include "CupsPrinters.h"
#include "Workplace.h"
#include "core/IniFile.h"
#include "db/Session.h"
#include "platform/PrintQueue.h"
#include "printing/DotMatrix.h"
#include "printing/NumberSeries.h"
#include "printing/PrintBatch.h"
#include "printing/PrintJob.h"
#include "report/Report.h"

#include <QFile>
#include <QtTest>

using namespace vuzuda;
using printing::DotMatrix;
using printing::TJehla;
using printing::TStranka;

namespace {

using Pages = std::vector<TStranka>;
// Entries "name:size:x:y:text" in centimetres; pages separated by "|".
Pages pages(const QString& spec) {
    // Each "|"-separated part becomes one TStranka, and each ";"-separated entry in it fills the
    // next slot from 0. Empty entries between semicolons are skipped, and a text cannot contain
    // ":" because the entry is cut on it.
    Pages out;
    for (const QString& p : spec.split(u'|')) {
        TStranka page{};
        int n = 0;
        for (const QString& e : p.split(u';', Qt::SkipEmptyParts)) {
            const QStringList f = e.split(u':');
            // The spec fields are used out of order: f[0] is the name, f[4] the text, f[1] the
            // size, f[2] x and f[3] y. The line count is always 1, so these entries never need
            // line splitting.
            page[size_t(n++)] = TJehla{f[0], f[4], f[1].toDouble(), 1, f[2].toDouble(), f[3].toDouble(), {}};
        }
        out.push_back(page);
    }
    return out;
}

// Every stream starts with these bytes: ESC 0 (1/8-inch line spacing) and ESC x 0 (draft). The
// explicit length 5 is needed because the literal holds a NUL, which would otherwise end the array
// at four bytes.
const QByteArray kStart("\x1b"
                        "0\x1bx\0",
                        5);

// Builds raw bytes from ints, so values above 127 such as 171 or 236 can be written without escape
// sequences. Each value is narrowed to char and keeps its low eight bits.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list)
        out += char(b);
    return out;
}

// A template of n memos "MemoK" on a master data band below a page header of 20 pixels.
QByteArray memoTemplate(int n, int rows, const QString& text = QStringLiteral("Řádek [Line#]")) {
    QString memos;
    // Memo k sits at Left 10·k and Top 100 − k, so a higher k is both further right and higher on
    // the page: Memo1 is at (10, 99) and Memo2 at (20, 98).
    for (int k = 1; k <= n; ++k)
        memos +=
            QStringLiteral("<TfrxMemoView Name=\"Memo%1\" Left=\"%2\" Top=\"%3\" Width=\"300\" Height=\"18\" "
                           "Font.Name=\"Courier New\" Font.Size=\"10\" Text=\"%4\"/>")
                .arg(k)
                .arg(10 * k)
                .arg(100 - k)
                .arg(text);
    // The memo text goes into an XML attribute as it is, so it must not contain quotes or
    // ampersands. StartNewPage with RowCount rows is what gives one label per row in
    // readsPreparedPages.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport><TfrxReportPage Name=\"Page1\" "
               "PaperWidth=\"210\" PaperHeight=\"297\"><TfrxPageHeader Name=\"PageHeader1\" Top=\"0\" "
               "Height=\"20\"/><TfrxMasterData Name=\"MasterData1\" Top=\"40\" Height=\"200\" "
               "RowCount=\"%1\" StartNewPage=\"True\">%2</TfrxMasterData></TfrxReportPage></TfrxReport>")
        .arg(rows)
        .arg(memos)
        .toUtf8();
}

} // namespace

// Checks the DotMatrix stages one at a time on hand-made pages, then the whole path through
// PrintJob to a CUPS raw queue.
class TestDotMatrix : public QObject {
    Q_OBJECT

private slots:
    // ESC J n feeds the paper n units and ESC $ nL nH moves the head to an absolute column in
    // sixtieths of an inch. ESC M, ESC P and ESC g pick the pitch for sizes 10, 12 and 8, and size
    // 7 entries get no pitch command in these rows.
    void stream_data() {
        QTest::addColumn<QString>("spec");
        QTest::addColumn<int>("secondShift");
        QTest::addColumn<QByteArray>("expected");
        // 1 cm: trunc(172 / 2.4 × 1) = 71 units; x 1 cm = 23 sixtieths of an inch.
        QTest::newRow("one entry") << "m1:10:1:1:ABC" << 0
                                   << kStart + bytes({27, 'J', 71, 27, '$', 23, 0, 27, 'M'}) + "ABC";
        // A feed longer than 171 units goes out as ESC J 171 steps followed by the rest, and the
        // rest is sent even when it is 0, as in this row. Size 8 selects ESC g.
        QTest::newRow("exactly s units")
            << "m1:8:1:2.41:x" << 0
            << kStart + bytes({27, 'J', 171, 27, 'J', 0, 27, '$', 23, 0, 27, 'g'}) + "x";
        // Both entries sit at the same y, so the second gets ESC J 0 and its own ESC $ but no
        // pitch command.
        QTest::newRow("size 9 keeps the pitch") << "m1:10:1:1:a;m2:9:1:1:b" << 0
                                                << kStart + bytes({27, 'J', 71, 27, '$', 23, 0, 27, 'M'}) +
                                                       "a" + bytes({27, 'J', 0, 27, '$', 23, 0}) + "b";
        // x 10 cm gives trunc(10 / 2.54 × 60) = 236 sixtieths. Size 12 selects ESC P and bold with
        // ESC E, and ESC F turns bold off right after the text.
        QTest::newRow("size 12 bold")
            << "m1:12:10:1:Z" << 0
            << kStart + bytes({27, 'J', 71, 27, '$', 236, 0, 27, 'P', 27, 'E'}) + "Z" + bytes({27, 'F'});
        // The second label of a sheet is 15.4 cm (and the shift) further down; a form feed ends the sheet.
        QTest::newRow("second label")
            << "m1:10:1:1:A|m1:10:1:1:B" << 0
            << kStart + bytes({27, 'J', 71, 27, '$', 23, 0, 27, 'M'}) + "A" +
                   bytes({27,  'J', 171, 27,  'J', 171, 27, 'J', 171, 27, 'J', 171, 27, 'J',
                          171, 27,  'J', 171, 27,  'J', 72, 27,  '$', 23, 0,   27,  'M'}) +
                   "B\f";
        QTest::newRow("second label shifted 1 mm")
            << "m1:10:0:0:A|m1:10:0:0:B" << 10
            << kStart + bytes({27, 'J', 0, 27, '$', 0, 0, 27, 'M'}) + "A" +
                   bytes({27,  'J', 171, 27,  'J', 171, 27, 'J', 171, 27, 'J', 171, 27, 'J',
                          171, 27,  'J', 171, 27,  'J', 78, 27,  '$', 0,  0,   27,  'M'}) +
                   "B\f";
        // The paper never goes back: a line above the head prints where the head is, and the
        // next one is measured from there.
        QTest::newRow("a line above the head")
            << "m1:7:0:2:A;m2:7:0:1:B;m3:7:0:3:C" << 0
            << kStart + bytes({27, 'J', 143, 27, '$', 0, 0}) + "A" + bytes({27, 'J', 0, 27, '$', 0, 0}) +
                   "B" + bytes({27, 'J', 72, 27, '$', 0, 0}) + "C";
        // Every odd page starts from the top of the sheet again.
        QTest::newRow("third page") << "m1:7:0:1:A|m1:7:0:0:B|m1:7:0:1:C" << 0
                                    << kStart + bytes({27, 'J', 71, 27, '$', 0, 0}) + "A" +
                                           bytes({27, 'J', 171, 27, 'J', 171, 27, 'J', 171,
                                                  27, 'J', 171, 27, 'J', 171, 27, 'J', 171,
                                                  27, 'J', 0,   27, '$', 0,   0}) +
                                           "B\f" + bytes({27, 'J', 71, 27, '$', 0, 0}) + "C";
    }
    // Runs every row with code page 2. The texts are plain ASCII, which CP1250 leaves byte for
    // byte as it is.
    void stream() {
        QFETCH(QString, spec);
        QFETCH(int, secondShift);
        QFETCH(QByteArray, expected);
        DotMatrix::Setup setup;
        setup.secondShift = secondShift;
        setup.codePage = 2;
        QByteArray log;
        // The log gets the same commands as the stream, minus the opening kStart bytes and every
        // form feed, so the next lines rebuild it from the expected stream.
        const QByteArray got = DotMatrix::escp(pages(spec), setup, &log);
        // Comparing hex dumps makes a mismatch show the differing bytes instead of unprintable
        // characters.
        QCOMPARE(got.toHex(' '), expected.toHex(' '));
        QByteArray withoutFeeds = expected.mid(kStart.size());
        withoutFeeds.replace('\f', QByteArray());
        QCOMPARE(log.toHex(' '), withoutFeeds.toHex(' '));
    }

    // The same sentence in each code page. Code page 3 drops the diacritics and leaves plain ASCII
    // letters, the form the other tests match in the stream, such as "prvni radek" or "psenice".
    void codePages_data() {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("CP852") << 0
                               << QByteArray::fromHex(
                                      "a66c759c6f759f6bec206b85e520a370d86c20d4a062656c736b8220a26479");
        QTest::newRow("CP862") << 1
                               << QByteArray::fromHex(
                                      "926c759f6f75876b98206b96a420a370886c2083a062656c736b8220a26479");
        QTest::newRow("CP1250") << 2
                                << QByteArray::fromHex(
                                       "8e6c759d6f75e86bfd206bf9f220fa70ec6c20efe162656c736be920f36479");
        QTest::newRow("CZ") << 3 << QByteArray("Zlutoucky kun upel dabelske ody");
    }
    // encode takes the code page as the index used in codePages_data, 0 to 3.
    void codePages() {
        QFETCH(int, codePage);
        QFETCH(QByteArray, expected);
        QCOMPARE(DotMatrix::encode(QStringLiteral("Žluťoučký kůň úpěl ďábelské ódy"), codePage).toHex(' '),
                 expected.toHex(' '));
    }

    // Two wrapped lines become two entries 0.3 cm apart, each sent at its own height.
    void wrappedLines() {
        // The first entry holds two lines joined by CR LF, and its line count of 2 says so.
        TStranka page{};
        page[0] = TJehla{"m1", "první řádek\r\ndruhý", 10, 2, 1, 1, {}};
        page[1] = TJehla{"m2", "", 10, 0, 1, 0.5, {}}; // no text: not printed
        page[2] = TJehla{"m3", "konec", 8, 1, 2, 2, {}};
        // splitLines gives each line its own slot, drops the textless m2, moves m3 up to slot 2
        // and leaves slot 3 empty.
        const TStranka split = DotMatrix::splitLines(page);
        QCOMPARE(split[0].text, QStringLiteral("první řádek"));
        QCOMPARE(split[1].text, QStringLiteral("druhý"));
        // QCOMPARE on doubles is fuzzy, so the 0.3 cm step need not be exact in binary.
        QCOMPARE(split[1].y - split[0].y, 0.3);
        // Each split line counts as a single line.
        QCOMPARE(split[1].lines, 1);
        QCOMPARE(split[2].name, QStringLiteral("m3"));
        QVERIFY(split[3].name.isEmpty());
        DotMatrix::Setup setup;
        setup.codePage = 3;
        // Traced with 172 / 2.4 units per cm: the first line at y 1 is 71. The second, at 1.3 cm,
        // is trunc(93.17) = 93, so the feed is 93 − 71 = 22. m3 at 2 cm is 143, so 50 more. x 2 cm
        // is trunc(47.24) = 47 sixtieths, and size 8 picks ESC g.
        QCOMPARE(DotMatrix::escp({split}, setup).toHex(' '),
                 (kStart + bytes({27, 'J', 71, 27, '$', 23, 0, 27, 'M'}) + "prvni radek" +
                  bytes({27, 'J', 22, 27, '$', 23, 0, 27, 'M'}) + "druhy" +
                  bytes({27, 'J', 50, 27, '$', 47, 0, 27, 'g'}) + "konec")
                     .toHex(' '));
    }

    // Courier New advances: 0.6 em of the whole-pixel font, 8 pixels a character at 10 points
    // (13 pixels), 7 at 8 points (11 pixels); the box is 415.7483 pixels less the object's left.
    void wrapping_data() {
        // Each row gives a text, the box width in pixels, the font size in points and the expected
        // lines.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("size");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "Osivo pšenice" << 415.0 << 10.0 << QStringList{"Osivo pšenice"};
        // 80 pixels at 8 a character hold 10 characters. "aaaa bbbb" is 9 characters and the next
        // word would pass 10, so the line breaks at the blank.
        QTest::newRow("at a blank") << "aaaa bbbb cccc" << 80.0 << 10.0 << QStringList{"aaaa bbbb", "cccc"};
        // 98 / 7 = 14 characters, exactly the length of the whole text.
        QTest::newRow("smaller font fits more")
            << "aaaa bbbb cccc" << 98.0 << 8.0 << QStringList{"aaaa bbbb cccc"};
        // 97 / 7 is under 14, so only 13 characters fit and the break falls back to the blank
        // after "bbbb".
        QTest::newRow("8 points are 7 pixels a character")
            << "aaaa bbbb cccc" << 97.0 << 8.0 << QStringList{"aaaa bbbb", "cccc"};
        // A word longer than the box is cut at the box width, 10 characters at 80 pixels.
        QTest::newRow("long word broken")
            << "abcdefghijklmn" << 80.0 << 10.0 << QStringList{"abcdefghij", "klmn"};
        // An empty text gives no lines at all, not one empty line.
        QTest::newRow("empty") << "" << 80.0 << 10.0 << QStringList{};
    }
    void wrapping() {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(double, size);
        QFETCH(QStringList, lines);
        QCOMPARE(DotMatrix::wrap(text, width, size), lines);
    }

    // 2 + 2 with three labels: the first two side by side, the third alone on the left.
    void pairing() {
        // The labels go into store pages 1 to 3, and page 0 is left empty. Each label has m1 at y
        // 20 and m2 at y 40, both at x 10.
        std::vector<TStranka> store(size_t(printing::kMaxPages) + 1, TStranka{});
        for (int p = 1; p <= 3; ++p) {
            store[size_t(p)][0] = TJehla{"m1", QString::number(p), 10, 1, 10, 20, {}};
            store[size_t(p)][1] = TJehla{"m2", QString::number(p), 10, 1, 10, 40, {}};
        }
        DotMatrix::pair(store, 3, 1000);
        const TStranka& sheet = store[1];
        // The sheet interleaves the two labels slot by slot: m1 of label 1 (side N), m1 of label 2
        // (side A), then both m2 entries in the same order.
        QCOMPARE(sheet[0].text + sheet[0].side, QStringLiteral("1N"));
        QCOMPARE(sheet[1].text + sheet[1].side, QStringLiteral("2A"));
        // The right-hand label moves right by the offset over 10 times 3.77953, here 100 × 3.77953
        // pixels for an offset of 1000.
        QCOMPARE(sheet[1].x, 10 + 100 * 3.77953);
        QCOMPARE(sheet[2].text + sheet[2].side, QStringLiteral("1N"));
        QCOMPARE(sheet[3].text + sheet[3].side, QStringLiteral("2A"));
        QVERIFY(sheet[4].name.isEmpty());
        // Label 3 has no partner, so it becomes sheet 2 unchanged, keeping x 10 and no side, and
        // page 3 is emptied.
        QCOMPARE(store[2][0].text, QStringLiteral("3"));
        QCOMPARE(store[2][0].x, 10.0);
        QVERIFY(store[2][0].side.isEmpty());
        QVERIFY(store[3][0].name.isEmpty());
        // toCentimetres returns only the two filled sheets.
        QCOMPARE(DotMatrix::toCentimetres(store, 0).size(), size_t(2));
        // The pairs' lines in height order.
        TStranka sorted = sheet;
        // After sorting, entries at y 20 come before those at y 40.
        DotMatrix::sortByY(sorted);
        QCOMPARE(sorted[1].y, 20.0);
        QCOMPARE(sorted[2].y, 40.0);
    }

    // The saved prepared pages read back: one store page per label, texts by the dictionary,
    // the page header's height; without a page header the height is 0.
    void readsPreparedPages_data() {
        QTest::addColumn<bool>("header");
        QTest::newRow("page header") << true;
        QTest::newRow("no page header") << false;
    }
    void readsPreparedPages() {
        QFETCH(bool, header);
        // Two memos, three rows, and a text too long for one line, so every label wraps.
        QByteArray fr3 = memoTemplate(
            2, 3, QStringLiteral("Návěska [Line#] text, který se na řádek nevejde celý a ještě kus"));
        // Removing the page-header element is the only difference between the two rows.
        if (!header)
            fr3.replace("<TfrxPageHeader Name=\"PageHeader1\" Top=\"0\" Height=\"20\"/>", "");
        report::Report rep;
        QVERIFY(rep.loadFromBytes(fr3));
        // The report must be prepared before its prepared pages can be turned to XML and read
        // back. The message shows why when preparing fails.
        QVERIFY2(rep.prepare(), qPrintable(rep.prepareError()));
        TStranka layout;
        QString error;
        QVERIFY(DotMatrix::layoutPage(rep, &layout, &error));
        QCOMPARE(layout[0].name, QStringLiteral("m2")); // sorted by y: Memo2 is higher
        std::vector<TStranka> store;
        double height = -1;
        int labels = 0;
        // readPrepared fills the store from page 1 upwards, one page per label, and reports the
        // label count and the page-header height.
        QVERIFY2(
            DotMatrix::readPrepared(rep.prepared().toXml(), rep, layout, &store, &height, &labels, &error),
            qPrintable(error));
        // Three rows give three labels.
        QCOMPARE(labels, 3);
        QCOMPARE(height, header ? 20.0 : 0.0);
        // Slot 1 follows the layout order, so it holds m1 for every label.
        QCOMPARE(store[3][1].name, QStringLiteral("m1"));
        // 50 characters of 8 pixels fit in 415.7483 − 10 pixels, 49 in 415.7483 − 20.
        QCOMPARE(store[3][1].text,
                 QStringLiteral("Návěska 3 text, který se na řádek nevejde celý a\r\nještě kus"));
        // The inserted break makes the entry count as two lines, and the page after the last label
        // stays empty.
        QCOMPARE(store[3][1].lines, 2);
        QVERIFY(store[4][0].name.isEmpty());
        // toCentimetres turns the 1-based store into a 0-based list, so cm[0] is label 1. It adds
        // the header height to y and divides pixels by 37.7953: m1 of label 1 with a header is (99
        // + 20) / 37.7953.
        const std::vector<TStranka> cm = DotMatrix::toCentimetres(store, height);
        QCOMPARE(cm.size(), size_t(3));
        QCOMPARE(cm[0][1].y, (99 + height) / 37.7953);
        // logLine writes the page number, the name, the text with its CR LF kept, x and y in Czech
        // number format with 15 significant digits, the line count, and the side, which is empty
        // without pairing.
        QCOMPARE(
            DotMatrix::logLine(2, cm[0][0]),
            QStringLiteral(
                "Strana: 2, m2: Návěska 1 text, který se na řádek nevejde celý a\r\nještě kus(x: %1, y: %2), "
                "radek: 2, pravastrana: ")
                .arg(QLocale(QLocale::Czech).toString(20 / 37.7953, 'g', 15),
                     QLocale(QLocale::Czech).toString((98 + height) / 37.7953, 'g', 15)));
    }

    // Beyond 81 texts of a label or 1000 labels nothing is sent, and the operator is told.
    void limits_data() {
        // Each row sets the template's memo count and row count and gives a fragment of the
        // expected reason.
        QTest::addColumn<int>("memos");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("82 texts") << 82 << 1 << "víc než 81 textových objektů";
        QTest::newRow("1001 labels") << 1 << 1001 << "nejvýš 1000 návěsek";
    }
    void limits() {
        QFETCH(int, memos);
        QFETCH(int, rows);
        QFETCH(QString, message);
        // A fresh program folder, so tisknav.prn missing afterwards shows that no stream file was
        // written.
        test::ProgramFolder folder;
        test::ScriptedOperator op;
        report::Report rep;
        QVERIFY(rep.loadFromBytes(memoTemplate(memos, rows)));
        DotMatrix::Setup setup;
        setup.folder = folder.path(QString());
        bool sent = false;
        QString reason;
        // The send callback would set sent and return true. print returns false without calling
        // it, because the limits are checked before tisknav.prn is written.
        QVERIFY(!DotMatrix(op, setup).print(
            rep, [&](const QString&, const QByteArray&, QString*) { return sent = true; }, &reason));
        QVERIFY(!sent);
        QVERIFY2(reason.contains(message), qPrintable(reason));
        QVERIFY(!QFile::exists(folder.path("tisknav.prn")));
    }

    // A report that cannot be prepared sends nothing, and the file of an earlier run is not read.
    void unpreparedReport() {
        test::ProgramFolder folder;
        test::ScriptedOperator op;
        // A hotova.fr3 from an earlier run is put in the folder first.
        QVERIFY(QFile::copy(test::sourceDir() + "/data/templates/osivo.fr3", folder.path("hotova.fr3")));
        report::Report rep;
        // Replacing RowCount with a data set name "chybi" that the report does not have makes
        // preparing fail.
        QVERIFY(rep.loadFromBytes(memoTemplate(3, 1).replace("RowCount=\"1\"", "DataSetName=\"chybi\"")));
        DotMatrix::Setup setup;
        setup.folder = folder.path(QString());
        bool sent = false;
        QString reason;
        QVERIFY(!DotMatrix(op, setup).print(
            rep, [&](const QString&, const QByteArray&, QString*) { return sent = true; }, &reason));
        QVERIFY(!sent);
        QVERIFY2(reason.startsWith("Návěsky nelze připravit"), qPrintable(reason));
        // print removes the old hotova.fr3, so the failed run cannot read it as its own pages.
        QVERIFY(!QFile::exists(folder.path("hotova.fr3")));
    }

    // The print job with "Jehličková tiskárna": the labels of the batch reach the raw queue as
    // one job equal to the stream of the saved "hotova.fr3"; the logs are written; the
    // register keeps the batch as with a page printer. A queue that does not exist is
    // reported and the operator still decides about the register.
    void printJob_data() {
        // twoByTwo sets the batch's 2 + 2 flag, and queueMissing sends to a queue name that is not
        // installed.
        QTest::addColumn<bool>("twoByTwo");
        QTest::addColumn<bool>("queueMissing");
        QTest::newRow("one above the other") << false << false;
        QTest::newRow("2 + 2") << true << false;
        QTest::newRow("queue missing") << false << true;
    }
    void printJob() {
        QFETCH(bool, twoByTwo);
        QFETCH(bool, queueMissing);
        // VUZUDA_RAW_OUT names the file where the raw queue's output lands, and VUZUDA_RAW_PRINTER
        // names the queue. Both come from the environment that starts the CUPS services.
        const QString rawOut = qEnvironmentVariable("VUZUDA_RAW_OUT");
        const QString rawQueue = qEnvironmentVariable("VUZUDA_RAW_PRINTER");
        QVERIFY2(!rawQueue.isEmpty(), "CUPS queues not started");
        // Removing any earlier capture means that finding the file later shows this run's job
        // arrived.
        QFile::remove(rawOut);
        test::Workplace w({core::ConnectionState::Online, QStringLiteral("00"), QStringLiteral("dm")});
        test::CupsPrinters printers;
        {
            core::IniFile ini(w.iniPath());
            ini.write("Tiskarna", "Tiskarna2", rawQueue);
            ini.write("TForm2", "suiCheckBox1_Checked", "True");
            ini.write("Tform2", "suiDBCheckBox1_Checked", "True");
            ini.write("TForm2", "suiRadioGroup1_ItemIndex", "3");
        }
        QFile::copy(test::sourceDir() + "/data/templates/osivo.fr3", w.folder.path("osivo.fr3"));
        // The registration number and the new record give the label its texts. "pšenice" later has
        // to appear, without diacritics, in the stream.
        w.db().exec("update nnavesky_nast set regcislo = 'CZ1234' where pc = '00'");
        w.db().exec("insert into nnavesky (typ, druh1, odruda, partie, stredisko) values "
                    "('osivo', 'pšenice ozimá', 'Bohemia', 'CZ-1234-00101-25', '0')");
        // The record handed to the job carries the new row's id and the same values as the
        // inserted row.
        const printing::PrintJob::Record record{w.db().lastInsertId(), "osivo", "pšenice ozimá",
                                                "CZ-1234-00101-25"};
        printing::PrintJob::Hooks h;
        h.previewDone = [] { return true; };
        h.templateDesignation = [] { return QStringLiteral("osivo1"); };
        // The batch of three labels with own numbering is validated and written to the register
        // first, and any failure returns nullopt.
        h.printSettings = [&]() -> std::optional<printing::PrintJob::Batch> {
            printing::NumberSeries series(*w.session);
            printing::PrintBatch::Input in;
            in.recordId = record.id;
            in.ownNumbering = true;
            in.count = QStringLiteral("3");
            if (!printing::PrintBatch::validate(*w.session, series, in))
                return std::nullopt;
            const auto r = printing::PrintBatch::write(*w.session, series, in);
            if (!r)
                return std::nullopt;
            printing::PrintJob::Batch b = printing::PrintJob::Batch::of(*r);
            // The right offset 1050 and the second top 5 come back below as the pair offset and
            // the secondShift of the recomputed stream.
            b.twoByTwo = twoByTwo;
            b.rightOffset = 1050;
            b.secondTop = 5;
            return b;
        };
        // Fails with a message, so a run that takes the page-printer path cannot pass unnoticed.
        h.output = [](report::Report&, QString* error) {
            *error = QStringLiteral("page printer used");
            return false;
        };
        // Sends to the configured queue or, in the missing-queue row, to VUZUDA_NENI. A positive
        // result from submitRaw counts as sent.
        h.sendRaw = [&](const QString& queue, const QByteArray& bytes, QString* error) {
            return platform::PrintQueue::submitRaw(queueMissing ? QStringLiteral("VUZUDA_NENI") : queue,
                                                   bytes, QStringLiteral("Doridiz"), error) > 0;
        };
        // The operator's first answer, index 0, picks "uložit" in the register question.
        w.op.answers << 0; // uložit
        printing::PrintJob job(*w.session, printers, h);
        QVERIFY(job.run(record));
        // The last dialog shown is that question, in every row including the missing queue.
        QCOMPARE(w.op.shown.last().buttons, (QStringList{"uložit", "zrušit"}));
        // All three labels of the batch are marked printed in nnavesky_tisk.
        QCOMPARE(w.db().query("select count(*) from nnavesky_tisk where tisk is not null").value(0).toInt(),
                 3);
        // One log file for each label.
        for (const char* log : {"log_prn/navesky.prn", "log_prn/navesky2.prn", "log_prn/navesky3.prn"})
            QVERIFY2(QFile::exists(w.folder.path(log)), log);

        // The stream of the saved prepared pages, computed here from the file.
        QFile saved(w.folder.path("hotova.fr3"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The stages run here in order: place, layoutPage, readPrepared, pair for 2 + 2,
        // toCentimetres, splitLines, and sortByY for paired sheets. A mismatch below means the
        // job's stream differs from this computation.
        report::Report rep;
        QVERIFY(rep.load(w.folder.path("osivo.fr3")));
        printing::PrintJob::place(rep, 0, 0);
        TStranka layout;
        QString error;
        QVERIFY(DotMatrix::layoutPage(rep, &layout, &error));
        std::vector<TStranka> store;
        double height = 0;
        int labels = 0;
        QVERIFY(DotMatrix::readPrepared(saved.readAll(), rep, layout, &store, &height, &labels, &error));
        QCOMPARE(labels, 3);
        // Uses the same offset 1050 as the batch's rightOffset.
        if (twoByTwo)
            DotMatrix::pair(store, labels, 1050);
        std::vector<TStranka> cm = DotMatrix::toCentimetres(store, height);
        // Three labels pair into two sheets, with the third alone. Without pairing, each label is
        // its own page.
        QCOMPARE(cm.size(), size_t(twoByTwo ? 2 : 3));
        for (TStranka& p : cm) {
            p = DotMatrix::splitLines(p);
            if (twoByTwo)
                DotMatrix::sortByY(p);
        }
        DotMatrix::Setup setup;
        // Code page 3 strips diacritics, so "pšenice" shows as "psenice". The shift 5 matches the
        // batch's secondTop.
        setup.codePage = 3;
        setup.secondShift = 5;
        QByteArray log;
        const QByteArray expected = DotMatrix::escp(cm, setup, &log);
        QVERIFY(expected.contains("psenice"));
        QFile tisknav(w.folder.path("tisknav.prn"));
        QVERIFY(tisknav.open(QIODevice::ReadOnly));
        // tisknav.prn holds the log form of the stream, without the opening bytes and form feeds.
        QCOMPARE(tisknav.readAll(), log);

        // With the missing queue, the operator is told the printer is not installed, and half a
        // second later no capture exists.
        if (queueMissing) {
            QVERIFY(w.op.texts().join(u'|').contains(
                QStringLiteral("Tiskárna „VUZUDA_NENI“ není nainstalována.")));
            QTest::qWait(500);
            QVERIFY(!QFile::exists(rawOut));
            return;
        }
        // The queue may take time to deliver, so the capture is awaited for up to 60 seconds
        // before its bytes are compared with the recomputed stream.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rawOut), 60000);
        QFile captured(rawOut);
        QVERIFY(captured.open(QIODevice::ReadOnly));
        QCOMPARE(captured.readAll().toHex(' '), expected.toHex(' '));
    }
};

QTEST_MAIN(TestDotMatrix)
#include "TestDotMatrix.moc"
