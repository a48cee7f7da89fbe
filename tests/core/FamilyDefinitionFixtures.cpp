/*
 * Builds family definition contents in memory and fills the shared file-name table, both from one
 * constant list of file slots. Because they share that list, the keys of the file entries match
 * the keys in the table, which is what a load compares. Setups are made first, with their text
 * fitted to the fixed widths, and then gathered into contents that the file builder can encode.
 * Tests change single fields of the result before encoding it.
 */
#include "core/FamilyDefinitionFixtures.h"

#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv::testing {

namespace {

struct FileSlot {
    const char* key;
    const char* kind;
    const char* name;
};

// The position is the slot number. Slot 0 is the definition file itself, slots 1 to 4 are the
// family files that a setup replaces with its own names, and the rest are shared by the setups.
constexpr FileSlot kFileSlots[kFileNameSlots] = {
    {"FAMDEF", "S", "JQVFILES.FDF"},   {"NAME", "F", "FAMILY.NAM"},
    {"ADDRESS", "F", "FAMILY.ADR"},    {"MISCINFO", "F", "FAMILY.OTH"},
    {"INDEX", "F", "FAMILY.NDX"},      {"ANCESTOR", "W", "ANCESTOR.WRK"},
    {"DESCEND", "W", "DESCEND.WRK"},   {"RELATIVE", "W", "RELATIVE.WRK"},
    {"NODEWORK", "W", "NODEWORK.WRK"}, {"RPTREF", "W", "REPORTS.REF"},
    {"SELECT", "W", "SELECT.SEL"},     {"GEDCOM", "T", "FAMILY.GED"},
    {"MAILMERG", "T", "MAILMERG.CSV"}, {"TINYTAFL", "R", "TINYTAFL.TT"},
    {"REPORT", "R", "REPORT.TXT"},
};

}  // namespace

FamilySetup SampleSetup(const std::string& name, const std::string& description, char drive,
                        const std::string& familyPath) {
    FamilySetup s;
    s.Name = Fit(name, kSetupNameWidth);
    s.Description = Fit(description, kSetupDescriptionWidth);
    for (SetupFolder& folder : s.Folders)
        folder = {' ', std::string(kSetupFolderPathWidth, ' ')};
    // Set after the loop, which would otherwise blank this folder again.
    s.Folders[kFamilyFolder] = {drive, Fit(familyPath, kSetupFolderPathWidth)};
    s.DatasetDrives = std::string(4, ' ');
    return s;
}

FamilyDefinitionContents SetupFile(const std::vector<FamilySetup>& setups) {
    FamilyDefinitionContents c;
    // The setup count and file size stay 0 here; the file builder writes the real values.
    c.Header = FdfHeader{"FDF", 1, 4, 10, 0, 1, 0};
    // Starting at 1 leaves out the definition file's own slot and gives 14 entries, the 4 + 10 the
    // header announces. The entry at index i therefore belongs to slot i + 1.
    for (int slot = 1; slot < kFileNameSlots; ++slot) {
        const FileSlot& f = kFileSlots[slot];
        c.FileEntries.push_back({Fit(f.key, 8), f.kind, Fit(f.name, 12)});
    }
    for (const FamilySetup& s : setups) {
        c.Setups.push_back(s);
        // The name is padded to 8, so without the trim "ONE" would give "ONE     .NAM". A full
        // 8-letter name plus its extension just fills the 12 characters.
        const std::string stem = RTrim(s.Name);
        c.SetupFileNames.push_back({Fit(stem + ".NAM", 12), Fit(stem + ".ADR", 12),
                                    Fit(stem + ".OTH", 12), Fit(stem + ".NDX", 12)});
    }
    return c;
}

void FillFileNameTable() {
    FamilySetupState& fs = state().Setups;
    for (int slot = 0; slot < kFileNameSlots; ++slot) {
        fs.FileNameKeys[slot] = Fit(kFileSlots[slot].key, kFileKeyWidth);
        fs.FileNameKinds[slot] = Fit(kFileSlots[slot].kind, kFileKindWidth);
        fs.FileNameTable[slot] = Fit(kFileSlots[slot].name, kFileNameWidth);
    }
}

}  // namespace jqv::testing
