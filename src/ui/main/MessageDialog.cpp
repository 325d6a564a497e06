/*
 * Builds a modal message box from a caption, an icon, plain text and a list of button captions,
 * and records which button closed it. pixmapOf maps the icon to a standard style pixmap and
 * displayText turns carriage returns into line breaks before the text goes into a selectable,
 * non-wrapping label. Each button's click stores its own index and accepts, so choice() tells the
 * caller what was picked.
 */
#include "ui/main/MessageDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vuzuda::ui {

namespace {
// Information and Question get their own pixmaps; Stop, Error and any value not listed fall
// through to the critical pixmap.
QStyle::StandardPixmap pixmapOf(core::Icon icon) {
    switch (icon) {
    case core::Icon::Information:
        return QStyle::SP_MessageBoxInformation;
    case core::Icon::Question:
        return QStyle::SP_MessageBoxQuestion;
    case core::Icon::Stop:
    case core::Icon::Error:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}
} // namespace

QString MessageDialog::displayText(const QString& text) {
    QString shown = text;
    // "\r\n" is replaced first so a Windows line end becomes one break, not two: "a\r\nb" gives
    // "a\nb", while a lone "\r" is handled next.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

MessageDialog::MessageDialog(const QString& text, core::Icon icon, const QStringList& buttons,
                             const QString& caption, QWidget* parent)
    : QDialog(parent), m_icon(icon) {
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("icon"));
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(pixmapOf(icon), nullptr, this).pixmap(size, size));
    iconLabel->setAlignment(Qt::AlignTop);

    m_text = new QLabel(displayText(text), this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(false);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel);
    top->addSpacing(12);
    top->addWidget(m_text, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // An empty list still yields one "OK" button, so the dialog can always be closed by a choice.
    const QStringList captions = buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : buttons;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setMinimumWidth(80);
        b->setAutoDefault(true);
        // Only the first button is the default, so Enter picks index 0.
        if (i == 0)
            b->setDefault(true);
        // i is captured by value so each button reports its own index; closing by other means
        // leaves the choice at -1.
        connect(b, &QPushButton::clicked, this, [this, i] {
            m_choice = i;
            accept();
        });
        m_buttons << b;
        row->addWidget(b);
    }
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(row);
    // The dialog takes exactly the size of its content, since the text never wraps.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString MessageDialog::shownText() const {
    return m_text->text();
}

} // namespace vuzuda::ui
