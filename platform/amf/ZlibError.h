#pragma once
#include <stdexcept>
#include <string>

namespace platform::amf {

// Bytes that do not uncompress.
class ZlibError : public std::runtime_error {
public:
    enum class Reason {
        NotZlib,   // no zlib header: the bytes were never compressed
        Damaged,   // a zlib stream that is truncated or corrupt
        TooLarge,  // the output would exceed the allowed size
    };

    ZlibError(Reason reason, const std::string& message) : std::runtime_error(message), mReason(reason) {}
    Reason reason() const { return mReason; }

private:
    Reason mReason;
};

}  // namespace platform::amf
