/*
 * Supplies small families whose relationships are known in advance, and drives the relationship
 * work files built from them. Each layout relies on a person's id being the place in Persons
 * counted from 1, so the order of the push_back calls fixes the ids that Families names. The
 * fixture works through shared state: BuildWorkFile puts the choices into WorkHeader for the
 * builder, and Walk collects what each read leaves in RelationshipWork. A test builds the family
 * first, then the work file, then opens and walks it.
 */
#include "relations/WorkFileFixtures.h"

#include <ostream>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"

namespace jqv::testing {

TestFamilyFile Pedigree(int generations) {
    TestFamilyFile layout;
    // A full binary tree: 3 generations give (1 << 3) - 1 = 7 persons.
    const int persons = (1 << generations) - 1;
    for (int n = 1; n <= persons; ++n) {
        // The year falls by 25 with each person, not each generation: person 1 is born in 1975, 2
        // in 1950 and 3 in 1925, so no two share a year.
        layout.Persons.push_back({.Surname = "LINE",
                                  .GivenNames = Numbered('P', n),
                                  .Sex = n == 1 || n % 2 == 0 ? 'M' : 'F',
                                  .BirthYear = static_cast<std::int16_t>(2000 - 25 * n)});
    }
    // Stops at the last person whose parents both exist. With 7 persons n runs from 1 to 3, and n
    // = 3 joins 6 and 7 as the parents of 3; a single person gets no family.
    for (int n = 1; 2 * n + 1 <= persons; ++n)
        layout.Families.push_back(
            {.FirstSpouse = 2 * n, .SecondSpouse = 2 * n + 1, .Children = {n}});
    return layout;
}

TestFamilyFile KinFamily() {
    TestFamilyFile layout;
    for (const char* given : {"Base", "Father", "Mother", "Sister", "Son", "Wife"})
        layout.Persons.push_back({.Surname = "KIN", .GivenNames = given});
    // Indexes count from 0 but ids from 1, so these are person 1 and the sister, person 4. The
    // other persons get no birth year here.
    layout.Persons[0].BirthYear = 1950;
    layout.Persons[3].BirthYear = 1955;
    layout.Families = {{.FirstSpouse = 2, .SecondSpouse = 3, .Children = {1, 4}},
                       {.FirstSpouse = 1, .SecondSpouse = 6, .Children = {5}}};
    return layout;
}

TestFamilyFile PedigreeWithChildren() {
    TestFamilyFile layout = Pedigree(3);
    // Pedigree(3) ends at id 7, so the three persons added here become 8, 9 and 10, the ids the
    // new family uses. Another generation count would break those links.
    layout.Persons.push_back({.Surname = "WIFE", .GivenNames = "P8", .Sex = 'F'});
    layout.Persons.push_back(
        {.Surname = "LINE", .GivenNames = "P9", .Sex = 'M', .BirthYear = 2001});
    layout.Persons.push_back(
        {.Surname = "LINE", .GivenNames = "P10", .Sex = 'F', .BirthYear = 2003});
    layout.Families.push_back({.FirstSpouse = 1, .SecondSpouse = 8, .Children = {9, 10}});
    return layout;
}

TestFamilyFile DescendantTree() {
    TestFamilyFile layout;
    for (int n = 1; n <= 11; ++n) {
        layout.Persons.push_back({.Surname = "TREE",
                                  .GivenNames = Numbered('D', n),
                                  .Sex = n >= 8 ? 'F' : 'M',
                                  .BirthYear = static_cast<std::int16_t>(1900 + 10 * n)});
    }
    layout.Families = {{.FirstSpouse = 1, .SecondSpouse = 8, .Children = {2, 3}},
                       {.FirstSpouse = 2, .SecondSpouse = 9, .Children = {4, 5}},
                       {.FirstSpouse = 4, .SecondSpouse = 10, .Children = {6}},
                       {.FirstSpouse = 3, .SecondSpouse = 11, .Children = {7}}};
    return layout;
}

std::ostream& operator<<(std::ostream& out, const WalkStep& s) {
    return out << "{kind " << s.Kind << " at " << s.Position << " person " << s.Person << " depth "
               << s.Depth << " generation " << s.Generation << " flags " << s.Flags << "}";
}

void WorkFileTest::SetUp() {
    StoreTestEnvironment::SetUp();
    FamilySetupState& setups = state().Setups;
    setups.WorkFilePath.clear();
    // Kinds 1 to 3 take the table entries 5 to 7.
    for (std::int16_t kind = 1; kind <= 3; ++kind)
        setups.FileNameTable[static_cast<std::size_t>(4 + kind)] = Fit(WorkFileName(kind), 12);
}

std::string WorkFileTest::WorkFileName(std::int16_t kind) {
    return kind == 1 ? "ANCESTOR.WRK" : kind == 2 ? "DESCEND.WRK" : "RELATIVE.WRK";
}

void WorkFileTest::BuildFamily(const TestFamilyFile& layout) {
    Build(layout);
    Open(FamilyFileMode::Read);
    CloseFamilyFile();
}

void WorkFileTest::BuildWorkFile(std::int16_t kind, std::int16_t base,
                                 const BuildChoices& choices) {
    // The choices must be in the shared header before RWRKBuild runs, since the builder takes them
    // from there and not as arguments.
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.AncestorMaxGL = choices.AncestorMaxGL;
    header.DescendantMaxGL = choices.DescendantMaxGL;
    header.Options = EncodeRelWorkOptions(choices.Options);
    RWRKBuild(kind, base);
    ASSERT_EQ(state().LastStatus, -1) << "build of kind " << kind;
}

std::string WorkFileTest::WorkFileBytes(std::int16_t kind) const {
    return ReadFile(WorkFileName(kind));
}

void WorkFileTest::WriteWorkFile(std::int16_t kind, std::string_view bytes) const {
    WriteFile(WorkFileName(kind), bytes);
}

void WorkFileTest::OpenWorkFile(std::int16_t kind, ModeWord<WorkFileMode> mode) {
    OpenRelationshipWorkFile(mode, kind);
    ASSERT_EQ(state().LastStatus, -1) << "open of kind " << kind;
}

// The first read asks for the base and the later ones for the given request. A walk cut off by the
// limit has no closing step of kind 0 or 9, which tells it from a finished one.
std::vector<WalkStep> WorkFileTest::Walk(WorkRecordRequest request, int limit) {
    std::vector<WalkStep> steps;
    const RelationshipWorkState& work = RelationshipWork();
    WorkRecordRequest asked = WorkRecordRequest::Base;
    for (int n = 0; n < limit; ++n) {
        WalkStep step;
        ReadRelationshipWorkRecord(asked, step.Kind, step.Position);
        asked = request;
        step.Person = work.CurrentDescendantRecord.PersonId;
        step.Depth = work.CurrentDescendantLevel.Depth;
        step.Generation = work.CurrentDescendantLevel.Generation;
        step.Flags = work.CurrentDescendantRecord.Flags;
        if (step.Kind == 0 || step.Kind == 9) {
            // Only the kind is kept for the closing step; its other fields stay 0, so comparisons
            // don't depend on what the last read left in shared state.
            steps.push_back({.Kind = step.Kind});
            break;
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace jqv::testing
