// Pure parts of the record commands: the species filter, the category texts, the
// line handling of the label texts, and the texts the lot lookups write.

#include "records/CategoryText.h"
#include "records/LabelTexts.h"
#include "records/LotLookups.h"
#include "records/MixtureComposition.h"
#include "records/SpeciesFilter.h"

#include <QLocale>
#include <QTest>

using namespace vuzuda::records;
using Piece = SpeciesFilter::Piece;

// Registers the piece list as a Qt metatype so that addColumn and QFETCH in parsesLists_data and
// parsesLists can carry it.
Q_DECLARE_METATYPE(QList<SpeciesFilter::Piece>)

class TestRecordsLogic : public QObject {
    Q_OBJECT
private slots:
    void parsesLists_data();
    void parsesLists();
    void refusesText_data();
    void refusesText();
    void exclusionLines();
    void inclusionLines();
    void categoryTexts_data();
    void categoryTexts();
    void textLines_data();
    void textLines();
    void lotCategories_data();
    void lotCategories();
    void lookupTexts();
    void substances_data();
    void substances();
};

// An empty expected text stands for no value from LotLookups::categoryText, since the result is
// compared through value_or(QString()). Code case is ignored: "c2" gives the same text as "C1".
// The seed table gives "ZÁKLADNÍ OSIVO" for E, while CategoryText::of gives "ZÁKLADNÍ
// ROZMN.MATER." for osivo E.
void TestRecordsLogic::lotCategories_data() {
    QTest::addColumn<bool>("potato");
    QTest::addColumn<QString>("stupen");
    QTest::addColumn<QString>("text"); // empty: generace2 stays
    const QString cert = QStringLiteral("CERTIFIKOVANÉ OSIVO");
    QTest::newRow("C1") << false << "C1" << cert;
    QTest::newRow("c2 like C1") << false << "c2" << cert;
    // Typing "E" gives "ZÁKLADNÍ ROZMN.MATER."; a lot of category E this.
    QTest::newRow("E seed") << false << "E" << QStringLiteral("ZÁKLADNÍ OSIVO");
    QTest::newRow("SE2 seed") << false << "SE2" << QStringLiteral("OSIVO PŘEDSTUPŇŮ");
    // A is not in the seed table, so no text comes back.
    QTest::newRow("A seed") << false << "A" << QString();
    QTest::newRow("B potato") << true << "B" << QStringLiteral("CERTIFIKOVANÁ SADBA");
    // The potato table gives B the certified text but has nothing for C1, unlike CategoryText,
    // where brambory C1 is certified.
    QTest::newRow("C1 potato") << true << "C1" << QString();
    QTest::newRow("SE1 potato") << true << "SE1" << QStringLiteral("ZÁKLADNÍ SADBA");
    QTest::newRow("E potato") << true << "E" << QStringLiteral("ZÁKLADNÍ SADBA");
}

void TestRecordsLogic::lotCategories() {
    QFETCH(bool, potato);
    QFETCH(QString, stupen);
    QFETCH(QString, text);
    // The bool only chooses which of the two lookup tables the code is looked up in.
    const auto got =
        LotLookups::categoryText(potato ? LotLookups::Lookup::Potato : LotLookups::Lookup::SeedPp, stupen);
    // This compare cannot tell an absent value from an empty string. categoryTexts checks
    // has_value separately for that.
    QCOMPARE(got.value_or(QString()), text);
}

void TestRecordsLogic::lookupTexts() {
    // The Czech default locale makes numbers come out with a decimal comma. It is set back to C at
    // the end so that later tests format as before; a failing QCOMPARE returns early and skips
    // that reset.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    // Joins amount and unit with one space so that a single compare checks both.
    const auto weight = [](double t) {
        const LotLookups::Weight w = LotLookups::weight(t);
        return w.amount + QLatin1Char(' ') + w.unit;
    };
    // 0.5 t is written as "500,00 kg" with two decimals. 2 and 1234.5 stay in tons with four
    // decimals, and "1234,5000" shows that no group separator is added.
    QCOMPARE(weight(0.5), QStringLiteral("500,00 kg"));
    QCOMPARE(weight(2), QStringLiteral("2,0000 t"));
    QCOMPARE(weight(1234.5), QStringLiteral("1234,5000 t"));
    // The expected results keep the known use phrase without the " - trávník" tail, and give an
    // empty text for a bare "trávník".
    QCOMPARE(LotLookups::useOf(QStringLiteral("jiné než pícní využití - trávník")),
             QStringLiteral("jiné než pícní využití"));
    QCOMPARE(LotLookups::useOf(QStringLiteral("pícní využití")), QStringLiteral("pícní využítí"));
    QCOMPARE(LotLookups::useOf(QStringLiteral("trávník")), QString());
    // The string form takes "16.67" written with a dot and returns the locale comma. The double
    // 20.0 loses its zero fraction and gives "20".
    QCOMPARE(MixtureComposition::shareText(QStringLiteral("16.67")), QStringLiteral("16,67"));
    QCOMPARE(MixtureComposition::shareText(20.0), QStringLiteral("20"));
    QLocale::setDefault(QLocale::c());
}

