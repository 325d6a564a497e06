#pragma once
// What the record commands call outside this module: other modules (preview,
// print tracking, copy of a printed label) and the editor window. An empty hook
// is skipped.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vuzuda::records {

struct RecordHooks {
    std::function<void()> preview;                         // preview of the current record
    std::function<void(const QString& typ)> printTracking; // print-tracking check of the type
    std::function<void()> newFromLastPrinted;              // "nová podle poslední tištěné"

    // Editor window.
    std::function<void(const QString& typ)> selectTab;     // shows the tab, without the tab-change steps
    std::function<void(const QString& column)> focusField; // on the selected tab
    std::function<void(bool visible)> nonOfficialButton;   // "tisk neúřední"
    std::function<void()> hideTemplateList;                // and clear a prepared preview
    std::function<void()> clearLongMixtureText;            // memo of the long mixture text
    std::function<void(const QString& text)> setLongMixtureText;
    std::function<void()> applicantChanged;   // the settings' applicant changed: the window caption
    std::function<void()> collapseComponents; // panel "Složení směsi 11 - 20"

    // The label text editor "Kopie/oprava/kontrola textů": the edited lines, or
    // nullopt on "storno".
    std::function<std::optional<QStringList>(const QString& heading, const QStringList& lines)> editText;
};

} // namespace vuzuda::records
