// zlib streams from damaged bytes, under a small output cap.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "platform/amf/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)platform::amf::uncompress(std::span(data, size), 1u << 20);
    } catch (const std::exception&) {
    }
    return 0;
}
