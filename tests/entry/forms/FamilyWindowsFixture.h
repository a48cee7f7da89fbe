#pragma once
// The fixture of the spouse editor's and the children window's tests: the main window on the
// spouse editor's family file, with the person editor opened from its File menu.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "EditorWindowsFixture.h"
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

class FamilyWindowsTest : public EditorWindowsTest {
protected:
    void SetUp() override {
        EditorWindowsTest::SetUp();
        ShowMainWindow(SpouseEditorFamily());
        OpenPersonEditor();
    }
    static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Lets the windows that were closed go.
    static void Settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static RecordNumber Family(int index) { return FamilyNumbers()[index]; }
    std::string Bytes() {
        CloseFamilyFile();
        return Dataset("NAM") + Dataset("ADR") + Dataset("OTH");
    }
};

}  // namespace jqv::testing
