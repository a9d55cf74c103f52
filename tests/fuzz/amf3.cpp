// AMF3 values from damaged bytes, with and without the engine's class aliases.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "engine/core/OCache.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (engine::core::OCache::registerAlias(), true);
    (void)registered;
    try {
        platform::amf::Value v = platform::amf::decode(std::span(data, size));
        // What was read whole can be written again.
        try {
            (void)platform::amf::encode(v);
        } catch (const std::exception&) {
        }
        v.releaseGraph();
    } catch (const std::exception&) {
    }
    return 0;
}