// Each row is the current line, the list of substances with amounts in parentheses, and the
// expected line. Names are lower-cased and their amounts dropped. Only names missing from the line
// are appended, each after a bare comma, and a blank line is replaced. Example: "fludioxonil" with
// Difenokonazol, Fludioxonil, Sedaxan gives "fludioxonil,difenokonazol,sedaxan".
void TestRecordsLogic::substances_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("ucinnaLat");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty line") << ""
                                << "Fludioxonil (25 g/l), Metalaxyl-M (10 g/l)"
                                << "fludioxonil,metalaxyl-m";
    QTest::newRow("blank line") << "  "
                                << "Pencykuron"
                                << "pencykuron";
    QTest::newRow("only the missing") << "fludioxonil"
                                      << "Difenokonazol (25 g/l), Fludioxonil, Sedaxan"
                                      << "fludioxonil,difenokonazol,sedaxan";
    // The match ignores case, and a line that already holds every name comes back unchanged, ", "
    // spacing included.
    QTest::newRow("all there") << "a, difenokonazol"
                               << "DIFENOKONAZOL"
                               << "a, difenokonazol";
    // The empty piece after "Cymoxanil," adds no empty name.
    QTest::newRow("a trailing comma adds nothing") << "x"
                                                   << "Cymoxanil,"
                                                   << "x,cymoxanil";
}

void TestRecordsLogic::substances() {
    QFETCH(QString, line);
    QFETCH(QString, ucinnaLat);
    QFETCH(QString, result);
    QCOMPARE(LotLookups::withSubstances(line, ucinnaLat), result);
}

// A piece is {from, to, isRange}, and a single number has from equal to to with false. Empty or
// blank text parses to an empty list rather than failing. Spaces around numbers and dashes are
// ignored. One trailing comma, even one followed by blanks, is dropped.
void TestRecordsLogic::parsesLists_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Piece>>("pieces");
    QTest::newRow("empty") << QString() << QList<Piece>{};
    QTest::newRow("blank") << QStringLiteral("   ") << QList<Piece>{};
    QTest::newRow("single") << QStringLiteral("150") << QList<Piece>{{150, 150, false}};
    QTest::newRow("range") << QStringLiteral("100-200") << QList<Piece>{{100, 200, true}};
    QTest::newRow("ranges and numbers")
        << QStringLiteral("24-26,30") << QList<Piece>{{24, 26, true}, {30, 30, false}};
    QTest::newRow("spaces kept out") << QStringLiteral(" 59 - 70 , 129-140 ")
                                     << QList<Piece>{{59, 70, true}, {129, 140, true}};
    QTest::newRow("final comma") << QStringLiteral("5,7,") << QList<Piece>{{5, 5, false}, {7, 7, false}};
    QTest::newRow("final comma and blank") << QStringLiteral("5, ") << QList<Piece>{{5, 5, false}};
}

void TestRecordsLogic::parsesLists() {
    QFETCH(QString, text);
    QFETCH(QList<Piece>, pieces);
    const auto parsed = SpeciesFilter::parse(text);
    // An empty list is still a successful parse, so success and content are checked separately.
    QVERIFY(parsed);
    QCOMPARE(*parsed, pieces);
}

// Every row must be refused whole: an empty inner piece, a lone comma, letters, other signs, an
// open or negative range, more than one dash, a decimal point, and a ten-digit number.
void TestRecordsLogic::refusesText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty piece inside") << QStringLiteral("1,,2");
    QTest::newRow("only a comma") << QStringLiteral(",");
    QTest::newRow("letters") << QStringLiteral("1,x");
    QTest::newRow("semicolon") << QStringLiteral("61;62");
    QTest::newRow("statement") << QStringLiteral("1) or (1=1");
    QTest::newRow("quote") << QStringLiteral("1'");
    QTest::newRow("open range") << QStringLiteral("5-");
    QTest::newRow("negative") << QStringLiteral("-5");
    QTest::newRow("three bounds") << QStringLiteral("1-2-3");
    QTest::newRow("decimal") << QStringLiteral("1.5");
    QTest::newRow("too long") << QStringLiteral("1234567890");
}

void TestRecordsLogic::refusesText() {
    QFETCH(QString, text);
    QVERIFY(!SpeciesFilter::parse(text));
    // The message for the user must name the field in double quotes and repeat the refused text as
    // typed.
    const QString message = SpeciesFilter::refusal(QStringLiteral("Vynechat druhy"), text);
    QVERIFY(message.contains(QStringLiteral("\"Vynechat druhy\"")));
    QVERIFY(message.contains(text));
}

// In an exclusion each piece adds one "and" line. A range uses strict > and < inside "not", and a
// single number uses <>.
void TestRecordsLogic::exclusionLines() {
    const auto lines =
        SpeciesFilter::build(SpeciesFilter::Kind::Exclude, {{100, 200, true}, {150, 150, false}});
    QCOMPARE(lines.lines, (QStringList{QStringLiteral("and not ((cenik.druh > ?) and (cenik.druh < ?))"),
                                       QStringLiteral("and (cenik.druh <> ?)")}));
    // Values follow the ? placeholders in line order: the range gives 100 and 200, then the single
    // number gives 150.
    QCOMPARE(lines.values, (QVariantList{100, 200, 150}));
    // With no pieces there is nothing to exclude, so no lines are added.
    QVERIFY(SpeciesFilter::build(SpeciesFilter::Kind::Exclude, {}).lines.isEmpty());
}

