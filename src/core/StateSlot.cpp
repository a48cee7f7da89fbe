/*
 * Keeps the reset count and the list of all slots, through which the subsystem states are copied
 * and put back together.
 */
#include "core/StateSlot.h"

namespace jqv {

namespace state_instance {
// Starts above the 0 of a new slot, so its first Get() makes the state.
std::uint32_t Epoch = 1;
}  // namespace state_instance

namespace {
std::vector<StateSlotBase*>& Slots() {
    // Made on first use, so slots can enrol during static initialisation.
    static std::vector<StateSlotBase*> slots;
    return slots;
}
}  // namespace

void StateSlotBase::Enrol(StateSlotBase* slot) {
    Slots().push_back(slot);
}

const std::vector<StateSlotBase*>& StateSlotBase::Enrolled() {
    return Slots();
}

SubsystemStates SubsystemStates::Take() {
    SubsystemStates states;
    for (StateSlotBase* slot : StateSlotBase::Enrolled())
        if (std::shared_ptr<const void> copy = slot->Copy())
            states.Copies.emplace_back(slot, std::move(copy));
    return states;
}

void SubsystemStates::PutBack() const {
    for (const auto& [slot, copy] : Copies)
        slot->Put(copy.get());
}

}  // namespace jqv
