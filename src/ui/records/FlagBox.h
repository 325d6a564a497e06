#pragma once
// A check box bound to a flag column of the label record: checked for "A",
// writes "A" when checked and "N" when unchecked.

#include <QCheckBox>

namespace vuzuda::db {
class RecordSet;
}

namespace vuzuda::ui::records {

class FlagBox : public QCheckBox {
    Q_OBJECT
public:
    FlagBox(const QString& caption, db::RecordSet& set, QString column, QWidget* parent = nullptr);
    const QString& column() const { return m_column; }
    void refresh();

signals:
    void toggledByUser(const QString& column, bool on);

private:
    db::RecordSet& m_set;
    QString m_column;
};

} // namespace vuzuda::ui::records
