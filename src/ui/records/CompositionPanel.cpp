/*
 * Builds a group of ten mixture component rows, each with three FieldEdit controls bound to the
 * columns sdruh<n>, sodruda<n> and procento<n> of a result set, plus a "<" button that asks for a
 * component pick for that row. A collapsible panel puts its title on a checkable tool button that
 * shows or hides the rows; otherwise the title is the group box title. Every edit is watched
 * through an event filter, so the panel reports when the focus enters any row.
 */
#include "ui/records/CompositionPanel.h"

#include "ui/records/FieldEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vuzuda::ui::records {

CompositionPanel::CompositionPanel(db::RecordSet& set, int first, int firstButton, bool collapsible,
                                   QWidget* parent)
    : QGroupBox(parent) {
    // For first 11 the title reads "Složení směsi 11 - 20".
    const QString title = QStringLiteral("Složení směsi %1 - %2").arg(first).arg(first + 9);
    auto* outer = new QVBoxLayout(this);
    if (collapsible) {
        m_toggle = new QToolButton(this);
        m_toggle->setText(title);
        m_toggle->setCheckable(true);
        m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_toggle->setArrowType(Qt::RightArrow);
        m_toggle->setObjectName(QStringLiteral("slozeni11_20"));
        outer->addWidget(m_toggle);
        // Fires only when the checked state changes, so setExpanded with the current state emits
        // nothing.
        connect(m_toggle, &QToolButton::toggled, this, [this](bool on) {
            m_rows->setVisible(on);
            m_toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
            emit expandedChanged(on);
        });
    } else {
        setTitle(title);
    }
    m_rows = new QWidget(this);
    auto* grid = new QGridLayout(m_rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const QStringList headings{QStringLiteral("druh"), QStringLiteral("odrůda"),
                               QStringLiteral("hmotnostní procento")};
    for (int c = 0; c < headings.size(); ++c) {
        // Two lines where the share column is narrow: the panel must fit the left half.
        auto* heading = new QLabel(headings[c], m_rows);
        heading->setWordWrap(true);
        // Headings start at column 1, because column 0 holds the row captions and column 4 the
        // pick buttons.
        grid->addWidget(heading, 0, c + 1, Qt::AlignBottom);
    }
    for (int i = 0; i < 10; ++i) {
        const int n = first + i;
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(n), m_rows), i + 1, 0);
        // The numbers are the maximum lengths passed to FieldEdit: 50 for the kind, 40 for the
        // variety, 5 for the share.
        const QList<QPair<QString, int>> fields{{QStringLiteral("sdruh%1").arg(n), 50},
                                                {QStringLiteral("sodruda%1").arg(n), 40},
                                                {QStringLiteral("procento%1").arg(n), 5}};
        for (int c = 0; c < fields.size(); ++c) {
            auto* edit = new FieldEdit(set, fields[c].first, fields[c].second, m_rows);
            edit->setObjectName(QStringLiteral("smes_") + fields[c].first);
            edit->installEventFilter(this);
            // The share edit is capped at 10 pixels over the minimum FieldEdit gave it for 5
            // characters.
            if (c == 2)
                edit->setMaximumWidth(edit->minimumWidth() + 10);
            else
                edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 14); // the names stretch
            m_edits << edit;
            grid->addWidget(edit, i + 1, c + 1);
        }
        auto* pick = new QPushButton(QStringLiteral("<"), m_rows);
        // With firstButton 11 the buttons of the rows are suiButton11 to suiButton20.
        pick->setObjectName(QStringLiteral("suiButton%1").arg(firstButton + i));
        pick->setFixedWidth(24);
        // Emits the row number n, not the position inside the panel.
        connect(pick, &QPushButton::clicked, this, [this, n] { emit pickRequested(n); });
        grid->addWidget(pick, i + 1, 4);
    }
    grid->setColumnStretch(1, 5);
    grid->setColumnStretch(2, 4);
    outer->addWidget(m_rows);
    // A collapsible panel starts collapsed, matching its unchecked toggle.
    if (collapsible)
        m_rows->setVisible(false);
}

bool CompositionPanel::expanded() const {
    // A panel without a toggle always counts as expanded.
    return !m_toggle || m_toggle->isChecked();
}

void CompositionPanel::setExpanded(bool on) {
    if (m_toggle)
        m_toggle->setChecked(on);
}

bool CompositionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        emit entered();
    // The event is passed on, so the edits still receive their focus.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vuzuda::ui::records
