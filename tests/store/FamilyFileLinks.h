#pragma once
// Walks a whole family file as it stands on disk and checks that every link agrees: each
// parent's child chain is in birth order and each child in it names that parent (and every child
// stands in its parents' chains); each person's family chain is newest marriage first and each
// family in it names the person; every place record is owned by the person or family that points
// at it; each person's events name the person, their comment lines and long places the event;
// the free chains hold as many records as their headers count, all of them free.
//
//   EXPECT_TRUE(FamilyFileLinksAgree(Folder(), "TEST"));

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "store/RecordNumber.h"

namespace jqv::testing {

// Whether the child chains must be in birth order, or may hold the order a person gave them
// (the children window moves a child anywhere).
enum class ChildOrder { ByBirth, AsMoved };

// The datasets NAME.NAM, NAME.ADR and NAME.OTH in folder.
::testing::AssertionResult FamilyFileLinksAgree(const std::filesystem::path& folder,
                                                const std::string& name,
                                                ChildOrder order = ChildOrder::ByBirth);

// The children of parent in the order of its chain, read through the open family file (a walk
// of at most 50 steps).
std::vector<int> ChildChainOf(RecordNumber parent);

}  // namespace jqv::testing
