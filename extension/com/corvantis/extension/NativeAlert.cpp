#include "extension/com/corvantis/extension/NativeAlert.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <deque>
#include <exception>

#include "engine/core/SystemInfo.h"
#include "extension/com/corvantis/extension/NativeAlertEvent.h"
#include "platform/native/Context.h"

namespace extension::com::corvantis::extension {

namespace {

struct Shared {
    std::shared_ptr<platform::native::Context> context;
    platform::native::Context::ListenerId listener = 0;
    std::deque<std::shared_ptr<NativeAlert>> waiting;
};
Shared& shared() {
    static Shared* s = new Shared;
    return *s;
}

void print(const std::string& text) { std::fprintf(stderr, "[NativeAlert] %s\n", text.c_str()); }

int leadingInt(const std::string& text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

void onStatus(const platform::native::StatusEvent& event) {
    Shared& s = shared();
    if (s.waiting.empty()) {
        print("no alert waits for " + event.code + " - " + event.level);
        return;
    }
    // The native side answers its dialogs in the order they were shown.
    std::shared_ptr<NativeAlert> alert = std::move(s.waiting.front());
    s.waiting.pop_front();
    if (event.code != NativeAlertEvent::CLOSE) {
        print(event.code + " - " + event.level);
        return;
    }
    int index = leadingInt(event.level);
    // The Windows side counts buttons from 1.
    if (engine::core::SystemInfo::platformOs().find("Win") != std::string::npos) --index;
    NativeAlertEvent closed(NativeAlertEvent::CLOSE, std::to_string(index));
    alert->dispatchEvent(closed);
}

}  // namespace

NativeAlert::NativeAlert() {
    Shared& s = shared();
    if (s.context && !s.context->isDisposed()) return;
    try {
        s.context = platform::native::Context::create(EXTENSION_ID, "");
        if (!s.context) throw std::runtime_error("no native side for " + EXTENSION_ID);
        s.listener = s.context->addStatusListener(onStatus);
    } catch (const std::exception& e) {
        s.context.reset();
        print(e.what());
    }
}

NativeAlert::~NativeAlert() = default;

std::shared_ptr<NativeAlert> NativeAlert::show(const std::string& message, const std::string& title,
                                               const std::string& closeLabel, const std::string& otherLabels,
                                               const engine::events::Listener& closeHandler) {
    try {
        auto alert = std::make_shared<NativeAlert>();
        if (closeHandler) alert->addEventListener(NativeAlertEvent::CLOSE, closeHandler);
        alert->showAlert(title, message, closeLabel, otherLabels);
        return alert;
    } catch (const std::exception& e) {
        print(e.what());
        return nullptr;
    }
}

bool NativeAlert::isSupported() {
    std::string os = engine::core::SystemInfo::platformOs();
    std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* part : {"ip", "win", "linux"})
        if (os.find(part) != std::string::npos) return true;
    return false;
}

void NativeAlert::dispose() {
    Shared& s = shared();
    s.waiting.clear();
    if (s.context) s.context->dispose();
    s.context.reset();
    s.listener = 0;
}

std::size_t NativeAlert::waiting() { return shared().waiting.size(); }

bool NativeAlert::showAlert(const std::string& title, const std::string& message, const std::string& closeLabel,
                            const std::string& otherLabels) {
    if (!title.empty()) mTitle = title;
    if (!message.empty()) mMessage = message;
    if (!closeLabel.empty()) mCloseLabel = closeLabel;
    if (!otherLabels.empty()) mOtherLabels = otherLabels;
    Shared& s = shared();
    try {
        if (!s.context || s.context->isDisposed()) throw std::runtime_error("the native alert extension is not available");
        auto self = std::static_pointer_cast<NativeAlert>(shared_from_this());
        s.waiting.push_back(self);
        try {
            s.context->call("showAlertWithTitleAndMessage",
                            {platform::amf::Value(mTitle), platform::amf::Value(mMessage),
                             platform::amf::Value(mCloseLabel), platform::amf::Value(mOtherLabels)});
        } catch (...) {
            if (auto it = std::find(s.waiting.begin(), s.waiting.end(), self); it != s.waiting.end())
                s.waiting.erase(it);
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        print(e.what());
        return false;
    }
}

}  // namespace extension::com::corvantis::extension
