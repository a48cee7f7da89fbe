// Reports to the screen in the program's own windows, measured on the program's print device
// with the shipped setups: the widest shipped report (the ancestor chart, 132 columns) and the
// fixed group sheet forms print without asking to be printed wider, and the viewer shows each.

#include <QApplication>
#include <QPrinter>
#include <QPushButton>

#include <memory>
#include <string>

#include "MainWindowFixture.h"
#include "app/Startup.h"
#include "app/forms/ProgramWindows.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/qt/QtPrintDevice.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reportkit/forms/frmJQVWView.h"
#include "store/FamilyFileBuilder.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// Three generations: Carl's parents Ben and Bea, and their parents.
testing::TestFamilyFile ThreeGenerations() {
    return {.Persons = {{.Surname = "STONE", .GivenNames = "Carl", .Sex = 'M', .BirthYear = 1960},
                        {.Surname = "STONE", .GivenNames = "Ben", .Sex = 'M', .BirthYear = 1930},
                        {.Surname = "WOOD", .GivenNames = "Bea", .Sex = 'F', .BirthYear = 1932},
                        {.Surname = "STONE", .GivenNames = "Abe", .Sex = 'M', .BirthYear = 1900},
                        {.Surname = "HILL", .GivenNames = "Ada", .Sex = 'F', .BirthYear = 1902},
                        {.Surname = "WOOD", .GivenNames = "Al", .Sex = 'M', .BirthYear = 1901},
                        {.Surname = "MOSS", .GivenNames = "Amy", .Sex = 'F', .BirthYear = 1905}},
            .Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1}},
                         {.FirstSpouse = 4, .SecondSpouse = 5, .Children = {2}},
                         {.FirstSpouse = 6, .SecondSpouse = 7, .Children = {3}}}};
}

class ScreenReportsTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The program's own device: the page is measured in the shipped setup's font.
        auto device =
            std::make_unique<QtPrintDevice>([] { return HostPath(ReportPdfPath()).string(); });
        device->Printer().setOutputFormat(QPrinter::PdfFormat);
        InstallPrintDevice(std::move(device));
        Ui().Answer('N');  // no help getting started
        ASSERT_TRUE(StartMainWindow());
        ASSERT_EQ(RTrim(Reports().CurrentPrinterSetup.SetupName), "SCREEN");
        ASSERT_TRUE(BuildFamilyFile(ThreeGenerations()));
    }
    void TearDown() override {
        frmJQVWView::UnloadWindow();
        MainWindowTest::TearDown();
    }

    // Chooses the menu item, presses Print in its dialog with the screen setup's destination,
    // and gives back the viewer it opened.
    frmJQVWView* PrintToTheScreen(std::string_view menu, std::int16_t item) {
        main_->MenuClick(menu, item);
        QWidget* dialog = VisibleWindow("frmJQVWRPgm");
        if (dialog == nullptr) return nullptr;
        dialog->findChild<QPushButton*>("cmdPrint")->click();
        QApplication::processEvents();
        EXPECT_EQ(state().ReportOutput.OutputDestination, kScreenDestination);
        frmJQVWView* viewer = frmJQVWView::Loaded();
        dialog->findChild<QPushButton*>("cmdRETURN")->click();
        QApplication::processEvents();
        return viewer;
    }
};

TEST_F(ScreenReportsTest, TheAncestorChartFitsTheScreensPageWithoutAQuestion) {
    RelWorkHeader& h = RelationshipWork().WorkHeader;
    h.AncestorMaxGL = 10;
    RWRKBuild(1, 1);
    ASSERT_EQ(state().LastStatus, -1);
    for (const char key : {'2', '2', 'A'})  // a filled chart, five generations short, all
        Ui().Answer(key);
    frmJQVWView* viewer = PrintToTheScreen("mnuJQVWMainR51", 10);
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer->PageText().find("Carl STONE"), std::string::npos) << viewer->PageText();
    testing::SaveScreenshot(*viewer, "screen-ancestor-chart");
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(ScreenReportsTest, TheBlankGroupSheetsFitTheScreensPageWithoutAQuestion) {
    for (const char key : {'1', '1'})  // one form, short addresses
        Ui().Answer(key);
    frmJQVWView* viewer = PrintToTheScreen("mnuJQVWMainR20", 10);
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer->PageText().find("Family Group Sheet"), std::string::npos)
        << viewer->PageText();
    testing::SaveScreenshot(*viewer, "screen-blank-group-sheet");
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv
