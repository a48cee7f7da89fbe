// Arbitrary bytes as the three datasets of a family file, opened for writing, and the record
// side of the notes, address and misc records editors run over it: notes of persons, addresses,
// families and misc records loaded and saved longer and shorter, addresses and misc records
// placed, saved and added, and deletes that cascade through their addresses and notes. It must
// end without a crash, a hang or a sanitizer report. Every question is answered yes.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of a small sound
// family file with notes, addresses and education records, and stops: the seed of its corpus.

#include "FamilyFileFuzzing.h"
#include "core/SharedState.h"
#include "entry/AddressEditing.h"
#include "entry/AttachedRecordsFamily.h"
#include "entry/MiscEditing.h"
#include "entry/NoteEditing.h"
#include "store/MiscRecords.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;

// Loads the notes and saves them longer, then shorter.
void EditNotes(std::uint8_t kind, RecordNumber owner, RecordNumber head) {
    LoadedNote note;
    if (!LoadNote(head, note)) return;
    RecordNumber newHead = head;
    if (SaveNote(kind, owner, note.Lines, note.Shown + "\r\n" + std::string(90, 'n'), newHead) !=
        NoteSave::Saved)
        return;
    if (!LoadNote(newHead, note)) return;
    SaveNote(kind, owner, note.Lines, "short", newHead);
}

void EditAddresses(std::uint8_t kind, RecordNumber owner, RecordNumber head) {
    AddressEditorState editor;
    if (OpenAddressChain(editor, head, kind, owner) && ReadShownAddress(editor)) {
        EditNotes(kOwnerAddress, editor.Chain.Shown, Store().CurrentAddressPrefix.NotesHead);
        AddressFieldTexts fields = AddressFieldsOf();
        fields[addressfield::From] = "01-01-1901";
        SaveADRInfo(editor, fields);
    }
    editor.NewAddress = true;
    AddressFieldTexts fields = BlankAddressFields();
    fields[addressfield::From] = "06-15-1945";
    fields[addressfield::Phone] = "(12a) 4x6-78";
    SaveADRInfo(editor, fields);
    editor.Chain.ShowAt(editor.Chain.Count());
    DeleteADRRec(editor);
}

void EditMiscRecords(RecordNumber person, std::uint8_t kind, RecordNumber head) {
    MiscEditorState editor;
    if (OpenMiscChain(editor, head, person, kind) && ReadShownItem(editor)) {
        const MiscItemHeader item = Store().CurrentMiscItem;
        EditNotes(kind, editor.Chain.Shown, item.NotesHead);
        EditAddresses(kind, editor.Chain.Shown, item.AddressHead);
        MiscFieldTexts fields = MiscFieldsOf(kind);
        fields.Dates[0] = "01-01-1800";
        SaveMiscItem(editor, fields);
    }
    editor.NewRecord = true;
    MiscFieldTexts fields = BlankMiscFields();
    fields.Dates[0] = "03-03-1933";
    fields.Values[1] = "A level longer than its field";
    SaveMiscItem(editor, fields);
    editor.Chain.ShowAt(1);
    DeleteMiscItem(editor);
    editor.Chain.ShowAt(editor.Chain.Count());
    DeleteMiscItem(editor);
}

void EditAttachedRecords() {
    for (std::int16_t id : {1, 2}) {
        if (!ReadPersonRecord(id)) continue;
        const PersonRecord person = Store().CurrentPerson;
        EditNotes(kOwnerPerson, id, person.NotesHead);
        EditAddresses(kOwnerPerson, id, person.AddressHead);
        EditMiscRecords(id, kEducationType, person.EducationHead);
        EditMiscRecords(id, kMedicalType, person.MedicalHead);
        if (person.FirstFamily != 0) {
            EditNotes(kOwnerFamily, person.FirstFamily, 0);
            EditAddresses(kOwnerFamily, person.FirstFamily, 0);
        }
        if (person.EventsHead != 0) EditNotes(kOwnerEvent, person.EventsHead, 0);
    }
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    fuzz::WriteSeedWhenAsked(testing::AttachedRecordsFamily(false));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunOnFamilyFile(data, size, EditAttachedRecords);
    return 0;
}
