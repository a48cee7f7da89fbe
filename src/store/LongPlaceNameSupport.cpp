#include "store/LongPlaceNameSupport.h"

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/DatasetHeaders.h"
#include "store/FamilyFile.h"

namespace jqv {

void AllowLongPlaceNames() {
    SharedState& s = state();
    // The conversion's confirmation is one of the GEDCOM program's messages.
    StartProgramContext("JQVGDCM");
    if (s.LastStatus != -1) return;
    OpenNameDataset("WRITE");
    if (s.LastStatus != -1) {
        CloseFamilyFile();
        return;
    }
    NameDatasetHeader& header = s.Store.NameHeader;
    if (header.Version == kLongPlaceNamesBit) {
        ShowMessage("File already has support for Long Place Names...");
    } else {
        ShowMessage("Allow File to have Long Place Names?...(Y/N)");
        if (AnsweredYes()) {
            header.Version = kLongPlaceNamesBit;
            WriteNameHeader();
            CloseFamilyFile();
            s.MessageVars.MVAR = RTrim(s.Setups.CurrentSetup.Name);
            ShowMessage("GDCMM057");
        }
    }
    CloseFamilyFile();
}

}  // namespace jqv
