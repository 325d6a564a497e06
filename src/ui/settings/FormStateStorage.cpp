/*
 * Saves and restores chosen widget properties of a form through the local settings file, one key
 * per property. find() splits each key into an object name and a property name. The object is
 * looked up among the form's children and handled by its Qt type, so a key whose widget is missing
 * or of another type is skipped. restore() touches only keys present in the file. save() writes
 * every key it can resolve and then the fixed FormVersion entry.
 */
#include "ui/settings/FormStateStorage.h"

#include "core/IniFile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace vuzuda::ui::settings {

namespace {

struct Target {
    QWidget* widget = nullptr;
    QString property;
};

// Splits at the last underscore: "suiRadioGroup1_ItemIndex" gives object "suiRadioGroup1" and
// property "ItemIndex". A key with no underscore, or with one only at position 0, yields a null
// widget, which both callers skip.
Target find(QWidget* form, const QString& key) {
    const qsizetype cut = key.lastIndexOf(QLatin1Char('_'));
    if (cut <= 0)
        return {};
    return {form->findChild<QWidget*>(key.left(cut)), key.mid(cut + 1)};
}

// The radio buttons of a group, in the order they were made.
QList<QRadioButton*> choices(QWidget* group) {
    // Direct children only, so radio buttons inside nested widgets of the group are not counted.
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

} // namespace

FormStateStorage::FormStateStorage(QString iniPath, QString section, QStringList keys)
    : m_path(std::move(iniPath)), m_section(std::move(section)), m_keys(std::move(keys)) {}

void FormStateStorage::restore(QWidget* form) const {
    const core::IniFile ini(m_path);
    for (const QString& key : m_keys) {
        const Target t = find(form, key);
        if (!t.widget || !ini.hasKey(m_section, key))
            continue;
        const QString value = ini.read(m_section, key);
        if (t.property == QLatin1String("Text")) {
            if (auto* edit = qobject_cast<QLineEdit*>(t.widget))
                edit->setText(value);
        } else if (t.property == QLatin1String("Checked")) {
            // Only the exact text "True" checks the button; any other value unchecks it.
            if (auto* button = qobject_cast<QAbstractButton*>(t.widget))
                button->setChecked(value == QLatin1String("True"));
        } else if (t.property == QLatin1String("ItemIndex")) {
            // A value that is not a number reads as 0, which selects the first entry or the first
            // radio button.
            const int index = value.toInt();
            if (auto* combo = qobject_cast<QComboBox*>(t.widget)) {
                combo->setCurrentIndex(index);
            } else {
                // The index counts the group's direct radio buttons in creation order, the same
                // order save() counts them in.
                const QList<QRadioButton*> radios = choices(t.widget);
                for (int i = 0; i < radios.size(); ++i)
                    radios[i]->setChecked(i == index);
            }
        }
    }
}

void FormStateStorage::save(QWidget* form) const {
    core::IniFile ini(m_path);
    for (const QString& key : m_keys) {
        const Target t = find(form, key);
        if (!t.widget)
            continue;
        if (t.property == QLatin1String("Text")) {
            if (auto* edit = qobject_cast<QLineEdit*>(t.widget))
                ini.write(m_section, key, edit->text());
        } else if (t.property == QLatin1String("Checked")) {
            if (auto* button = qobject_cast<QAbstractButton*>(t.widget))
                ini.writeBool(m_section, key, button->isChecked());
        } else if (t.property == QLatin1String("ItemIndex")) {
            // Stays -1 when the widget is neither a combo box nor a group with a checked radio
            // button; if several are checked, the last one wins.
            int index = -1;
            if (auto* combo = qobject_cast<QComboBox*>(t.widget)) {
                index = combo->currentIndex();
            } else {
                const QList<QRadioButton*> radios = choices(t.widget);
                for (int i = 0; i < radios.size(); ++i)
                    if (radios[i]->isChecked())
                        index = i;
            }
            ini.write(m_section, key, QString::number(index));
        }
    }
    // Written on every save, whatever the keys.
    ini.write(m_section, QStringLiteral("FormVersion"), QStringLiteral("0"));
}

} // namespace vuzuda::ui::settings
