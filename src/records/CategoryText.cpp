/*
 * Maps a typed category code to the category text of a label type, using one fixed table for
 * "osivo" and one for "brambory"; any other type, and any code missing from its table, gives
 * nullopt.
 */
#include "records/CategoryText.h"

#include "records/LabelType.h"

#include <QHash>
#include <QLocale>

namespace vuzuda::records {

std::optional<QString> CategoryText::of(const QString& typ, const QString& code) {
    static const QHash<QString, QString> seed{
        {QStringLiteral("C1"), QStringLiteral("CERTIFIKOVANÉ OSIVO")},
        {QStringLiteral("C2"), QStringLiteral("CERTIFIKOVANÉ OSIVO")},
        {QStringLiteral("E"), QStringLiteral("ZÁKLADNÍ ROZMN.MATER.")},
        {QStringLiteral("SE"), QStringLiteral("OSIVO PŘEDSTUPŇŮ")},
        {QStringLiteral("SE1"), QStringLiteral("OSIVO PŘEDSTUPŇŮ")},
        {QStringLiteral("SE2"), QStringLiteral("OSIVO PŘEDSTUPŇŮ")},
    };
    static const QHash<QString, QString> potato{
        {QStringLiteral("C1"), QStringLiteral("CERTIFIKOVANÁ SADBA")},
        {QStringLiteral("C2"), QStringLiteral("CERTIFIKOVANÁ SADBA")},
        {QStringLiteral("E"), QStringLiteral("ZÁKLADNÍ SADBA")},
        {QStringLiteral("SE"), QStringLiteral("ZÁKLADNÍ SADBA")},
        {QStringLiteral("SE1"), QStringLiteral("ZÁKLADNÍ SADBA")},
        {QStringLiteral("SE2"), QStringLiteral("ZÁKLADNÍ SADBA")},
    };
    // Picks the table by type; an unknown type leaves nullptr and ends the lookup with nullopt.
    const QHash<QString, QString>* table = typ == LabelType::seed     ? &seed
                                           : typ == LabelType::potato ? &potato
                                                                      : nullptr;
    if (!table)
        return std::nullopt;
    // The code is upper-cased with the default locale first, so "se1" finds "SE1" and gives "OSIVO
    // PŘEDSTUPŇŮ" for seed and "ZÁKLADNÍ SADBA" for potato.
    const auto it = table->constFind(QLocale().toUpper(code));
    if (it == table->constEnd())
        return std::nullopt;
    return *it;
}

} // namespace vuzuda::records
