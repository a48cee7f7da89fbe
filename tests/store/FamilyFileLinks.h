#pragma once
// The whole-file link check of FamilyFileLinkFaults as a test assertion:
//
//   EXPECT_TRUE(FamilyFileLinksAgree(Folder(), "TEST"));

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "store/FamilyFileLinkFaults.h"

namespace jqv::testing {

// The datasets NAME.NAM, NAME.ADR and NAME.OTH in folder.
::testing::AssertionResult FamilyFileLinksAgree(const std::filesystem::path& folder,
                                                const std::string& name,
                                                LinkOrder order = LinkOrder::Checked);

}  // namespace jqv::testing
