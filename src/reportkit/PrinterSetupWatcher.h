#pragma once
// Who shows the current printer setup and edits it in CurrentPrinterSetup (the printer setup
// window) is told around every change of the current setup: before it, to store its edits into
// the setup it shows while that one is still current, and after it, to show the new one.

#include <functional>

namespace jqv {

struct PrinterSetupWatcher {
    std::function<void()> BeforeSwitch;
    std::function<void()> AfterSwitch;
};

}  // namespace jqv
