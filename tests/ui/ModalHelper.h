#pragma once
// Answers the next modal dialog from a timer, since exec() does not return to the test.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace vuzuda::test {

inline void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

} // namespace vuzuda::test
