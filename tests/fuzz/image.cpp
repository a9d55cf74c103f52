// Pictures (PNG, JPEG) from damaged bytes.
#include <cstddef>
#include <cstdint>

#include "platform/display/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::display::Bitmap::loadFromMemory(data, size);
    return 0;
}
