// The description's tree cache, read back from damaged bytes.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>

#include "engine/description/ResourseTree.h"
#include "engine/description/TreeCache.h"

// Reads the input bytes into a fresh tree and drops the result; a std::exception from the reader
// counts as an ordinary refusal of damaged input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::description::ResourseTree tree;
    try {
        engine::description::TreeCache::read(std::span(data, size), std::nullopt, tree);
    } catch (const std::exception&) {
    }
    return 0;
}
