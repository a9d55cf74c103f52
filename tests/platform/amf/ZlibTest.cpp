/*
 * Checks that compress and uncompress undo each other, and that bad input fails with a reason a
 * caller can act on: NotZlib, Damaged or TooLarge.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Value.h"
#include "platform/amf/Writer.h"
#include "platform/amf/Zlib.h"
#include "platform/amf/ZlibError.h"

using namespace platform::amf;

namespace {

ByteArray saveLike() {
    Value root = Value::object();
    for (int i = 0; i < 200; ++i) root["custom_level" + std::to_string(i)] = i * 3;
    return encode(root);
}

// Returns the reason of the expected error. If nothing is thrown, the recorded failure is what
// counts; the NotZlib returned after it only satisfies the signature.
ZlibError::Reason reasonOf(const ByteArray& input, std::size_t max = kDefaultMaxUncompressed) {
    try {
        uncompress(input, max);
    } catch (const ZlibError& e) {
        return e.reason();
    }
    ADD_FAILURE() << "uncompressed without an error";
    return ZlibError::Reason::NotZlib;
}

}  // namespace

TEST(AmfZlib, RoundTripWithZlibHeader) {
    const ByteArray plain = saveLike();
    const ByteArray packed = compress(plain);
    ASSERT_GE(packed.size(), 6u);
    EXPECT_EQ(packed[0], 0x78);
    // The two header bytes, read as a big-endian number, must be a multiple of 31, for example
    // 0x789C = 30876 = 996 * 31.
    EXPECT_EQ((packed[0] * 256 + packed[1]) % 31, 0);
    EXPECT_LT(packed.size(), plain.size());
    EXPECT_EQ(uncompress(packed), plain);
    EXPECT_EQ(decode(uncompress(packed)), decode(plain));
    EXPECT_EQ(uncompress(compress({})), ByteArray{});
}

TEST(AmfZlib, DamagedDataIsRefused) {
    const ByteArray plain = saveLike();
    const ByteArray packed = compress(plain);

    // Raw AMF3 (an object marker first) is not zlib data: callers read it as it is.
    EXPECT_EQ(reasonOf(plain), ZlibError::Reason::NotZlib);
    EXPECT_EQ(reasonOf({}), ZlibError::Reason::NotZlib);

    // Even the shortest prefix keeps the whole two-byte header, so the cut data counts as damaged
    // and not as foreign.
    for (std::size_t n : {std::size_t{2}, packed.size() / 2, packed.size() - 1}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(reasonOf(ByteArray(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(n))),
                  ZlibError::Reason::Damaged);
    }
    ByteArray flipped = packed;
    flipped[packed.size() / 2] ^= 0x10;
    EXPECT_THROW(uncompress(flipped), ZlibError);
    ByteArray badChecksum = packed;
    // The stream ends with its checksum, so here the data itself is intact and only the final
    // comparison fails.
    badChecksum.back() ^= 0x01;
    EXPECT_EQ(reasonOf(badChecksum), ZlibError::Reason::Damaged);
}

TEST(AmfZlib, OutputIsBounded) {
    const ByteArray zeros(1 << 20, 0);
    const ByteArray packed = compress(zeros);
    EXPECT_EQ(reasonOf(packed, 1000), ZlibError::Reason::TooLarge);
    // The limit is inclusive: 1048576 bytes pass with a maximum of 1048576 and fail with 1048575.
    EXPECT_EQ(uncompress(packed, zeros.size()).size(), zeros.size());
    EXPECT_EQ(reasonOf(packed, zeros.size() - 1), ZlibError::Reason::TooLarge);
}
