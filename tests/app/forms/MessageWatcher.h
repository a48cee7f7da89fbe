#pragma once
// Answers every message window of the program, after a look at it (its text, and whether it is
// still up once the desktop has done all it had waiting): with the keys given, in turn, then
// with Enter. A message that names a PDF file is saved as a screenshot under the name given.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

#include "core/forms/frmJQVWMsg.h"

namespace jqv::testing {

// Counts the times a window is shown: the message window is one window, shown again for each
// message, so only its showings tell one message from the next.
class ShowCounter : public QObject {
public:
    int Shows() const { return shows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int shows_ = 0;
};

class MessageWatcher {
public:
    explicit MessageWatcher(std::deque<char> keys, QString pdfScreenshot = "frmJQVWMsg-pdf-notice");
    struct Seen {
        std::string text;
        bool stayed = false;
    };
    const std::vector<Seen>& SeenMessages() const { return seen_; }
    // The last message whose text holds part, or nullptr.
    const Seen* Naming(const std::string& part) const;
    // Every text seen, one a line.
    std::string Texts() const;

private:
    void Look();

    std::deque<char> keys_;
    QString pdfScreenshot_;
    QTimer timer_;
    ShowCounter shows_;
    QPointer<frmJQVWMsg> watched_;
    int answeredShow_ = 0;
    std::vector<Seen> seen_;
};

}  // namespace jqv::testing
