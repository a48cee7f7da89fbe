// Opening one dataset: the existence test, the open with its header checks, and the creation of
// a new dataset.

#include "core/MessageFacility.h"
#include "core/ReadOnlyOpen.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/FileSystem.h"
#include "platform/RunTimeError.h"
#include "store/DatasetCreation.h"
#include "store/FamilyFile.h"
#include "store/HeaderChecks.h"
#include "store/HeaderCounts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Indexed by the value of Dataset, so the rows must keep the order of that enum. Slots count from
// 1: Dataset::Address has index 1 but slot 2.
const DatasetTraits kTraits[] = {
    {1, kNameChannel, "NAME", 'N'},
    {2, kAddressChannel, "ADDRESS", 'A'},
    {3, kMiscChannel, "MISCINFO", 'M'},
};

// The dataset's path, also put into [FILENAME] for the messages of its open.
std::string PathOf(Dataset dataset) {
    return PutDatasetPath(TraitsOf(dataset).Slot);
}

// Forgets the header of the dataset before it is opened again.
void ResetHeader(Dataset dataset) {
    StoreState& store = Store();
    ForgetMiscountedHeader(dataset);
    // Defaults go in before the open, so that an open which fails before its header is read does
    // not leave the previous family file's header behind.
    switch (dataset) {
        case Dataset::Name:
            store.NameHeader = NameDatasetHeader{};
            break;
        case Dataset::Address:
            store.AddressHeader = EmptyDatasetHeader('A');
            store.LongAddressFormat = 0;
            break;
        case Dataset::Misc:
            store.MiscHeader = EmptyDatasetHeader('M');
            break;
    }
}

// The existence test of "READ" and "WRITE": a missing file is reported unless quiet, and a
// drive that is not ready is tested again unless the answer is Esc.
bool ExistsOrReported(int channel, const std::string& path, bool quiet) {
    for (;;) {
        const int error = InputOpenError(channel, path);
        if (error == 0) return true;
        if (quiet) return false;
        // Only a drive that is not ready is tested again; the message says which.
        const bool retried = error == err::kDiskNotReady;
        ShowErrorMessage(retried ? "XXXXM049" : "XXXXM030", error, 0);
        // The answer is looked at only after the drive message. A missing file gives one XXXXM030
        // and false, while a drive that is not ready goes round the loop until it is ready,
        // another error turns up or Esc is answered.
        if (!retried || AnsweredEsc()) return false;
    }
}

// The name header has four words where the other two datasets have the free chain's two, hence 23
// bytes against 19.
std::size_t HeaderSize(Dataset dataset) {
    return dataset == Dataset::Name ? kNameHeaderSize : kDatasetHeaderSize;
}

void StoreHeader(Dataset dataset, std::string_view bytes) {
    StoreState& store = Store();
    switch (dataset) {
        case Dataset::Name:
            store.NameHeader = DecodeNameHeader(bytes);
            break;
        case Dataset::Address:
            store.AddressHeader = DecodeDatasetHeader(bytes);
            break;
        case Dataset::Misc:
            store.MiscHeader = DecodeDatasetHeader(bytes);
            break;
    }
}

bool CheckHeader(Dataset dataset, const HeaderCheckMode& mode) {
    switch (dataset) {
        case Dataset::Name:
            return CheckNameHeader(mode);
        case Dataset::Address:
            return CheckAddressHeader(mode);
        case Dataset::Misc:
            return CheckMiscHeader(mode);
    }
    // Reached only by a value outside the enum, which counts as a failed check.
    return false;
}

