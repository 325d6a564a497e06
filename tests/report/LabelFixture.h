/*
 * Builds a report::DataTable with 30 label columns followed by 60 mixture columns, and count rows
 * of fixed Czech values for the given type. Only id and the label number change from row to row:
 * id is n + 1, and ccislo and carkod both hold the number. Type smes changes druh1 and druh2 and
 * fills the first four mixture components, brambory changes only odruda, and any other type gets
 * the default values. Rows are filled in column order, so a column and its value must always be
 * changed together.
 */
#pragma once
// A label record of each type as the print query delivers it (a few columns
// null, Czech text everywhere), for the template tests and the benchmark.

#include "report/DataTable.h"

#include <QDate>

namespace vuzuda::test {

inline report::DataTable labelRows(const QString& type, int count = 1) {
    report::DataTable t;
    t.columns = {QStringLiteral("id"),         QStringLiteral("typ"),        QStringLiteral("druh1"),
                 QStringLiteral("druh2"),      QStringLiteral("odruda"),     QStringLiteral("generace1"),
                 QStringLiteral("generace2"),  QStringLiteral("partie"),     QStringLiteral("hmotnost1"),
                 QStringLiteral("hmotnost2"),  QStringLiteral("hmotnost3"),  QStringLiteral("vzorkovani"),
                 QStringLiteral("moridlo1"),   QStringLiteral("moridlo2"),   QStringLiteral("trideni"),
                 QStringLiteral("kodzony"),    QStringLiteral("expirace"),   QStringLiteral("ean"),
                 QStringLiteral("vyuziti"),    QStringLiteral("ep"),         QStringLiteral("text_ob"),
                 QStringLiteral("text_mo"),    QStringLiteral("text_jt"),    QStringLiteral("dodavatel1"),
                 QStringLiteral("dodavatel2"), QStringLiteral("dodavatel3"), QStringLiteral("ccislo"),
                 QStringLiteral("carkod"),     QStringLiteral("zemevyroby"), QStringLiteral("czbio")};
    const bool smes = type == u"smes";
    // Twenty components, each the triple sdruh, sodruda, procento, in the order the row loop below
    // appends them.
    for (int i = 1; i <= 20; ++i)
        t.columns << QStringLiteral("sdruh%1").arg(i) << QStringLiteral("sodruda%1").arg(i)
                  << QStringLiteral("procento%1").arg(i);
    for (int n = 0; n < count; ++n) {
        // 4, then 0815, then 1000001 + n padded to 7 digits: n = 0 gives 408151000001.
        const QString number =
            QStringLiteral("4%1%2").arg(QStringLiteral("0815")).arg(1000001 + n, 7, 10, QChar(u'0'));
        // Values follow the column list one to one; hmotnost3 and the unused mixture triples are
        // null.
        QVariantList r{n + 1,
                       type,
                       smes ? QStringLiteral("Jetelotravní směs") : QStringLiteral("Pšenice setá ozimá"),
                       smes ? QStringLiteral("pro střední polohy") : QStringLiteral("Triticum aestivum L."),
                       type == u"brambory" ? QStringLiteral("Červená Růže") : QStringLiteral("Bohemia"),
                       QStringLiteral("C1"),
                       QStringLiteral("certifikované osivo 1. generace"),
                       QStringLiteral("CZ-1234-56789-01"),
                       QStringLiteral("25"),
                       QStringLiteral("kg"),
                       QVariant(), // hmotnost3 null
                       QStringLiteral("03/2025"),
                       QStringLiteral("Celest Trio 060 FS"),
                       QStringLiteral("difenokonazol, fludioxonil, tebukonazol"),
                       QStringLiteral("35-55"),
                       QStringLiteral("ZP-d1"),
                       QDate(2026, 6, 30),
                       QStringLiteral("8594001234567"),
                       QStringLiteral("pícní využítí"),
                       QStringLiteral("A"),
                       QStringLiteral("Obal bezpečný – lze likvidovat s komunálním odpadem."),
                       QStringLiteral("Geneticky nemodifikovaná odrůda."),
                       QStringLiteral("Chraňte před vlhkem a přímým slunečním světlem."),
                       QStringLiteral("Osiva Žďár, s.r.o."),
                       QStringLiteral("Nádražní 12, 591 01 Žďár nad Sázavou"),
                       QStringLiteral("CZ0815"),
                       number,
                       number,
                       QStringLiteral("Česká republika"),
                       QStringLiteral("002")};
        static const char* const species[] = {"jílek vytrvalý", "kostřava luční", "jetel luční",
                                              "bojínek luční"};
        static const char* const varieties[] = {"Kentaur", "Pronto", "Spurt", "Levočský"};
        // The four shares add up to 100.
        static const char* const shares[] = {"40", "30", "20", "10"};
        for (int i = 0; i < 20; ++i) {
            // Three values per component in every row, real ones only for the first four of smes,
            // so each row has 90 values like the column list.
            if (smes && i < 4)
                r << QString::fromUtf8(species[i]) << QString::fromUtf8(varieties[i])
                  << QString::fromUtf8(shares[i]);
            else
                r << QVariant() << QVariant() << QVariant();
        }
        t.rows.append(r);
    }
    return t;
}

} // namespace vuzuda::test
