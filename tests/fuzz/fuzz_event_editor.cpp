// Arbitrary bytes as the three datasets of a family file, opened for writing, and the events
// editor's record side run over it: the events of the first persons opened, a row changed and
// saved with a long place, a new row added and saved, rows moved up and down, and a row deleted
// with its comments. It must end without a crash, a hang or a sanitizer report. Every question
// is answered yes.
//
// With JQV_FUZZ_SEED set to a path, the target writes there the datasets of a small sound
// family file (a person with four events, one with comments and a long place) and stops: the
// seed of its corpus.

#include "FamilyFileFuzzing.h"
#include "core/SharedState.h"
#include "entry/EventEditing.h"
#include "entry/EventEditorFamily.h"
#include "platform/UserInterface.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;
namespace ec = eventcolumn;

void TypeInto(EventsEditorState& editor, int column, const char* text) {
    editor.CurrentColumn = static_cast<std::int16_t>(column);
    editor.CursorPosition[column] = 0;
    for (const char* c = text; *c != '\0'; ++c)
        EventKeyPress(editor, static_cast<unsigned char>(*c));
}

void EditEvents(std::int16_t owner) {
    if (!ReadPersonRecord(owner)) return;
    EventsEditorState editor;
    const bool rows = OpenEventRows(editor, Store().CurrentPerson.EventsHead, 1, owner);
    editor.KeyEntryArmed = -1;
    if (!rows) {
        TypeInto(editor, ec::Place, "A Place Longer Than Twenty-Two Characters");
        SaveEventREC(editor);
        return;
    }
    editor.CurrentRow = 1;
    ChangeEventRow(editor);
    ChooseEventCode(editor, "CENSUS");
    TypeInto(editor, ec::Date, "02291904");
    TypeInto(editor, ec::Place, "A Place Longer Than Twenty-Two Characters");
    SaveEventREC(editor);
    NewEventRow(editor);
    TypeInto(editor, ec::Importance, "7");
    SaveEventREC(editor);
    MoveEventDOWN(editor);
    MoveEventUP(editor);
    editor.CurrentRow = editor.RowCount();
    MoveEventUP(editor);
    editor.CurrentRow = std::min<std::int16_t>(2, editor.RowCount());
    DeleteEventREC(editor);
    RefreshEventComments(editor);
}

}  // namespace

void jqv::fuzz::PrepareTarget() {
    fuzz::WriteSeedWhenAsked(testing::EventEditorFamily());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunOnFamilyFile(data, size, [] {
        for (std::int16_t owner : {1, 2, 3})
            EditEvents(owner);
    });
    return 0;
}
