#include "relations/BaseSet.h"

#include <algorithm>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "relations/RelationWalk.h"
#include "relations/SelectionServices.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

void SelectFullFile() {
    SelectionState& sel = state().Selection;
    const std::int32_t count = PersonCount();
    sel.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    sel.SelectionFlags[0] = 0;
    sel.SelectedCount = count;
    sel.SelectedLowId = count > 0 ? 1 : 0;
    sel.SelectedHighId = count;
}

void SelectWorkFile(std::int16_t kind) {
    SharedState& s = state();
    SelectionState& sel = s.Selection;
    const Command* build = FindCommand(kBuildWorkFileCommand);
    const RelationshipWorkAccess* access = InstalledRelationshipWorkAccess();
    if (build == nullptr || access == nullptr) return;
    (*build)(kind);
    if (s.LastStatus == 0) {
        // Cancelled: the flags stay, but nothing counts as selected.
        sel.SelectedLowId = 0;
        sel.SelectedHighId = 0;
        return;
    }
    const bool opened = access->OpenForReading(kind, false);
    const std::int32_t count = PersonCount();
    sel.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 0);
    sel.SelectedLowId = 0;
    sel.SelectedHighId = 0;
    if (opened) {
        const auto select = [&](std::int32_t id) {
            if (id <= 0 || id > count) return;
            std::int16_t& flag = sel.SelectionFlags[static_cast<std::size_t>(id)];
            if (flag != 0) return;
            flag = 1;
            ++sel.SelectedCount;
            sel.SelectedLowId = sel.SelectedLowId == 0 ? id : std::min(sel.SelectedLowId, id);
            sel.SelectedHighId = std::max(sel.SelectedHighId, id);
        };
        // The build knows the persons it wrote: the file it wrote need not be walked for them.
        if (!access->BuiltPersons || !access->BuiltPersons(select)) {
            WalkRelationshipWorkFile(
                *access, [&](const RelationshipWalkStep& step) { select(step.PersonId); });
        }
        sel.SelectionFlags[0] = static_cast<std::int16_t>(sel.SelectedLowId);
    }
    CloseFamilyFile();
}

void SelectStoredSelection() {
    SelectionState& sel = state().Selection;
    const SelectFileLoader* loader = InstalledSelectFileLoader();
    sel.SelectionFlags.assign(static_cast<std::size_t>(PersonCount()) + 1, 0);
    sel.SelectedHighId = 0;
    if (loader == nullptr) return;
    const LoadedSelection loaded = (*loader)();
    if (loaded.LastId <= 0) return;
    sel.SelectedPrimaryCount = loaded.PrimaryCount;
    sel.SelectedSecondaryCount = loaded.SecondaryCount;
    sel.SelectedCount = loaded.TotalCount;
    sel.SelectedLowId = loaded.LowId;
    sel.SelectedHighId = loaded.HighId;
}

}  // namespace

void BuildBaseSet(std::int16_t& kind) {
    SharedState& s = state();
    SelectionState& sel = s.Selection;
    sel.BaseSetType = kind;
    s.MainWindow.SelectionKind = kind;
    sel.SelectedCount = 0;
    sel.SelectedPrimaryCount = 0;
    sel.SelectedSecondaryCount = 0;
    switch (kind) {
        case 0:
            SelectFullFile();
            break;
        case 1:
        case 2:
        case 3:
            SelectWorkFile(kind);
            break;
        case 4:
            SelectStoredSelection();
            return;
        default:
            break;
    }
    // A base set is all primary.
    sel.SelectedPrimaryCount = sel.SelectedCount;
}

bool BaseSetAvailable(std::int16_t kind) {
    switch (kind) {
        case 0:
            return true;
        case 1:
        case 2:
        case 3:
            return FindCommand(kBuildWorkFileCommand) != nullptr &&
                   InstalledRelationshipWorkAccess() != nullptr;
        case 4:
            return InstalledSelectFileLoader() != nullptr;
        default:
            return false;
    }
}

}  // namespace jqv
