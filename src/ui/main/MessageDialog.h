#pragma once
// The main window's message dialog: caption, one of four icons, the text ("\r" is a
// line break) and one to three buttons with the given captions.

#include "core/Operator.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace vuzuda::ui {

class MessageDialog : public QDialog {
    Q_OBJECT

public:
    MessageDialog(const QString& text, core::Icon icon, const QStringList& buttons, const QString& caption,
                  QWidget* parent = nullptr);

    // Index of the button pressed; -1 when the dialog was closed otherwise.
    int choice() const { return m_choice; }
    core::Icon icon() const { return m_icon; }
    QString shownText() const;
    QList<QPushButton*> buttons() const { return m_buttons; }

    // The text as shown: "\r" (and "\r\n") become line breaks.
    static QString displayText(const QString& text);

private:
    core::Icon m_icon;
    QLabel* m_text = nullptr;
    QList<QPushButton*> m_buttons;
    int m_choice = -1;
};

} // namespace vuzuda::ui
