// Engine and game tests start from the engine's start state.
#include "engine/core/StartState.h"
#include "support/TestEnvironment.h"

namespace {

const bool installed = [] {
    kestrune::test::setStartState(&engine::core::StartState::restore);
    return true;
}();

}  // namespace
