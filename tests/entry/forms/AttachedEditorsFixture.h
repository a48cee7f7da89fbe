#pragma once
// The fixture of the notes, address and misc records editors' window tests: the main window on a
// small family file (tests/entry/AttachedRecordsFamily.h), the person editor opened through the
// File menu, and the stored records read back through the store.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "EditorWindowsFixture.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/AttachedRecordsFamily.h"
#include "entry/forms/frmJQVWAdrs.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWMisc.h"
#include "entry/forms/frmJQVWNote.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileLinks.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

class AttachedEditorsTest : public EditorWindowsTest {
protected:
    void TearDown() override {
        // Whatever a test left unsaved is dropped without the question.
        if (frmJQVWNote* notes = frmJQVWNote::Loaded()) notes->LoadedText = notes->ShownText();
        frmJQVWNote::UnloadWindow();
        frmJQVWAdrs::UnloadWindow();
        frmJQVWMisc::UnloadWindow();
        EditorWindowsTest::TearDown();
    }

    // Builds the family file and opens the person editor on person 1.
    void Start(bool longAddresses = false) {
        ShowMainWindow(AttachedRecordsFamily(longAddresses));
        OpenPersonEditor();
        ShowPerson("1");
    }
    // A button of the person editor's bottom bar, in the browse state (1), "Other" (5) or the
    // misc records (6).
    void PersonButton(int state, int button) {
        E().cmdSetup(static_cast<std::int16_t>(state));
        E().cmdBUTTON->Click(button);
    }
    static void Click(ButtonBar& bar, int button) { bar.Click(button); }

    AddressRecordPrefix StoredAddress(RecordNumber id) {
        Reopen();
        EXPECT_TRUE(ReadAddressRecord(id));
        return Store().CurrentAddressPrefix;
    }
    // The type byte of a misc record and its item header (for types 7 to 10).
    std::uint8_t MiscType(RecordNumber id) {
        Reopen();
        EXPECT_TRUE(ReadMiscRecord(id));
        return Store().CurrentMiscPrefix.RecordType;
    }
    MiscItemHeader StoredItem(RecordNumber id) {
        MiscType(id);
        return Store().CurrentMiscItem;
    }
    NoteLineRecord StoredNoteLine(RecordNumber id) {
        MiscType(id);
        return Store().CurrentNoteLine;
    }
    DatasetHeader MiscHeader() {
        Reopen();
        return Store().MiscHeader;
    }
    DatasetHeader AddressHeader() {
        Reopen();
        return Store().AddressHeader;
    }
    // The address chain from head as stored, newest first (at most 20 steps).
    std::vector<RecordNumber> AddressChain(RecordNumber head) {
        std::vector<RecordNumber> chain;
        for (RecordNumber a = head; a != 0 && chain.size() < 20; a = StoredAddress(a).Next)
            chain.push_back(a);
        return chain;
    }
    std::vector<RecordNumber> ItemChain(RecordNumber head) {
        std::vector<RecordNumber> chain;
        for (RecordNumber r = head; r != 0 && chain.size() < 20; r = StoredItem(r).Next)
            chain.push_back(r);
        return chain;
    }
};

}  // namespace jqv::testing
