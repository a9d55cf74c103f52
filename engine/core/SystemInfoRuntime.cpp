/*
 * Supplies device facts from the running system: the version from the descriptor file, the id from
 * OpenUDID, and connectivity from the network interfaces combined with a URL probe. The probe
 * monitor and its loop registrations live in one shared record, whose owner is the latest instance
 * constructed. The constructor prepares the monitor, onRuntimeAttached starts or stops it, and its
 * status callback feeds isOnline.
 */
#include "engine/core/SystemInfoRuntime.h"

#include <exception>
#include <fstream>
#include <iterator>

#include <pugixml.hpp>

#include "extension/OpenUDID.h"
#include "extension/com/corvantis/extension/Networkinfo/DeviceNetworkInfo.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Runtime.h"

namespace engine::core {

namespace {

// The listener ids belong to the attached runtime and mean nothing without it. lastFrame and
// lastResult hold the answer of isOnline between frames.
struct MonitorState {
    std::unique_ptr<URLMonitor> monitor;
    platform::runtime::Runtime* attached = nullptr;
    platform::runtime::Runtime::ListenerId poller = 0;
    platform::runtime::Runtime::ListenerId wake = 0;
    int lastFrame = 0;
    bool lastAvailable = false;
    bool lastResult = false;
    const SystemInfoRuntime* owner = nullptr;
};

MonitorState& ms() {
    static MonitorState s;
    return s;
}

// May be called repeatedly; with nothing attached it only rewrites the zeros. An attached runtime
// must still be alive.
void detachLoop() {
    auto& s = ms();
    if (s.attached) {
        s.attached->removeListener(s.poller);
        s.attached->removeListener(s.wake);
    }
    s.attached = nullptr;
    s.poller = s.wake = 0;
}

// The namespace that a prefix (empty: the default one) has at the node.
std::string namespaceAt(pugi::xml_node node, const std::string& prefix) {
    const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    // Walks outwards through the parents, so the nearest declaration wins, as XML scoping
    // requires.
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (auto a = n.attribute(attr.c_str())) return a.value();
    return {};
}

// "a:versionNumber" gives "a" and "versionNumber"; a name without a colon gets an empty prefix.
std::pair<std::string, std::string> split(const char* qname) {
    const std::string q = qname;
    const auto colon = q.find(':');
    if (colon == std::string::npos) return {"", q};
    return {q.substr(0, colon), q.substr(colon + 1)};
}

}  // namespace

SystemInfoRuntime::SystemInfoRuntime() {
    auto& s = ms();
    // Takes the record over from an earlier instance, whose listeners and monitor must go before
    // new ones are set up.
    detachLoop();
    s.monitor.reset();
    s.owner = this;
    s.lastFrame = 0;
    s.lastAvailable = false;
    s.lastResult = false;
    if (monitorUrl && !monitorUrl->empty()) {
        s.monitor = std::make_unique<URLMonitor>(*monitorUrl, "HEAD");
        s.monitor->setPollInterval(monitorInterval);
        s.monitor->onStatus = [](bool available) { ms().lastAvailable = available; };
    }
}

SystemInfoRuntime::~SystemInfoRuntime() {
    auto& s = ms();
    // When a replacement was constructed first, the record is already its own, and clearing it
    // here would tear down the new monitor.
    if (s.owner != this) return;
    s.monitor.reset();
    detachLoop();
    s.owner = nullptr;
}

URLMonitor* SystemInfoRuntime::monitor() { return ms().monitor.get(); }

void SystemInfoRuntime::onRuntimeAttached() {
    if (ms().owner != this) return;
    if (runtime()) {
        startMonitor();
    } else {
        if (ms().monitor) ms().monitor->stop();
        detachLoop();
    }
}

void SystemInfoRuntime::startMonitor() {
    auto& s = ms();
    auto* rt = runtime();
    // Attaching the same runtime again keeps the running monitor and avoids registering the
    // listeners twice. Without a monitor nothing is registered.
    if (!s.monitor || !rt || s.attached == rt) return;
    detachLoop();
    s.attached = rt;
    // start first cancels the timer on the queue used before, so a previous runtime must still be
    // alive when another takes its place.
    s.monitor->start(rt->timers());
    s.poller = rt->addPoller([] {
        if (auto* m = ms().monitor.get()) m->poll();
    });
    // Tells the loop when the transfer in flight next needs polling; without a probe it asks for
    // no wake-up.
    s.wake = rt->addWakeSource([]() -> std::optional<double> {
        auto* m = ms().monitor.get();
        return m ? m->msUntilWake() : std::nullopt;
    });
}

std::optional<std::string> SystemInfoRuntime::versionFromDescriptor(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return std::nullopt;
    const pugi::xml_node root = doc.document_element();
    if (!root) return std::nullopt;
    // Namespaces are compared by their declared value, not by prefix, so a versionNumber from a
    // foreign namespace is passed over.
    const std::string ns = namespaceAt(root, split(root.name()).first);
    for (pugi::xml_node n = root; n; ) {
        if (n.type() == pugi::node_element) {
            const auto [prefix, local] = split(n.name());
            if (local == "versionNumber" && namespaceAt(n, prefix) == ns) return std::string(n.text().get());
        }
        // Document order.
        if (n.first_child()) {
            n = n.first_child();
        } else {
            while (n && !n.next_sibling() && n != root) n = n.parent();
            // Climbing back to the root means the whole tree has been visited.
            if (!n || n == root) break;
            n = n.next_sibling();
        }
    }
    return std::nullopt;
}

std::string SystemInfoRuntime::getAppVersion() {
    std::ifstream in(platform::runtime::Folders::appDir() / DESCRIPTOR, std::ios::binary);
    if (!in) return SystemInfo::getAppVersion();
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A descriptor without the element falls back to "0.0.0", but an element that is present and
    // empty gives an empty version.
    return versionFromDescriptor(xml).value_or(SystemInfo::getAppVersion());
}

std::optional<std::string> SystemInfoRuntime::getUniqueDeviceId() {
    std::optional<std::string> id;
    try {
        id = ::extension::OpenUDID::getUDID(::extension::OpenUDID::AUTO);
    } catch (const std::exception&) {
        id.reset();
    }
    if ((!id || id->empty()) && debuggerRuntime) return SIMULATOR_ID;
    return id;
}

bool SystemInfoRuntime::isOnline() {
    auto& s = ms();
    // Queries the interfaces at most once per frame and repeats the stored answer in between.
    // While the frame count is still 0 nothing is queried and the answer is false.
    if (frame() > s.lastFrame) {
        s.lastFrame = frame();
        const bool connected = ::extension::com::corvantis::extension::Networkinfo::DeviceNetworkInfo::networkInfo()
                                   .isConnected();
        if (monitorUrl && !monitorUrl->empty())
            s.lastResult = connected && s.lastAvailable;
        else
            s.lastResult = connected;
    }
    return s.lastResult;
}

}  // namespace engine::core
