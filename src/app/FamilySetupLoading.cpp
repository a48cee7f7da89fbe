/*
 * Switches the program to another family file setup and records in shared state which of its files
 * could be used.
 */
#include "app/FamilySetupLoading.h"

#include <cstdint>

#include "core/FamilySetups.h"
#include "core/MainWindowState.h"
#include "core/SharedState.h"
#include "relations/BaseSet.h"
#include "relations/IndexFile.h"
#include "store/FamilyFile.h"

namespace jqv {

bool LoadFamilySetup(std::string_view name) {
    SharedState& s = state();
    MainWindowState& main = s.MainWindow;
    s.ProgramContext.FamilyFileValid = 0;
    main.RelationCodesValid = 0;
    SelectFamilySetup(name.empty() ? std::string_view("DEFAULT") : name);
    if (s.LastStatus != -1) return false;
    OpenFamilyFile(Quietly(FamilyFileMode::Validate));
    // Copied at once, because opening the index file sets LastStatus again. A non-zero value
    // counts as opened for the base set below.
    s.ProgramContext.FamilyFileValid = s.LastStatus;
    OpenIndexFile(Quietly(IndexFileMode::Check));
    main.IndexFileOK = s.LastStatus == -1 ? -1 : 0;
    std::int16_t kind = kSelectFullFile;
    main.SelectionKind = kind;
    if (s.ProgramContext.FamilyFileValid != 0) BuildBaseSet(kind);
    return true;
}

}  // namespace jqv
