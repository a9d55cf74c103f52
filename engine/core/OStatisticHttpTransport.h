#pragma once
#include <memory>

#include "engine/core/OStatisticTransport.h"

namespace engine::core {

// The statistics request channel over the program's one HTTP client.
class OStatisticHttpTransport {
public:
    OStatisticHttpTransport() = delete;

    // A new channel; null when this build has no HTTP client.
    static std::shared_ptr<OStatisticTransport> create();
};

}  // namespace engine::core
