#pragma once
// Runs a transfer on a thread of its own while this thread keeps its event loop going
// (painting, timers, the progress window's ticks) without taking the operator's input,
// which waits until the transfer is over, as it did while the window was blocked.

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace vuzuda::update {

class OffThread {
public:
    template <class F> static auto run(F work) -> decltype(work()) {
        using R = decltype(work());
        std::optional<R> result;
        std::exception_ptr failure;
        auto body = [&] {
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
        };
        if (!QCoreApplication::instance()) {
            body();
        } else {
            QEventLoop loop;
            std::unique_ptr<QThread> thread(QThread::create(body));
            QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            thread->start();
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            thread->wait();
        }
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
};

} // namespace vuzuda::update
