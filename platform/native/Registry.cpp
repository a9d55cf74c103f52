/*
 * Keeps one process-wide table from extension id to the factory of its native side. It starts with
 * the desktop sides; install, remove and restoreDefaults change it in place, and find reads it.
 */
#include "platform/native/Registry.h"

#include <map>

#include "platform/native/desktop/AnalyticsSide.h"
#include "platform/native/desktop/FacebookSide.h"
#include "platform/native/desktop/MailToSide.h"
#include "platform/native/desktop/NativeAlertSide.h"
#include "platform/native/desktop/NetworkInfoSide.h"
#include "platform/native/desktop/OpenUDIDSide.h"
#include "platform/native/desktop/UnsupportedSide.h"

namespace platform::native {

namespace {

// The desktop side of an extension, made fresh for each context.
template <class Side>
void add(std::map<std::string, Registry::Factory>& m) {
    // The context type is ignored, so these sides serve any type, and two contexts never share a
    // side's state.
    m[Side::EXTENSION_ID] = [](const std::string&) -> std::shared_ptr<NativeSide> { return std::make_shared<Side>(); };
}

std::map<std::string, Registry::Factory> defaults() {
    std::map<std::string, Registry::Factory> m;
    add<desktop::OpenUDIDSide>(m);
    add<desktop::NativeAlertSide>(m);
    add<desktop::MailToSide>(m);
    add<desktop::NetworkInfoSide>(m);
    add<desktop::FacebookSide>(m);
    add<desktop::AnalyticsSide>(m);
    for (const auto& id : {desktop::UnsupportedSide::GAME_SERVICE_ID, desktop::UnsupportedSide::SHARE_SHEET_ID,
                           desktop::UnsupportedSide::SOCIAL_SHARING_ID})
        m[id] = [](const std::string&) -> std::shared_ptr<NativeSide> {
            // One class stands behind all three ids and is not told which of them it serves.
            return std::make_shared<desktop::UnsupportedSide>();
        };
    return m;
}

std::map<std::string, Registry::Factory>& table() {
    // Filled on first use, so even an install made before any find overrides a default instead of
    // being overwritten by it.
    static std::map<std::string, Registry::Factory> t = defaults();
    return t;
}

}  // namespace

void Registry::install(const std::string& extensionId, Factory factory) { table()[extensionId] = std::move(factory); }

void Registry::remove(const std::string& extensionId) { table().erase(extensionId); }

void Registry::restoreDefaults() { table() = defaults(); }

// Hands out a copy, so a factory already found stays usable after remove or install. Looking up an
// unknown id adds no entry.
Registry::Factory Registry::find(const std::string& extensionId) {
    auto& t = table();
    auto it = t.find(extensionId);
    return it == t.end() ? Factory{} : it->second;
}

}  // namespace platform::native
