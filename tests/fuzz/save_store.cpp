// Save files: a zlib-compressed or plain AMF3 value that must be a save tree.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "engine/core/OCache.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Zlib.h"
#include "platform/amf/ZlibError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::amf::Value;
    // A static initialiser runs once per process, so the aliases are registered before the first
    // decode and not again.
    static const bool registered = (engine::core::OCache::registerAlias(), true);
    (void)registered;
    try {
        Value root;
        try {
            root = platform::amf::decode(platform::amf::uncompress(std::span(data, size)));
        } catch (const platform::amf::ZlibError& e) {
            // Only data that is not zlib at all is tried as plain AMF3. Other zlib faults are
            // thrown on to the outer handler, which ends the run.
            if (e.reason() != platform::amf::ZlibError::Reason::NotZlib) throw;
            root = platform::amf::decode(std::span(data, size));
        }
        if (auto tree = engine::core::OCache::from(root)) {
            if (auto names = tree->GetNames())
                for (const auto& name : *names) {
                    (void)tree->GetItem(name);
                    (void)tree->GetCategoryNames(name);
                }
            (void)tree->Pack();
        }
        // Reached also when the value decoded but gave no save tree.
        root.releaseGraph();
    } catch (const std::exception&) {
    }
    return 0;
}
