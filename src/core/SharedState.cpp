#include "core/SharedState.h"

#include <memory>

namespace jqv {

namespace {
std::unique_ptr<SharedState>& Instance() {
    static std::unique_ptr<SharedState> instance = std::make_unique<SharedState>();
    return instance;
}
}  // namespace

namespace state_instance {

SharedState* Current = nullptr;

SharedState& MakeState() {
    Current = Instance().get();
    return *Current;
}

}  // namespace state_instance

void ResetState() {
    Instance() = std::make_unique<SharedState>();
    state_instance::Current = Instance().get();
    ++state_instance::Epoch;
}

StateSnapshot TakeStateSnapshot() {
    return StateSnapshot{state(), SubsystemStates::Take()};
}

void RestoreStateSnapshot(const StateSnapshot& snapshot) {
    // The same instance takes the copy, so a reference to state() stays good.
    state() = snapshot.Shared;
    ++state_instance::Epoch;
    snapshot.Subsystems.PutBack();
}

}  // namespace jqv
