#pragma once
// The run-time error number an action throws, 0 when it throws none.

#include "platform/RunTimeError.h"

namespace jqv::test {

template <typename Action>
int ErrorNumberOf(Action&& action) {
    try {
        action();
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace jqv::test
