/*
 * Prepares what index tests start from and takes index files apart again. The key definition
 * helpers write straight into the shared index state and program context, so a definition stays in
 * force until the next one replaces it. IndexFileBytes and IdsOfIndex work on plain byte strings
 * and touch no shared state. The stamp that ties an index to its family file is read from the name
 * dataset, so that file must be built first.
 */
#include "relations/IndexFixtures.h"

#include <filesystem>

#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Text.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/SortStatistics.h"

namespace jqv::testing {

void UseKeyDefinition(const std::vector<KeyField>& fields, std::int16_t options) {
    SharedState& s = state();
    IndexState& index = Index();
    // Bare lengths stay below 256, so a field left out carries sequence 0, and nothing of an
    // earlier definition survives.
    for (int type = 1; type <= kFieldTypeCount; ++type)
        index.IndexKeyFields[static_cast<std::size_t>(type)] =
            static_cast<std::int16_t>(DefaultEnteredLength(type));
    int sequence = 0;
    for (const KeyField& field : fields) {
        const int length = field.Length > 0 ? field.Length : DefaultEnteredLength(field.Type);
        // Sequence in the high byte, order flag and length in the low one: Surname first with
        // length 10 gives 1 * 256 + 10 = 266.
        index.IndexKeyFields[static_cast<std::size_t>(field.Type)] = static_cast<std::int16_t>(
            ++sequence * 256 + (field.Descending ? kDescendingFlag : 0) + length);
    }
    // The ID comes after the chosen fields, as the last tie-breaker: after three fields it gets 4
    // * 256 + 2 = 1026.
    index.IndexKeyFields[kIdNumberField] = static_cast<std::int16_t>((sequence + 1) * 256 + 2);
    index.IndexOptionsWord = options;
    s.ProgramContext.HusbandSurname = (options & kHusbandSurnameBit) != 0 ? -1 : 0;
}

void UseDefaultKeyDefinition() {
    UseKeyDefinition({{kSurnameField}, {kGivenNameField}, {kBirthDateField}});
}

TestFamilyFile ManyPersons(int count) {
    static const char* const surnames[] = {"SMITH", "BROWN", "", "MILLER", "ADAMS", "SMITH", "ZEE"};
    TestFamilyFile layout;
    for (int i = 1; i <= count; ++i) {
        TestPerson person;
        person.Surname = surnames[(i * 5) % 7];
        person.GivenNames = "Given " + std::to_string((i * 37) % 11);
        person.Sex = i % 2 == 0 ? 'F' : 'M';
        if (i % 4 != 0) {
            person.BirthYear = static_cast<std::int16_t>(1850 + (i * 13) % 90);
            // Month * 100 + day, with days up to 28 so that each month has them: person 5 gets
            // 606, person 3 gets 0.
            person.BirthMonthDay =
                static_cast<std::int16_t>(i % 3 == 0 ? 0 : 100 * (1 + i % 12) + 1 + i % 28);
        }
        layout.Persons.push_back(person);
    }
    return layout;
}

std::vector<std::int16_t> IdsOfIndex(const std::string& bytes) {
    if (bytes.size() < kIndexHeaderSize) return {};
    const IndexFileHeader header = DecodeIndexHeader(bytes);
    const std::size_t at =
        kIndexHeaderSize + 2 * static_cast<std::size_t>(KeyCountOf(header.KeyOptionWord));
    ByteReader in(bytes, at);
    std::vector<std::int16_t> ids;
    // Reads to the end of the bytes, not to the header's person count; an odd last byte is
    // ignored.
    while (in.Remaining() >= 2)
        ids.push_back(in.I16());
    return ids;
}

std::string IndexFileBytes(const FamilyFileStamp& stamp, std::int16_t personCount,
                           const std::vector<std::int16_t>& words,
                           const std::vector<std::int16_t>& ids, std::int16_t options,
                           std::uint8_t version) {
    IndexFileHeader header;
    header.Version = version;
    header.KeyOptionWord = KeyOptionWord(static_cast<std::int16_t>(words.size()),
                                         (options & kHusbandSurnameBit) != 0, options);
    header.Stamp = stamp;
    // The day after the store tests make their family files: no change since.
    header.CreatedYear = 2026;
    header.CreatedMonthDay = 616;
    // Stored as given, not compared with the number of ids, so a test can make the two disagree.
    header.PersonCount = personCount;
    return EncodeIndexHeader(header) + EncodeWords(words) + EncodeWords(ids);
}

void IndexTestEnvironment::SetUp() {
    StoreTestEnvironment::SetUp();
    state().Setups.FileNameTable[4] = Fit("TEST.NDX", 12);
}

void IndexTestEnvironment::TearDown() {
    // Both hooks are global and would otherwise outlive the test that set them.
    SetSortTimer(nullptr);
    SetSortProgressSink(nullptr);
    StoreTestEnvironment::TearDown();
}

FamilyFileStamp IndexTestEnvironment::Stamp() const {
    const std::string name = Dataset("NAM");
    ByteReader in(name, 5);
    FamilyFileStamp stamp;
    stamp.Year = in.I16();
    stamp.MonthDay = in.I16();
    stamp.Time = in.I16();
    return stamp;
}

bool IndexTestEnvironment::WorkFileLeft() const {
    return std::filesystem::exists(Folder() / "$ORTWORK");
}

}  // namespace jqv::testing
