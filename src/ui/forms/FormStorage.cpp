/*
 * Copies a fixed list of control properties between one window and a section of an INI file. Each
 * key is split at its last underscore into a control name and a property. The control is looked up
 * among the window's widgets, then its actions, and the property is read by value and written by
 * apply as text. restore applies each key present in the file with the control's signals blocked;
 * save writes every key whose control exists, then FormVersion.
 */
#include "ui/forms/FormStorage.h"

#include "core/IniFile.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

namespace vuzuda::ui {

namespace {

QString boolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// The radio buttons of a group, in the order they were made; the group's "ItemIndex" is
// the position of the checked one, -1 when none is.
QList<QRadioButton*> radiosOf(QWidget* group) {
    // Only direct children count, so radio buttons placed inside a nested widget are not part of
    // the group.
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

FormStorage::FormStorage(QWidget* form, QString iniPath, QString section, QStringList keys)
    : m_form(form), m_iniPath(std::move(iniPath)), m_section(std::move(section)), m_keys(std::move(keys)) {}

QObject* FormStorage::control(const QString& name) const {
    // Widgets are searched before actions, so a widget and an action with the same name resolve to
    // the widget.
    if (auto* w = m_form->findChild<QWidget*>(name))
        return w;
    return m_form->findChild<QAction*>(name);
}

QString FormStorage::value(QObject* c, const QString& property) const {
    if (property == QLatin1String("Checked")) {
        // QAction is not a button, so it is tested on its own before the button case.
        if (auto* a = qobject_cast<QAction*>(c))
            return boolText(a->isChecked());
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            return boolText(b->isChecked());
    } else if (property == QLatin1String("Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        // For a spin box this is its displayed text, prefix and suffix included.
        if (auto* s = qobject_cast<QAbstractSpinBox*>(c))
            return s->text();
        if (auto* b = qobject_cast<QComboBox*>(c))
            return b->currentText();
    } else if (property == QLatin1String("ItemIndex")) {
        // A combo box is also a widget, so it must be tested before the radio-group case below.
        if (auto* b = qobject_cast<QComboBox*>(c))
            return QString::number(b->currentIndex());
        // Any other widget is treated as a radio group: with three radios and the second one
        // checked the result is "1".
        if (auto* g = qobject_cast<QWidget*>(c)) {
            const auto radios = radiosOf(g);
            for (int i = 0; i < radios.size(); ++i)
                if (radios[i]->isChecked())
                    return QString::number(i);
            return QStringLiteral("-1");
        }
    } else if (property == QLatin1String("ActivePage")) {
        if (auto* t = qobject_cast<QTabWidget*>(c))
            return t->currentWidget() ? t->currentWidget()->objectName() : QString();
    }
    // Unsupported control and property pairs give an empty string, which save still writes.
    return {};
}

void FormStorage::apply(QObject* c, const QString& property, const QString& v) const {
    if (property == QLatin1String("Checked")) {
        // Only the exact text "True" checks; "true", "1" or an empty value all uncheck.
        const bool on = v == QLatin1String("True");
        if (auto* a = qobject_cast<QAction*>(c))
            a->setChecked(on);
        else if (auto* b = qobject_cast<QAbstractButton*>(c))
            b->setChecked(on);
    } else if (property == QLatin1String("Text")) {
        if (auto* e = qobject_cast<QLineEdit*>(c))
            e->setText(v);
        else if (auto* s = qobject_cast<QSpinBox*>(c)) {
            bool ok = false;
            const int n = v.toInt(&ok);
            // A value that is not a whole number leaves the spin box unchanged.
            if (ok)
                s->setValue(n);
        } else if (auto* b = qobject_cast<QComboBox*>(c))
            b->setCurrentText(v);
    } else if (property == QLatin1String("ItemIndex")) {
        // toInt gives 0 for text that is not a number, so such a value selects the first item or
        // the first radio.
        const int index = v.toInt();
        if (auto* b = qobject_cast<QComboBox*>(c)) {
            b->setCurrentIndex(index);
        } else if (auto* g = qobject_cast<QWidget*>(c)) {
            const auto radios = radiosOf(g);
            if (index >= 0 && index < radios.size())
                radios[index]->setChecked(true);
        }
    } else if (property == QLatin1String("ActivePage")) {
        if (auto* t = qobject_cast<QTabWidget*>(c))
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->objectName() == v)
                    t->setCurrentIndex(i);
    }
}

void FormStorage::restore() const {
    const core::IniFile ini(m_iniPath);
    for (const QString& key : m_keys) {
        if (!ini.hasKey(m_section, key))
            continue;
        // E.g. "suiDBEdit1_Text" gives control "suiDBEdit1" and property "Text"; using the last
        // underscore lets control names contain underscores.
        const int cut = key.lastIndexOf(QLatin1Char('_'));
        if (QObject* c = control(key.left(cut))) {
            // Restoring is not an operator's change: no handler runs.
            const QSignalBlocker blocker(c);
            apply(c, key.mid(cut + 1), ini.read(m_section, key));
        }
    }
}

void FormStorage::save() const {
    core::IniFile ini(m_iniPath);
    for (const QString& key : m_keys) {
        const int cut = key.lastIndexOf(QLatin1Char('_'));
        if (QObject* c = control(key.left(cut)))
            ini.write(m_section, key, value(c, key.mid(cut + 1)));
    }
    ini.write(m_section, QStringLiteral("FormVersion"), QStringLiteral("0"));
}

} // namespace vuzuda::ui
