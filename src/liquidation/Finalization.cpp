/*
 * Prepares the finalization order. The register query for one print batch of the workstation's
 * branch gives the rows, company turns the batch's lot into its enterprise text, and both go into
 * the report before it is prepared.
 */
#include "Finalization.h"

#include "register/RegisterQuery.h"

#include <QStringList>
#include <memory>

namespace vuzuda::liquidation {

const QString Finalization::kDataSet = QStringLiteral("frxDBDatasetq2");

Finalization::LotKey Finalization::lotKey(const QString& partie) {
    const QStringList parts = partie.split(QLatin1Char('-'));
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i) : QString(); };
    // Example: "12-3456-78901-23" gives "1"+"12" → "12", then "78901" and "00", so partie
    // "127890100" and podnik "3456". Missing parts become empty, so "" gives partie "100".
    return {(QStringLiteral("1") + part(0)).right(2) + part(2) + QStringLiteral("00"), part(1)};
}

QString Finalization::company(const QString& partie) {
    const LotKey key = lotKey(partie);
    db::Query q = m_s.current().query(QStringLiteral("select * from pp where partie = ? and podnik = ?"),
                                      {key.partie, key.podnik});
    return q.text(QStringLiteral("ico")) + QStringLiteral(", ") + q.text(QStringLiteral("nazevpodni"));
}

bool Finalization::prepare(report::Report& report, const QDateTime& tisk) {
    db::Db& d = m_s.current();
    reg::RegisterQuery query;
    query.setFilterLine(QStringLiteral("where tisk = ? and stredisko = ?"),
                        {tisk.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), m_s.settings.branchDigit()});
    query.setLastLine(QStringLiteral("group by tisk"));
    // Grouped by tisk, the filtered batch yields one row whose partie names the lot.
    db::Query batch = d.query(query.sql(), query.values());
    const QString icon = company(batch.text(QStringLiteral("partie")));
    auto rows = std::make_shared<core::DataTable>(batch.table());
    if (!report.loadTemplate(m_s.path(QStringLiteral("finalizace.fr3"))))
        return false;
    report.setTextVariable(QStringLiteral("icon"), icon);
    report.bindDataSet(kDataSet, rows);
    return report.prepare();
}

} // namespace vuzuda::liquidation
