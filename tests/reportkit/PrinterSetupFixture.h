#pragma once
// A test of the printer setups as the program runs them: the compiled definition files loaded
// as at start-up, the clock fixed at 9 Mar 2024, and JQVPRINT.PDF holding the setups ALPHA
// (the default: typewriter symbols, letter portrait, top margin 75, Normal Italic) and BETA
// (graphic symbols, 8.5 x 11, Bold Italic), loaded with ALPHA current.

#include <string>
#include <vector>

#include "reportkit/PrinterDefinitionLayout.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

class PrinterSetupTest : public TestEnvironment {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::vector<PrinterSetupEntry> FixtureSetups();
    // The printer definition file's bytes for the fixture setups.
    static std::string FixtureFileBytes();
    static std::string CurrentName();
};

}  // namespace jqv::testing
