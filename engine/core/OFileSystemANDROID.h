#pragma once
#include "engine/core/OFileSystemRuntime.h"

namespace engine::core {

// The Android mapping: documents and the folder of older versions are the
// application's storage folder.
class OFileSystemANDROID : public OFileSystemRuntime {
public:
    OFileSystemANDROID();
};

}  // namespace engine::core