// Inclusion wraps all pieces in a "(" and ")" line pair. Only later pieces get the " or " prefix.
// Ranges use inclusive >= and <=, and single numbers use =.
void TestRecordsLogic::inclusionLines() {
    const auto lines = SpeciesFilter::build(SpeciesFilter::Kind::Include, {{24, 26, true}, {30, 30, false}});
    QCOMPARE(lines.lines,
             (QStringList{QStringLiteral("("), QStringLiteral("((cenik.druh >= ?) and (cenik.druh <= ?))"),
                          QStringLiteral(" or (cenik.druh = ?)"), QStringLiteral(")")}));
    QCOMPARE(lines.values, (QVariantList{24, 26, 30}));
    const auto empty = SpeciesFilter::build(SpeciesFilter::Kind::Include, {});
    // An empty inclusion falls back to one fixed condition on cenik.odruda with no bound values,
    // instead of an empty parenthesis pair.
    QCOMPARE(empty.lines, QStringList{QStringLiteral("(cenik.odruda > 0)")});
    QVERIFY(empty.values.isEmpty());
}

// The code is matched without regard to case but with its spaces, so "C1 " finds nothing. SE, se1
// and SE2 all map to the same osivo text. An unknown type such as "smes" finds nothing even for
// C1.
void TestRecordsLogic::categoryTexts_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text"); // empty: generace2 stays
    const QString cert = QStringLiteral("CERTIFIKOVANÉ OSIVO");
    const QString pre = QStringLiteral("OSIVO PŘEDSTUPŇŮ");
    QTest::newRow("osivo C1") << "osivo"
                              << "C1" << cert;
    QTest::newRow("osivo c2 lower case") << "osivo"
                                         << "c2" << cert;
    QTest::newRow("osivo E") << "osivo"
                             << "E"
                             << "ZÁKLADNÍ ROZMN.MATER.";
    QTest::newRow("osivo SE") << "osivo"
                              << "SE" << pre;
    QTest::newRow("osivo se1") << "osivo"
                               << "se1" << pre;
    QTest::newRow("osivo SE2") << "osivo"
                               << "SE2" << pre;
    QTest::newRow("osivo X") << "osivo"
                             << "X" << QString();
    QTest::newRow("osivo C1 with blank") << "osivo"
                                         << "C1 " << QString();
    QTest::newRow("brambory C1") << "brambory"
                                 << "C1"
                                 << "CERTIFIKOVANÁ SADBA";
    QTest::newRow("brambory c2") << "brambory"
                                 << "c2"
                                 << "CERTIFIKOVANÁ SADBA";
    QTest::newRow("brambory E") << "brambory"
                                << "E"
                                << "ZÁKLADNÍ SADBA";
    QTest::newRow("brambory SE1") << "brambory"
                                  << "SE1"
                                  << "ZÁKLADNÍ SADBA";
    QTest::newRow("brambory SE2") << "brambory"
                                  << "SE2"
                                  << "ZÁKLADNÍ SADBA";
    QTest::newRow("brambory SE") << "brambory"
                                 << "SE"
                                 << "ZÁKLADNÍ SADBA";
    QTest::newRow("smes C1") << "smes"
                             << "C1" << QString();
}

void TestRecordsLogic::categoryTexts() {
    QFETCH(QString, typ);
    QFETCH(QString, code);
    QFETCH(QString, text);
    const auto found = CategoryText::of(typ, code);
    QCOMPARE(found.value_or(QString()), text);
    // Guards that a missing category is reported as no value, not as a present empty string.
    QCOMPARE(found.has_value(), !text.isEmpty());
}

// Stored texts use CRLF. Splitting also accepts bare LF, drops the final break and keeps empty
// inner lines. Joining ends every line with CRLF, the last included, so "a\r\nb" is saved as
// "a\r\nb\r\n". No lines join to an empty text.
void TestRecordsLogic::textLines_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("saved");
    QTest::newRow("one line") << "Obal bezpečný\r\n" << QStringList{"Obal bezpečný"} << "Obal bezpečný\r\n";
    QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"} << "a\r\nb\r\n";
    QTest::newRow("empty") << QString() << QStringList{} << QString();
    QTest::newRow("bare line feeds") << "a\nb\n" << QStringList{"a", "b"} << "a\r\nb\r\n";
    QTest::newRow("empty line inside") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"} << "a\r\n\r\nb\r\n";
}

void TestRecordsLogic::textLines() {
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QFETCH(QString, saved);
    // Split and then join normalizes the text, so the saved form need not equal the stored one.
    QCOMPARE(LabelTexts::splitLines(stored), lines);
    QCOMPARE(LabelTexts::joinLines(lines), saved);
}

QTEST_GUILESS_MAIN(TestRecordsLogic)
#include "TestRecordsLogic.moc"
