// JSON data resources.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/description/resourse/ResourseJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // Only a text that parsed is dumped, which walks the value to its last element; a refused one
    // ends the run without a look at error.
    if (auto json = engine::description::resourse::ResourseJSON::parse(
            std::string_view(reinterpret_cast<const char*>(data), size), error))
        (void)json->dump();
    return 0;
}
