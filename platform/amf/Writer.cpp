/*
 * Turns a Value tree into AMF3 bytes appended to mOut. writeValue() guards depth and resets the
 * tables at the top level, then writeNested() picks a marker and hands containers to their own
 * methods, which call writeValue() again for what they hold. Strings, containers and traits go
 * through three tables, so that a repeat is written as an index; these indexes must advance just
 * as the reader's do. encode() wraps one such run in a fresh Writer.
 */
#include "platform/amf/Writer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>

#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/EncodeError.h"
#include "platform/amf/Object.h"
#include "platform/amf/ObjectVector.h"
#include "platform/amf/Traits.h"
#include "platform/amf/Vector.h"

namespace platform::amf {

// Hashes the contents, not the address, to agree with TraitsEqual: equal traits held at different
// addresses must land in the same bucket. Multiplying by 4 leaves the two low bits for the flags,
// so dynamic alone adds 2.
std::size_t Writer::TraitsHash::operator()(const Traits* t) const {
    std::size_t h = std::hash<std::string>{}(t->className);
    for (const auto& n : t->sealed) h = h * 31 + std::hash<std::string>{}(n);
    return h * 4 + (t->dynamic ? 2 : 0) + (t->externalizable ? 1 : 0);
}

// The address test is a shortcut; separate but equal traits share one table entry too.
bool Writer::TraitsEqual::operator()(const Traits* a, const Traits* b) const { return a == b || *a == *b; }

Writer::Writer(std::size_t maxDepth) : Writer(ClassRegistry::global(), maxDepth) {}

// The registry is kept by reference and must outlive the writer.
Writer::Writer(const ClassRegistry& registry, std::size_t maxDepth) : mRegistry(registry), mMaxDepth(maxDepth) {}

// The output is left alone, so successive top-level values follow one another in mOut, with
// indexes starting again from 0 for each.
void Writer::resetTables() {
    clearStrings();
    mObjects.clear();
    mObjectCount = 0;
    mTraits.clear();
    mHeld.clear();
    mHeldTraits.clear();
}

// Seven bits go in each byte, high bits first, with 0x80 meaning that more follow. 300 is 0x12C:
// 300 >> 7 is 2, giving 0x82, and the low seven bits give 0x2C.
void Writer::writeU29(std::uint32_t v) {
    if (v > kMaxU29) throw EncodeError("U29 value out of range");
    std::uint8_t b[4];
    std::size_t n;
    if (v < 0x80) {
        mOut.push_back(static_cast<std::uint8_t>(v));
        return;
    } else if (v < 0x4000) {
        b[0] = static_cast<std::uint8_t>(0x80 | (v >> 7));
        b[1] = static_cast<std::uint8_t>(v & 0x7F);
        n = 2;
    } else if (v < 0x200000) {
        b[0] = static_cast<std::uint8_t>(0x80 | (v >> 14));
        b[1] = static_cast<std::uint8_t>(0x80 | ((v >> 7) & 0x7F));
        b[2] = static_cast<std::uint8_t>(v & 0x7F);
        n = 3;
    } else {
        // The fourth byte needs no continuation bit and carries eight bits, which makes 7 + 7 + 7
        // + 8 = 29; hence the shifts of 22, 15 and 8 here.
        b[0] = static_cast<std::uint8_t>(0x80 | (v >> 22));
        b[1] = static_cast<std::uint8_t>(0x80 | ((v >> 15) & 0x7F));
        b[2] = static_cast<std::uint8_t>(0x80 | ((v >> 8) & 0x7F));
        b[3] = static_cast<std::uint8_t>(v & 0xFF);
        n = 4;
    }
    mOut.insert(mOut.end(), b, b + n);
}

// Big-endian and always four bytes: 258 becomes 00 00 01 02.
void Writer::writeU32(std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) mOut.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The IEEE 754 bit pattern, big-endian whatever the host's order: 1.0 starts 3F F0, then six zero
// bytes.
void Writer::writeDouble(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int shift = 56; shift >= 0; shift -= 8) mOut.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void Writer::writeBytes(std::span<const std::uint8_t> bytes) { mOut.insert(mOut.end(), bytes.begin(), bytes.end()); }

void Writer::writeUtfBytes(std::string_view text) {
    mOut.insert(mOut.end(), reinterpret_cast<const std::uint8_t*>(text.data()),
                reinterpret_cast<const std::uint8_t*>(text.data()) + text.size());
}

// A count or length with the inline flag.
void Writer::writeCount(std::size_t n) {
    // Checked before the cast and shift, which would otherwise drop high bits. A count of 5 goes
    // out as 5 << 1 | 1 = 11; a low bit of 0 would mean a table reference instead.
    if (n > kMaxLength) throw EncodeError("length " + std::to_string(n) + " is beyond the format's range");
    writeU29(static_cast<std::uint32_t>(n << 1 | 1));
}

namespace {

// FNV-1a, 64 bits: table keys are short member names and texts.
std::uint64_t hashText(std::string_view text) {
    // The product wraps modulo 2^64 by design. Different texts can share a hash, so writeString()
    // also compares length and bytes.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

ByteArray Writer::take() {
    // The slots hold offsets into mOut; left in place, they would make the next writeString()
    // compare against bytes that have been moved away.
    clearStrings();
    return std::move(mOut);
}

void Writer::clearStrings() {
    // The table keeps its size for the next value; with no strings counted there is nothing to
    // wipe.
    if (mStringCount > 0) std::fill(mStrings.begin(), mStrings.end(), StringSlot{});
    mStringCount = 0;
}

// Goes from 0 to 64 slots, then doubles, so that size - 1 works as a bit mask. Slots are placed
// anew under the larger mask but keep their index, since references already written depend on it.
void Writer::growStrings() {
    std::vector<StringSlot> old(std::max<std::size_t>(mStrings.size() * 2, 64));
    old.swap(mStrings);
    const std::size_t mask = mStrings.size() - 1;
    for (const StringSlot& slot : old) {
        if (slot.length == 0) continue;
        std::size_t i = slot.hash & mask;
        while (mStrings[i].length != 0) i = (i + 1) & mask;
        mStrings[i] = slot;
    }
}

// Looks the text up by hash and writes its index on a hit; otherwise writes length and bytes and
// remembers where they lie. The probe ends at the first free slot, which exists because the table
// is at most half full.
void Writer::writeString(std::string_view text) {
    // The empty string is never entered in the table.
    if (text.empty()) {
        // Length 0 with the inline flag: 0 << 1 | 1.
        writeU29(1);
        return;
    }
    const std::uint64_t hash = hashText(text);
    if (!mStrings.empty()) {
        const std::size_t mask = mStrings.size() - 1;
        for (std::size_t i = hash & mask; mStrings[i].length != 0; i = (i + 1) & mask) {
            const StringSlot& slot = mStrings[i];
            if (slot.hash == hash && slot.length == text.size() &&
                std::memcmp(mOut.data() + slot.offset, text.data(), text.size()) == 0) {
                writeU29(slot.index << 1);
                return;
            }
        }
    }
    // Must come before the slot is filled: the slot's offset is mOut.size(), which has to be the
    // first byte of the text, after its length.
    writeCount(text.size());
    // Texts are kept by where their bytes lie in the output.
    if (mOut.size() <= UINT32_MAX - text.size()) {
        // Keeps the table at most half full: 32 strings fit in 64 slots, and the 33rd gives 66 >
        // 64 and doubles it.
        if ((mStringCount + 1) * 2 > mStrings.size()) growStrings();
        const std::size_t mask = mStrings.size() - 1;
        std::size_t i = hash & mask;
        while (mStrings[i].length != 0) i = (i + 1) & mask;
        mStrings[i] = {hash, static_cast<std::uint32_t>(mOut.size()), static_cast<std::uint32_t>(text.size()),
                       mStringCount};
    }
    // Counted even when the text lay too far out for a 32-bit offset and got no slot: the reader
    // numbers it all the same, and later indexes would shift otherwise.
    ++mStringCount;
    writeUtfBytes(text);
}

// A reference when the container was written before; else enters it in the table.
bool Writer::writeReference(const Value& container) {
    // Entered before the contents are written, so a container that holds itself meets its own
    // entry and ends as a reference instead of recursing.
    auto [it, fresh] = mObjects.emplace(container.identity(), mObjectCount);
    if (!fresh) {
        writeU29(it->second << 1);
        return true;
    }
    // Holding the container keeps its address from being reused by another one, which would then
    // be taken for this one.
    mHeld.push_back(container);
    ++mObjectCount;
    return false;
}

// Integers outside the 29-bit signed range go out as doubles, which hold any int32 exactly. The
// mask keeps the low 29 bits of a negative number's two's complement, so -1 becomes FF FF FF FF.
void Writer::writeInt(std::int32_t v) {
    if (v >= kMinInt29 && v <= kMaxInt29) {
        writeU8(static_cast<std::uint8_t>(Marker::Integer));
        writeU29(static_cast<std::uint32_t>(v) & kMaxU29);
    } else {
        writeU8(static_cast<std::uint8_t>(Marker::Double));
        writeDouble(v);
    }
}

void Writer::writeValue(const Value& value) {
    // Depth 0 marks a top-level call. A writeExternal callback runs at depth 1 or more, so its
    // values share the current tables.
    if (mDepth == 0) resetTables();
    if (mDepth >= mMaxDepth) throw EncodeError("values nested deeper than " + std::to_string(mMaxDepth));
    ++mDepth;
    // Lowers the depth on exceptions too; without that, a later top-level call would not see depth
    // 0 and would keep stale tables.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{mDepth};
    writeNested(value);
}

// The marker comes first even when a reference follows, as it tells the reader which type the
// index or length belongs to.
void Writer::writeNested(const Value& value) {
    using Type = Value::Type;
    auto marker = [this](Marker m) { writeU8(static_cast<std::uint8_t>(m)); };
    switch (value.type()) {
        case Type::Undefined: marker(Marker::Undefined); break;
        case Type::Null: marker(Marker::Null); break;
        case Type::Bool: marker(value.asBool() ? Marker::True : Marker::False); break;
        case Type::Int: writeInt(value.asInt()); break;
        case Type::Double:
            marker(Marker::Double);
            writeDouble(value.asDouble());
            break;
        case Type::String:
            marker(Marker::String);
            writeString(value.asString());
            break;
        // Dates and XML texts are values here, so each is written in full; they still
        // take a place in the object table, as the reader counts them.
        case Type::Date:
            marker(Marker::Date);
            // Advances the count without an entry in mObjects, which is why indexes come from
            // mObjectCount and not from the map's size.
            ++mObjectCount;
            writeU29(1);
            writeDouble(value.asDate());
            break;
        case Type::Xml:
        case Type::XmlDocument:
            marker(value.isXml() ? Marker::Xml : Marker::XmlDocument);
            ++mObjectCount;
            writeCount(value.asXml().size());
            writeUtfBytes(value.asXml());
            break;
        case Type::ByteArray:
            marker(Marker::ByteArray);
            if (!writeReference(value)) {
                writeCount(value.asByteArray().size());
                writeBytes(value.asByteArray());
            }
            break;
        case Type::Array:
            marker(Marker::Array);
            if (!writeReference(value)) writeArray(value.asArray());
            break;
        case Type::Object:
            marker(Marker::Object);
            if (!writeReference(value)) writeObject(value.asObject());
            break;
        case Type::VectorInt:
            marker(Marker::VectorInt);
            if (!writeReference(value)) writeNumberVector(value.asVectorInt());
            break;
        case Type::VectorUInt:
            marker(Marker::VectorUInt);
            if (!writeReference(value)) writeNumberVector(value.asVectorUInt());
            break;
        case Type::VectorDouble:
            marker(Marker::VectorDouble);
            if (!writeReference(value)) writeNumberVector(value.asVectorDouble());
            break;
        case Type::VectorObject:
            marker(Marker::VectorObject);
            if (!writeReference(value)) writeObjectVector(value.asVectorObject());
            break;
        case Type::Dictionary:
            marker(Marker::Dictionary);
            if (!writeReference(value)) writeDictionary(value.asDictionary());
            break;
    }
}

namespace {

// Name and value pairs end with an empty string, so an empty name would be read as the end of the
// list.
void checkName(const std::string& name, const char* where) {
    if (name.empty()) throw EncodeError(std::string("an empty name cannot be written in ") + where);
}

}  // namespace

// The dense count comes first, but the dense values come last, after the named pairs and their
// empty terminator.
void Writer::writeArray(const Array& a) {
    writeCount(a.dense.size());
    for (const auto& [key, v] : a.associative) {
        checkName(key, "an array");
        writeString(key);
        writeValue(v);
    }
    writeString("");
    for (const auto& v : a.dense) writeValue(v);
}

void Writer::writeTraits(const std::shared_ptr<const Traits>& traits) {
    const Traits& t = *traits;
    auto it = mTraits.find(&t);
    if (it != mTraits.end()) {
        writeU29(it->second << 2 | 1);
        return;
    }
    // The index is the size before insertion, so the first traits get 0. Entering them before the
    // object's members lets nested objects of the same class refer back.
    mTraits.emplace(&t, static_cast<std::uint32_t>(mTraits.size()));
    mHeldTraits.push_back(traits);
    if (t.externalizable) {
        writeU29(7);
    } else {
        if (t.sealed.size() > (kMaxU29 >> 4)) throw EncodeError("too many sealed members");
        // The low bits 11 say inline object with inline traits, 8 flags dynamic, and the count
        // sits above: two sealed names on a dynamic class give 32 | 8 | 3 = 43. A traits reference
        // uses 01 instead, so index 1 is 5.
        writeU29(static_cast<std::uint32_t>(t.sealed.size() << 4 | (t.dynamic ? 8 : 0) | 3));
    }
    writeString(t.className);
    if (t.externalizable) return;
    // Sealed names are counted, so an empty one is unambiguous.
    for (const auto& name : t.sealed) writeString(name);
}

void Writer::writeObject(const Object& o) {
    const Traits& t = o.traits();
    writeTraits(o.traitsPtr());
    if (t.externalizable) {
        const ClassInfo* info = mRegistry.find(t.className);
        if (!info || !info->writeExternal) {
            throw EncodeError("externalizable class \"" + t.className + "\" has no registered writer");
        }
        // A copy: the writer may register classes while it runs.
        const auto write = info->writeExternal;
        // The callback decides the whole body; nothing is added after it, so the reader must know
        // where it ends.
        write(*this, o);
        return;
    }
    // Values carry no names here and must stand in the order of the sealed names in the traits.
    for (const auto& v : o.sealedValues()) writeValue(v);
    if (!t.dynamic) return;
    for (const auto& [name, v] : o.dynamicMembers()) {
        checkName(name, "dynamic members");
        writeString(name);
        writeValue(v);
    }
    // Written for a dynamic object even when it has no dynamic members.
    writeString("");
}

// Elements have a fixed width, unlike writeInt(): eight bytes for a double, four for int or uint.
// An int of -1 is FF FF FF FF by two's complement.
template <class T>
void Writer::writeNumberVector(const Vector<T>& v) {
    writeCount(v.items.size());
    writeU8(v.fixed ? 1 : 0);
    for (T x : v.items) {
        if constexpr (std::is_same_v<T, double>) {
            writeDouble(x);
        } else {
            writeU32(static_cast<std::uint32_t>(x));
        }
    }
}

// Elements go through writeValue(), so each has its own marker and may be a reference, besides the
// type name given for the whole vector.
void Writer::writeObjectVector(const ObjectVector& v) {
    writeCount(v.items.size());
    writeU8(v.fixed ? 1 : 0);
    writeString(v.typeName);
    for (const auto& x : v.items) writeValue(x);
}

// Keys are full values, not strings, so a container used as a key can also be a reference.
void Writer::writeDictionary(const Dictionary& d) {
    writeCount(d.entries.size());
    writeU8(d.weakKeys ? 1 : 0);
    for (const auto& [k, v] : d.entries) {
        writeValue(k);
        writeValue(v);
    }
}

ByteArray encode(const Value& value) { return encode(value, ClassRegistry::global()); }

// An EncodeError leaves through here and the partial output goes with the local writer.
ByteArray encode(const Value& value, const ClassRegistry& registry) {
    Writer w(registry);
    w.writeValue(value);
    return w.take();
}

}  // namespace platform::amf
