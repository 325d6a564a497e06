#pragma once
// The label editor in the left half of the main window: the three tabs "Zaziduz
// osivo", "Zaziduz brambory", "Zaziduz směsi" filled with their label pages and kept
// in step with the record commands. Clicking a tab (or selecting it from a menu)
// runs the leaving and entering steps; the start-up selects its tab quietly.
//
// A tab's page is built when the tab first shows (or when asked for), so the window
// comes up with one page instead of three.
//
// Embedding: construct it on the window's tab widget ("suiPageControl1" with its
// pages in that order), plug startupSelect()/startupShow() into the start-up hooks,
// route the menu items "Návěska …" to showType(), and fill the remaining hooks of
// LabelRecords (preview, print tracking, copy of a printed label, template list).

#include "records/LotLookups.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

namespace vuzuda::records {
class LabelRecords;
}

namespace vuzuda::ui::records {

class LabelPage;

class LabelEditor : public QObject {
    Q_OBJECT
public:
    LabelEditor(vuzuda::records::LabelRecords& records, QTabWidget* tabs, QObject* parent = nullptr);

    // A tab widget laid out as the main window's, for use without it.
    static QTabWidget* createTabs(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    // The page of a tab, built now if it was not shown yet.
    LabelPage* page(const QString& typ);
    // The pages built so far; the others come when their tab first shows.
    QList<LabelPage*> builtPages() const;
    QString currentType() const;

    // At start-up: the record of the restored tab, then (after the window title is set)
    // the tab of that record. The tab steps run from then on.
    void startupSelect();
    void startupShow();
    // Menu items "Návěska uznané osivo" / "Návěska brambory" / "Návěska směsi": the
    // leaving and entering steps, also when the tab is already selected.
    void showType(const QString& typ);

signals:
    // A tab's page was built (on its first showing): the window applies its control states.
    void pageBuilt(vuzuda::ui::records::LabelPage* page);
    // Buttons of the editor whose commands come with other modules.
    void mixturePickRequested();
    void componentPickRequested(int row);
    void secondTreatmentRequested();
    void lotLookupRequested(vuzuda::records::LotLookups::Lookup lookup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LabelPage* build(int index);
    void tabChanged(int index);
    void switchTo(const QString& typ);
    void refreshPackaging();
    void run(const std::function<void()>& command);

    vuzuda::records::LabelRecords& m_records;
    QTabWidget* m_tabs;
    QList<LabelPage*> m_pages; // by tab, nullptr until built
    bool m_active = false;     // the start-up selection has shown its record
    bool m_quiet = false;      // the program selects a tab: no tab steps
};

} // namespace vuzuda::ui::records
