/*
 * Turns the error counts of a validation run into a selection of persons and hands it to the
 * select file save. The counts come from the validation state, and the shared selection is
 * replaced only once an error is known to exist. The registered command hides the counters after a
 * save.
 */
#include "utilities/PersonsInError.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "relations/SelectFile.h"
#include "reportkit/UtilityDialog.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "utilities/ValidationState.h"

namespace jqv {

bool SavePersonsInError() {
    SharedState& s = state();
    const std::vector<std::int16_t>& errors = Validation().ErrorCountById;
    // Slot 0 tells whether there is any error at all; persons start at slot 1.
    if (errors.empty() || errors[0] == 0) {
        ShowMessageOrLiteral("VLDTM022", "No Validation Result to Save...");
        return false;
    }
    const std::int32_t persons = std::clamp<std::int32_t>(
        DecodeRecordNumber(Store().NameHeader.PersonCount), 0, kMaxPersonCount);
    s.MainWindow.SelectionKind = kSelectSelectFile;
    SelectionState& selection = s.Selection;
    selection.SelectedCount = 0;
    // The select file holds flags: a person in error is a primary selection, whatever the
    // number of errors found in it.
    selection.SelectionFlags.assign(static_cast<std::size_t>(persons) + 1, 0);
    // Both arrays bound the loop: with 500 persons and 301 slots it ends at 300, and persons 301
    // to 500 stay unflagged.
    const std::int32_t last =
        std::min<std::int32_t>(persons, static_cast<std::int32_t>(errors.size()) - 1);
    for (std::int32_t id = 1; id <= last; ++id) {
        if (errors[id] == 0) continue;
        selection.SelectionFlags[id] = 1;
        ++selection.SelectedCount;
    }
    SaveSelectFile(selection.SelectionFlags, persons);
    return true;
}

void RegisterPersonsInErrorSave() {
    RegisterCommand(kSavePersonsInErrorCommand, [](std::int16_t) {
        if (SavePersonsInError()) HideUtilityCounters();
    });
}

}  // namespace jqv
