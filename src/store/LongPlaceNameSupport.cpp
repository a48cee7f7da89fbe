#include "store/LongPlaceNameSupport.h"

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/DatasetHeaders.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Writes the header with the long-place-names mark; a write error is reported, and the header
// in memory stays as it was.
bool MarkNameDataset() {
    SharedState& s = state();
    NameDatasetHeader& header = Store().NameHeader;
    const NameDatasetHeader before = header;
    header.Version = kLongPlaceNamesBit;
    try {
        WriteNameHeader();
        return true;
    } catch (const RunTimeError& e) {
        header = before;
        PutDatasetPath(1);
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        s.LastStatus = 0;
        return false;
    }
}

}  // namespace

void AllowLongPlaceNames() {
    SharedState& s = state();
    // The conversion's confirmation is one of the GEDCOM program's messages.
    StartProgramContext("JQVGDCM");
    if (s.LastStatus != -1) return;
    OpenNameDataset(FamilyFileMode::Write);
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return;
    }
    NameDatasetHeader& header = Store().NameHeader;
    if (header.Version == kLongPlaceNamesBit) {
        ShowMessage("File already has support for Long Place Names...");
    } else {
        ShowMessage("Allow File to have Long Place Names?...(Y/N)");
        if (AnsweredYes() && MarkNameDataset()) {
            CloseFamilyFile();
            s.MessageVars.MVAR = RTrim(s.Setups.CurrentSetup.Name);
            ShowMessage("GDCMM057");
        }
    }
    CloseFamilyFile();
}

}  // namespace jqv
