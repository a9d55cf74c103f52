#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/OGameService.h"

namespace engine::core {

// The Google Play Games back end. The service itself is set up on the first
// sign-in; calls made before then wait in the pending list.
class OGameServiceGoogle : public OGameService {
public:
    OGameServiceGoogle();

    std::size_t pendingCalls() const { return mFunctionStack.size(); }

private:
    std::vector<std::function<void()>> mFunctionStack;
};

}  // namespace engine::core
