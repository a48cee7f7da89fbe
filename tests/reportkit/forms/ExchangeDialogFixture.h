#pragma once
// An exchange program driven through the utility program dialog: the environment's set-up, the
// exchange programs registered, and the program dialogs registered in place of the
// environment's recorder of the counters; the dialogs unloaded and the registry cleared after.

#include "exchange/ExchangeRegistration.h"
#include "reportkit/forms/ProgramDialogFixture.h"
#include "reportkit/forms/ProgramDialogRegistration.h"

namespace jqv::testing {

template <class Environment>
class ExchangeDialogTest : public Environment {
protected:
    void SetUp() override {
        Environment::SetUp();
        RegisterExchangePrograms();
        RegisterProgramDialogs();
    }
    void TearDown() override {
        UnloadProgramDialogs();
        Environment::TearDown();
    }
};

}  // namespace jqv::testing
