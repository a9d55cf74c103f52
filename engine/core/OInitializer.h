#pragma once
#include "engine/core/OInitializerBaseAndroid.h"

namespace engine::core {

// This build's initialiser: the Android level in the Google store.
class OInitializer : public OInitializerBaseAndroid {
public:
    // The one initialiser of the run, made on first use.
    static OInitializer& instanse();

    void execute(pugi::xml_node config = {}) override;
};

}  // namespace engine::core
