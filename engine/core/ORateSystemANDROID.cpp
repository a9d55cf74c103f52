#include "engine/core/ORateSystemANDROID.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "engine/core/OApplication.h"
#include "engine/core/ONativeAlertAndroid.h"
#include "engine/core/SystemInfo.h"
#include "platform/native/Context.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"

namespace engine::core {

namespace {
std::string& rateLink() {
    static std::string s;
    return s;
}

// Printed for developers only, like the extension's own reports.
void print(const std::string& text) { std::fprintf(stderr, "[ORateSystemANDROID] %s\n", text.c_str()); }

int leadingInt(const std::string& text) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc{} ? v : 0;
}
}  // namespace

ORateSystemANDROID::ORateSystemANDROID(std::string gameStoreId, std::string gameName,
                                       std::optional<std::string> rateUrlPattern)
    : ORateSystem(std::move(gameStoreId), std::move(gameName), rateUrlPattern) {
    std::string link = rateUrlPattern.value_or(DEFAULT_RATE_URL);
    if (const auto at = link.find(APP_ID_PLACEHOLDER); at != std::string::npos)
        link.replace(at, APP_ID_PLACEHOLDER.size(), mGameStoreId);
    rateLink() = link;
}

ORateSystemANDROID::~ORateSystemANDROID() {
    stopWaiting();
    if (mContext && mStatusListener) mContext->removeStatusListener(mStatusListener);
}

const std::string& ORateSystemANDROID::rateUrl() { return rateLink(); }

void ORateSystemANDROID::showDialog(OnHide onHide) {
    if (!ONativeAlertAndroid::nativeSupported()) {
        if (onHide) onHide(-1);
        return;
    }
    mPending = std::move(onHide);
    if (!mContext) {
        try {
            mContext = platform::native::Context::create(EXTENSION_ID, "");
        } catch (const std::exception& e) {
            print(e.what());
        }
    }
    // Without the extension no dialog can be shown: say so rather than leave
    // the caller waiting with input locked.
    if (!mContext) {
        print("the native alert extension is not available");
        answer(-1);
        return;
    }
    if (!mStatusListener)
        mStatusListener =
            mContext->addStatusListener([this](const platform::native::StatusEvent& e) { onStatus(e); });
    const std::string& name = mGameName;
    try {
        mContext->call("showAlertWithTitleAndMessage",
                       {"Rate " + name + "?", "Are you enjoying " + name + "? Please take a moment to rate it.",
                        "No thank you", "Rate " + name + ",Remind me later"});
    } catch (const std::exception& e) {
        print(e.what());
        mContext->removeStatusListener(mStatusListener);
        mStatusListener = 0;
        answer(-1);
    }
}

void ORateSystemANDROID::onStatus(const platform::native::StatusEvent& event) {
    mContext->removeStatusListener(mStatusListener);
    mStatusListener = 0;
    if (event.code != "ALERT_CLOSED") {
        print(event.code + " - " + event.level);
        return;
    }
    int index = leadingInt(event.level);
    // The Windows side counts buttons from 1.
    if (SystemInfo::platformOs().find("Win") != std::string::npos) --index;
    onClose(index);
}

void ORateSystemANDROID::onClose(int index) {
    if (index == 0 || index == 2) {
        answer(index);
    } else if (index == 1) {
        waitForActivation([this] { answer(1); });
        platform::runtime::DeviceInfo::openUrl(rateLink());
    }
}

void ORateSystemANDROID::answer(int value) {
    // A copy: the answer may replace the prompt.
    OnHide pending = mPending;
    if (pending) pending(value);
}

void ORateSystemANDROID::waitForActivation(std::function<void()> then) {
    stopWaiting();
    platform::runtime::Runtime* stage = OApplication::stage();
    if (!stage) {
        then();
        return;
    }
    mActivateStage = stage;
    mActivateListener = stage->addActivateListener([this, then = std::move(then)] {
        stopWaiting();
        then();
    });
}

void ORateSystemANDROID::stopWaiting() {
    if (mActivateStage && mActivateListener && OApplication::stage() == mActivateStage)
        mActivateStage->removeListener(mActivateListener);
    mActivateStage = nullptr;
    mActivateListener = 0;
}

}  // namespace engine::core
