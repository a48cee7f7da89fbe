#include "exchange/forms/ExchangeWindows.h"

#include "core/ProgramRegistry.h"
#include "exchange/TinyTafelTable.h"
#include "exchange/forms/frmJQVWTTFL.h"

namespace jqv {

void RegisterExchangeWindows() {
    RegisterWindow("frmJQVWTTFL", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           // The close box's way: the showing is dropped.
                                           if (frmJQVWTTFL* window = frmJQVWTTFL::Loaded())
                                               window->close();
                                           return true;
                                       },
                                   .Flag = forms::TTFL});
    InstallSurnameTableWindow(frmJQVWTTFL::ShowTABLE);
}

}  // namespace jqv
