/*
 * Packs and unpacks zlib streams in memory. compress() works in one call into a buffer of
 * worst-case size, while uncompress() checks the header, then inflates chunk by chunk so that
 * output growth stays bound to the caller's limit.
 */
#include "platform/amf/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/amf/ZlibError.h"

namespace platform::amf {

ByteArray compress(std::span<const std::uint8_t> bytes) {
    // compressBound() returns somewhat more than its input; half the range leaves room for that
    // sum.
    if (bytes.size() > std::numeric_limits<uLong>::max() / 2) throw std::length_error("too large to compress");
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    ByteArray out(size);
    const int rc = compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) throw std::runtime_error("zlib compress failed: " + std::to_string(rc));
    // compress2() has replaced the bound in size with the length really written.
    out.resize(size);
    return out;
}

namespace {

// The two header bytes of a zlib stream: deflate, a window of at most 32 KiB, a valid
// check value, no preset dictionary.
bool isZlibHeader(std::span<const std::uint8_t> b) {
    // For 78 9C: the low nibble is 8, the high one 7, 0x789C = 30876 = 31 * 996, and bit 0x20 is
    // clear, so it passes.
    if (b.size() < 2) return false;
    const unsigned cmf = b[0];
    const unsigned flg = b[1];
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0 && !(flg & 0x20);
}

}  // namespace

ByteArray uncompress(std::span<const std::uint8_t> bytes, std::size_t maxSize) {
    using Reason = ZlibError::Reason;
    if (!isZlibHeader(bytes)) throw ZlibError(Reason::NotZlib, "not zlib data");

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw ZlibError(Reason::Damaged, "zlib inflate could not start");
    // Releases zlib's state on return and on each throw below.
    struct End {
        z_stream& zs;
        ~End() { inflateEnd(&zs); }
    } end{zs};

    // Keeps limit + 1 from wrapping to 0 when maxSize is the largest size_t.
    const std::size_t limit = std::min(maxSize, std::numeric_limits<std::size_t>::max() - 1);
    ByteArray out;
    constexpr std::size_t kChunk = 64 * 1024;
    std::size_t offset = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // Feed at most what zlib's counters hold.
        if (zs.avail_in == 0 && offset < bytes.size()) {
            const std::size_t n = std::min<std::size_t>(bytes.size() - offset, std::numeric_limits<uInt>::max());
            zs.next_in = const_cast<Bytef*>(bytes.data() + offset);
            zs.avail_in = static_cast<uInt>(n);
            offset += n;
        }
        // One byte beyond the limit tells a stream that is too large.
        const std::size_t room = std::min(kChunk, limit + 1 - out.size());
        // With a limit of 10 the first room is 11 bytes; filling them all makes the size 11 and
        // raises TooLarge below.
        const std::size_t had = out.size();
        out.resize(had + room);
        zs.next_out = out.data() + had;
        zs.avail_out = static_cast<uInt>(room);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Drops the part of the room that inflate() left unused, so out.size() is the true total.
        out.resize(had + (room - zs.avail_out));
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && offset >= bytes.size()) {
            throw ZlibError(Reason::Damaged, "zlib data is truncated");
        }
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            throw ZlibError(Reason::Damaged, std::string("zlib data is damaged: ") + (zs.msg ? zs.msg : "error"));
        }
        if (out.size() > limit) throw ZlibError(Reason::TooLarge, "uncompressed data exceeds the limit");
        // Spare output room means zlib holds nothing back, so without more input the end cannot
        // come. A full buffer goes round again, since output may still be pending.
        if (rc == Z_OK && zs.avail_in == 0 && offset >= bytes.size() && zs.avail_out != 0) {
            throw ZlibError(Reason::Damaged, "zlib data is truncated");
        }
    }
    return out;
}

}  // namespace platform::amf
