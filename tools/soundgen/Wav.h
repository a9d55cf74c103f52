#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace tools::soundgen {

// The bytes of a 16-bit PCM mono WAV file of the buffer.
std::vector<std::uint8_t> wavBytes(const Buffer& buffer);
// Writes the file through a temporary one renamed over it, so a reader (or a
// second build writing the same file) never sees half of it. False on failure.
bool writeWav(const std::string& path, const Buffer& buffer);

}  // namespace tools::soundgen
