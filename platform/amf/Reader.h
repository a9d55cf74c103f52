#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/amf/ByteArray.h"
#include "platform/amf/Marker.h"
#include "platform/amf/Value.h"

namespace platform::amf {

class ClassRegistry;
struct ClassInfo;
struct Traits;

struct ReaderLimits {
    // Values nested deeper fail.
    std::size_t maxDepth = kDefaultMaxDepth;
    // Bound on the text copied out of the string and object tables by references
    // (a short reference can stand for a long text); 0 = 1 MiB + 64 x the input size.
    std::size_t maxCopiedBytes = 0;
};

// Reads AMF3 values from bytes that may be damaged. Every length, count and reference
// index is checked against the input (a count can never exceed the bytes left), the
// nesting depth is bounded, containers grow only as their elements are read, and any
// fault throws DecodeError; nothing is read past the end. Each top-level readValue()
// starts fresh tables; the readers of externalizable classes call readValue() inside
// the same tables. What a failed read had built is released, cycles included, and so
// is what a repeated member name replaced; a value that was read whole may hold
// cycles, which its owner releases (Value::releaseGraph).
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data, ReaderLimits limits = {});
    Reader(std::span<const std::uint8_t> data, const ClassRegistry& registry, ReaderLimits limits = {});

    Value readValue();

    // Primitives, for externalizable classes.
    std::uint8_t readU8();
    std::uint32_t readU29();
    std::uint32_t readU32();
    double readDouble();
    ByteArray readBytes(std::size_t n);
    std::string readUtfBytes(std::size_t n);
    // A text through the string table.
    std::string readString();

    std::size_t position() const { return mPos; }
    std::size_t remaining() const { return mData.size() - mPos; }

private:
    // A traits table entry: the traits as the stream gives them, and where each of
    // their sealed values goes in the object that is built.
    struct TraitsEntry {
        std::shared_ptr<const Traits> stream;
        std::shared_ptr<const Traits> target;
        // A copy, so that registering during a read cannot pull it away.
        std::shared_ptr<const ClassInfo> info;
        // Per stream member: index into target's sealed values, or kDynamic / kDrop.
        std::vector<int> slots;
        bool direct = true;
        // Sealed member lookup by name, for targets with many members.
        std::unordered_map<std::string_view, int> byName;

        int indexOf(std::string_view name) const;
    };
    static constexpr int kDynamic = -1;
    static constexpr int kDrop = -2;

    Value readNested();
    Value readInner();
    Value readArray();
    Value readObject();
    Value readDictionary();
    Value readObjectVector();
    template <class T>
    Value readNumberVector();
    std::string readXmlText();
    std::shared_ptr<const TraitsEntry> readTraits(std::uint32_t header);
    std::shared_ptr<const TraitsEntry> makeEntry(std::shared_ptr<const Traits> stream) const;
    void assignMember(Object& o, const TraitsEntry& e, std::size_t slot, std::string name, Value v);
    const Value& objectAt(std::uint32_t index);
    void need(std::size_t n, const char* what);
    void charge(std::size_t n);
    void resetTables();
    // A repeated member name or a member written twice replaced a container,
    // which may hold a cycle that nothing reaches any more.
    void replaced(const Value& old) {
        if (old.identity()) mReplaced = true;
    }
    void releaseUnreached(const Value& result);
    [[noreturn]] void fail(const std::string& message) const;

    std::span<const std::uint8_t> mData;
    const ClassRegistry& mRegistry;
    ReaderLimits mLimits;
    std::size_t mPos = 0;
    std::size_t mDepth = 0;
    std::size_t mCopied = 0;
    bool mReplaced = false;
    std::vector<std::string> mStrings;
    std::vector<Value> mObjects;
    std::vector<std::shared_ptr<const TraitsEntry>> mTraits;
};

// Reads one value from the start of the bytes; what follows it is ignored.
Value decode(std::span<const std::uint8_t> data);
Value decode(std::span<const std::uint8_t> data, const ClassRegistry& registry);

}  // namespace platform::amf
