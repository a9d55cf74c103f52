#include "extension/OpenUDID.h"

#include <exception>
#include <stdexcept>

#include "engine/errors/OError.h"
#include "platform/native/Context.h"

namespace extension {

OpenUDID::OpenUDID() { throw engine::OError("Abstract class error"); }

std::shared_ptr<platform::native::Context>& OpenUDID::context() {
    static std::shared_ptr<platform::native::Context> ctx;
    return ctx;
}

void OpenUDID::reset() {
    if (auto& ctx = context()) ctx->dispose();
    context().reset();
}

std::optional<std::string> OpenUDID::callText(const std::string& function) {
    try {
        const auto v = context()->call(function);
        if (v.isNullish()) return std::nullopt;
        if (v.isString()) return v.asString();
        if (v.isInt()) return std::to_string(v.asInt());
        if (v.isNumber() || v.isBool()) return v.describe();
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> OpenUDID::getUDID(int aType) {
    if (!context()) {
        context() = platform::native::Context::create(EXTENSION_ID, "");
        if (!context()) throw std::runtime_error("Failed creating UDID Extension Context.");
    }
    switch (aType) {
        case OPEN:
            return callText("getOpenUDID");
        case SERIAL:
            return callText("getSerial");
        case IMEI:
            return callText("getIMEI");
        case AUTO: {
            auto imei = callText("getIMEI");
            if (imei && !imei->empty()) return imei;
            return callText("getOpenUDID");
        }
        default:
            return std::nullopt;
    }
}

}  // namespace extension
