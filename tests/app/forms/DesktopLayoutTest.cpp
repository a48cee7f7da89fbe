// What the desktop shows of the program's windows: each report description whole in the report
// dialog, and the Report Index Preparation window beside the main window rather than over it.

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <string>

#include "MainWindowFixture.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/qt/QtText.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/forms/frmJQVWRPIX.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

class DesktopLayoutTest : public testing::MainWindowTest {
protected:
    void Start() {
        Ui().Answer('N');  // no help getting started
        ASSERT_TRUE(StartMainWindow());
    }
};

// The field shows its whole text from the first character.
void ExpectShownWhole(const QLineEdit& field) {
    const QString text = field.text();
    SCOPED_TRACE(FromQString(text));
    // The frame and the text margins of the style take a few pixels of each side.
    const int room = field.contentsRect().width() - 8;
    EXPECT_LE(field.fontMetrics().horizontalAdvance(text), room);
    EXPECT_EQ(field.cursorPosition(), 0);
}

TEST_F(DesktopLayoutTest, EveryReportDescriptionShowsWholeInTheReportDialog) {
    Start();
    const struct Case {
        const char* program;
        const char* setup;  // the one its menu item opens with
    } cases[] = {{"RELR", "ARPT"}, {"GRPR", "FXGR"}, {"REGR", "REGR"}, {"LIST", "LIST"},
                 {"HBOX", "AHBX"}, {"VBOX", "AVBX"}, {"ACHT", "ACHT"}};
    for (const auto& [program, setup] : cases) {
        SCOPED_TRACE(program);
        ProgramCodes& codes = state().Programs;
        codes.ReportProgramCode = program;
        codes.ReportSetupCode = setup;
        ASSERT_TRUE(RunProgram(program, ProgramPhase::Init));
        frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
        ASSERT_NE(dialog, nullptr);
        for (int entry = 0; entry < dialog->SetupList->count(); ++entry) {
            dialog->SetupList->setCurrentIndex(entry);
            ASSERT_FALSE(dialog->RPDesc->text().isEmpty());
            ExpectShownWhole(*dialog->RPDesc);
        }
        if (std::string(program) == "GRPR") testing::SaveScreenshot(*dialog, "frmJQVWRPgm-GRPR");
        frmJQVWRPgm::UnloadWindow();
        QApplication::processEvents();
    }
}

TEST_F(DesktopLayoutTest, TheReportIndexWindowLeavesTheMainWindowInSight) {
    Start();
    ProgramCodes& codes = state().Programs;
    codes.ReportProgramCode = "RPIX";
    codes.ReportSetupCode = "NDXR";
    ASSERT_TRUE(ShowWindow(kReportIndexWindow));
    frmJQVWRPIX* rpix = frmJQVWRPIX::Loaded();
    ASSERT_NE(rpix, nullptr);
    QApplication::processEvents();
    const QRect main = main_->frameGeometry();
    const QRect window = rpix->frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (main.bottom() + window.height() < screen.bottom()) {
        EXPECT_FALSE(window.intersects(main)) << "room below the main window";
    } else {
        EXPECT_GT(window.top(), main_->geometry().top() + main_->menuBar()->height())
            << "the main window's menus stay in sight";
    }
    // The desktop as the person sees it: both windows where they stand.
    QPixmap desktop(screen.size());
    desktop.fill(Qt::darkCyan);
    {
        QPainter painter(&desktop);
        painter.drawPixmap(main_->geometry().topLeft(), main_->grab());
        painter.drawPixmap(rpix->geometry().topLeft(), rpix->grab());
    }
    desktop.save(testing::SaveScreenshot(*rpix, "frmJQVWRPIX").replace(".png", "-desktop.png"));
    frmJQVWRPIX::UnloadWindow();
}

}  // namespace
}  // namespace jqv