// Read and Init open read-only, Write for reading and writing; the header is read and checked.
// The channel is open already when opened.
void OpenAndCheck(Dataset dataset, const std::string& path, ModeWord<FamilyFileMode> mode,
                  bool opened) {
    SharedState& s = state();
    const DatasetTraits& traits = TraitsOf(dataset);
    const bool write = mode.Is(FamilyFileMode::Write);
    // Another mode leaves here with nothing opened and LastStatus untouched.
    if (!write && !mode.Is(FamilyFileMode::Read) && !mode.Is(FamilyFileMode::Init)) return;
    try {
        if (!opened)
            OpenChannel(traits.Channel, path, write ? OpenMode::Binary : OpenMode::BinaryRead);
        if (write) HoldChannelWrites(traits.Channel);
        // Byte positions count from 1, so this reads from the very start of the file. Reading and
        // decoding stay inside the try so that a file too short for its header is reported like a
        // failed open.
        StoreHeader(dataset, ReadBytes(traits.Channel, 1, HeaderSize(dataset)));
    } catch (const RunTimeError& e) {
        // The address dataset reports its file errors even when quiet.
        if (dataset == Dataset::Address || !mode.Quiet)
            ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        CloseChannel(traits.Channel);
        return;
    }
    // Set before the checks so that their messages can show which dataset they are about.
    s.MessageVars.MVAR = traits.Label;
    if (!CheckHeader(dataset, HeaderCheckMode{mode.Quiet, write})) {
        CloseChannel(traits.Channel);
        return;
    }
    TakeCountFromSize(dataset, mode.Quiet);
    // Success is marked only at the end; the returns above skip it and so leave the 0 that
    // OpenDataset set.
    s.LastStatus = -1;
}

// Common path of the three open functions. It closes the channel and resets the header first, then
// branches by mode; LastStatus starts at 0 and becomes -1 only when the mode's work is done.
void OpenDataset(Dataset dataset, ModeWord<FamilyFileMode> mode) {
    SharedState& s = state();
    s.LastStatus = 0;
    s.AnswerText.clear();
    const DatasetTraits& traits = TraitsOf(dataset);
    const std::string path = PathOf(dataset);
    CloseChannel(traits.Channel);
    ResetHeader(dataset);

    if (mode.Is(FamilyFileMode::New)) {
        CreationPlan plan;
        // A refused plan leaves LastStatus at 0 and the existing file untouched.
        if (PlanCreation(dataset, mode.Quiet, plan)) CreateDataset(dataset, plan);
        return;
    }
    if (mode.Is(FamilyFileMode::Init)) {
        // A missing dataset is created by the pass that makes the family file new.
        if (InputOpenError(traits.Channel, path) != 0) {
            // Nothing is opened here, yet this counts as success so that the caller can go on.
            s.LastStatus = -1;
            return;
        }
        if (!AskedYes("XXXXM051", !mode.Quiet)) return;
    } else if (mode.Is(FamilyFileMode::Read) && OpenedForReading(traits.Channel, path)) {
        OpenAndCheck(dataset, path, mode, true);
        return;
    } else if (!ExistsOrReported(traits.Channel, path, mode.Quiet)) {
        return;
    }
    OpenAndCheck(dataset, path, mode, false);
}

// The creation date, last update and start of the change period are all today; the person count
// and both change counts keep their default 0.
NameDatasetHeader NewNameHeader(bool longPlaceNames) {
    const TodayStamp today = Today();
    NameDatasetHeader header;
    header.Version = longPlaceNames ? kLongPlaceNamesBit : 0;
    header.Created = FamilyFileStamp{today.Year, today.MonthDay, today.Time};
    header.LastUpdateYear = header.ChangeDateYear = today.Year;
    header.LastUpdateMonthDay = header.ChangeDateMonthDay = today.MonthDay;
    return header;
}

// Copies the stamp and update date from the name header in the store, so the name dataset must be
// opened or created before the address and misc datasets.
DatasetHeader NewDatasetHeader(char tag, std::int16_t version) {
    const NameDatasetHeader& name = Store().NameHeader;
    DatasetHeader header = EmptyDatasetHeader(tag);
    header.Version = version;
    header.Stamp = name.Created;
    header.LastUpdateYear = name.LastUpdateYear;
    header.LastUpdateMonthDay = name.LastUpdateMonthDay;
    return header;
}

