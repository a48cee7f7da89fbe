#pragma once
// The base of the editor windows' tests: the program's windows registered, one family file
// setup TEST, the main window on the family file a test builds, the person editor opened from
// the File menu, and the stored records read back through a quiet open of the family file.
// A fixture that loads more windows unloads them in its TearDown before calling this one's.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

#include "app/forms/ProgramWindows.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileLinks.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

class EditorWindowsTest : public StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        ClearRegistry();
        RegisterProgramWindows();
        FillFileNameTable();
        SharedState& s = state();
        s.StartupDirectory = DosCurrentDirectory() + "\\";
        WriteFile("JQVFILES.FDF",
                  BuildFamilyDefinitionFile(SetupFile({SampleSetup("TEST", "Test family")})));
        s.Configuration.FdfName = "JQVFILES";
        LoadStartupFamilySetups();
    }
    void TearDown() override {
        frmJQVWUPDT::UnloadWindow();
        frmJQVWList::UnloadWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main_.reset();
        ClearRegistry();
        StoreTestEnvironment::TearDown();
    }

    // Builds the family file and shows the main window on it.
    void ShowMainWindow(const TestFamilyFile& family) {
        Build(family);
        main_ = std::make_unique<mnuJQVWMain>();
        main_->SetEndProgram([] {});
        main_->Load();
        main_->show();
    }
    // File > Update Family Information.
    void OpenPersonEditor() { main_->MenuItem("mnuJQVWMainF", 10)->trigger(); }
    frmJQVWUPDT& E() { return *frmJQVWUPDT::Loaded(); }
    void ShowPerson(const char* id) {
        E().newRID->setText(id);
        QTest::mouseClick(E().cmdSHOW, Qt::LeftButton);
    }

    void Reopen() {
        if (state().FamilyFileOpen != -1) OpenFamilyFile(Quietly(FamilyFileMode::Write));
    }
    PersonRecord StoredPerson(RecordNumber id) {
        Reopen();
        EXPECT_TRUE(ReadPersonRecord(id));
        return Store().CurrentPerson;
    }
    std::vector<int> Chain(RecordNumber parent) {
        Reopen();
        return ChildChainOf(parent);
    }
    // Closes the family file (the editors reopen it for their next read) and checks every link
    // on disk.
    void ExpectLinksAgree(LinkOrder order = LinkOrder::Checked) {
        CloseFamilyFile();
        EXPECT_TRUE(FamilyFileLinksAgree(Folder(), "TEST", order));
    }

    std::unique_ptr<mnuJQVWMain> main_;
};

}  // namespace jqv::testing
