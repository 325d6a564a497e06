#pragma once
// Rows of mixture components ("Složení směsi 1 - 10" on the record result set,
// "Složení směsi 11 - 20" on the component result set): the headings "druh",
// "odrůda", "hmotnostní procento", the row captions "1." … and per row the edits of
// `sdruh<n>`, `sodruda<n>`, `procento<n>` and the "<" of the component picker.
// The second panel collapses to its title button.

#include <QGroupBox>
#include <QList>

class QToolButton;

namespace vuzuda::db {
class RecordSet;
}

namespace vuzuda::ui::records {

class FieldEdit;

class CompositionPanel : public QGroupBox {
    Q_OBJECT
public:
    // Rows first..first+9; firstButton is the number of the first row's "<" (suiButton<n>).
    CompositionPanel(db::RecordSet& set, int first, int firstButton, bool collapsible,
                     QWidget* parent = nullptr);

    QList<FieldEdit*> edits() const { return m_edits; }
    bool expanded() const;
    void setExpanded(bool on);

signals:
    // The focus came into one of the rows.
    void entered();
    void expandedChanged(bool expanded);
    void pickRequested(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_rows = nullptr;
    QToolButton* m_toggle = nullptr;
    QList<FieldEdit*> m_edits;
};

} // namespace vuzuda::ui::records
