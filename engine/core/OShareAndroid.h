#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/OShare.h"

namespace engine::core {

// The Android share back end. Its calls are carried out one at a time from
// the pending list.
class OShareAndroid : public OShare {
public:
    OShareAndroid();

    std::size_t pendingCalls() const { return mFunctionSteck.size(); }

private:
    std::vector<std::function<void()>> mFunctionSteck;
};

}  // namespace engine::core
