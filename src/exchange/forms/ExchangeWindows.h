#pragma once
// Registers the windows of the data exchange: the Tiny Tafel surname table.

namespace jqv {

void RegisterExchangeWindows();

}  // namespace jqv
