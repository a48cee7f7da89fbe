#include "core/CallStatus.h"

#include "core/SharedState.h"

namespace jqv {

bool LastCallSucceeded() {
    return state().LastStatus == -1;
}

}  // namespace jqv
