/*
 * Builds a column of two small arrow buttons that step an unbounded counter up or down by one and
 * emit each new value.
 */
#include "ui/records/CaseArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace vuzuda::ui::records {

CaseArrows::CaseArrows(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, by] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        b->setObjectName(by > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        // by gets a capture of its own because a structured binding cannot be captured directly
        // before C++20.
        connect(b, &QToolButton::clicked, this, [this, by = by] { step(by); });
        layout->addWidget(b);
    }
}

void CaseArrows::step(int by) {
    // No bounds are kept, so repeated clicks on the down arrow go below 0.
    m_value += by;
    emit valueChanged(m_value);
}

} // namespace vuzuda::ui::records
