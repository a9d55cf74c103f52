#pragma once
#include "engine/core/ONativeAlert.h"

namespace engine::core {

// The Android alert back end, over the maker's native alert extension.
class ONativeAlertAndroid : public ONativeAlert {
public:
    ONativeAlertAndroid();

    // Native alerts exist where the OS text names iOS, Windows or Linux
    // (Android): it contains "ip", "win" or "linux", in any case.
    static bool nativeSupported();

protected:
    bool doIsSupported() override { return nativeSupported(); }
};

}  // namespace engine::core
