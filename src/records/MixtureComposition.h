#pragma once
// The composition of a mixture label: components 1 to 10 in the label record,
// 11 to 20 in its `nnavesky_smes` row. The component picker of a row, the mixture
// picker that fills name and composition from the catalogue and a mixture batch of
// `smesi`, the component names in the label language, and the writing of a whole
// composition (also used by the batch lookup "?MP").

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace vuzuda::records {

class CataloguePickers;
class RecordLifecycle;
class Translation;

class MixtureComposition {
public:
    static constexpr int kComponents = 20;

    struct Component {
        QString name;     // sdruh<n>
        QString variety;  // sodruda<n>
        QString share;    // procento<n>
        QVariant species; // csdruh<n>
    };

    MixtureComposition(RecordLifecycle& records, CataloguePickers& pickers, Translation& translation);

    // "<" of component row n (1..20).
    void pickComponent(int row);
    // "<" beside the first name line.
    void pickMixture();

    // The name of a component of the catalogue in the label language. With emptyIsNone a
    // found but empty foreign name counts as none (the Czech name stays).
    QString componentName(const QString& czechName, const QVariant& species, bool emptyIsNone);

    // Every component emptied (name, variety, share, species number) and posted; the
    // component row is created when missing.
    void emptyComposition();
    // Components 1.. written in order into an empty composition, each posted.
    void writeComposition(const QList<Component>& components);
    // The composition of a batch in place of the record's: components 1 to 10 emptied, the
    // component row deleted and created anew, then the components written.
    void replaceComposition(const QList<Component>& components);

    // A share of a mixture batch as the operator writes it: decimal comma, no zeros after it.
    static QString shareText(const QVariant& value);
    // The stop message of a batch with more components than the composition holds.
    static QString tooManyComponents(int count);

    static const QString emptyRowRefusal;
    static const QString offlineRefusal;

private:
    // The species name in the chosen foreign label language; nullopt when none is chosen or
    // the species has no row.
    std::optional<QString> foreignName(const QVariant& species);

    RecordLifecycle& m_records;
    CataloguePickers& m_pickers;
    Translation& m_translation;
};

} // namespace vuzuda::records
