#pragma once
// One tab of the label editor: the fields of a label type bound to the record
// result set, the "<" pickers and case arrows of the tabs "osivo" and "brambory",
// the check boxes and packaging buttons, and on the tab "smes" the use list, the
// translation setting and the composition panels.

#include "records/LotLookups.h"
#include "records/RecordLifecycle.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vuzuda::records {
class LabelRecords;
}

namespace vuzuda::ui::records {

class CompositionPanel;
class FieldEdit;
class LongMixtureDialog;

class LabelPage : public QWidget {
    Q_OBJECT
public:
    LabelPage(const QString& typ, vuzuda::records::LabelRecords& records, QWidget* parent = nullptr);

    const QString& type() const { return m_type; }
    FieldEdit* field(const QString& column) const { return m_fields.value(column); }
    // The row that holds the field: later modules put their buttons there.
    QWidget* fieldRow(const QString& column) const { return m_rows.value(column); }
    QList<FieldEdit*> fields() const { return m_fields.values(); }
    // Shows the packaging of the record, or no button checked.
    void showPackaging(std::optional<vuzuda::records::Packaging> packaging);

    // Tab "smes" only (nullptr elsewhere).
    CompositionPanel* components1to10() const { return m_panel10; }
    CompositionPanel* components11to20() const { return m_panel20; }
    QComboBox* useList() const { return m_use; }
    // The dialog "Směs více jak 20 komponent" of the tab "smes".
    LongMixtureDialog* longMixtureDialog() const { return m_longMixture; }

    static const QStringList& useItems();

signals:
    // Buttons whose commands the window runs (through its refusals where it has them).
    void mixturePickRequested();
    void componentPickRequested(int row);
    void secondTreatmentRequested();
    void lotLookupRequested(vuzuda::records::LotLookups::Lookup lookup);

private:
    QWidget* addRow(const QString& caption, const QList<QPair<QString, int>>& fields);
    void addPicker(const QString& column, const QString& name, std::function<void()> action);
    void addCaseArrows(const QString& column);
    void addChecks(const QList<QPair<QString, QString>>& checks);
    void addPackaging(const QList<QPair<vuzuda::records::Packaging, QString>>& buttons);
    void addTranslation();
    // A lot lookup button beside column.
    void addLookup(const QString& column, const QString& caption, const QString& name,
                   vuzuda::records::LotLookups::Lookup lookup);
    void addComposition();
    // Runs a command; a database error ends it with its text in the error box.
    void run(const std::function<void()>& command);

    QString m_type;
    vuzuda::records::LabelRecords& m_records;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QHash<QString, FieldEdit*> m_fields;
    QHash<QString, QWidget*> m_rows;
    QButtonGroup* m_packaging = nullptr;
    QHash<int, vuzuda::records::Packaging> m_packagingOf;
    QComboBox* m_use = nullptr;
    CompositionPanel* m_panel10 = nullptr;
    CompositionPanel* m_panel20 = nullptr;
    LongMixtureDialog* m_longMixture = nullptr;
};

} // namespace vuzuda::ui::records
