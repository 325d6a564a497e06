#pragma once
// What the shell logic needs from the main window. Controls are addressed by their
// control names (objectName), the names the stored settings use too.

#include <QString>
#include <QStringList>

namespace vuzuda::shell {

class ShellView {
public:
    virtual ~ShellView() = default;

    virtual void hideStartWindow() = 0;
    virtual void setStartStatus(const QString& text) = 0;
    virtual void processEvents() = 0;

    // Unknown names are ignored: their controls come with later modules.
    virtual void setControlVisible(const QString& name, bool visible) = 0;
    virtual void setControlEnabled(const QString& name, bool enabled) = 0;
    virtual void removeTemplateListMenu() = 0;
    virtual void applyEditColours() = 0;

    virtual void setTitle(const QString& title) = 0;
    // "osivo", "brambory" or "smes": the selected label tab.
    virtual QString currentLabelType() const = 0;
    // One-shot timer of 200 ms; when it fires the view calls Shell::versionTimerFired().
    virtual void startVersionTimer() = 0;
    virtual void serviceModeChanged(bool on) = 0;

    // Modal settings dialog; true when confirmed.
    virtual bool showSettingsDialog() = 0;
    // The program starts again with arguments once this window has closed.
    virtual void restartAfterClose(const QStringList& arguments) = 0;
    virtual void closeWindow() = 0;
};

} // namespace vuzuda::shell
