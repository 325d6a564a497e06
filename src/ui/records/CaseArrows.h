#pragma once
// The small pair of up/down arrows beside a field: a counter without bounds that
// starts at 0; each arrow moves it by one and reports the new value.

#include <QWidget>

namespace vuzuda::ui::records {

class CaseArrows : public QWidget {
    Q_OBJECT
public:
    explicit CaseArrows(QWidget* parent = nullptr);
    int value() const { return m_value; }
    void step(int by);

signals:
    void valueChanged(int value);

private:
    int m_value = 0;
};

} // namespace vuzuda::ui::records
