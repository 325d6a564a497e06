// Text, INI, cp1250, file, process, switch and settings routines of the core module.

#include "core/CommandLine.h"
#include "core/Cp1250.h"
#include "core/Files.h"
#include "core/IniFile.h"
#include "core/Process.h"
#include "core/Settings.h"
#include "core/Text.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vuzuda::core;

namespace {

// Writes the bytes exactly, replacing any earlier content. A QVERIFY failure here returns only
// from this helper; the calling test goes on but is already marked failed.
void putBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A file that cannot be opened reads as an empty array, so a missing file fails a later comparison
// instead of stopping the test.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each private slot is a Qt Test case. All cases share one temporary folder for the whole run, so
// files made by one case stay for the next. Only the INI path is cleared before every case.
class TestCore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row. Removing the INI
    // makes each case start with no settings file, which the missing-file and write-back cases
    // rely on.
    void init() {
        QVERIFY(m_dir.isValid());
        m_ini = m_dir.filePath(QStringLiteral("vuzuda.ini"));
        QFile::remove(m_ini);
    }

    // ---- text routines ----

    void fieldRoutines_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("nth");
        QTest::addColumn<int>("count");
        // "a;;b" has three fields: "a", an empty one and "b". Index 3 lies past the end and gives
        // an empty field.
        QTest::newRow("a;;b #0") << "a;;b" << 0 << "a" << 3;
        QTest::newRow("a;;b #1") << "a;;b" << 1 << "" << 3;
        QTest::newRow("a;;b #2") << "a;;b" << 2 << "b" << 3;
        QTest::newRow("a;;b #3") << "a;;b" << 3 << "" << 3;
        // A final separator adds no empty last field, so "a;b;" counts 2, not 3.
        QTest::newRow("trailing separator") << "a;b;" << 1 << "b" << 2;
        QTest::newRow("empty") << "" << 0 << "" << 0;
        // A lone separator counts as one empty field, while the empty string counts zero.
        QTest::newRow("separator only") << ";" << 0 << "" << 1;
        QTest::newRow("no separator") << "žluť" << 0 << "žluť" << 1;
        // A negative index gives an empty field rather than failing.
        QTest::newRow("negative index") << "a;b" << -1 << "" << 2;
    }
    void fieldRoutines() {
        QFETCH(QString, s);
        QFETCH(int, n);
        QFETCH(QString, nth);
        QFETCH(int, count);
        QCOMPARE(Text::nthField(s, ';', n), nth);
        QCOMPARE(Text::countFields(s, ';'), count);
        // countFields is defined as the number of takeField calls that empty s.
        QString rest = s;
        int taken = 0;
        // The size bound stops the loop if takeField ever failed to shorten rest. Traced for
        // "a;;b": the calls take "a" (rest ";b"), then "" (rest "b"), then "b" (rest empty), so
        // taken is 3.
        while (!rest.isEmpty() && taken <= s.size()) {
            Text::takeField(rest, ';');
            ++taken;
        }
        QCOMPARE(taken, count);
    }

    // takeField returns the first field and removes it, together with its separator, from the
    // string passed in.
    void takeField_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("rest");
        QTest::newRow("first of two") << "a;b"
                                      << "a"
                                      << "b";
        // Only the first separator is consumed: ";x;" gives an empty field and leaves "x;",
        // keeping the trailing separator.
        QTest::newRow("empty first") << ";x;"
                                     << ""
                                     << "x;";
        // With no separator the whole string is the field and nothing is left.
        QTest::newRow("no separator") << "abc"
                                      << "abc"
                                      << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void takeField() {
        QFETCH(QString, s);
        QFETCH(QString, field);
        QFETCH(QString, rest);
        QCOMPARE(Text::takeField(s, ';'), field);
        QCOMPARE(s, rest);
    }

    // leftPart and rightPart take n characters from each end. An n past the length gives the whole
    // string; zero or a negative n gives an empty one.
    void leftRightParts_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("2 of 3") << "abc" << 2 << "ab"
                                << "bc";
        QTest::newRow("exact") << "abc" << 3 << "abc"
                               << "abc";
        QTest::newRow("longer") << "abc" << 7 << "abc"
                                << "abc";
        QTest::newRow("zero") << "abc" << 0 << ""
                              << "";
        QTest::newRow("negative") << "abc" << -2 << ""
                                  << "";
        QTest::newRow("empty") << "" << 2 << ""
                               << "";
    }
    void leftRightParts() {
        QFETCH(QString, s);
        QFETCH(int, n);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(Text::leftPart(s, n), left);
        QCOMPARE(Text::rightPart(s, n), right);
    }

    // Matching ignores case, Czech letters included. The search resumes after each inserted text,
    // so a replacement that contains the old text does not loop: "a.a" with "a" to "aa" gives
    // "aa.aa". An empty old text changes nothing.
    void replaceAll_data() {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("result");
        QTest::newRow("any case") << "Abc abc"
                                  << "ABC"
                                  << "x"
                                  << "x x";
        QTest::newRow("czech letters any case") << "Čáp ČÁP čáp"
                                                << "čáp"
                                                << "-"
                                                << "- - -";
        QTest::newRow("new holds old") << "a.a"
                                       << "a"
                                       << "aa"
                                       << "aa.aa";
        // Replacing "b" with "B" ends after one pass. It does not match its own output again under
        // case-insensitive search.
        QTest::newRow("new is old in other case") << "ab"
                                                  << "b"
                                                  << "B"
                                                  << "aB";
        QTest::newRow("empty new deletes") << "1,2,3"
                                           << ","
                                           << ""
                                           << "123";
        QTest::newRow("empty old") << "abc"
                                   << ""
                                   << "x"
                                   << "abc";
        QTest::newRow("not found") << "abc"
                                   << "d"
                                   << "x"
                                   << "abc";
        // Matches do not overlap and are taken from the left: in "aaa" the first two letters match
        // "aa", leaving "a", so the result is "ba".
        QTest::newRow("overlapping") << "aaa"
                                     << "aa"
                                     << "b"
                                     << "ba";
    }
    void replaceAll() {
        QFETCH(QString, s);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, result);
        QCOMPARE(Text::replaceAll(s, oldText, newText), result);
    }

    // Positions count from 1, and 0 means not found. For example, "b" in "abcb" searched from 3
    // skips the "b" at 2 and returns 4.
    void findFrom_data() {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("position");
        QTest::newRow("first") << "b"
                               << "abcb" << 1 << 2;
        QTest::newRow("at position") << "b"
                                     << "abcb" << 2 << 2;
        QTest::newRow("later one") << "b"
                                   << "abcb" << 3 << 4;
        QTest::newRow("past the end") << "b"
                                      << "abcb" << 5 << 0;
        // Unlike replaceAll, findFrom compares case exactly, so "B" is not found.
        QTest::newRow("exact case") << "B"
                                    << "abcb" << 1 << 0;
        // An empty search text is never found and gives 0.
        QTest::newRow("empty sub") << ""
                                   << "abc" << 1 << 0;
    }
    void findFrom() {
        QFETCH(QString, sub);
        QFETCH(QString, s);
        QFETCH(int, from);
        QFETCH(int, position);
        QCOMPARE(Text::findFrom(sub, s, from), position);
    }

    void smallTextRoutines() {
        // contains takes the text to look for first and compares case exactly. An empty text to
        // look for is not contained.
        QVERIFY(Text::contains(QStringLiteral("č"), QStringLiteral("bič")));
        QVERIFY(!Text::contains(QStringLiteral("Č"), QStringLiteral("bič")));
        QVERIFY(!Text::contains(QString(), QStringLiteral("bič")));
        QCOMPARE(Text::withTrailingSlash(QStringLiteral("vzory")), QStringLiteral("vzory/"));
        QCOMPARE(Text::withTrailingSlash(QStringLiteral("vzory/")), QStringLiteral("vzory/"));
        // An empty path becomes "/" rather than staying empty.
        QCOMPARE(Text::withTrailingSlash(QString()), QStringLiteral("/"));
        QCOMPARE(Text::upperCase(QStringLiteral("žluťoučký kůň")), QStringLiteral("ŽLUŤOUČKÝ KŮŇ"));
        QCOMPARE(Text::lowerCase(QStringLiteral("ŘEPA")), QStringLiteral("řepa"));
        QCOMPARE(Text::replaceChar(QStringLiteral("a;b;"), ';', QStringLiteral("\r\n")),
                 QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(Text::lastChar(QStringLiteral("abč")), QChar(u'č'));
        // The last character of an empty string is a null QChar.
        QVERIFY(Text::lastChar(QString()).isNull());
        QCOMPARE(Text::stripLeading(QStringLiteral("00120"), '0'), QStringLiteral("120"));
        QCOMPARE(Text::stripTrailing(QStringLiteral("00120"), '0'), QStringLiteral("0012"));
        QCOMPARE(Text::stripBoth(QStringLiteral("00120"), '0'), QStringLiteral("12"));
        // When every character is stripped, the result is empty.
        QCOMPARE(Text::stripBoth(QStringLiteral("000"), '0'), QString());
    }

    // ---- cp1250 ----

    void cp1250Bytes() {
        // Each Czech letter encodes to one byte, so the encoded size equals the character count.
        const QString czech = QStringLiteral("ěščřžýáíéúůťďňĚŠČŘŽÝÁÍÉÚŮŤĎŇ");
        const QByteArray bytes = Cp1250::encode(czech);
        QCOMPARE(bytes.size(), czech.size());
        QCOMPARE(Cp1250::encode(QStringLiteral("č")), QByteArray("\xE8"));
        QCOMPARE(Cp1250::encode(QStringLiteral("Ř")), QByteArray("\xD8"));
        QCOMPARE(Cp1250::decode(bytes), czech);

        const QString path = m_dir.filePath(QStringLiteral("text.txt"));
        // writeFile adds no byte-order mark and keeps the CRLF as given, so the file equals the
        // encoded text plus the two line-end bytes.
        QVERIFY(Cp1250::writeFile(path, czech + QStringLiteral("\r\n")));
        QCOMPARE(bytesOf(path), bytes + "\r\n");
        bool ok = false;
        QCOMPARE(Cp1250::readFile(path, &ok), czech + QStringLiteral("\r\n"));
        QVERIFY(ok);
        // A missing file reads as empty and clears ok, so callers must check ok to tell it from an
        // empty file.
        QCOMPARE(Cp1250::readFile(m_dir.filePath(QStringLiteral("none.txt")), &ok), QString());
        QVERIFY(!ok);
    }

    // ---- INI files ----

    void iniValuesOnRead_data() {
        // Section and key names match in any case. Blanks around the key and value are trimmed,
        // and then one pair of enclosing double quotes is removed. The first '=' splits key from
        // value, and the first matching section and key win. LF line ends and a missing final line
        // end are accepted, and bytes decode as cp1250. The "(default)" rows are the cases where
        // read falls back to its default.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QByteArray("[S]\r\nk=abc\r\n") << "abc";
        QTest::newRow("names any case") << QByteArray("[s]\r\nK=abc\r\n") << "abc";
        QTest::newRow("blanks around") << QByteArray("[S]\r\n  k \t=  a b \t\r\n") << "a b";
        QTest::newRow("quoted") << QByteArray("[S]\r\nk=\"  a \"\r\n") << "  a ";
        QTest::newRow("quoted and blanks") << QByteArray("[S]\r\nk=  \"x\"  \r\n") << "x";
        // A lone opening quote has no partner, so it stays part of the value.
        QTest::newRow("one quote") << QByteArray("[S]\r\nk=\"a\r\n") << "\"a";
        QTest::newRow("empty value") << QByteArray("[S]\r\nk=\r\n") << "";
        QTest::newRow("equals in value") << QByteArray("[S]\r\nk=a=b\r\n") << "a=b";
        QTest::newRow("first duplicate wins") << QByteArray("[S]\r\nk=1\r\nK=2\r\n") << "1";
        QTest::newRow("first section wins") << QByteArray("[S]\r\nk=1\r\n[s]\r\nk=2\r\n") << "1";
        QTest::newRow("LF line ends") << QByteArray("[S]\nk=abc\n") << "abc";
        QTest::newRow("no final line end") << QByteArray("[S]\r\nk=abc") << "abc";
        QTest::newRow("cp1250") << QByteArray("[S]\r\nk=\xE8\xE1p\r\n") << "čáp";
        // A line starting with ';' is a comment and hides the key.
        QTest::newRow("commented out") << QByteArray("[S]\r\n;k=1\r\n") << "(default)";
        // A key before any section header belongs to no section and is not found.
        QTest::newRow("key before any section") << QByteArray("k=1\r\n[S]\r\n") << "(default)";
        QTest::newRow("other section") << QByteArray("[T]\r\nk=1\r\n") << "(default)";
        // Blanks around the brackets and inside them are trimmed, so "  [ S ]  " names section S.
        QTest::newRow("section header with blanks") << QByteArray("  [ S ]  \r\nk=1\r\n") << "1";
    }
    void iniValuesOnRead() {
        QFETCH(QByteArray, file);
        QFETCH(QString, value);
        putBytes(m_ini, file);
        const IniFile ini(m_ini);
        QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("(default)")), value);
    }

    // write encodes as cp1250. It wraps the value in quotes only where reading would otherwise
    // lose something: leading or trailing blanks, or a value that itself starts and ends with a
    // quote. An inner quote is written bare.
    void iniWrittenValueReadsBack_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << "abc" << QByteArray("k=abc");
        QTest::newRow("czech") << "čáp řepka"
                               << QByteArray("k=\xE8\xE1p \xF8"
                                             "epka");
        QTest::newRow("leading blank") << " a" << QByteArray("k=\" a\"");
        QTest::newRow("trailing blanks") << "a  " << QByteArray("k=\"a  \"");
        QTest::newRow("in quotes") << "\"a\"" << QByteArray("k=\"\"a\"\"");
        QTest::newRow("inner quote") << "a\"b" << QByteArray("k=a\"b");
        QTest::newRow("empty") << "" << QByteArray("k=");
    }
    void iniWrittenValueReadsBack() {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        // Writing to a missing file creates it with the section header and CRLF line ends.
        QVERIFY(IniFile(m_ini).write(QStringLiteral("S"), QStringLiteral("k"), value));
        QCOMPARE(bytesOf(m_ini), "[S]\r\n" + line + "\r\n");
        // A fresh object reads the file again, so this checks what is on disk and not any state of
        // the writer.
        QCOMPARE(IniFile(m_ini).read(QStringLiteral("S"), QStringLiteral("k")), value);
    }

    // Each operation is "verb section rest" and is parsed by iniRewriteKeepsLayout. All expected
    // files keep the leading comment, blank lines, the line without '=', and the other sections
    // byte for byte.
    void iniRewriteKeepsLayout_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray top = "; kept comment\r\n";
        // The existing key keeps its spelling from the file ("suiEdit1_Text") and its place. Only
        // the value changes, although section and key were given in other cases.
        QTest::newRow("change key, other case")
            << "write TFORM2 suiEdit1_text=X"
            << top + "[TForm1]\r\nA=1\r\n\r\n[Tform2]\r\n; about B\r\nB=2\r\nsuiEdit1_Text=X\r\nno equals "
                     "sign\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n";
        // The new key goes right after A=1, the last line of its section, before the blank line
        // that separates the next section.
        QTest::newRow("new key after last line of its section")
            << "write tform1 Z=9"
            << top + "[TForm1]\r\nA=1\r\nZ=9\r\n\r\n[Tform2]\r\n; about B\r\nB=2\r\nsuiEdit1_Text=old\r\nno "
                     "equals sign\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n";
        // A missing section is appended after one blank line.
        QTest::newRow("new section at the end")
            << "write Offline Aktualizace=2024-01-31"
            << top + "[TForm1]\r\nA=1\r\n\r\n[Tform2]\r\n; about B\r\nB=2\r\nsuiEdit1_Text=old\r\nno equals "
                     "sign\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n\r\n[Offline]\r\nAktualizace=2024-01-31\r\n";
        // Only the key line goes; the comment above it stays.
        QTest::newRow("delete key")
            << "delete TFORM2 b"
            << top + "[TForm1]\r\nA=1\r\n\r\n[Tform2]\r\n; about B\r\nsuiEdit1_Text=old\r\nno equals "
                     "sign\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n";
        // The header and every line of the section go, leaving one blank line between the
        // neighbouring sections.
        QTest::newRow("erase section")
            << "erase tform2" << top + "[TForm1]\r\nA=1\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n";
        // Erasing a section that does not exist leaves the file untouched, so its LF-only line
        // stays as it was.
        QTest::newRow("erase missing section leaves the file")
            << "erase Nic"
            << top + "[TForm1]\r\nA=1\r\n\r\n[Tform2]\r\n; about B\r\nB=2\r\nsuiEdit1_Text=old\nno equals "
                     "sign\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n";
    }
    void iniRewriteKeepsLayout() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, expected);
        // One line ends with LF only: a rewrite gives every line CRLF.
        putBytes(m_ini, "; kept comment\r\n[TForm1]\r\nA=1\r\n\r\n[Tform2]\r\n; about B\r\nB=2\r\n"
                        "suiEdit1_Text=old\nno equals sign\r\n\r\n[Fonty]\r\nMyriad Pro=OK\r\n");
        IniFile ini(m_ini);
        // The section is a single word. Rejoining the rest keeps keys and values that contain
        // blanks.
        const QStringList words = operation.split(QLatin1Char(' '));
        const QString& verb = words.at(0);
        const QString section = words.at(1);
        const QString rest = words.mid(2).join(QLatin1Char(' '));
        // The rest is split at its first '=': the key before it, and everything after as the
        // value.
        if (verb == QLatin1String("write"))
            QVERIFY(
                ini.write(section, rest.section(QLatin1Char('='), 0, 0), rest.section(QLatin1Char('='), 1)));
        else if (verb == QLatin1String("delete"))
            QVERIFY(ini.deleteKey(section, rest));
        else
            QVERIFY(ini.eraseSection(section));
        QCOMPARE(bytesOf(m_ini), expected);
    }

    // The file repeats [tform1] further down and has keys b and B in one section.
    void iniQueries() {
        putBytes(m_ini, "[TForm1]\r\nA=1\r\n[Tform2]\r\nb=2\r\nB=3\r\nc=\r\n[tform1]\r\nD=4\r\n");
        const IniFile ini(m_ini);
        // Sections merge in any case and are listed once, in the spelling that comes first.
        QCOMPARE(ini.sections(), QStringList({"TForm1", "Tform2"}));
        // Of the duplicate keys b and B, only the first spelling is listed.
        QCOMPARE(ini.keys(QStringLiteral("TFORM2")), QStringList({"b", "c"}));
        QVERIFY(ini.hasSection(QStringLiteral("tForm2")));
        QVERIFY(ini.hasKey(QStringLiteral("TForm2"), QStringLiteral("C")));
        // D sits in the repeated [tform1] section, which is not seen because only the first
        // section of that name counts.
        QVERIFY(!ini.hasKey(QStringLiteral("TForm1"), QStringLiteral("D")));
        // A key present with an empty value gives an empty string, not the default.
        QCOMPARE(ini.read(QStringLiteral("TForm2"), QStringLiteral("c"), QStringLiteral("x")), QString());
    }

    // The default passed to readInt is -7 and to readBool is true.
    void iniTypedValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<bool>("asBool");
        // readBool is true only for the exact spelling "True". "true", "TRUE" and "1" all read
        // false when the key exists.
        QTest::newRow("True") << QByteArray("True") << -7 << true;
        QTest::newRow("true") << QByteArray("true") << -7 << false;
        QTest::newRow("TRUE") << QByteArray("TRUE") << -7 << false;
        QTest::newRow("1") << QByteArray("1") << 1 << false;
        QTest::newRow("False") << QByteArray("False") << -7 << false;
        // readInt trims blanks, accepts a sign and a 0x hex prefix, and gives the default for text
        // that is not a number or is empty.
        QTest::newRow("number") << QByteArray(" 42 ") << 42 << false;
        QTest::newRow("negative") << QByteArray("-3") << -3 << false;
        QTest::newRow("hex") << QByteArray("0x1F") << 31 << false;
        QTest::newRow("empty") << QByteArray("") << -7 << false;
    }
    void iniTypedValues() {
        QFETCH(QByteArray, value);
        QFETCH(int, asInt);
        QFETCH(bool, asBool);
        putBytes(m_ini, "[S]\r\nk=" + value + "\r\n");
        const IniFile ini(m_ini);
        QCOMPARE(ini.readInt(QStringLiteral("S"), QStringLiteral("k"), -7), asInt);
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("k"), true), asBool);
        // An absent key gives the default either way.
        QCOMPARE(ini.readBool(QStringLiteral("S"), QStringLiteral("none"), true), true);
        QCOMPARE(ini.readInt(QStringLiteral("S"), QStringLiteral("none"), -7), -7);
    }

    // Without the file, reads give defaults, and deleting a key or erasing a section succeeds
    // without creating it. The first write creates the file, and a write into a missing folder
    // returns false.
    void iniMissingFile() {
        IniFile ini(m_ini);
        QVERIFY(ini.sections().isEmpty());
        QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(ini.deleteKey(QStringLiteral("S"), QStringLiteral("k")));
        QVERIFY(ini.eraseSection(QStringLiteral("S")));
        QVERIFY(!QFile::exists(m_ini));
        QVERIFY(ini.writeBool(QStringLiteral("Fonty"), QStringLiteral("Myriad Pro"), true));
        QCOMPARE(bytesOf(m_ini), QByteArray("[Fonty]\r\nMyriad Pro=True\r\n"));
        QVERIFY(!IniFile(m_dir.filePath(QStringLiteral("no/such/dir.ini")))
                     .write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    }

    // The file ends up with all three keys. Each write therefore starts from what is on disk, not
    // from a copy taken when its object was made.
    void iniTwoObjectsOnOneFile() {
        // The settings dialog and the form storage each hold their own object.
        IniFile first(m_ini);
        IniFile second(m_ini);
        QVERIFY(first.write(QStringLiteral("TForm2"), QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(second.write(QStringLiteral("TForm2"), QStringLiteral("b"), QStringLiteral("2")));
        QVERIFY(first.writeBool(QStringLiteral("TForm2"), QStringLiteral("c"), false));
        QCOMPARE(bytesOf(m_ini), QByteArray("[TForm2]\r\na=1\r\nb=2\r\nc=False\r\n"));
    }

    // ---- settings accessors ----

    void settingsAccessors() {
        // With no INI file, every accessor returns its default, including port 3306 and code page
        // 0.
        const Settings settings(m_ini);
        QCOMPARE(settings.branchDigit(), QStringLiteral("0"));
        QCOMPARE(settings.applicantName(), QString());
        QCOMPARE(settings.codePage(), 0);
        QCOMPARE(settings.centralPort(), 3306);
        QCOMPARE(settings.centralDatabase(), QStringLiteral("kobrix"));
        QCOMPARE(settings.centralUser(), QStringLiteral("kobrixlinux"));
        QVERIFY(!settings.ownNumbering());
        QCOMPARE(settings.defaultPassword(), QString());

        // The names use other cases than the accessors ask for, and one boolean is spelled in
        // lower case, which readBool treats as false. The applicant name holds a cp1250 byte.
        putBytes(m_ini,
                 "[Tform2]\r\nsuiDBEdit1_Text=Osiva \x9A"
                 "koda a.s.\r\nsuiDBEdit3_Text=Brno\r\n"
                 "suiEdit1_Text=CZ1234\r\nsuiDBEdit5_Text=3\r\nsuiCheckBox1_Checked=True\r\n"
                 "suiCheckBox2_Checked=true\r\nsuiDBCheckBox1_Checked=True\r\n"
                 "suiRadioGroup1_ItemIndex=2\r\nsuiCheckBox3_Checked=True\r\n"
                 "suiCheckBox4_Checked=False\r\ntiskqr_Checked=True\r\n"
                 "[Pripojeni]\r\nHesloPrvniPokus=tajne\r\nHesloVychozi=root6\r\n"
                 "[Kobrix]\r\nServer=10.0.0.5\r\nPort=3307\r\nDatabaze=kat\r\nUzivatel=u\r\nHeslo=h\r\n");
        // Read again at each call: no reload needed.
        QCOMPARE(settings.applicantName(), QStringLiteral("Osiva škoda a.s."));
        QCOMPARE(settings.applicantLine2(), QStringLiteral("Brno"));
        QCOMPARE(settings.applicantRegNumber(), QStringLiteral("CZ1234"));
        QCOMPARE(settings.branchDigit(), QStringLiteral("3"));
        QVERIFY(settings.ownNumbering());
        QVERIFY(!settings.centreMode());
        QVERIFY(settings.dotMatrix());
        QCOMPARE(settings.codePage(), 2);
        QVERIFY(settings.backSide());
        QVERIFY(!settings.latinName());
        QVERIFY(settings.printQr());
        QCOMPARE(settings.firstAttemptPassword(), QStringLiteral("tajne"));
        QCOMPARE(settings.defaultPassword(), QStringLiteral("root6"));
        QCOMPARE(settings.centralHost(), QStringLiteral("10.0.0.5"));
        QCOMPARE(settings.centralPort(), 3307);
        QCOMPARE(settings.centralDatabase(), QStringLiteral("kat"));
        QCOMPARE(settings.centralUser(), QStringLiteral("u"));
        QCOMPARE(settings.centralPassword(), QStringLiteral("h"));
    }

    // codePage is kept in the range 0 to 3. Values above give 3, values below give 0, and text
    // that is not a number gives 0.
    void settingsCodePageRange_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("codePage");
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("above") << "7" << 3;
        QTest::newRow("below") << "-1" << 0;
        QTest::newRow("not a number") << "CZ" << 0;
    }
    void settingsCodePageRange() {
        QFETCH(QString, stored);
        QFETCH(int, codePage);
        // The value is written under "TForm2", and Settings reads it from there, matching the
        // section name in any case.
        QVERIFY(IniFile(m_ini).write(QStringLiteral("TForm2"), QStringLiteral("suiRadioGroup1_ItemIndex"),
                                     stored));
        QCOMPARE(Settings(m_ini).codePage(), codePage);
    }

    // ---- command line ----

    void commandLine_data() {
        // Only "/offline", "/pcn_ne" and "/l" are recognised, each in any case. The first two are
        // recorded upper-cased in the order given, duplicates included. Strict numbering is on
        // unless /PCN_NE appears. An unknown or slash-less argument is ignored.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("strict");
        QTest::addColumn<bool>("skipSharedIni");
        QTest::addColumn<QStringList>("switches");
        QTest::newRow("none") << QStringList() << false << true << false << QStringList();
        QTest::newRow("offline lower case, second")
            << QStringList{"x", "/offline"} << true << true << false << QStringList{"/OFFLINE"};
        QTest::newRow("pcn_ne mixed case")
            << QStringList{"/Pcn_Ne"} << false << false << false << QStringList{"/PCN_NE"};
        QTest::newRow("both keep their order") << QStringList{"/pcn_ne", "/OFFLINE"} << true << false << false
                                               << QStringList{"/PCN_NE", "/OFFLINE"};
        // "/l" sets skipSharedIni only as the first argument and is never recorded among the
        // switches.
        QTest::newRow("l first") << QStringList{"/l", "/pcn_ne"} << false << false << true
                                 << QStringList{"/PCN_NE"};
        // An upper-case "/L" is not recognised, unlike the other switches.
        QTest::newRow("L upper case") << QStringList{"/L"} << false << true << false << QStringList();
        QTest::newRow("l second") << QStringList{"/offline", "/l"} << true << true << false
                                  << QStringList{"/OFFLINE"};
        QTest::newRow("not a switch")
            << QStringList{"/offline2", "OFFLINE"} << false << true << false << QStringList();
        QTest::newRow("given twice") << QStringList{"/offline", "/OFFLINE"} << true << true << false
                                     << QStringList{"/OFFLINE", "/OFFLINE"};
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, offline);
        QFETCH(bool, strict);
        QFETCH(bool, skipSharedIni);
        QFETCH(QStringList, switches);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.offline, offline);
        QCOMPARE(line.strictNumbering, strict);
        QCOMPARE(line.skipSharedIni, skipSharedIni);
        QCOMPARE(line.switches, switches);
        // The restart parameters are the recorded switches joined by single spaces.
        QCOMPARE(line.restartParameters(), switches.join(QLatin1Char(' ')));
    }

    // ---- files ----

    void copyFileKeepsTime() {
        const QString source = m_dir.filePath(QStringLiteral("src.bin"));
        const QString target = m_dir.filePath(QStringLiteral("dst.bin"));
        QByteArray content;
        // Varying bytes make a dropped, repeated or shifted block show up in the comparison.
        for (int i = 0; i < 40000; ++i) // over two blocks, not a whole number of them
            content.append(char(i * 7 % 251));
        putBytes(source, content);
        // The target starts longer than the source, so a copy that did not truncate it would leave
        // trailing bytes and fail the comparison.
        putBytes(target, QByteArray(60000, 'x'));
        const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6));
        {
            // The QFile is closed when the block ends, before the copy reads the source.
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QVERIFY(Files::copyFile(source, target));
        QCOMPARE(bytesOf(target), content);
        QCOMPARE(Files::fileDate(target), stamp);

        QVERIFY(
            !Files::copyFile(m_dir.filePath(QStringLiteral("none")), m_dir.filePath(QStringLiteral("new"))));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("new"))));
        // A missing file has no date, so fileDate gives an invalid value.
        QVERIFY(!Files::fileDate(m_dir.filePath(QStringLiteral("none"))).isValid());
        // Onto itself: the content survives.
        QVERIFY(Files::copyFile(source, source));
        QCOMPARE(bytesOf(source), content);
    }

    // makeFolder creates the missing parent folders too.
    void foldersAndListings() {
        const QString root = m_dir.filePath(QStringLiteral("vzory"));
        QVERIFY(Files::makeFolder(root + QStringLiteral("/sub/deeper")));
        putBytes(root + QStringLiteral("/a.fr3"), "a");
        putBytes(root + QStringLiteral("/.hidden"), "h");
        putBytes(root + QStringLiteral("/sub/deeper/b.fr3"), "b");

        // listFiles gives bare names of files on one level, hidden ones included, without folders.
        // Sorting removes any dependence on the listing order.
        QStringList files = Files::listFiles(root);
        files.sort();
        QCOMPARE(files, QStringList({".hidden", "a.fr3"}));
        // listEntries gives full paths of files and subfolders on one level, and does not descend
        // into them.
        QStringList entries = Files::listEntries(root);
        entries.sort();
        QCOMPARE(entries, QStringList({root + "/.hidden", root + "/a.fr3", root + "/sub"}));

        // emptyFolder removes everything inside, subfolders and hidden files included, but keeps
        // the folder. It returns false for a folder that does not exist.
        QVERIFY(Files::emptyFolder(root));
        QVERIFY(QDir(root).exists());
        QVERIFY(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        QVERIFY(!Files::emptyFolder(m_dir.filePath(QStringLiteral("none"))));
    }

    void programFolderHoldsTheProgram() {
        // This is the folder of the running program, with a trailing slash, so the test binary's
        // own name can be appended directly.
        const QString folder = Files::programFolder();
        QVERIFY(folder.endsWith(QLatin1Char('/')));
        QVERIFY(QFile::exists(folder + QStringLiteral("test_core")));
        QVERIFY(Process::programFileTime().isValid());
    }

    // ---- processes and machine ----

    void runWaitsForTheProgram() {
        // Waiting for the program makes run return true for a program that exits normally. A
        // program that cannot start gives false.
        QVERIFY(Process::run(QStringLiteral("/bin/true"), {}, true));
        QVERIFY(!Process::run(m_dir.filePath(QStringLiteral("no-such-program")), {}, true));

        QElapsedTimer timer;
        timer.start();
        // sleep is found on the search path. The 250 ms bound leaves room for timer granularity
        // below the 300 ms sleep and shows that run blocked until the program ended.
        QVERIFY(Process::run(QStringLiteral("sleep"), {QStringLiteral("0.3")}, true));
        QVERIFY(timer.elapsed() >= 250);

        // Arguments reach the program as they are: no shell reads them.
        const QString odd = m_dir.filePath(QStringLiteral("a b;$(echo c)'\""));
        QVERIFY(Process::run(QStringLiteral("touch"), {odd}, true));
        QVERIFY(QFile::exists(odd));
    }

    void addresses() {
        // hostAddressFor returns a dotted IPv4 text and an empty string for a name that does not
        // resolve. The .invalid domain never resolves.
        QCOMPARE(Process::hostAddressFor(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
        QCOMPARE(Process::hostAddressFor(QStringLiteral("no-such-host.invalid")), QString());
        // The local address may be empty on a machine without a network. Otherwise it must be four
        // dotted numbers, and a failure prints the value.
        const QString own = Process::localAddress();
        QVERIFY2(own.isEmpty() ||
                     QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$")).match(own).hasMatch(),
                 qPrintable(own));
    }

    void version() {
        const auto v = Process::programVersion();
        QVERIFY(v[0] >= 0);
        // The version text must equal the text given to the build through VUZUDA_VERSION_TEXT.
        QCOMPARE(Process::programVersionText(), QStringLiteral(VUZUDA_VERSION_TEXT));
    }

private:
    // Created once with the test object and removed with it, so every case shares this folder.
    QTemporaryDir m_dir;
    // Path of the INI file inside m_dir, set and cleared by init before each case.
    QString m_ini;
};

// Runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCore)
#include "TestCore.moc"
