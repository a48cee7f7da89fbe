#include "utilities/ValidationProgram.h"

#include <string>

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/UtilityDialog.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "utilities/AddressConversion.h"
#include "utilities/DataValidation.h"
#include "utilities/DuplicateSearch.h"
#include "utilities/FileTableReport.h"
#include "utilities/PersonsInError.h"
#include "utilities/PointerValidation.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

constexpr int kNameDatasetSlot = 1;

}  // namespace

void RunFileValidationProgram(ProgramPhase phase) {
    SharedState& s = state();
    const std::string setup = RTrim(s.Programs.ReportSetupCode);
    if (phase == ProgramPhase::Process) {
        if (Store().NameHeader.PersonCount == 0) {
            // No persons because there is no family file: say where it was looked for.
            if (!FileExists(DatasetPath(kNameDatasetSlot))) {
                PutDatasetPath(kNameDatasetSlot);
                ShowMessage("VLDTM016");
                return;
            }
            ShowMessage("VLDTM015");
            return;
        }
        if (setup == "PVLD") ValidatePointers();
        if (setup == "DVLD") RunDataValidation();
        if (setup == "MDAT") FindDuplicatePersons();
        return;
    }
    Validation().ErrorCountById.assign(2, 0);
    StartProgramContext("JQVVLDT");
    LoadReportDefinitions(setup);
    ShowUtilityDialog({setup});
}

void RegisterUtilityPrograms() {
    RegisterProgram("VLDT", RunFileValidationProgram);
    RegisterProgram("FILE", RunFileTableReportProgram);
    RegisterCommand("ConvertAddressFileToLongFormat",
                    [](std::int16_t) { ConvertAddressFileToLongFormat(); });
    RegisterPersonsInErrorSave();
}

}  // namespace jqv
