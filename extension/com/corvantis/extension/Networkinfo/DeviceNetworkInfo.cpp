#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/native/Context.h"
#include "platform/native/desktop/NetworkInterfaces.h"
#include "platform/runtime/DeviceInfo.h"

namespace extension::com::corvantis::extension::Networkinfo {

namespace {

using platform::amf::Value;

std::unique_ptr<DeviceNetworkInfo>& instance() {
    static std::unique_ptr<DeviceNetworkInfo> i;
    return i;
}

DeviceNetworkInfo::InterfaceSource& source() {
    static DeviceNetworkInfo::InterfaceSource s;
    return s;
}

std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }
int intOf(const Value& v, int fallback) { return v.isNumber() ? static_cast<int>(v.asNumber()) : fallback; }

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

NativeNetworkInterface fromRecord(const Value& rec) {
    std::vector<InterfaceAddress> addresses;
    const Value& list = rec["addresses"];
    if (list.isArray()) {
        for (const auto& a : list.asArray().dense) {
            if (!a.isObject()) continue;
            addresses.emplace_back(textOf(a["address"]), textOf(a["broadcast"]), intOf(a["prefixLength"], -1),
                                   a["ipVersion"].isString() ? a["ipVersion"].asString() : "IPV4");
        }
    }
    const Value& active = rec["active"];
    return NativeNetworkInterface(textOf(rec["name"]), textOf(rec["displayName"]), intOf(rec["mtu"], -1),
                                  active.isBool() && active.asBool(), textOf(rec["hardwareAddress"]),
                                  std::move(addresses));
}

bool anyActive(const std::vector<NativeNetworkInterface>& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& i) { return i.active(); });
}

}  // namespace

DeviceNetworkInfo::DeviceNetworkInfo() : mContext(platform::native::Context::create(EXTENSION_ID, CONTEXT_TYPE)) {}

DeviceNetworkInfo::~DeviceNetworkInfo() {
    if (mContext) mContext->dispose();
}

DeviceNetworkInfo& DeviceNetworkInfo::networkInfo() {
    if (!instance()) instance().reset(new DeviceNetworkInfo());
    return *instance();
}

void DeviceNetworkInfo::reset() { instance().reset(); }

void DeviceNetworkInfo::setPlatformInterfaces(InterfaceSource s) { source() = std::move(s); }

std::vector<NativeNetworkInterface> DeviceNetworkInfo::platformInterfaces() {
    if (source()) return source()();
    std::vector<NativeNetworkInterface> out;
    for (const auto& i : platform::native::desktop::NetworkInterfaces::list()) {
        std::vector<InterfaceAddress> addresses;
        for (const auto& a : i.addresses)
            addresses.emplace_back(a.address, a.broadcast, a.prefixLength, a.ipVersion);
        out.emplace_back(i.name, i.displayName, i.mtu, i.active, i.hardwareAddress, std::move(addresses));
    }
    return out;
}

bool DeviceNetworkInfo::onIOS() {
    return platform::runtime::DeviceInfo::deviceMaker().find("iOS") != std::string::npos;
}

std::vector<NativeNetworkInterface> DeviceNetworkInfo::findInterfaces() {
    if (!mContext) throw std::runtime_error("the network info extension is not available");
    const Value list = mContext->call("getInterfaces");
    std::vector<NativeNetworkInterface> out;
    if (list.isArray())
        for (const auto& rec : list.asArray().dense)
            if (rec.isObject()) out.push_back(fromRecord(rec));
    return out;
}

bool DeviceNetworkInfo::isConnected() {
    if (onIOS()) {
        const auto list = findInterfaces();
        return list.empty() || anyActive(list);
    }
    return anyActive(platformInterfaces());
}

bool DeviceNetworkInfo::isConnectedWithWIFI() {
    const auto list = onIOS() ? findInterfaces() : platformInterfaces();
    const bool ios = onIOS();
    return std::any_of(list.begin(), list.end(), [ios](const auto& i) {
        if (!i.active()) return false;
        const std::string n = lower(i.name());
        return ios ? n == "en0" : (n == "en0" || n == "wifi");
    });
}

}  // namespace extension::com::corvantis::extension::Networkinfo
