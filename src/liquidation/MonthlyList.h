#pragma once
// "Odeslat měsíční seznam na ÚKZÚZ": the list of label numbers used in the previous
// calendar month, all branches, printed with "seznam.fr3" into pdf/<yyyy_mm>.pdf and
// handed with a prepared message to the desktop's mail client. The PDF stays whatever
// becomes of the mail.

#include "db/Session.h"
#include "platform/MailHandOff.h"
#include "report/Report.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vuzuda::liquidation {

class MonthlyList {
public:
    static const QString kAuthor; // creator and producer of the PDF: "Doridiz Kobrix"

    struct Period {
        QDate first;
        QDate last;
    };
    // The calendar month before the one of today.
    static Period period(const QDate& today);
    // "pdf/yyyy_mm.pdf", relative to the program folder.
    static QString fileName(const Period& period);
    // mm and yyyy joined by the date separator of the Czech locale ("04.2025").
    static QString monthText(const Period& period);

    // Hands the mail over; false with the reason when the client could not take it.
    using Mailer = std::function<bool(const platform::MailMessage&, QString* error)>;

    explicit MonthlyList(db::Session& s, Mailer mailer = &platform::MailHandOff::send)
        : m_s(s), m_mailer(std::move(mailer)) {}

    // The whole command for the month before today; false when no PDF was made.
    bool run(report::Report& report, const QDate& today = QDate::currentDate());

    // Texts of the mail.
    static QString subject(const Period& period, const QString& code, const QString& name);
    static QString body(const Period& period, const QString& code, const QString& name);

private:
    db::Session& m_s;
    Mailer m_mailer;
};

} // namespace vuzuda::liquidation
