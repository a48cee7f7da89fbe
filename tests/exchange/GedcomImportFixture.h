#pragma once
// A test fixture for the GEDCOM import: the GEDCOM test environment with an empty family file
// (or one built from a layout), the GDIM setup loaded, transfer texts written from lines, the
// import run through the program entry, and the family file and pointer files read back.

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/GedcomState.h"
#include "exchange/GedcomTestEnvironment.h"
#include "store/FamilyFileBuilder.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv::testing {

class GedcomImportFixture : public GedcomTestEnvironment {
protected:
    void SetUp() override;

    // Replaces the family file by one of this layout.
    void Build(const TestFamilyFile& layout);

    // The lines joined with CR LF.
    static std::string Lines(const std::vector<std::string>& lines);
    // A header of the dialect identifier (empty: none), the records and a trailer.
    static std::string FileOf(const std::string& identifier,
                              const std::vector<std::string>& records, bool trailer = true);

    // Writes IMPORT.GED, chooses it, queues the answers and runs the import.
    void Import(const std::string& bytes, const std::vector<int>& answers);
    // The usual answers of a run on a family file without persons: the tag column, yes to the
    // header question, Enter at the end.
    void ImportWithColumn(const std::string& bytes, int column);
    // The records under a header of the dialect identifier (empty: none), read with tag column
    // 1 on an empty family file, the questions and the listing of earlier runs cleared.
    void ImportOnEmptyFile(const std::string& identifier, const std::vector<std::string>& records);

    PersonRecord Person(int id);
    std::int32_t PersonCount();
    // The place texts of the person's place records: birth and death, as read back.
    std::vector<std::string> Places(int id);
    // The person's note lines in chain order.
    std::vector<std::string> NoteLines(int id);

    // Misc record n (and address record n) read back into the store's buffers.
    void ReadMiscBack(RecordNumber n);
    void ReadAddressBack(RecordNumber n);
    // The texts of the note chain from head, in chain order (at most 100 lines).
    std::vector<std::string> NoteChain(RecordNumber head);
    // The family records of the person's family chain, in chain order (at most 20).
    std::vector<FamilyRecord> FamiliesOf(int id);
    // The marriage and end place of a family's place record, as read back.
    std::vector<std::string> FamilyPlaces(RecordNumber placeRecord);
    // Option "GD0n" of the loaded GDIM definition set to 1 (on) or 2 (off).
    static void SetImportOption(int n, bool on);
    // The entries the run wrote into the log, without the counts that end it.
    std::vector<std::string> LogLines() const;
    // The lines of the counts by tag and reason after their heading; empty without entries.
    std::vector<std::string> EntryCountLines() const;

    std::vector<PersonPointerRecord> PersonPointers() const;
    std::vector<FamilyPointerRecord> FamilyPointers() const;
};

}  // namespace jqv::testing
