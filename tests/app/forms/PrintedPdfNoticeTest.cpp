// A list printed to the Printer without a printer goes into a PDF file, and the message that
// names the file stays on the desktop until the person answers it: nothing else the run does
// takes it away.

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/forms/DesktopUserInterface.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/SharedState.h"
#include "core/forms/frmJQVWMsg.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/qt/QtText.h"
#include "reportkit/forms/UtilityWindow.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "support/Screenshot.h"
#include "utilities/forms/frmJQVWFFDF.h"

namespace jqv {
namespace {

constexpr const char* kPdfName = "LISTING.PDF";

class PrintedPdfNoticeTest : public testing::MainWindowTest {
protected:
    // A family file of one person, made through the windows with the scripted answers.
    void StartWithAPerson() {
        Ui().Answer('N');  // no help getting started
        ASSERT_TRUE(StartMainWindow());
        main_->MenuClick("mnuJQVWMainF", 30);
        frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
        ASSERT_NE(setup, nullptr);
        Ui().Answer('N');  // long place names
        Ui().Answer('1');  // short addresses
        setup->cmdINIT->click();
        setup->cmdRETURN->click();
        main_->MenuClick("mnuJQVWMainF", 10);
        frmJQVWUPDT* editor = frmJQVWUPDT::Loaded();
        ASSERT_NE(editor, nullptr);
        editor->cmdNRMNU[1]->click();
        editor->NRValue[personfield::Surname]->setText("SMITH");
        editor->NRValue[personfield::GivenNames]->setText("Anna");
        editor->cmdBUTTON->CMDButton(1)->click();
        editor->close();
        QApplication::processEvents();
    }
};

// Answers every message window of the program, after a look at it (its text, and whether it is
// still up once the desktop has done all it had waiting): with the keys given, in turn, then
// with Enter.
// Counts the times a window is shown: the message window is one window, shown again for each
// message, so only its showings tell one message from the next.
class ShowCounter : public QObject {
public:
    int Shows() const { return shows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows_;
        return QObject::eventFilter(watched, event);
    }

private:
    int shows_ = 0;
};

class MessageWatcher {
public:
    explicit MessageWatcher(std::deque<char> keys) : keys_(std::move(keys)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    struct Seen {
        std::string text;
        bool stayed = false;
    };
    const std::vector<Seen>& SeenMessages() const { return seen_; }

private:
    void Look() {
        auto* window = qobject_cast<frmJQVWMsg*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) return;
        if (window != watched_) {
            // Counted from here on: this showing is the first.
            window->installEventFilter(&shows_);
            watched_ = window;
            answeredShow_ = shows_.Shows() - 1;
        }
        if (answeredShow_ == shows_.Shows()) return;
        answeredShow_ = shows_.Shows();
        Seen seen{FromQString(window->JQVWMsg()->Text())};
        if (seen.text.find(".PDF") != std::string::npos)
            testing::SaveScreenshot(*window, "frmJQVWMsg-pdf-notice");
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

    std::deque<char> keys_;
    QTimer timer_;
    ShowCounter shows_;
    QPointer<frmJQVWMsg> watched_;
    int answeredShow_ = 0;
    std::vector<Seen> seen_;
};

TEST_F(PrintedPdfNoticeTest, ThePdfFilesNameStaysUntilItIsAnswered) {
    StartWithAPerson();
    ASSERT_EQ(main_->MFCount[0]->text(), "1");
    const std::string pdf = (Folder() / kPdfName).string();
    Device().PrintIntoFile(pdf);

    // Reports/Charts > Lists to the Printer, the program's own message window from here on.
    main_->MenuClick("mnuJQVWMainR", 30);
    frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    dialog->PRTDest->setCurrentIndex(1);
    emit dialog->PRTDest->activated(1);
    auto desktop = std::make_unique<DesktopUserInterface>();
    DesktopUserInterface* messages = desktop.get();
    UseUserInterface(std::move(desktop));
    const MessageWatcher watcher({'1', '2'});  // the detail form, in ID order
    dialog->cmdPrint->click();

    const MessageWatcher::Seen* named = nullptr;
    for (const MessageWatcher::Seen& message : watcher.SeenMessages())
        if (message.text.find(pdf) != std::string::npos) named = &message;
    std::string texts;
    for (const MessageWatcher::Seen& message : watcher.SeenMessages())
        texts += message.text + "\n";
    ASSERT_NE(named, nullptr) << "no message named " << pdf << " among\n" << texts;
    EXPECT_TRUE(named->stayed) << "the message waits for its answer";
    EXPECT_FALSE(messages->MessageWindowOpen());
}

}  // namespace
}  // namespace jqv
