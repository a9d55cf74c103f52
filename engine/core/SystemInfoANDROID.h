#pragma once
#include "engine/core/SystemInfoRuntime.h"

namespace engine::core {

// The Android back end: never jailbroken.
class SystemInfoANDROID : public SystemInfoRuntime {
protected:
    bool isJailBroken() override { return false; }
};

}  // namespace engine::core
