#pragma once
// A family file for the Tiny Tafel program and its index: the store's test family file with
// twelve persons (surnames that differ in letter case, share a Soundex code, lack letters or
// begin with a letter beyond Z; a married woman with and one without the own-surname flag), the
// program's report definitions, the Tiny Tafel file going to TINYTAFL.TT, every person selected,
// what the utility dialog's buttons are made to do recorded and a stand-in for the surname table
// window.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ProgramPhase.h"
#include "exchange/TinyTafelTable.h"
#include "relations/IndexFixtures.h"
#include "reportkit/UtilityDialog.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {

// The fixture's persons, in the order built (ids 1 to 12).
TestFamilyFile TinyTafelFamily();

class TinyTafelTest : public StoreTestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the index on the surname (and given names) under the index options.
    void Index(std::int16_t options, int surnameLength = 20);
    void IndexOn(const std::vector<KeyField>& fields, std::int16_t options);
    // Gives options of setup TTFL other values in the report definition file.
    void SetOptions(const std::vector<std::pair<std::string, std::int16_t>>& options);
    // Runs "INIT" and then the phase, as the dialog's buttons do.
    void Run(ProgramPhase phase);
    // BUILD with the stand-in window leaving every cell as shown.
    void Build();

    // The rows the table showed last, without their change count, trailing blanks cut.
    std::vector<std::string> ShownRows() const;
    // The groups as earliest id, latest id and person count, in group order.
    std::vector<std::vector<int>> Groups() const;
    // What the stand-in window gives back: cells from the rows it was shown, changed by edit;
    // dropped makes it a close-box showing.
    std::function<void(std::vector<TafelRowCells>&)> edit_;
    bool dropped_ = false;

    std::string TafelFile() const { return ReadFile("TINYTAFL.TT"); }
    std::uint8_t StatusByte(int id) const;

    std::vector<std::vector<std::string>> shown_;
    std::vector<std::string> setupsShown_;
    std::vector<std::pair<std::int16_t, UtilityAction>> actions_;  // button, action
};

}  // namespace jqv::testing
