/*
 * Polls for the program's modal message window and answers it with key clicks, as the code that
 * opened it is waiting meanwhile. Each timer tick calls Look, which compares the showings counted
 * by the event filter with the last one answered. A new showing is recorded first and then given
 * its key.
 */
#include "MessageWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include "platform/qt/QtText.h"
#include "support/Screenshot.h"

namespace jqv::testing {

bool ShowCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) ++shows_;
    return QObject::eventFilter(watched, event);
}

MessageWatcher::MessageWatcher(std::deque<char> keys, QString pdfScreenshot)
    : keys_(std::move(keys)), pdfScreenshot_(std::move(pdfScreenshot)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
}

const MessageWatcher::Seen* MessageWatcher::Naming(const std::string& part) const {
    const Seen* named = nullptr;
    for (const Seen& message : seen_)
        if (message.text.find(part) != std::string::npos) named = &message;
    return named;
}

std::string MessageWatcher::Texts() const {
    std::string texts;
    for (const Seen& message : seen_)
        texts += message.text + "\n";
    return texts;
}

void MessageWatcher::Look() {
    auto* window = qobject_cast<frmJQVWMsg*>(QApplication::activeModalWidget());
    if (window == nullptr || !window->isVisible()) return;
    if (window != watched_) {
        // Counted from here on: this showing is the first.
        window->installEventFilter(&shows_);
        watched_ = window;
        // The filter missed the Show event of this showing, so the mark goes one below the count:
        // with 0 counted, -1 differs from 0 and the message gets answered.
        answeredShow_ = shows_.Shows() - 1;
    }
    if (answeredShow_ == shows_.Shows()) return;
    // Marked before processEvents, where another tick may call Look again and must return early.
    answeredShow_ = shows_.Shows();
    Seen seen{FromQString(window->JQVWMsg()->Text())};
    if (seen.text.find(".PDF") != std::string::npos) SaveScreenshot(*window, pdfScreenshot_);
    QApplication::processEvents();
    seen.stayed = window->isVisible();
    seen_.push_back(seen);
    if (keys_.empty()) {
        QTest::keyClick(window, Qt::Key_Return);
    } else {
        QTest::keyClick(window, keys_.front());
        keys_.pop_front();
    }
}

}  // namespace jqv::testing
