#include "core/forms/frmJQVWMsgD.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

#include "app/forms/DesktopUserInterface.h"
#include "core/GetData.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Settings.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

// Replaces a box's text by typing, as a person would after selecting it.
void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

class frmJQVWMsgDTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        auto desktop = std::make_unique<DesktopUserInterface>();
        desktop_ = desktop.get();
        UseUserInterface(std::move(desktop));
        FixClock(ClockReading{2024, 5, 17, 10, 0, 0});
    }
    void TearDown() override {
        FixClock(std::nullopt);
        TestEnvironment::TearDown();
    }

    // Acts on the dialog as soon as it is shown modally.
    static void WhenTheDialogIsUp(std::function<void(frmJQVWMsgD&)> action) {
        testing::WhenModalIsUp<frmJQVWMsgD>(std::move(action));
    }

    DesktopUserInterface* desktop_ = nullptr;
};

// What a getter is given, what is typed into its boxes, and what it hands back.
struct GetterCase {
    const char* name;
    // Types into the dialog's boxes.
    std::function<void(frmJQVWMsgD&)> type;
    // Calls the getter and returns its values as one text.
    std::function<std::string()> call;
    std::string typed;  // the values after typing and Enter
    std::string given;  // the values after typing and Esc: those the getter was given
};

std::vector<GetterCase> GetterCases() {
    auto lines = [](int n) {
        std::vector<std::string> hlit(n + 1);
        for (int i = 1; i <= n; ++i)
            hlit[i] = "line " + std::to_string(i);
        return hlit;
    };
    auto joined = [](const std::vector<std::string>& hlit) {
        std::string out;
        for (std::size_t i = 1; i < hlit.size(); ++i)
            out += hlit[i] + "|";
        return out;
    };
    return {
        {"GetSETUP", [](frmJQVWMsgD& d) { QTest::keyClicks(d.txtSETUP, "smith2"); },
         [] {
             std::string name = "OLD";
             GetSETUP(name);
             return name;
         },
         "SMITH2", "OLD"},
        {"GetBRID", [](frmJQVWMsgD& d) { Retype(d.txtBRID, "42"); },
         [] {
             std::int16_t id = 7;
             GetBRID(id);
             return std::to_string(id);
         },
         "42", "7"},
        {"GetIDRange",
         [](frmJQVWMsgD& d) {
             QTest::keyClicks(d.txtID1, "10");
             QTest::keyClicks(d.txtID2, "250");
         },
         [] {
             std::int16_t first = 1, last = 2;
             GetIDRange(first, last);
             return std::to_string(first) + "-" + std::to_string(last);
         },
         "10-250", "1-2"},
        {"GetDECADES",
         [](frmJQVWMsgD& d) {
             Retype(d.txtDECADE[0], "1700");
             Retype(d.txtDECADE[1], "25");
         },
         [] {
             std::string first = "1850", count = "10";
             GetDECADES(first, count);
             return first + "/" + count;
         },
         "1700/25", "1850/10"},
        {"GetTLYears",
         [](frmJQVWMsgD& d) {
             Retype(d.txtYEAR1, "1800");
             Retype(d.txtYEAR2, "1900");
         },
         [] {
             std::int16_t first = 1750, last = 1950;
             GetTLYears(first, last);
             return std::to_string(first) + "-" + std::to_string(last);
         },
         "1800-1900", "1750-1950"},
        {"GetGCHdrInfo", [](frmJQVWMsgD& d) { Retype(d.GCHText[7], "Sent by post"); },
         [lines, joined] {
             std::vector<std::string> hlit = lines(8);
             GetGCHdrInfo(hlit, "GET");
             return joined(hlit);
         },
         "line 1|line 2|line 3|line 4|line 5|line 6|line 7|Sent by post|",
         "line 1|line 2|line 3|line 4|line 5|line 6|line 7|line 8|"},
        {"GetTTHdrInfo", [](frmJQVWMsgD& d) { Retype(d.TTHdrTxt[9], "Last remark"); },
         [lines, joined] {
             std::vector<std::string> hlit = lines(10);
             GetTTHdrInfo(hlit, "GET");
             return joined(hlit);
         },
         "line 1|line 2|line 3|line 4|line 5|line 6|line 7|line 8|line 9|Last remark|",
         "line 1|line 2|line 3|line 4|line 5|line 6|line 7|line 8|line 9|line 10|"},
    };
}

