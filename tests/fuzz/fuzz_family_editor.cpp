// Arbitrary bytes as the three datasets of a family file, opened for writing, and the record
// sides of the spouse editor and the children window run over it: families collected and shown,
// saved with a new spouse and date, added and cancelled, deleted with what hangs on them; child
// lists built and a child moved and saved. It must end without a crash, a hang or a sanitizer
// report. Every question is answered yes.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of the spouse editor's
// test family file and stops: the seed of its corpus.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "entry/ChildList.h"
#include "entry/FamilyEditing.h"
#include "entry/SpouseEditorFamily.h"
#include "platform/UserInterface.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"

namespace {

using namespace jqv;
namespace ff = familyfield;

class AnswersYes : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return MessageAnswer{'Y', "Y"}; }
};

std::string ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSeed(const char* path) {
    fuzz::EnterScratchFolder();
    testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);
    testing::TestFamilyFile layout = testing::SpouseEditorFamily();
    layout.Name = "SEED";
    testing::BuildFamilyFile(layout);
    std::ofstream(path, std::ios::binary)
        << fuzz::JoinDatasets(ReadAll("SEED.NAM"), ReadAll("SEED.ADR"), ReadAll("SEED.OTH"));
}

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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* seed = std::getenv("JQV_FUZZ_SEED")) {
        WriteSeed(seed);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterScratchFolder();
    fuzz::FreshState();
    InstallUserInterface(std::make_unique<AnswersYes>());
    state().SingleKeyTable = {std::string(1, '\x02'), "Y", "N"};
    fuzz::UseScratchFamilyFile("FUZZ", fuzz::SplitDatasets(data, size));
    OpenFamilyFile("WRITEQ");
    if (state().Store.FamilyFileOpen == -1) {
        MoveChildren();
        EditFamilies();
    }
    CloseFamilyFile();
    InstallUserInterface(nullptr);
    return 0;
}
