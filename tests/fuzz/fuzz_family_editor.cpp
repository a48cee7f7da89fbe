// Arbitrary bytes as the three datasets of a family file, opened for writing, and the record
// sides of the spouse editor and the children window run over it: families collected and shown,
// saved with a new spouse and date, added and cancelled, deleted with what hangs on them; child
// lists built and a child moved and saved. It must end without a crash, a hang or a sanitizer
// report. Every question is answered yes.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of the spouse editor's
// test family file and stops: the seed of its corpus.

#include "FamilyFileFuzzing.h"
#include "entry/ChildList.h"
#include "entry/FamilyEditing.h"
#include "entry/SpouseEditorFamily.h"

namespace {

using namespace jqv;
namespace ff = familyfield;

FamilyFieldTexts Shown(FamilyEditorState& editor) {
    FamilyFieldTexts fields;
    SpouseTexts(editor, fields);
    MarriageTexts(editor, fields);
    return fields;
}

void EditFamilies() {
    for (std::int16_t person : {1, 2, 10}) {
        FamilyEditorState editor;
        if (!CollectFamilies(editor, person, 0, 0)) continue;
        for (std::int16_t pos = 1; pos <= editor.FamilyCount && pos <= 3; ++pos) {
            if (!ShowFamilyRecord(editor, pos)) continue;
            FamilyFieldTexts fields = Shown(editor);
            editor.EditFamilyRec = editor.FamilyRec;
            fields[ff::SpouseId] = "12";
            fields[ff::MarriageDate] = "07-04-1955";
            fields[ff::MarriagePlace] = "A Marriage Place Longer Than Twenty-Two";
            UpdateFamilyREC(editor, fields);
        }
        if (NewFamilyRec(editor)) {
            FamilyFieldTexts fields = Shown(editor);
            fields[ff::SpouseId] = "3";
            UpdateFamilyREC(editor, fields);
        }
        if (NewFamilyRec(editor)) CancelFamilyEdit(editor);
        if (ShowFamilyRecord(editor, 1)) DeleteFamilyREC(editor);
    }
}

void MoveChildren() {
    for (auto [first, second] : {std::pair<std::int16_t, std::int16_t>{1, 0}, {2, 1}, {0, 4}}) {
        ChildList list;
        BuildChildLIST(list, first, second);
        list.List.Current = SlotAt(list, 0);
        MoveSlotDown(list);
        MoveCHILD(list, first, second, 0);
        BuildChildLIST(list, first, second);
        list.List.Current = list.List.Tail;
        const int start = PositionOf(list, list.List.Current);
        MoveSlotUp(list);
        MoveSlotUp(list);
        MoveCHILD(list, first, second, start);
    }
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    fuzz::WriteSeedWhenAsked(testing::SpouseEditorFamily());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunOnFamilyFile(data, size, [] {
        MoveChildren();
        EditFamilies();
    });
    return 0;
}
