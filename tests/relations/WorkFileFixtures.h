#pragma once
// Small family files with known relationship work files, and a fixture that builds, opens and
// walks those work files in the test folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/WorkFileMode.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreTestEnvironment.h"
#include "support/NumberedName.h"

namespace jqv::testing {

// A full pedigree: person n has the parents 2n and 2n + 1 up to 2^generations - 1 persons; even
// numbers and person 1 are men. Their given names are "P1", "P2", ...
TestFamilyFile Pedigree(int generations);

// A base person 1 with the father 2 and the mother 3, a younger sister 4, and a son 5 by his
// wife 6.
TestFamilyFile KinFamily();

// Pedigree(3) with person 1's wife 8 and their children 9 and 10.
TestFamilyFile PedigreeWithChildren();

// Person 1's descendants, born in id order: 1 and 8 have 2 and 3; 2 and 9 have 4 and 5; 4 and
// 10 have 6; 3 and 11 have 7.
TestFamilyFile DescendantTree();

// The window's choices that the builder reads from WorkHeader.
struct BuildChoices {
    std::int16_t AncestorMaxGL = 53;
    std::int16_t DescendantMaxGL = 0;
    RelWorkOptions Options{.Order = kOrderFamily};
};

// One step of a walk: the kind, the position and the descendant view.
struct WalkStep {
    std::int16_t Kind = 0;
    std::int32_t Position = 0;
    std::int16_t Person = 0;
    std::int16_t Depth = 0;
    std::int16_t Generation = 0;  // the level's generation word
    std::int16_t Flags = 0;
    bool operator==(const WalkStep&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WalkStep& step);

class WorkFileTest : public StoreTestEnvironment {
protected:
    // Names the work files ANCESTOR.WRK, DESCEND.WRK and RELATIVE.WRK in the test folder.
    void SetUp() override;

    // Builds the family file and opens and closes it, as the main window's test leaves it.
    void BuildFamily(const TestFamilyFile& layout);
    // Builds the work file of the kind; expects success.
    void BuildWorkFile(std::int16_t kind, std::int16_t base, const BuildChoices& choices);
    std::string WorkFileBytes(std::int16_t kind) const;
    void WriteWorkFile(std::int16_t kind, std::string_view bytes) const;
    // Opens the work file of the kind for reading; expects success.
    void OpenWorkFile(std::int16_t kind, ModeWord<WorkFileMode> mode = Quietly(WorkFileMode::Read));
    // Base, then request until the kind is 0 or 9 (at most limit steps); the last step is kept.
    std::vector<WalkStep> Walk(WorkRecordRequest request = WorkRecordRequest::WorkRecord,
                               int limit = 1000);
    static std::string WorkFileName(std::int16_t kind);
};

}  // namespace jqv::testing
