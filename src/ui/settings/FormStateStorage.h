#pragma once
// Window state storage of one dialog in the local settings file: chosen control
// properties saved under keys "<objectName>_<property>" when the dialog closes and
// put back before it shows, plus "FormVersion" = 0. Properties: "Text" (line
// edits), "Checked" (check boxes and radio buttons, "True"/"False") and "ItemIndex"
// (a group of radio buttons or a combo box, as a number).

#include <QString>
#include <QStringList>

class QWidget;

namespace vuzuda::ui::settings {

class FormStateStorage {
public:
    FormStateStorage(QString iniPath, QString section, QStringList keys);

    // Keys missing from the file leave their control as it is.
    void restore(QWidget* form) const;
    void save(QWidget* form) const;

private:
    QString m_path;
    QString m_section;
    QStringList m_keys;
};

} // namespace vuzuda::ui::settings
