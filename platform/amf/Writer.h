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
class Object;
struct Traits;

// Writes values as AMF3. Each top-level writeValue() starts fresh string, object and
// traits tables, as one serialised value does; the writers of externalizable classes
// call writeValue() inside the same tables. Throws EncodeError for what cannot be
// written: nesting deeper than maxDepth, texts or counts beyond 2^28 - 1, an empty
// member name, an externalizable object whose class has no writer.
class Writer {
public:
    explicit Writer(std::size_t maxDepth = kDefaultMaxDepth);
    explicit Writer(const ClassRegistry& registry, std::size_t maxDepth = kDefaultMaxDepth);

    void writeValue(const Value& value);

    // Primitives, for externalizable classes.
    void writeU8(std::uint8_t b) { mOut.push_back(b); }
    void writeU29(std::uint32_t v);
    void writeU32(std::uint32_t v);
    void writeDouble(double d);
    void writeBytes(std::span<const std::uint8_t> bytes);
    void writeUtfBytes(std::string_view text);
    // A text through the string table.
    void writeString(std::string_view text);

    const ByteArray& bytes() const { return mOut; }
    // The bytes so far; the string table, which points into them, starts afresh.
    ByteArray take();

private:
    // A text of the string table: where its bytes lie in the output.
    struct StringSlot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;  // 0: a free slot
        std::uint32_t index = 0;
    };
    struct TraitsHash {
        std::size_t operator()(const Traits* t) const;
    };
    struct TraitsEqual {
        bool operator()(const Traits* a, const Traits* b) const;
    };

    void writeNested(const Value& value);
    void writeInt(std::int32_t v);
    void writeCount(std::size_t n);
    void clearStrings();
    void growStrings();
    bool writeReference(const Value& container);
    void writeTraits(const std::shared_ptr<const Traits>& traits);
    void writeArray(const Array& a);
    void writeObject(const Object& o);
    void writeDictionary(const Dictionary& d);
    void writeObjectVector(const ObjectVector& v);
    template <class T>
    void writeNumberVector(const Vector<T>& v);
    void resetTables();

    const ClassRegistry& mRegistry;
    std::size_t mMaxDepth;
    std::size_t mDepth = 0;
    ByteArray mOut;
    // Open addressing, a power of two in size, at most half full.
    std::vector<StringSlot> mStrings;
    std::uint32_t mStringCount = 0;
    std::unordered_map<const void*, std::uint32_t> mObjects;
    std::uint32_t mObjectCount = 0;
    std::unordered_map<const Traits*, std::uint32_t, TraitsHash, TraitsEqual> mTraits;
    // What the tables point at stays alive until they are reset.
    std::vector<Value> mHeld;
    std::vector<std::shared_ptr<const Traits>> mHeldTraits;
};

// One value as AMF3 bytes.
ByteArray encode(const Value& value);
ByteArray encode(const Value& value, const ClassRegistry& registry);

}  // namespace platform::amf
