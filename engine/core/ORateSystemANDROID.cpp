/*
 * Asks for a rating through one native alert that is reused for each showing. showDialog stores
 * the callback, the close event brings the pressed index to onClose, and answer passes the result
 * on. Choosing to rate opens the store link and delays the answer until the application's stage is
 * activated again.
 */
#include "engine/core/ORateSystemANDROID.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "engine/core/OApplication.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "extension/com/corvantis/extension/NativeAlertEvent.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"

namespace engine::core {

namespace {
using extension::com::corvantis::extension::NativeAlert;
using extension::com::corvantis::extension::NativeAlertEvent;

// Shared by all prompts: each constructor overwrites it, and onClose opens whatever it holds then.
std::string& rateLink() {
    static std::string s;
    return s;
}

// Printed for developers only, like the extension's own reports.
void print(const std::string& text) { std::fprintf(stderr, "[ORateSystemANDROID] %s\n", text.c_str()); }

}  // namespace

ORateSystemANDROID::ORateSystemANDROID(std::string gameStoreId, std::string gameName,
                                       std::optional<std::string> rateUrlPattern)
    : ORateSystem(std::move(gameStoreId), std::move(gameName), rateUrlPattern) {
    std::string link = rateUrlPattern.value_or(DEFAULT_RATE_URL);
    if (const auto at = link.find(APP_ID_PLACEHOLDER); at != std::string::npos)
        link.replace(at, APP_ID_PLACEHOLDER.size(), mGameStoreId);
    rateLink() = link;
    mAlert = std::make_shared<NativeAlert>();
}

// Both listeners capture this object, so they must be gone before it is.
ORateSystemANDROID::~ORateSystemANDROID() {
    stopWaiting();
    if (mAlert) mAlert->removeEventListeners(NativeAlertEvent::CLOSE);
}

const std::string& ORateSystemANDROID::rateUrl() { return rateLink(); }

void ORateSystemANDROID::showDialog(OnHide onHide) {
    if (!NativeAlert::isSupported()) {
        if (onHide) onHide(-1);
        return;
    }
    mPending = std::move(onHide);
    const std::string& name = mGameName;
    // The comma separates two labels, giving three buttons: index 0 declines, 1 rates and 2
    // postpones.
    const bool shown = mAlert->showAlert("Rate " + name + "?", "Are you enjoying " + name + "? Please take a moment to rate it.",
                      "No thank you", "Rate " + name + ",Remind me later");
    // The alert outlives a single showing, so the listener is added once; adding it each time
    // would answer several times per close.
    if (!mListening) {
        mListening = true;
        mAlert->addEventListener(NativeAlertEvent::CLOSE, events::Listener(this, "rate", [this](events::OEvent& e) {
                                     if (auto* closed = dynamic_cast<const NativeAlertEvent*>(&e))
                                         onClose(closed->index());
                                 }));
    }
    // Nothing could be shown (no extension): say so rather than leave the
    // caller waiting with input locked.
    if (!shown) {
        print("the native alert extension is not available");
        answer(-1);
    }
}

void ORateSystemANDROID::onClose(const std::string& index) {
    if (index == "0" || index == "2") {
        answer(index == "0" ? 0 : 2);
    } else if (index == "1") {
        // The wait is set up before the store opens, so the return to the application cannot be
        // missed.
        waitForActivation([this] { answer(1); });
        platform::runtime::DeviceInfo::openUrl(rateLink());
        urlOpened();
    }
}

void ORateSystemANDROID::answer(int value) {
    // A copy: the answer may replace the prompt.
    OnHide pending = mPending;
    if (pending) pending(value);
}

void ORateSystemANDROID::waitForActivation(std::function<void()> then) {
    // Drops an earlier wait, so at most one activation listener is registered.
    stopWaiting();
    platform::runtime::Runtime* stage = OApplication::stage();
    if (!stage) {
        then();
        return;
    }
    mActivateStage = stage;
    mActivateListener = stage->addActivateListener([this, then = std::move(then)] {
        // Ends the wait before answering, so later activations do not answer again.
        stopWaiting();
        then();
    });
}

void ORateSystemANDROID::stopWaiting() {
    // The listener is removed only while its stage is still the application's current one; a
    // replaced stage is compared but not called. The fields are cleared either way, so a second
    // call does nothing.
    if (mActivateStage && mActivateListener && OApplication::stage() == mActivateStage)
        mActivateStage->removeListener(mActivateListener);
    mActivateStage = nullptr;
    mActivateListener = 0;
}

}  // namespace engine::core
