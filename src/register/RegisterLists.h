#pragma once
// "kontrola integrity řady a tisk" and its three menu variants: the gap check of
// the window's date range and branch, then the list of used label numbers, or
// the list of the database's procedure "seznam_nnav" when it has one.

#include "db/Session.h"
#include "printing/InstalledPrinters.h"
#include "register/GapCheck.h"
#include "register/RegisterQuery.h"
#include "report/Report.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace vuzuda::reg {

enum class ListKind { Whole, Applicant, Liquidation, Selection };

struct ListRequest {
    ListKind kind = ListKind::Whole;
    QDate from;
    QDate to;
    QString branch;
    bool listEmpty = true;    // the window's list is not open or has no line
    QString currentD3;        // `dodavatel3` of the window's current line
    QStringList selectedMinc; // `minc` of the selected lines
};

class RegisterLists {
public:
    static const QString kDataSet; // "frxDBDatasetq1"
    static const QString kGapFile; // "chyba_rada.txt"

    struct Hooks {
        // Shows the made report: the designer when design is set, else the preview window.
        std::function<void(report::Report&, bool design)> show;
        // Opens a file with the desktop's program.
        std::function<bool(const QString& path)> openFile;
    };

    RegisterLists(db::Session& s, const printing::InstalledPrinters& printers, Hooks hooks);

    void setHooks(Hooks hooks);
    void run(const ListRequest& request);

    // The batches of the filter's range in the order of their numbers, and their gaps.
    QList<BatchRange> readRanges(db::Db& d, const RegisterQuery& q) const;
    QList<Gap> checkGaps(db::Db& d, const RegisterQuery& q) const { return GapCheck::find(readRanges(d, q)); }

    // What the last run handed to the report (tests read it).
    const core::DataTable& lastData() const { return m_lastData; }

    // Carriage returns and line feeds of `text_jt` become spaces, the text is trimmed and
    // double spaces become single (one pass).
    static QString cleanText(QString text);
    static void cleanTexts(core::DataTable& t);

private:
    bool procedureAvailable();
    void procedureList(const ListRequest& r, const QString& d1, const QString& title);
    void registerList(const ListRequest& r, const QString& d1, const QString& title);
    core::DataTable selectionData(db::Db& d, const RegisterQuery& q, const QStringList& minc);
    core::DataTable withPlaceholders(db::Db& d, const RegisterQuery& q, const QList<Gap>& gaps);
    void show(core::DataTable data, const QString& templateName, const QString& title, const ListRequest& r,
              bool ownPrinter);

    db::Session& m_s;
    const printing::InstalledPrinters& m_printers;
    Hooks m_hooks;
    QString m_listPrinter;
    core::DataTable m_lastData;
};

} // namespace vuzuda::reg
