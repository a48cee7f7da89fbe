// Arbitrary bytes as the three datasets of a family file, opened read-only and for validation;
// every record the files can hold is read, and in the validation open records are allocated,
// freed and linked into chains. Every question is answered yes.

#include <memory>

#include "FuzzSupport.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace {

using namespace jqv;
using fuzz::AnswersYes;

// The records worth reading: those the header names, but no further than the file reaches.
std::int32_t Reachable(RecordNumber highest, std::size_t fileSize, std::size_t recordSize) {
    // A damaged header can claim far more records than exist, so the file's size caps the count. A
    // 1000-byte name dataset with 100-byte records gives at most 12, even if the header says
    // 30000. The two extra numbers make the reads run past the end as well. A count of zero or
    // less leaves the caller's loop without a pass.
    return std::min<std::int32_t>(DecodeRecordNumber(highest),
                                  static_cast<std::int32_t>(fileSize / recordSize + 2));
}

void ReadEveryRecord(const std::size_t sizes[3]) {
    const StoreState& store = Store();
    const std::int32_t persons = Reachable(store.NameHeader.PersonCount, sizes[0], 100);
    for (std::int32_t n = 1; n <= persons; ++n)
        ReadPersonOrKeep(EncodeRecordNumber(n, 1));
    const std::int32_t addresses =
        Reachable(store.AddressHeader.HighestRecord, sizes[1], AddressRecordSize());
    for (std::int32_t n = 1; n <= addresses; ++n)
        ReadAddressRecordOrKeep(EncodeRecordNumber(n, 1));
    const std::int32_t misc = Reachable(store.MiscHeader.HighestRecord, sizes[2], 50);
    for (std::int32_t n = 1; n <= misc; ++n)
        ReadMiscRecordOrKeep(EncodeRecordNumber(n, 1));
}

// Needs the family file open for validation, since it allocates, frees and links records.
void ChangeSomething() {
    StoreState& store = Store();
    ReadAddressRecordOrKeep(0);
    FreeAddressRecord(1);
    store.CurrentMiscPrefix.RecordType = kFamilyType;
    // The record type has to stand in the prefix before the call. Number 0 names no particular
    // record, so the number obtained is taken from the prefix afterwards and used only if the read
    // succeeded.
    const bool read = ReadMiscRecord(0);
    const RecordNumber family = store.CurrentMiscPrefix.OwnNumber;
    if (read) {
        store.CurrentFamily.FirstSpouse = 1;
        WriteMiscRecord();
        EditFamilyChain(ChainEdit::Add, 1, family);
        // Removes number 2, not the family just added, so the search through the chain also meets
        // a number it may not hold.
        EditFamilyChain(ChainEdit::Remove, 1, 2);
    }
    if (ReadPersonRecord(2)) {
        store.CurrentPerson.Father = 1;
        // Person 2 is kept in PersonCopy during the add and put back, so the removal starts from
        // that person whatever the add left current.
        store.PersonCopy = store.CurrentPerson;
        EditChildChain(ChainEdit::Add, 1);
        store.CurrentPerson = store.PersonCopy;
        EditChildChain(ChainEdit::Remove, 1);
        store.BirthPlaceText = Fit("A Place Name Longer Than Twenty-Two", 41);
        RecordNumber place = store.PersonCopy.PlaceRecord;
        SavePlaces(place, 1, 2);
    }
    FreeMiscRecord(3);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::EnterScratchFolder();
    const fuzz::DatasetBytes datasets = fuzz::SplitDatasets(data, size);
    const std::size_t sizes[3] = {datasets.Names.size(), datasets.Addresses.size(),
                                  datasets.Misc.size()};
    for (const FamilyFileMode mode : {FamilyFileMode::Read, FamilyFileMode::Validate}) {
        // Each mode gets fresh state and rewritten datasets, so the second open sees the input's
        // bytes and not leftovers of the first. The key table is part of the shared state and must
        // be set after the reset.
        fuzz::FreshState();
        InstallUserInterface(std::make_unique<AnswersYes>());
        state().SingleKeyTable = {std::string(1, '\x02'), "Y", "N"};
        fuzz::UseScratchFamilyFile("FUZZ", datasets);
        OpenFamilyFile(Quietly(mode));
        ReadEveryRecord(sizes);
        if (mode == FamilyFileMode::Validate) ChangeSomething();
        CloseFamilyFile();
    }
    InstallUserInterface(nullptr);
    return 0;
}