TEST_F(frmJQVWMsgDTest, EachGetterReturnsWhatWasTyped) {
    for (const GetterCase& c : GetterCases()) {
        SCOPED_TRACE(c.name);
        WhenTheDialogIsUp([&c](frmJQVWMsgD& dialog) {
            c.type(dialog);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        EXPECT_EQ(c.call(), c.typed);
        EXPECT_EQ(state().AnswerKey, 13);
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(desktop_->GetDataWindow(), nullptr) << "the dialog is unloaded afterwards";
        EXPECT_FALSE(FormIsOpen(forms::MsgD));
    }
}

// The program's user interface with a person picker that chooses one person, or is cancelled
// (pick 0).
class PickingDesktop : public DesktopUserInterface {
public:
    explicit PickingDesktop(std::int16_t pick) : pick_(pick) {}
    bool SelectPersonName(std::int16_t& id) override {
        ++asked;
        state().AnswerKey = static_cast<std::int16_t>(pick_ > 0 ? 13 : 27);
        if (pick_ <= 0) return false;
        id = pick_;
        return true;
    }
    int asked = 0;

private:
    std::int16_t pick_;
};

TEST_F(frmJQVWMsgDTest, TheListButtonChoosesThroughThePersonPickerOfTheUserInterface) {
    for (const std::int16_t pick : {7, 0}) {
        SCOPED_TRACE(pick);
        auto picking = std::make_unique<PickingDesktop>(pick);
        PickingDesktop* desktop = picking.get();
        UseUserInterface(std::move(picking));
        WhenTheDialogIsUp([pick](frmJQVWMsgD& dialog) {
            dialog.cmdLIST->click();
            // A cancelled pick leaves the question up.
            if (pick == 0) QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        std::int16_t id = 3;
        GetBRID(id);
        EXPECT_EQ(desktop->asked, 1);
        EXPECT_EQ(id, pick > 0 ? 7 : 3);
        EXPECT_EQ(state().AnswerKey, pick > 0 ? 13 : 27);
    }
}

TEST_F(frmJQVWMsgDTest, EscReturnsNothing) {
    for (const GetterCase& c : GetterCases()) {
        SCOPED_TRACE(c.name);
        WhenTheDialogIsUp([&c](frmJQVWMsgD& dialog) {
            c.type(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(c.call(), c.given);
        EXPECT_EQ(state().AnswerKey, 27);
        EXPECT_EQ(state().LastStatus, 0);
    }
}

TEST_F(frmJQVWMsgDTest, TheBaseIdFrameShowsTheCallersPromptOrTheChartsOwn) {
    const struct {
        std::string prompt, shown;
    } cases[] = {{"Enter ID of Last Sheet Printed:", "Enter ID of Last Sheet Printed:"},
                 {"", "Enter Base Record Id for the Chart:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        std::string shown;
        WhenTheDialogIsUp([&shown](frmJQVWMsgD& dialog) {
            shown = dialog.Label[0]->text().toStdString();
            QTest::keyClick(dialog.txtBRID, Qt::Key_Enter);
        });
        std::int16_t id = 4;
        GetBRID(id, c.prompt);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(frmJQVWMsgDTest, TheBoxesStartAsTheQuestionSays) {
    std::string shown;
    std::int16_t id = 7;
    WhenTheDialogIsUp([&shown](frmJQVWMsgD& dialog) {
        shown = dialog.txtBRID->text().toStdString();
        // The window sees the keys of its boxes first: Enter in a box accepts.
        QTest::keyClick(dialog.txtBRID, Qt::Key_Enter);
    });
    GetBRID(id);
    EXPECT_EQ(shown, "    7");
    EXPECT_EQ(id, 7);

    // Time-line years: the current year and the year 200 before it when both are 0; with a last
    // year of 150 the first year stays 0.
    struct Years {
        std::int16_t first, last;
        std::string shown;
    } years[] = {{0, 0, "1824|2024"}, {0, 150, "0000|0150"}, {1066, 1492, "1066|1492"}};
    for (const Years& y : years) {
        std::int16_t first = y.first, last = y.last;
        WhenTheDialogIsUp([&shown](frmJQVWMsgD& dialog) {
            shown =
                dialog.txtYEAR1->text().toStdString() + "|" + dialog.txtYEAR2->text().toStdString();
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        GetTLYears(first, last);
        EXPECT_EQ(shown, y.shown);
    }

    // An id range accepted with empty boxes is 0 to 0: the first to the last person.
    std::int16_t from = 5, to = 9;
    WhenTheDialogIsUp([](frmJQVWMsgD& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
    GetIDRange(from, to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

TEST_F(frmJQVWMsgDTest, AClickOnTheSetupPromptAcceptsOnlyANamedSetup) {
    for (const char* typed : {"", "KIN"}) {
        SCOPED_TRACE(typed);
        std::string name = "OLD";
        WhenTheDialogIsUp([typed](frmJQVWMsgD& dialog) {
            QTest::keyClicks(dialog.txtSETUP, typed);
            QTest::mouseClick(dialog.Label[3], Qt::LeftButton);
        });
        GetSETUP(name);
        if (*typed == '\0') {
            EXPECT_EQ(state().AnswerKey, 27);
            EXPECT_EQ(name, "OLD");
        } else {
            EXPECT_EQ(state().AnswerKey, 13);
            EXPECT_EQ(state().LastStatus, 0) << "a prompt click leaves the status as it was";
            EXPECT_EQ(name, "KIN");
        }
    }
}

TEST_F(frmJQVWMsgDTest, ADoubleClickOnTheDecadesFrameCancelsAndOnTheBackgroundAccepts) {
    std::string first = "1900", count = "10";
    WhenTheDialogIsUp([](frmJQVWMsgD& dialog) {
        Retype(dialog.txtDECADE[1], "5");
        QTest::mouseDClick(dialog.frameGetDECADE, Qt::LeftButton);
    });
    GetDECADES(first, count);
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(count, "10");

    WhenTheDialogIsUp([](frmJQVWMsgD& dialog) {
        Retype(dialog.txtDECADE[1], "5");
        QTest::mouseDClick(&dialog, Qt::LeftButton, {}, QPoint(4, dialog.height() - 4));
    });
    GetDECADES(first, count);
    EXPECT_EQ(state().AnswerKey, 13);
    EXPECT_EQ(count, "5");
}

TEST_F(frmJQVWMsgDTest, TheCloseBoxCancelsAndUnloads) {
    std::int16_t id = 3;
    WhenTheDialogIsUp([](frmJQVWMsgD& dialog) {
        Retype(dialog.txtBRID, "99");
        dialog.close();
    });
    GetBRID(id);
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(id, 3);
    EXPECT_FALSE(FormIsOpen(forms::MsgD));
}

TEST_F(frmJQVWMsgDTest, AHeaderShownWithoutWaitingStaysUpAndIsReused) {
    std::vector<std::string> hlit = {"",       "A. Submitter", "1 Main St", "", "555-0100",
                                     "JQVWIN", "Archive",      "",          ""};
    GetGCHdrInfo(hlit, "SHOW");
    frmJQVWMsgD* shown = desktop_->GetDataWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->GEDCOMHeader->isVisible());
    EXPECT_EQ(shown->GCHText[0]->text(), "A. Submitter");
    EXPECT_TRUE(FormIsOpen(forms::MsgD));
    EXPECT_FALSE(testing::SaveScreenshot(*shown, "frmJQVWMsgD-GEDCOMHeader").isEmpty());

    frmJQVWMsgD* asked = nullptr;
    WhenTheDialogIsUp([&asked](frmJQVWMsgD& dialog) {
        asked = &dialog;
        Retype(dialog.GCHText[6], "Family papers");
        QTest::mouseClick(dialog.cmdOK[0], Qt::LeftButton);
    });
    GetGCHdrInfo(hlit, "GET");
    EXPECT_EQ(asked, shown);
    EXPECT_EQ(hlit[7], "Family papers");
    EXPECT_EQ(hlit[1], "A. Submitter");
    EXPECT_EQ(state().AnswerKey, 13);
    EXPECT_EQ(desktop_->GetDataWindow(), nullptr);
}

TEST_F(frmJQVWMsgDTest, AHeaderShownWithoutWaitingGoesWhenTheRunTakesItDown) {
    std::vector<std::string> hlit(9);
    hlit[1] = "A. Submitter";
    GetGCHdrInfo(hlit, "SHOW");
    ASSERT_NE(desktop_->GetDataWindow(), nullptr);
    UnloadGetData();
    EXPECT_EQ(desktop_->GetDataWindow(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::MsgD));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmJQVWMsgD*>(window) != nullptr && window->isVisible());
    UnloadGetData();  // nothing up: nothing happens
    EXPECT_EQ(desktop_->GetDataWindow(), nullptr);
}

TEST_F(frmJQVWMsgDTest, TheWindowFitsItsFrameAndKeepsItsPlace) {
    SaveSetting("frmMSGD", "Top", "3000");
    SaveSetting("frmMSGD", "Center", "7500");
    struct Fit {
        const char* name;
        std::function<void()> ask;
        int extraHeight;
        int extraWidth;
    } fits[] = {
        {"frameGetBRID",
         [] {
             std::int16_t id = 0;
             GetBRID(id);
         },
         450, 100},
        {"TTHdrFrame",
         [] {
             std::vector<std::string> hlit(11);
             GetTTHdrInfo(hlit, "GET");
         },
         370, 0},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.name);
        WhenTheDialogIsUp([&f](frmJQVWMsgD& dialog) {
            auto* frame = dialog.findChild<QWidget*>(f.name);
            ASSERT_NE(frame, nullptr);
            // Sizes are whole pixels of 15 twips.
            EXPECT_NEAR(dialog.height() * 15, frame->height() * 15 + f.extraHeight, 15);
            EXPECT_NEAR(dialog.width() * 15, frame->width() * 15 + f.extraWidth, 15);
            EXPECT_NEAR((dialog.x() + dialog.width() / 2) * 15, 7500, 15);
            EXPECT_EQ(dialog.y() * 15, 3000);
            EXPECT_EQ(frame->y(), 0);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        f.ask();
    }
    EXPECT_EQ(GetSetting("frmMSGD", "Top"), "3000");
    EXPECT_NEAR(std::stoi(GetSetting("frmMSGD", "Center")), 7500, 15);
}

TEST_F(frmJQVWMsgDTest, TheWindowStaysOnTheScreenWhereverItsPlaceWouldPutIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Nothing saved: three quarters down the screen, where the Tiny Tafel header would reach
    // past the foot; then a place saved on a larger screen, right of and below this one.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved far off" : "nothing saved");
        if (saved) {
            SaveSetting("frmMSGD", "Top", "30000");
            SaveSetting("frmMSGD", "Center", "40000");
        }
        std::vector<std::string> hlit(11);
        GetTTHdrInfo(hlit, "SHOW");
        frmJQVWMsgD* dialog = desktop_->GetDataWindow();
        ASSERT_NE(dialog, nullptr);
        const QRect outer(dialog->pos(), dialog->frameGeometry().size());
        EXPECT_TRUE(screen.contains(QRect(dialog->geometry().topLeft(), dialog->size())))
            << dialog->geometry().x() << "," << dialog->geometry().y() << " " << dialog->width()
            << "x" << dialog->height() << " on " << screen.width() << "x" << screen.height();
        EXPECT_GE(outer.top(), screen.top());
        EXPECT_LE(dialog->geometry().bottom(), screen.bottom());
        // The OK button of the header is on the screen.
        const QPoint ok =
            dialog->cmdOK[1]->mapTo(dialog, QPoint(0, 0)) + dialog->geometry().topLeft();
        EXPECT_TRUE(screen.contains(QRect(ok, dialog->cmdOK[1]->size())));
        dialog->close();
    }
}

TEST_F(frmJQVWMsgDTest, Screenshots) {
    struct Shot {
        const char* name;
        std::function<void()> ask;
    } shots[] = {
        {"frmJQVWMsgD-SETUP",
         [] {
             std::string name;
             GetSETUP(name);
         }},
        {"frmJQVWMsgD-BRID",
         [] {
             std::int16_t id = 12;
             GetBRID(id);
         }},
        {"frmJQVWMsgD-RANGE",
         [] {
             std::int16_t a = 0, b = 0;
             GetIDRange(a, b);
         }},
        {"frmJQVWMsgD-DECADE",
         [] {
             std::string a = "1900", b = "100";
             GetDECADES(a, b);
         }},
        {"frmJQVWMsgD-YEARS",
         [] {
             std::int16_t a = 0, b = 0;
             GetTLYears(a, b);
         }},
        {"frmJQVWMsgD-TTHdrFrame",
         [] {
             std::vector<std::string> hlit = {"",
                                              "J. Genealogist",
                                              "12 Oak Lane",
                                              "Springfield",
                                              "",
                                              "000 000-0000",
                                              "",
                                              "",
                                              "Remarks",
                                              "",
                                              ""};
             GetTTHdrInfo(hlit, "GET");
         }},
    };
    for (const Shot& s : shots) {
        QString path;
        WhenTheDialogIsUp([&path, &s](frmJQVWMsgD& dialog) {
            path = testing::SaveScreenshot(dialog, s.name);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        s.ask();
        EXPECT_FALSE(path.isEmpty()) << s.name;
    }
}

}  // namespace
}  // namespace jqv
