// Arbitrary bytes as the three datasets of a family file, opened for writing, and the person
// editor's record side run over it: persons shown, saved with new parents and a new birth date,
// added with parents and places, and an addition cancelled; the parents' summaries read. It must
// end without a crash, a hang or a sanitizer report. Every question is answered yes.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of a small sound
// family file (a couple with two children and one more person) and stops: the seed of its
// corpus.

#include "FamilyFileFuzzing.h"
#include "core/SharedState.h"
#include "entry/ParentSummary.h"
#include "entry/PersonEditing.h"
#include "entry/PersonEditorFamily.h"

namespace {

using namespace jqv;
namespace pf = personfield;

void EditPersons() {
    PersonEditorState editor;
    for (std::int16_t id : {1, 2, 3}) {
        if (!ShowPersonRecord(editor, id, 0)) continue;
        PersonFieldTexts fields = PersonFieldsOf(editor);
        fields[pf::Father] = id == 3 ? "1" : "4";
        fields[pf::Mother] = "2";
        fields[pf::BirthDate] = "02-29-1904";
        fields[pf::BirthPlace] = "A Birth Place Longer Than Twenty-Two";
        UpdtNameREC(editor, fields);
        ReadParentSummary(editor.FatherRID);
    }
    if (NewNameRec(editor)) {
        PersonFieldTexts fields = PersonFieldsOf(editor);
        fields[pf::Surname] = "NEW";
        fields[pf::Father] = "1";
        fields[pf::Mother] = "3";
        fields[pf::DeathPlace] = "Short";
        UpdtNameREC(editor, fields);
    }
    if (NewNameRec(editor)) CancelPersonEdit(editor);
    StepById(editor.CurrentRID, NamePersonCount(), true);
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    fuzz::WriteSeedWhenAsked(testing::PersonEditorFamily());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunOnFamilyFile(data, size, EditPersons);
    return 0;
}
