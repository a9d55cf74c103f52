/*
 * Turns a sound buffer into a 16-bit mono WAV file. The whole file is first built in memory with
 * its low bytes first, then written under a temporary name and renamed, so the target path
 * receives only a completely written file.
 */
#include "tools/soundgen/Wav.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tools::soundgen {

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters without a terminator, so a shorter tag such as "fmt" needs its
// trailing space.
void putText(std::vector<std::uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
}
}  // namespace

std::vector<std::uint8_t> wavBytes(const Buffer& buffer) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(buffer.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(buffer.sampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    // This size leaves out the first 8 of the 44 header bytes: 7938 samples give 15876 data bytes
    // and 15912 here.
    put32(out, 36 + dataBytes);
    putText(out, "WAVE");
    putText(out, "fmt ");
    put32(out, 16);
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, rate);
    put32(out, rate * 2);  // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    putText(out, "data");
    put32(out, dataBytes);
    for (float s : buffer.samples()) {
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Clamping comes first because a value beyond 1 would not fit in 16 bits. Full scale is
        // 32767 on both sides, so -1 becomes -32767.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767))));
    }
    return out;
}

bool writeWav(const std::string& path, const Buffer& buffer) {
    const std::vector<std::uint8_t> bytes = wavBytes(buffer);
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The stream is already closed by the block above. The temporary file lies beside the target,
    // and it is removed if the rename fails.
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
}

}  // namespace tools::soundgen
