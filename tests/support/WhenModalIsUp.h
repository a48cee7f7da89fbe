#pragma once
// Acts on a modal window as soon as it is shown: the test calls the operation that shows the
// window (and waits for it) after queuing what the person does in it.

#include <QApplication>
#include <QTimer>

#include <functional>

namespace jqv::testing {

template <typename Window>
void WhenModalIsUp(std::function<void(Window&)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(*window);
    });
    timer->start();
}

}  // namespace jqv::testing
