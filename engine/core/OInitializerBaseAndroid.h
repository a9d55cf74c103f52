#pragma once
#include "engine/core/OInitializerBaseRuntime.h"

namespace engine::core {

// The Android level: the Android file mapping, device information, native
// alert, share back end, rate prompt and analytics.
class OInitializerBaseAndroid : public OInitializerBaseRuntime {
public:
    void initFileSystem() override;
    void initSystemInfo() override;
    void execute(pugi::xml_node config = {}) override;

protected:
    void initMain() override;
    void initRate() override;
    void initStatistic() override;
    void errorRate() override;
};

}  // namespace engine::core