// Writes the new, empty dataset on its open channel.
void WriteNewDataset(Dataset dataset, const CreationPlan& plan) {
    StoreState& store = Store();
    const int channel = TraitsOf(dataset).Channel;
    switch (dataset) {
        case Dataset::Name:
            // A whole record of zeros goes out first and the header then overwrites its beginning,
            // so record 0 has full size and the person records follow at their regular places.
            WriteBytes(channel, 1, std::string(kPersonRecordSize, '\0'));
            store.NameHeader = NewNameHeader(plan.LongPlaceNames);
            WriteBytes(channel, 1, EncodeNameHeader(store.NameHeader));
            break;
        case Dataset::Address: {
            store.LongAddressFormat = plan.AddressFormat;
            store.AddressHeader = NewDatasetHeader('A', plan.AddressFormat);
            const std::size_t size =
                plan.AddressFormat != 0 ? kLongAddressRecordSize : kShortAddressRecordSize;
            // Header and zeros together fill one address record of the chosen format, so the
            // padding is that size less the header's 19 bytes.
            WriteBytes(channel, 1,
                       EncodeDatasetHeader(store.AddressHeader) +
                           std::string(size - kDatasetHeaderSize, '\0'));
            break;
        }
        case Dataset::Misc:
            store.MiscHeader = NewDatasetHeader('M', 0);
            WriteBytes(channel, 1, EncodeDatasetHeader(store.MiscHeader));
            break;
    }
}

}  // namespace

const DatasetTraits& TraitsOf(Dataset dataset) {
    return kTraits[static_cast<int>(dataset)];
}

// Writes and deletes nothing. The plan is reset first and may be partly filled on refusal, so it
// is to be used only after true.
bool PlanCreation(Dataset dataset, bool quiet, CreationPlan& plan) {
    SharedState& s = state();
    const DatasetTraits& traits = TraitsOf(dataset);
    const std::string path = PathOf(dataset);
    plan = CreationPlan{};
    if (InputOpenError(traits.Channel, path) == 0) {
        if (!AskedYes("XXXXM002", !quiet)) return false;
        plan.Replace = true;
    }
    switch (dataset) {
        case Dataset::Name:
            // Asked even when quiet, which affects only the replacement question. Here Esc refuses
            // the creation, while an answer other than yes just means short place names.
            ShowMessage("XXXXM056");
            if (AnsweredEsc()) return false;
            plan.LongPlaceNames = AnsweredYes();
            return true;
        case Dataset::Address:
            // Repeats until the answer is "1", "2" or Esc. The stored format is one less than the
            // answer: "2" gives 1, the long format, and "1" gives 0.
            for (;;) {
                ShowMessage("XXXXM053");
                if (AnsweredEsc()) return false;
                if (s.AnswerText == "1" || s.AnswerText == "2") break;
                SoundAlert(0);
            }
            plan.AddressFormat = s.AnswerText == "2" ? 1 : 0;
            return true;
        case Dataset::Misc:
            return true;
    }
    return false;
}

void CreateDataset(Dataset dataset, const CreationPlan& plan) {
    SharedState& s = state();
    const DatasetTraits& traits = TraitsOf(dataset);
    const std::string path = PathOf(dataset);
    s.LastStatus = 0;
    // Closed before the delete below, so that this channel does not hold the file open.
    CloseChannel(traits.Channel);
    try {
        if (plan.Replace) DeleteFile(path);
        OpenChannel(traits.Channel, path, OpenMode::Binary);
        HoldChannelWrites(traits.Channel);
        WriteNewDataset(dataset, plan);
        // The new dataset is on the disk before it counts as made.
        FlushChannel(traits.Channel);
    } catch (const RunTimeError& e) {
        // LastStatus stays 0 from here on. The close has its own try because an error thrown
        // inside this handler would otherwise leave CreateDataset.
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        // The failure is reported; the close may only meet it again.
        try {
            CloseChannel(traits.Channel);
        } catch (const RunTimeError&) {
        }
        return;
    }
    s.LastStatus = -1;
}

void TakeLongPlaceNamesFromHeader() {
    StoreState& store = Store();
    // The flag is -1 for true. Only bit 0 counts, so a version of 0x101, with the change mark set
    // as well, gives -1 and 0x100 gives 0.
    store.LongPlaceNames = (store.NameHeader.Version & kLongPlaceNamesBit) != 0 ? -1 : 0;
}

void OpenNameDataset(ModeWord<FamilyFileMode> mode) {
    OpenDataset(Dataset::Name, mode);
    // Runs after a failed open too: if no header was read, the reset one has version 0 and the
    // flag of an earlier family file is cleared.
    TakeLongPlaceNamesFromHeader();
}

void OpenAddressDataset(ModeWord<FamilyFileMode> mode) {
    OpenDataset(Dataset::Address, mode);
}

void OpenMiscDataset(ModeWord<FamilyFileMode> mode) {
    OpenDataset(Dataset::Misc, mode);
}

}  // namespace jqv
