#pragma once
// Species names of the mixture components in a label language: the translation
// setting of the tab "Zaziduz směsi" (not stored) and the translation of
// components 1 to 20 by their catalogue species numbers.

#include <QList>
#include <QString>

namespace vuzuda::records {

class RecordLifecycle;

class Translation {
public:
    enum class Mode {
        Append,
        Replace
    }; // "doplnit": Czech name and translation; "nahradit": translation alone

    struct Language {
        QString caption; // item of the list "překladem do jazyka"
        QString code;    // "nazev" + code is the column of cenikcj; "c" is Czech
    };
    static const QList<Language>& languages();
    static inline const QString czech = QStringLiteral("c");

    explicit Translation(RecordLifecycle& records);

    // Check box "    název druhu": on chooses "doplnit".
    void setOn(bool on);
    bool on() const { return m_on; }
    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    // Column of the label language of cenikcj; empty for Czech or an unknown code.
    static QString column(const QString& code);

    // A language was chosen: pending edits are posted and the components translated.
    void translate(const QString& code);
    // The label language chosen in the list since the setting was switched on; empty: none.
    const QString& language() const { return m_language; }
    // Whether the pickers give names in a foreign label language.
    bool foreign() const { return m_on && !m_language.isEmpty() && m_language != czech; }

    static const QString missingSpeciesNumber;

private:
    // False when a component without a species number stopped the translation.
    bool translateComponent(int n, const QString& code);

    RecordLifecycle& m_records;
    bool m_on = false;
    Mode m_mode = Mode::Append;
    QString m_language;
};

} // namespace vuzuda::records
