#pragma once
#include "engine/core/OInitializerBase.h"

namespace engine::core {

// The runtime level: files in the device's folders and device information
// from the runtime.
class OInitializerBaseRuntime : public OInitializerBase {
public:
    void initFileSystem() override;
    void initSystemInfo() override;
};

}  // namespace engine::core
