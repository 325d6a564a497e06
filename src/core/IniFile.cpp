/*
 * Parses an INI file into sections of entries, and each entry keeps its original line. Saving
 * therefore rewrites untouched lines, comments and blank lines as they were read, only with CRLF
 * line ends. Lookups go through find, which returns the first section whose name matches without
 * regard to case. Each change first calls reload to take the file as it is on disk, then edits the
 * lines in memory, and save rebuilds the whole text and writes it through QSaveFile. Values lose
 * their quotes on reading and get quotes on writing only where the round trip needs them.
 */
#include "core/IniFile.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QSaveFile>

namespace vuzuda::core {

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s) {
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && isBlank(s.at(start)))
        ++start;
    while (end > start && isBlank(s.at(end - 1)))
        --end;
    return s.mid(start, end - start);
}

bool quoted(const QString& v) {
    return v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"');
}

// The value as GetPrivateProfileString gives it: blanks around it dropped, then
// one enclosing pair of double quotes.
QString valueOnRead(const QString& raw) {
    const QString v = trimBlanks(raw);
    // Example: a raw value made of two blanks, then "a b" in quotes, then a tab, reads as a b
    // without the quotes; a lone quote character stays, since stripping needs at least two
    // characters.
    return quoted(v) ? v.mid(1, v.size() - 2) : v;
}

// Quotes only where reading back would otherwise change the value.
QString valueOnDisk(const QString& value) {
    const bool needsQuotes =
        !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) || quoted(value));
    return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {
    // The file is read at once, and a missing file leaves the object empty.
    reload();
}

void IniFile::reload() {
    m_preamble.clear();
    m_sections.clear();

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = Cp1250::decode(file.readAll()).split(QLatin1Char('\n'));
    // Splitting text that ends in "\n" leaves a trailing empty string, which is not a line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QString& line : lines) {
        // CRLF lines lose their "\r" here, so files with CRLF and with LF line ends parse alike.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = trimBlanks(line);
        if (trimmed.startsWith(QLatin1Char('['))) {
            qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // A header without "]" takes the rest of the line as the name, and text after "]" is
            // ignored; "[ Main ] x" gives the name "Main".
            if (close < 0)
                close = trimmed.size();
            m_sections.append(Section{trimBlanks(trimmed.mid(1, close - 1)), line, {}});
            continue;
        }
        if (m_sections.isEmpty()) {
            // Keys before the first section belong to no section and are never read.
            m_preamble.append(line);
            continue;
        }
        Entry entry;
        entry.line = line;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines starting with ";" and lines without "=" are kept only as text. The key ends at the
        // first "=", so a value may itself contain "=".
        if (!trimmed.startsWith(QLatin1Char(';')) && eq >= 0) {
            entry.isKey = true;
            entry.key = trimBlanks(line.left(eq));
            entry.value = valueOnRead(line.mid(eq + 1));
        }
        m_sections.back().entries.append(entry);
    }
}

IniFile::Section* IniFile::find(const QString& section) {
    for (Section& s : m_sections)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::find(const QString& section) const {
    for (const Section& s : m_sections)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

QString IniFile::read(const QString& section, const QString& key, const QString& def) const {
    // Only the first section of a name counts, and in it the first key of a name.
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (e.isKey && sameName(e.key, key))
                return e.value;
    return def;
}

int IniFile::readInt(const QString& section, const QString& key, int def) const {
    const QString text = read(section, key);
    bool ok = false;
    // "0x1A" reads as 26. A missing key, empty text, other characters or a number too big for int
    // all give def.
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                : text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    if (!hasKey(section, key))
        return def;
    // A present key with any other value, including "true" or "1", reads as false; only a missing
    // key gives def.
    return read(section, key) == QLatin1String("True");
}

bool IniFile::hasSection(const QString& section) const {
    return find(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (e.isKey && sameName(e.key, key))
                return true;
    return false;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& s : m_sections)
        if (find(s.name) == &s)
            names.append(s.name);
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    if (const Section* s = find(section))
        for (const Entry& e : s->entries)
            if (e.isKey && !names.contains(e.key, Qt::CaseInsensitive))
                names.append(e.key);
    return names;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
    // Start from the file as it is now, so two objects on one file never undo
    // each other's changes (the profile functions always work on the file).
    reload();
    const QString line = key + QLatin1Char('=') + valueOnDisk(value);
    Section* s = find(section);
    if (!s) {
        // A blank line between sections, as the files written by Windows have.
        if (!m_sections.isEmpty()) {
            QList<Entry>& previous = m_sections.back().entries;
            // A blank entry is added only when the previous section does not already end with a
            // blank line.
            if (previous.isEmpty() || !trimBlanks(previous.back().line).isEmpty())
                previous.append(Entry{});
        }
        m_sections.append(Section{section, QLatin1Char('[') + section + QLatin1Char(']'), {}});
        // s points into m_sections and stays valid because the list does not grow again before
        // save.
        s = &m_sections.back();
    }
    for (Entry& e : s->entries) {
        if (e.isKey && sameName(e.key, key)) {
            e.value = value;
            // The rebuilt line uses the key as spelled in the file, not as passed in, and drops
            // any blanks the old line had around "=".
            e.line = e.key + QLatin1Char('=') + valueOnDisk(value);
            return save();
        }
    }
    // A new key goes after the section's last line that is not blank.
    qsizetype at = s->entries.size();
    while (at > 0 && trimBlanks(s->entries.at(at - 1).line).isEmpty())
        --at;
    s->entries.insert(at, Entry{key, value, line, true});
    return save();
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return write(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool IniFile::eraseSection(const QString& section) {
    reload();
    // Every section of that name is removed, duplicates included; when none matches, nothing is
    // written and the result is true.
    const auto removed = m_sections.removeIf([&](const Section& s) { return sameName(s.name, section); });
    return removed == 0 || save();
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    reload();
    Section* s = find(section);
    // A missing section counts as success, and nothing is written.
    if (!s)
        return true;
    // Every occurrence of the key in the first matching section is removed; a later section of the
    // same name keeps its copies.
    const auto removed = s->entries.removeIf([&](const Entry& e) { return e.isKey && sameName(e.key, key); });
    return removed == 0 || save();
}

bool IniFile::save() const {
    QString text;
    const QLatin1String crlf("\r\n");
    // Preamble lines are written back before the first header, although read never looks at them.
    for (const QString& line : m_preamble)
        text += line + crlf;
    for (const Section& s : m_sections) {
        text += s.header + crlf;
        for (const Entry& e : s.entries)
            text += e.line + crlf;
    }
    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and replaces the target only on commit; cancelWriting
    // leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Cp1250::encode(text);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vuzuda::core
