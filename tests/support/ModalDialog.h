#pragma once
// Answers the next modal dialog from a timer, since exec() does not return to the test.
// Widget tests only (it needs Qt Widgets, which the other tests do not link).
//
// The dialog on top when the answer is armed is not the next one (an answer armed inside
// a dialog waits for the dialog that opens over it). A dialog still open after act (a
// check failed in it) is closed, so the test ends. With no dialog within the time-out the
// answer disarms, so a leftover never answers the dialog of a later test.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace vuzuda::test {

// matches picks the dialog to answer among those that come up; empty: the first one.
// The result is null once the answer has acted or disarmed.
inline QPointer<QObject> whenModal(std::function<void(QWidget*)> act,
                                   std::function<bool(QWidget*)> matches = {},
                                   std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    const QPointer<QWidget> onTop = QApplication::activeModalWidget();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool next = dialog && dialog != onTop && (!matches || matches(dialog));
        if (!next && !clock->hasExpired(timeout.count()))
            return;
        timer->stop();
        timer->deleteLater();
        if (!next)
            return;
        const QPointer<QWidget> shown = dialog;
        act(dialog);
        if (auto* d = qobject_cast<QDialog*>(shown.data()); d && d->isVisible())
            d->reject();
    });
    timer->start();
    return timer;
}

} // namespace vuzuda::test
