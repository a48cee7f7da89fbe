#pragma once
// The printer setup under which the validation listings of the tests, the fuzz target and the
// benchmark are written: the fixed print device's 10 characters and 6 lines to the inch, a
// letter page without margins, one side, no page wait, the File destination into fileName.

#include <string_view>

namespace jqv::testing {

void UseListingFile(std::string_view fileName);

}  // namespace jqv::testing
