#pragma once
// Windows INI file: cp1250 on disk, section and key names compared without
// regard to case, order of sections and keys kept as in the file. Every change
// is written to disk at once (as the Windows profile functions do), through a
// temporary file so a crash never leaves half a file.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vuzuda::core {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // Re-reads the file (a missing file is an empty INI).
    void reload();

    QString read(const QString& section, const QString& key, const QString& def = {}) const;
    int readInt(const QString& section, const QString& key, int def) const;
    // "True" exactly is true (as the stored check states are written).
    bool readBool(const QString& section, const QString& key, bool def) const;
    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // These write the file immediately; false when it cannot be written.
    bool write(const QString& section, const QString& key, const QString& value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

private:
    // One line of a section: a key with its value, or a line kept as it was
    // (comment, blank line, text without "=").
    struct Entry {
        QString key;
        QString value;
        QString line; // text on disk; rebuilt when the value changes
        bool isKey = false;
    };
    struct Section {
        QString name;
        QString header; // the "[name]" line as on disk
        QList<Entry> entries;
    };
    Section* find(const QString& section);
    const Section* find(const QString& section) const;
    bool save() const;

    QString m_path;
    QStringList m_preamble; // lines before the first section, kept as they are
    QList<Section> m_sections;
};

} // namespace vuzuda::core
