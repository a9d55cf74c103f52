#pragma once
#include "engine/core/ONativeAlert.h"

namespace engine::core {

// The Android alert back end, over the maker's native alert extension.
class ONativeAlertAndroid : public ONativeAlert {
public:
    // The label of the YES/NO alert's second button.
    static inline const std::string NO_LABEL = "Cancel";

    ONativeAlertAndroid();

    // Native alerts exist where the OS text names iOS, Windows or Linux
    // (Android): it contains "ip", "win" or "linux", in any case.
    static bool nativeSupported();

protected:
    bool doIsSupported() override { return nativeSupported(); }
    void doShowAlertOK(const std::string& title, const std::string& message, const Callback& callBackOK) override;
    void doShowAlertCLOSE(const std::string& title, const std::string& message,
                          const Callback& callBackCLOSE) override;
    void doShowAlertYESNO(const std::string& title, const std::string& message, const Callback& callBackYES,
                          const Callback& callBackNO) override;
};

}  // namespace engine::core
