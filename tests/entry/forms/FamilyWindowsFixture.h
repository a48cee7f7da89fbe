#pragma once
// The fixture of the spouse editor's and the children window's tests: the main window on the
// spouse editor's family file, with the person editor opened from its File menu.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "app/forms/ProgramWindows.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/SpouseEditorFamily.h"
#include "entry/forms/frmJQVWChld.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWSpse.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileLinks.h"
#include "store/PersonStore.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

class FamilyWindowsTest : public StoreTestEnvironment {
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
        Build(SpouseEditorFamily());
        main_ = std::make_unique<mnuJQVWMain>();
        main_->SetEndProgram([] {});
        main_->Load();
        main_->show();
        main_->MenuItem("mnuJQVWMainF", 10)->trigger();
    }
    void TearDown() override {
        frmJQVWUPDT::UnloadWindow();
        frmJQVWList::UnloadWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main_.reset();
        ClearRegistry();
        StoreTestEnvironment::TearDown();
    }

    frmJQVWUPDT& E() { return *frmJQVWUPDT::Loaded(); }
    void ShowPerson(const char* id) {
        E().newRID->setText(id);
        QTest::mouseClick(E().cmdSHOW, Qt::LeftButton);
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Lets the windows that were closed go.
    static void Settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static RecordNumber Family(int index) { return FamilyNumbers()[index]; }
    PersonRecord Stored(std::int16_t id) {
        if (state().Store.FamilyFileOpen != -1) OpenFamilyFile("WRITEQ");
        ReadPersonRecord(id);
        return state().Store.CurrentPerson;
    }
    std::vector<int> Chain(RecordNumber parent) {
        if (state().Store.FamilyFileOpen != -1) OpenFamilyFile("WRITEQ");
        return ChildChainOf(parent);
    }
    void ExpectLinksAgree(LinkOrder order = LinkOrder::Checked) {
        CloseFamilyFile();
        EXPECT_TRUE(FamilyFileLinksAgree(Folder(), "TEST", order));
    }
    std::string Bytes() {
        CloseFamilyFile();
        return Dataset("NAM") + Dataset("ADR") + Dataset("OTH");
    }

    std::unique_ptr<mnuJQVWMain> main_;
};

}  // namespace jqv::testing
