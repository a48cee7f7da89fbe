// The state slots: a subsystem's state is made on first use, made fresh by ResetState(), and
// copied and put back whole by a state snapshot.

#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "core/StateSlot.h"

namespace jqv::testing {
namespace {

struct CountState {
    int Count = 0;
    std::string Text = "fresh";
};

constinit StateSlot<CountState> Early;
constinit StateSlot<CountState> Late;

TEST(StateSlot, AStateIsMadeOnFirstUseAndKeptUntilTheReset) {
    EXPECT_EQ(Early.Get().Count, 0);
    EXPECT_EQ(Early.Get().Text, "fresh");
    Early.Get().Count = 3;
    EXPECT_EQ(Early.Get().Count, 3);
    ResetState();
    EXPECT_EQ(Early.Get().Count, 0);
    EXPECT_EQ(Early.Get().Text, "fresh");
}

TEST(StateSlot, ARestoredSnapshotPutsBackWhatTheStateHeldWhenTaken) {
    Early.Get() = {7, "taken"};
    state().LastStatus = -1;
    const StateSnapshot snapshot = TakeStateSnapshot();
    Early.Get() = {8, "changed"};
    state().LastStatus = 0;
    RestoreStateSnapshot(snapshot);
    EXPECT_EQ(Early.Get().Count, 7);
    EXPECT_EQ(Early.Get().Text, "taken");
    EXPECT_EQ(state().LastStatus, -1);
    // The snapshot keeps its own copy: it puts the same state back again.
    Early.Get().Count = 9;
    RestoreStateSnapshot(snapshot);
    EXPECT_EQ(Early.Get().Count, 7);
}

TEST(StateSlot, AStateFirstMadeAfterTheSnapshotStartsFreshWhenItIsRestored) {
    Early.Get().Count = 1;
    const StateSnapshot snapshot = TakeStateSnapshot();
    Late.Get() = {5, "made later"};
    RestoreStateSnapshot(snapshot);
    EXPECT_EQ(Late.Get().Count, 0);
    EXPECT_EQ(Late.Get().Text, "fresh");
    EXPECT_EQ(Early.Get().Count, 1);
}

TEST(StateSlot, ASnapshotTakenAfterAResetHoldsNoneOfTheStatesBeforeIt) {
    Early.Get().Count = 4;
    ResetState();
    const StateSnapshot snapshot = TakeStateSnapshot();
    Early.Get().Count = 6;
    RestoreStateSnapshot(snapshot);
    EXPECT_EQ(Early.Get().Count, 0);
}

}  // namespace
}  // namespace jqv::testing
