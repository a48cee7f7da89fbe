#pragma once
// A test fixture for the family file store: the test environment with the program's compiled
// definitions loaded (messages, the yes key), a fixed clock, and the current setup's datasets
// named TEST.NAM, TEST.ADR and TEST.OTH in the test folder.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

class StoreTestEnvironment : public TestEnvironment {
protected:
    // The clock reads 15 June 2026, 09:30.
    static constexpr ClockReading kToday{2026, 6, 15, 9, 30, 0};

    void SetUp() override;
    void TearDown() override;

    // Builds the family file from the description (a build that fails fails the test).
    void Build(const TestFamilyFile& layout);
    // Opens the family file and expects success.
    void Open(ModeWord<FamilyFileMode> mode);

    // The bytes of a dataset file of the test family file ("NAM", "ADR" or "OTH").
    std::string Dataset(std::string_view extension) const;
    // Overwrites bytes of a dataset file at a 0-based offset.
    void Patch(std::string_view extension, std::size_t offset, std::string_view bytes) const;
    void PatchInt16(std::string_view extension, std::size_t offset, std::int16_t value) const;
    std::int16_t Int16At(std::string_view extension, std::size_t offset) const;
};

}  // namespace jqv::testing
