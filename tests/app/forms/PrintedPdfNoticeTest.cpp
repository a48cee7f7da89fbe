// A list printed to the Printer without a printer goes into a PDF file, and the message that
// names the file stays on the desktop until the person answers it: nothing else the run does
// takes it away.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "MessageWatcher.h"
#include "app/forms/DesktopUserInterface.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "platform/qt/QtPrintDevice.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/forms/UtilityWindow.h"
#include "reportkit/forms/frmJQVWRPgm.h"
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
    const testing::MessageWatcher watcher({'1', '2'});  // the detail form, in ID order
    dialog->cmdPrint->click();

    const testing::MessageWatcher::Seen* named = watcher.Naming(pdf);
    ASSERT_NE(named, nullptr) << "no message named " << pdf << " among\n" << watcher.Texts();
    EXPECT_TRUE(named->stayed) << "the message waits for its answer";
    EXPECT_FALSE(messages->MessageWindowOpen());
}

// From a run-time folder more than 120 characters deep, with no printer: the list goes into a
// PDF file through the program's own PDF printer, and the notice names that file's whole path.
TEST_F(PrintedPdfNoticeTest, FromADeepFolderTheNoticeNamesTheWholePdfPath) {
    const std::filesystem::path runtime = EnterDeepRuntimeFolder();
    ASSERT_GT(runtime.string().size(), 120u);
    auto device =
        std::make_unique<QtPrintDevice>([] { return HostPath(ReportPdfPath()).string(); });
    device->Printer().setOutputFormat(QPrinter::PdfFormat);
    InstallPrintDevice(std::move(device));
    StartWithAPerson();
    ASSERT_EQ(main_->MFCount[0]->text(), "1");

    main_->MenuClick("mnuJQVWMainR", 30);
    frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    dialog->PRTDest->setCurrentIndex(1);
    emit dialog->PRTDest->activated(1);
    UseUserInterface(std::make_unique<DesktopUserInterface>());
    const testing::MessageWatcher watcher({'1', '2'}, "frmJQVWMsg-pdf-notice-deep-folder");
    dialog->cmdPrint->click();

    // The printed document, among the printer definition files of the same extension.
    std::vector<std::string> pdfs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runtime)) {
        std::string head(4, ' ');
        std::ifstream(entry.path(), std::ios::binary).read(head.data(), 4);
        if (entry.path().extension() == ".PDF" && head == "%PDF")
            pdfs.push_back(entry.path().string());
    }
    ASSERT_EQ(pdfs.size(), 1u) << "the list is printed into one PDF file";
    const testing::MessageWatcher::Seen* named = watcher.Naming(pdfs[0] + "...Press a Key");
    EXPECT_NE(named, nullptr) << "no message named " << pdfs[0] << " among\n" << watcher.Texts();
}

}  // namespace
}  // namespace jqv
