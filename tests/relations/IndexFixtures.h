#pragma once
// Fixtures of the name index tests: the store environment with the current setup's index file
// named TEST.NDX, key definitions written compactly, generated family files of any size, and
// the bytes of index files.

#include <cstdint>
#include <string>
#include <vector>

#include "store/DatasetHeaders.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

// One chosen field of a key definition: its type, the order and the entered length (0 keeps
// the field's default).
struct KeyField {
    int Type = 0;
    bool Descending = false;
    int Length = 0;
};

// Sets IndexKeyFields to the fields in this order (sequence 1, 2, ...), the others left out with
// their default lengths, and IndexOptionsWord (HusbandSurname follows its bit 32).
void UseKeyDefinition(const std::vector<KeyField>& fields, std::int16_t options = 0);
// The window's default: Surname 10, Given Name 15 and Birth Date, ascending, no options.
void UseDefaultKeyDefinition();

// count persons with surnames from a small set (some blank, some equal), given names that repeat
// and birth dates (some missing, some without month and day), so that keys of the default
// definition often differ only in the ID.
TestFamilyFile ManyPersons(int count);

// The ids of an index file's bytes (after its header and key words).
std::vector<std::int16_t> IdsOfIndex(const std::string& bytes);
// An index file: header fields, key words and ids.
std::string IndexFileBytes(const FamilyFileStamp& stamp, std::int16_t personCount,
                           const std::vector<std::int16_t>& words,
                           const std::vector<std::int16_t>& ids, std::int16_t options = 0,
                           std::uint8_t version = 1);

class IndexTestEnvironment : public StoreTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // The created stamp of the test family file (read from its name dataset).
    FamilyFileStamp Stamp() const;
    std::string IndexFile() const { return ReadFile("TEST.NDX"); }
    void WriteIndexFile(const std::string& bytes) const { WriteFile("TEST.NDX", bytes); }
    bool WorkFileLeft() const;
};

}  // namespace jqv::testing
