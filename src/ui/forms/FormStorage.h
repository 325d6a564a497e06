#pragma once
// Window state storage: a fixed list of control properties of one window kept in the
// local settings file, in the section named after the window's class. Keys are the
// control name, "_" and the property: "Checked" ("True"/"False"), "Text" (line edits,
// spin boxes, combo boxes), "ItemIndex" (a combo box, or a group of radio buttons, as a
// number) and "ActivePage" (the page's control name). Every save also writes
// "FormVersion" = 0.

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace vuzuda::ui {

class FormStorage {
public:
    FormStorage(QWidget* form, QString iniPath, QString section, QStringList keys);

    // Keys found in the file go into the controls, without running the handlers of their
    // signals; the others stay as designed.
    void restore() const;
    void save() const;

    const QString& section() const { return m_section; }

private:
    QObject* control(const QString& name) const;
    QString value(QObject* control, const QString& property) const;
    void apply(QObject* control, const QString& property, const QString& value) const;

    QWidget* m_form;
    QString m_iniPath;
    QString m_section;
    QStringList m_keys;
};

} // namespace vuzuda::ui
