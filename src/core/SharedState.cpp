#include "core/SharedState.h"

#include <memory>

namespace jqv {

namespace {
std::unique_ptr<SharedState>& Instance() {
    static std::unique_ptr<SharedState> instance = std::make_unique<SharedState>();
    return instance;
}
}  // namespace

SharedState& state() {
    return *Instance();
}

void ResetState() {
    Instance() = std::make_unique<SharedState>();
}

}  // namespace jqv
