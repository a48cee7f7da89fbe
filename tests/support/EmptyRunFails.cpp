// Linked into every test program: a run that selects no case fails, so that a misspelt
// --gtest_filter (or a shard given no case) is not taken for a passing run. Listing the cases
// (--gtest_list_tests) runs none and is not a run.

#include <gtest/gtest.h>

namespace {

class FailWhenNothingRuns : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& unit, int) override {
        if (unit.test_to_run_count() == 0)
            ADD_FAILURE() << "No test case matches the filter '" << GTEST_FLAG_GET(filter)
                          << "' (--gtest_list_tests lists the cases)";
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FailWhenNothingRuns);
    return true;
}();

}  // namespace
