// The cross-promotion list, read from damaged bytes and written back: what is
// written stays within a small multiple of what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ad/OAdController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc = engine::ad::OAdController::parseList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    if (engine::ad::OAdController::listText(*doc).size() > 8 * size + 64) std::abort();
    return 0;
}
