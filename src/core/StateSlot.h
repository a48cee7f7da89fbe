#pragma once
// The run state a subsystem owns. Each subsystem's state header defines an accessor over a slot
// (`GroupSheets()`); the slot makes the state on first use and makes it fresh again after each
// ResetState(), so tests that start every case from a fresh state need no reset of their own.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace jqv {

namespace state_instance {
// Counts the resets: a slot whose state was made before the current count makes it again.
extern std::uint32_t Epoch;
}  // namespace state_instance

class StateSlotBase {
public:
    constexpr StateSlotBase() = default;
    StateSlotBase(const StateSlotBase&) = delete;
    StateSlotBase& operator=(const StateSlotBase&) = delete;

    // A copy of the state as it stands, or null when it was not made since the last reset.
    virtual std::shared_ptr<const void> Copy() const = 0;
    // Puts back a state Copy() gave.
    virtual void Put(const void* copy) = 0;

protected:
    ~StateSlotBase() = default;
    // Every slot that was ever made, for the snapshots of the whole state.
    static void Enrol(StateSlotBase* slot);
    static const std::vector<StateSlotBase*>& Enrolled();
    friend struct SubsystemStates;
};

template <typename T>
class StateSlot final : public StateSlotBase {
public:
    constexpr StateSlot() = default;

    // Inline: report runs reach their state millions of times. Making the state is kept out of
    // line, so that this stays a compare and a load wherever it is called.
    T& Get() {
        if (epoch_ != state_instance::Epoch) [[unlikely]]
            Make(nullptr);
        return *value_;
    }

    std::shared_ptr<const void> Copy() const override {
        if (epoch_ != state_instance::Epoch) return nullptr;
        return std::make_shared<const T>(*value_);
    }
    void Put(const void* copy) override { Make(static_cast<const T*>(copy)); }

private:
    [[gnu::noinline]] void Make(const T* from) {
        if (!enrolled_) Enrol(this);
        enrolled_ = true;
        value_ = from != nullptr ? std::make_unique<T>(*from) : std::make_unique<T>();
        epoch_ = state_instance::Epoch;
    }

    std::unique_ptr<T> value_;
    std::uint32_t epoch_ = 0;
    bool enrolled_ = false;
};

// The subsystems' states as they stand, for a snapshot of the whole state.
struct SubsystemStates {
    std::vector<std::pair<StateSlotBase*, std::shared_ptr<const void>>> Copies;

    static SubsystemStates Take();
    // Puts every copied state back; a subsystem that had no state then starts fresh.
    void PutBack() const;
};

}  // namespace jqv
