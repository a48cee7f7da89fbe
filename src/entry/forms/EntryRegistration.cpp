#include "entry/forms/EntryRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/frmJQVWEvnt.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWPare.h"
#include "entry/forms/frmJQVWUPDT.h"

namespace jqv {

namespace {

// Disables a loaded window while a window that works for it is open, and enables it again and
// gives it the focus.
template <typename Window>
void SetWindowEnabled(bool enabled) {
    Window* window = Window::Loaded();
    if (window == nullptr) return;
    window->setEnabled(enabled);
    if (enabled) {
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace

void RegisterEntryWindows() {
    RegisterWindow("frmJQVWList", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWList::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::List});
    // The person editor, from File > Update Family Information; its close is refused while the
    // notes editor keeps unsaved notes.
    RegisterWindow("frmJQVWUPDT", {.Show = [] { frmJQVWUPDT::Show(); },
                                   .Unload = [] { return frmJQVWUPDT::UnloadWindow(); },
                                   .Flag = forms::UPDT,
                                   .SetEnabled = SetWindowEnabled<frmJQVWUPDT>});
    // The parents window: the request's owner id is the father, its second id the mother.
    RegisterWindow("frmJQVWPare", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWPare::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::Pare,
                                   .SetEnabled = SetWindowEnabled<frmJQVWPare>,
                                   .Open =
                                       [](const WindowRequest& r) {
                                           frmJQVWPare::Open(r.OwnerId, r.SecondId, r.Level);
                                       }});
    // The events editor, from the person editor's "Events" with the person's events head.
    RegisterWindow("frmJQVWEvnt", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWEvnt::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::Evnt,
                                   .SetEnabled = SetWindowEnabled<frmJQVWEvnt>,
                                   .Open = [](const WindowRequest& r) { frmJQVWEvnt::Open(r); }});
}

}  // namespace jqv
