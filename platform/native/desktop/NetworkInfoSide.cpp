/*
 * Answers "getInterfaces" by asking the source for the current interfaces and turning them into
 * nested AMF records. The source is asked again on each call, so nothing is cached between calls.
 * Only the traits, which name the record classes and their fields, are built once and shared.
 */
#include "platform/native/desktop/NetworkInfoSide.h"

#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Traits.h"
#include "platform/native/ExtensionError.h"

namespace platform::native::desktop {

namespace {

// The field names here must stay in step with those toValue sets; the same holds for
// addressTraits.
const std::shared_ptr<const amf::Traits>& interfaceTraits() {
    static const auto t = std::make_shared<const amf::Traits>(amf::Traits{
        NetworkInfoSide::INTERFACE_CLASS, {"name", "displayName", "mtu", "active", "hardwareAddress", "addresses"},
        false, false});
    return t;
}

const std::shared_ptr<const amf::Traits>& addressTraits() {
    static const auto t = std::make_shared<const amf::Traits>(
        amf::Traits{NetworkInfoSide::ADDRESS_CLASS, {"address", "broadcast", "prefixLength", "ipVersion"}, false, false});
    return t;
}

}  // namespace

NetworkInfoSide::NetworkInfoSide(std::function<std::vector<NetworkInterfaces::Interface>()> source)
    : mSource(std::move(source)) {
    // An empty std::function would throw when called, so the machine's list takes its place.
    if (!mSource) mSource = &NetworkInterfaces::list;
}

// Keeps the order of the interfaces and of their addresses. An mtu or prefixLength of -1, meaning
// unknown, passes through unchanged, and the loopback flag is not part of the record.
amf::Value NetworkInfoSide::toValue(const std::vector<NetworkInterfaces::Interface>& interfaces) {
    amf::Value list = amf::Value::array();
    for (const auto& i : interfaces) {
        amf::Value addresses = amf::Value::array();
        for (const auto& a : i.addresses) {
            amf::Value rec = amf::Value::object(addressTraits());
            auto& o = rec.asObject();
            o.set("address", a.address);
            o.set("broadcast", a.broadcast);
            o.set("prefixLength", a.prefixLength);
            o.set("ipVersion", a.ipVersion);
            addresses.asArray().dense.push_back(rec);
        }
        amf::Value rec = amf::Value::object(interfaceTraits());
        auto& o = rec.asObject();
        o.set("name", i.name);
        o.set("displayName", i.displayName);
        o.set("mtu", i.mtu);
        o.set("active", i.active);
        o.set("hardwareAddress", i.hardwareAddress);
        // The address array is complete before it goes into the record.
        o.set("addresses", addresses);
        list.asArray().dense.push_back(rec);
    }
    return list;
}

amf::Value NetworkInfoSide::call(const std::string& functionName, const Args&) {
    if (functionName == "getInterfaces") return toValue(mSource());
    throw ExtensionError("no native function " + functionName);
}

}  // namespace platform::native::desktop
