#include "entry/forms/EntryRegistration.h"

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "entry/forms/WindowEnabling.h"
#include "entry/forms/frmJQVWAdrs.h"
#include "entry/forms/frmJQVWChld.h"
#include "entry/forms/frmJQVWEvnt.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWMisc.h"
#include "entry/forms/frmJQVWNote.h"
#include "entry/forms/frmJQVWPare.h"
#include "entry/forms/frmJQVWSpse.h"
#include "entry/forms/frmJQVWUPDT.h"

namespace jqv {

namespace {

// The notes editor: its close is refused while it keeps unsaved notes.
void RegisterNotesWindow() {
    RegisterWindow("frmJQVWNote", {.Show = nullptr,
                                   .Unload = [] { return frmJQVWNote::UnloadWindow(); },
                                   .Flag = forms::Note,
                                   .Open =
                                       [](const WindowRequest& r) {
                                           frmJQVWNote::ViewCOMMENTS(r.Head, r.OwnerKind,
                                                                     r.OwnerId);
                                       }});
}

void RegisterAddressWindow() {
    RegisterWindow("frmJQVWAdrs", {.Show = nullptr,
                                   .Unload = [] { return frmJQVWAdrs::UnloadWindow(); },
                                   .Flag = forms::Adrs,
                                   .SetEnabled = SetWindowEnabled<frmJQVWAdrs>,
                                   .Open =
                                       [](const WindowRequest& r) {
                                           frmJQVWAdrs::ViewADDRESS(r.Head, r.OwnerKind, r.OwnerId);
                                       }});
}

// The misc records editor: the request's misc kind is the kind of record.
void RegisterMiscWindow() {
    RegisterWindow("frmJQVWMisc", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWMisc::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::Misc,
                                   .SetEnabled = SetWindowEnabled<frmJQVWMisc>,
                                   .Open =
                                       [](const WindowRequest& r) {
                                           frmJQVWMisc::ViewMiscRec(r.Head, r.OwnerId, r.MiscKind);
                                       }});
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
    // The spouse and family editor: the request's owner id is the person, its second id the
    // family to show first.
    RegisterWindow("frmJQVWSpse", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWSpse::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::Spse,
                                   .SetEnabled = SetWindowEnabled<frmJQVWSpse>,
                                   .Open =
                                       [](const WindowRequest& r) {
                                           frmJQVWSpse::Open(r.OwnerId, r.SecondId, r.Level);
                                       }});
    // The children window: the request's owner id is the first parent, its second id the other
    // parent (0 for all the person's children).
    RegisterWindow("frmJQVWChld", {.Show = nullptr,
                                   .Unload =
                                       [] {
                                           frmJQVWChld::UnloadWindow();
                                           return true;
                                       },
                                   .Flag = forms::Chld,
                                   .SetEnabled = SetWindowEnabled<frmJQVWChld>,
                                   .Open =
                                       [](const WindowRequest& r) {
                                           frmJQVWChld::Open(r.OwnerId, r.SecondId, r.Level);
                                       }});
    RegisterNotesWindow();
    RegisterAddressWindow();
    RegisterMiscWindow();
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
