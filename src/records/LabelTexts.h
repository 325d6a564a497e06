#pragma once
// The standard texts of the workstation that a label carries: four packaging
// texts and the genetically-modified text in its settings row, the "other" text in
// "text_jin.ini". Edits them through the text editor and copies the chosen ones
// into the label record (the write-texts step before preview and print).

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vuzuda::db {
struct Session;
class RecordSet;
} // namespace vuzuda::db

namespace vuzuda::records {

class LabelTexts {
public:
    enum class Kind { NoPackaging, Dangerous, Safe, Returnable, Gmo, Other };
    using Editor =
        std::function<std::optional<QStringList>(const QString& heading, const QStringList& lines)>;

    explicit LabelTexts(db::Session& session);

    static QString heading(Kind kind);
    // Column of `nnavesky_nast`; empty for the other text (a file).
    static QString column(Kind kind);
    static inline const QString otherTextFileName = QStringLiteral("text_jin.ini");

    // Menu "Servis" -> "Text návěsky": shows the text in the editor and stores it on "uložit".
    void edit(Kind kind, const Editor& editor);

    // Contents of "text_jin.ini" (empty when it does not exist).
    QString otherText() const;
    QString otherTextPath() const;

    // Copies the texts chosen by the packaging flags, `jt` and `mo` of the record into
    // `text_ob`, `text_jt` and `text_mo` of the row `id`.
    void writeTexts(const QString& id, const db::RecordSet& record);

    // Each line followed by CR LF, the last one too.
    static QString joinLines(const QStringList& lines);
    // One entry per line; a line break at the end gives no empty last line.
    static QStringList splitLines(const QString& text);

private:
    db::Session& m_session;
};

} // namespace vuzuda::records
