#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ORateSystem.h"

namespace extension::com::corvantis::extension {
class NativeAlert;
}
namespace platform::runtime {
class Runtime;
}

namespace engine::core {

// The Android rate prompt: a native alert with "No thank you", "Rate <name>"
// and "Remind me later". Rating opens the store page and answers once the
// player is back in the application.
class ORateSystemANDROID : public ORateSystem {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.NativeAlert";
    static inline const std::string APP_ID_PLACEHOLDER = "@app_id@";
    // The store application's details page of an application.
    static inline const std::string DEFAULT_RATE_URL = "market://details?id=@app_id@";

    ORateSystemANDROID(std::string gameStoreId, std::string gameName,
                       std::optional<std::string> rateUrlPattern = std::nullopt);
    ~ORateSystemANDROID() override;

    // The store link the prompt opens, made by the last prompt constructed.
    static const std::string& rateUrl();

    void showDialog(OnHide onHide) override;

protected:
    // Calls `then` on the next activation of the application's stage; at once
    // when there is no stage.
    virtual void waitForActivation(std::function<void()> then);

private:
    void onClose(const std::string& index);
    void answer(int value);
    void stopWaiting();

    OnHide mPending;
    std::shared_ptr<extension::com::corvantis::extension::NativeAlert> mAlert;
    bool mListening = false;
    platform::runtime::Runtime* mActivateStage = nullptr;
    std::uint64_t mActivateListener = 0;
};

}  // namespace engine::core
