/*
 * Checks that a mixture's percentages add up to 100 before a label prints. The helpers accept a
 * comma or a dot as the decimal mark, round to two decimals and compare the rounded sum with 100,
 * so three shares of 33.333 round to 33.33 each and sum to 99.99, which fails. checkBeforePrint
 * picks the source of the numbers: the preview's object "smes" when it exists, the record's shares
 * otherwise. It shows the stop message itself.
 */
#include "MixturePercentages.h"

#include "db/RecordSet.h"
#include "db/Session.h"
#include "report/Report.h"
#include "report/ReportObject.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace vuzuda::printing {

namespace {
std::optional<double> number(QString text) {
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}
} // namespace

double MixturePercentages::round2(double value) {
    // For example 0.125 gives 12.5, std::round gives 13, and the result is 0.13.
    return std::round(value * 100.0) / 100.0;
}

double MixturePercentages::longTextSum(const QString& text) {
    // Words are split only on blanks, CR and LF, so a tab leaves its neighbours in one word.
    static const QRegularExpression separators(QStringLiteral("[ \\r\\n]+"));
    double sum = 0;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts)) {
        // Only the text before the first "%" counts: "40%" adds 40, "12,5%" adds 12.5, "ca%" adds
        // nothing, and a word without "%" is skipped.
        const int percent = word.indexOf(QLatin1Char('%'));
        if (percent < 0)
            continue;
        if (const auto n = number(word.left(percent)))
            sum += *n;
    }
    return round2(sum);
}

double MixturePercentages::sharesSum(const QStringList& shares) {
    double sum = 0;
    for (const QString& share : shares)
        sum += round2(number(share).value_or(0));
    return round2(sum);
}

QString MixturePercentages::format(double sum) {
    // The operator reads the sum as a Czech number: "99,99".
    QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    czech.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format with 15 significant digits writes no trailing zeros, so a sum of 100 prints
    // as "100".
    return czech.toString(sum, 'g', 15);
}

std::optional<QString> MixturePercentages::checkLongText(const QString& text) {
    const double sum = longTextSum(text);
    // The sum is already rounded, so 99.999 counts as 100 and passes.
    if (sum == 100)
        return std::nullopt;
    return QStringLiteral("Součet procent v dlouhé směsi není 100% (") + format(sum) +
           QStringLiteral("%)! Nelze pokračovat.");
}

std::optional<QString> MixturePercentages::checkShares(const QStringList& shares) {
    const double sum = sharesSum(shares);
    if (sum == 100)
        return std::nullopt;
    return QStringLiteral("Součet procent ve směsi není 100% (") + format(sum) +
           QStringLiteral("%)! Nelze pokračovat.");
}

QStringList MixturePercentages::recordShares(db::Db& db, const db::RecordSet& record, qint64 recordId) {
    QStringList shares;
    for (int n = 1; n <= 10; ++n)
        shares << record.text(QStringLiteral("procento%1").arg(n));
    db::Query components =
        db.query(QStringLiteral("select * from nnavesky_smes where nnavesky_id = ?"), {recordId});
    // Without a component row the list keeps only its ten entries.
    if (!components.empty())
        for (int n = 11; n <= 20; ++n)
            shares << components.text(QStringLiteral("procento%1").arg(n));
    return shares;
}

bool MixturePercentages::checkBeforePrint(db::Session& session, const report::Report& preview,
                                          const db::RecordSet& record, qint64 recordId, QString* longText) {
    std::optional<QString> failure;
    if (const report::ReportObject* smes = preview.findObject(QStringLiteral("smes"))) {
        *longText = smes->text();
        failure = checkLongText(*longText);
    } else {
        failure = checkShares(recordShares(session.current(), record, recordId));
    }
    if (failure)
        session.op.message(*failure, core::Icon::Error);
    return !failure;
}

} // namespace vuzuda::printing
