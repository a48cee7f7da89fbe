#pragma once
// Family files damaged by one looping link: the last record of a chain leads back to itself or
// to the chain's first record. One small family holds a chain of every kind of at least two
// records, so that each kind can be looped; the tests of the programs that walk the chains and
// the fuzz seeds use them. No test framework, so that fuzz targets use it too.

#include <filesystem>
#include <string>

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

enum class ChainKind { Family, Child, Sibling, Event, Note, Address, Misc, Free };
inline constexpr ChainKind kEveryChainKind[] = {
    ChainKind::Family, ChainKind::Child,   ChainKind::Sibling, ChainKind::Event,
    ChainKind::Note,   ChainKind::Address, ChainKind::Misc,    ChainKind::Free};
enum class LoopTarget { Itself, First };

// John (1) married Mary (2) in 1925 and Ann (3) in 1950; Carl (4) and Dora (5) are John and
// Mary's. John has notes of several lines, two events, two addresses and two occupations. Eve
// (6) has three events, which FreeChainRecords frees again.
TestFamilyFile ChainsFamily();

// Builds ChainsFamily as NAME in the current folder and frees Eve's events, so that the misc
// dataset has a free chain of three records. Needs the store's definitions (LoadStoreDefinitions).
// False when a store operation failed.
bool BuildChainsFamily(const std::string& name);

// Makes the chain of the kind in the datasets NAME.NAM, NAME.ADR and NAME.OTH of folder loop: its
// last record links to itself or to its first. The chains are John's (his families, children,
// events, notes, addresses and occupations), Mary's children through the mother's links, and
// the misc dataset's free chain. False when the chain has fewer than two records.
bool LoopChain(const std::filesystem::path& folder, const std::string& name, ChainKind kind,
               LoopTarget target);

// Makes the chain's first record link to itself, so that every later record is left out of the
// chain though each still names its owner. False when the chain has fewer than two records.
bool LoopChainAtItsFirst(const std::filesystem::path& folder, const std::string& name,
                         ChainKind kind);

// "Family", "Child", ... for test names and seed files.
std::string ChainKindName(ChainKind kind);

}  // namespace jqv::testing
