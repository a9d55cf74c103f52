// Skeleton descriptions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bones/SkeletonParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Required by parse but not read afterwards: a refused text is an ordinary end of the run.
    std::string error;
    (void)platform::bones::SkeletonParser::parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
