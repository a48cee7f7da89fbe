#include "store/StoreTestEnvironment.h"

#include "core/SharedState.h"
#include "store/FamilyFile.h"
#include "support/ModeWordOutput.h"

namespace jqv::testing {

void StoreTestEnvironment::SetUp() {
    TestEnvironment::SetUp();
    LoadStoreDefinitions(RuntimeFolder());
    FixClock(kToday);
    UseFamilyFileNames("TEST");
}

void StoreTestEnvironment::TearDown() {
    CloseFamilyFile();
    FixClock(std::nullopt);
    TestEnvironment::TearDown();
}

void StoreTestEnvironment::Build(const TestFamilyFile& layout) {
    TestFamilyFile named = layout;
    named.Name = "TEST";
    ASSERT_TRUE(BuildFamilyFile(named));
}

void StoreTestEnvironment::Open(ModeWord<FamilyFileMode> mode) {
    OpenFamilyFile(mode);
    ASSERT_EQ(state().LastStatus, -1) << mode;
}

std::string StoreTestEnvironment::Dataset(std::string_view extension) const {
    return ReadFile("TEST." + std::string(extension));
}

void StoreTestEnvironment::Patch(std::string_view extension, std::size_t offset,
                                 std::string_view bytes) const {
    std::string file = Dataset(extension);
    if (file.size() < offset + bytes.size()) file.resize(offset + bytes.size(), '\0');
    file.replace(offset, bytes.size(), bytes);
    WriteFile("TEST." + std::string(extension), file);
}

void StoreTestEnvironment::PatchInt16(std::string_view extension, std::size_t offset,
                                      std::int16_t value) const {
    const auto u = static_cast<std::uint16_t>(value);
    const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    Patch(extension, offset, std::string_view(bytes, 2));
}

std::int16_t StoreTestEnvironment::Int16At(std::string_view extension, std::size_t offset) const {
    const std::string file = Dataset(extension);
    if (file.size() < offset + 2) return 0;
    const auto low = static_cast<unsigned char>(file[offset]);
    const auto high = static_cast<unsigned char>(file[offset + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace jqv::testing
