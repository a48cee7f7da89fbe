#pragma once
// Unicode's letters for the runner, from the Qt module beside the runner's executable, loaded the
// first time a text needs them.

namespace jqv::run {

// Installs the letters that load the module on first use.
void InstallUnicodeLettersOnDemand();

}  // namespace jqv::run
