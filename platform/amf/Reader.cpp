/*
 * Decodes AMF3 bytes into a Value by recursive descent. The outermost readValue() resets the
 * string, object and traits tables, readNested() counts the depth, and readInner() switches on the
 * marker and hands containers to their own methods, which call readValue() again for their
 * contents. A string or object header with its low bit clear refers back to a table entry. Table
 * order must match the stream, so a container of values is tabled before its contents are read.
 * mReplaced records that a container was overwritten, which makes the outermost call look for
 * cycles left behind.
 */
#include "platform/amf/Reader.h"

#include <algorithm>
#include <bit>
#include <unordered_set>
#include <utility>

#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/DecodeError.h"
#include "platform/amf/Dictionary.h"
#include "platform/amf/Object.h"
#include "platform/amf/ObjectVector.h"
#include "platform/amf/Traits.h"
#include "platform/amf/Vector.h"

namespace platform::amf {

namespace {

// Containers are never sized from a count alone: they grow as elements are read.
constexpr std::size_t kReserveCap = 1024;

}  // namespace

Reader::Reader(std::span<const std::uint8_t> data, ReaderLimits limits)
    : Reader(data, ClassRegistry::global(), limits) {}

// Neither the bytes nor the registry is copied, so both must outlive the Reader.
Reader::Reader(std::span<const std::uint8_t> data, const ClassRegistry& registry, ReaderLimits limits)
    : mData(data), mRegistry(registry), mLimits(limits) {
    // Zero selects the default: 1000 bytes of input allow 1048576 + 64000 = 1112576 copied bytes.
    if (mLimits.maxCopiedBytes == 0) mLimits.maxCopiedBytes = (1u << 20) + 64 * data.size();
}

void Reader::fail(const std::string& message) const { throw DecodeError(message, mPos); }

void Reader::need(std::size_t n, const char* what) {
    // Compared with what is left, not as mPos + n, so a huge n cannot wrap around.
    if (n > remaining()) fail(std::string("truncated ") + what);
}

// The total runs over a whole top-level read, so many short references reach the limit just as one
// long one does.
void Reader::charge(std::size_t n) {
    mCopied += n;
    if (mCopied > mLimits.maxCopiedBytes) fail("references expand beyond the allowed size");
}

void Reader::resetTables() {
    mStrings.clear();
    mObjects.clear();
    mTraits.clear();
    mCopied = 0;
    mReplaced = false;
}

// Marks the containers reachable from result by identity, then empties the tabled ones left
// unmarked. The walk keeps its own stack instead of recursing.
void Reader::releaseUnreached(const Value& result) {
    std::unordered_set<const void*> reached;
    std::vector<const Value*> work{&result};
    auto push = [&work](const Value& v) {
        if (v.identity()) work.push_back(&v);
    };
    while (!work.empty()) {
        const Value* v = work.back();
        work.pop_back();
        // Skipping a container seen before ends the walk on cycles and visits shared ones once.
        if (!reached.insert(v->identity()).second) continue;
        if (v->isArray()) {
            for (const Value& e : v->asArray().dense) push(e);
            for (const auto& [k, e] : v->asArray().associative) push(e);
        } else if (v->isObject()) {
            for (const Value& e : v->asObject().sealedValues()) push(e);
            for (const auto& [k, e] : v->asObject().dynamicMembers()) push(e);
        } else if (v->isVectorObject()) {
            for (const Value& e : v->asVectorObject().items) push(e);
        } else if (v->isDictionary()) {
            for (const auto& [k, e] : v->asDictionary().entries) {
                push(k);
                push(e);
            }
        }
    }
    // Emptying a container that nothing reached cannot change what was: it breaks
    // the cycles among the unreached ones.
    std::vector<Value> dropped;
    for (const Value& o : mObjects) {
        if (!o.identity() || reached.contains(o.identity())) continue;
        if (o.isArray()) {
            // Values moved to dropped live until the function returns, so none is released while
            // containers are still being emptied.
            for (Value& e : o.asArray().dense) dropped.push_back(std::move(e));
            for (auto& [k, e] : o.asArray().associative) dropped.push_back(std::move(e));
            o.asArray().dense.clear();
            o.asArray().associative.clear();
        } else if (o.isObject()) {
            // Sealed slots become undefined instead of being removed, as their number must match
            // the traits.
            for (Value& e : o.asObject().sealedValues()) dropped.push_back(std::exchange(e, Value()));
            for (auto& [k, e] : o.asObject().dynamicMembers()) dropped.push_back(std::move(e));
            o.asObject().dynamicMembers().clear();
        } else if (o.isVectorObject()) {
            for (Value& e : o.asVectorObject().items) dropped.push_back(std::move(e));
            o.asVectorObject().items.clear();
        } else if (o.isDictionary()) {
            for (auto& [k, e] : o.asDictionary().entries) {
                dropped.push_back(std::move(k));
                dropped.push_back(std::move(e));
            }
            o.asDictionary().entries.clear();
        }
    }
}

std::uint8_t Reader::readU8() {
    need(1, "input");
    return mData[mPos++];
}

// The first three bytes give 7 bits each and continue while the top bit is set; a fourth gives all
// 8, for 29 in total. 0x81 0x00 yields 1 << 7 | 0 = 128.
std::uint32_t Reader::readU29() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t b = readU8();
        if (!(b & 0x80)) return v << 7 | b;
        v = v << 7 | (b & 0x7F);
    }
    return v << 8 | readU8();
}

std::uint32_t Reader::readU32() {
    need(4, "integer");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | mData[mPos++];
    return v;
}

// The bytes come most significant first and are joined by shifts, so the host's byte order does
// not matter.
double Reader::readDouble() {
    need(8, "double");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | mData[mPos++];
    return std::bit_cast<double>(bits);
}

ByteArray Reader::readBytes(std::size_t n) {
    need(n, "bytes");
    ByteArray out(mData.begin() + static_cast<std::ptrdiff_t>(mPos), mData.begin() + static_cast<std::ptrdiff_t>(mPos + n));
    mPos += n;
    return out;
}

std::string Reader::readUtfBytes(std::size_t n) {
    need(n, "text");
    std::string out(reinterpret_cast<const char*>(mData.data() + mPos), n);
    mPos += n;
    return out;
}

std::string Reader::readString() {
    const std::uint32_t h = readU29();
    if (!(h & 1)) {
        const std::uint32_t index = h >> 1;
        if (index >= mStrings.size()) fail("bad string reference " + std::to_string(index));
        // Charged before the copy is made, so a reference over the limit allocates nothing for its
        // text.
        charge(mStrings[index].size());
        return mStrings[index];
    }
    const std::size_t n = h >> 1;
    // The empty string never enters the table; adding it would shift the index of every later
    // string.
    if (n == 0) return {};
    std::string s = readUtfBytes(n);
    mStrings.push_back(s);
    return s;
}

// The result points into mObjects and holds only until the table grows; callers copy it at once.
const Value& Reader::objectAt(std::uint32_t index) {
    if (index >= mObjects.size()) fail("bad object reference " + std::to_string(index));
    const Value& v = mObjects[index];
    if (v.isXml() || v.isXmlDocument()) charge(v.asXml().size());
    return v;
}

Value Reader::readValue() {
    // A depth above 0 means a container or an externalizable reader is calling, and the tables
    // must carry over.
    if (mDepth > 0) return readNested();
    resetTables();
    try {
        Value result = readNested();
        // mObjects still holds the overwritten containers here, which is how they can be found.
        if (mReplaced) releaseUnreached(result);
        return result;
    } catch (...) {
        // Damaged input can tie what was read so far into cycles: free it here, as
        // nobody else ever sees it.
        Value partial = Value::array(std::move(mObjects));
        // Wrapping the table in one array gives the release a single root that leads to each
        // tabled value.
        partial.releaseGraph();
        resetTables();
        throw;
    }
}

Value Reader::readNested() {
    // With the default of 256, 256 nested levels are read and the 257th fails.
    if (mDepth >= mLimits.maxDepth) fail("values nested deeper than " + std::to_string(mLimits.maxDepth));
    ++mDepth;
    // Runs on exceptions too: mDepth must return to 0, or the next top-level call would pass for a
    // nested one and keep the old tables.
    struct Leave {
        std::size_t& depth;
        ~Leave() { --depth; }
    } leave{mDepth};
    return readInner();
}

Value Reader::readInner() {
    const std::uint8_t m = readU8();
    switch (static_cast<Marker>(m)) {
        case Marker::Undefined: return Value();
        case Marker::Null: return Value(nullptr);
        case Marker::False: return Value(false);
        case Marker::True: return Value(true);
        case Marker::Integer: {
            std::uint32_t v = readU29();
            // Sign-extend the 29-bit value.
            if (v & 0x10000000u) v |= 0xE0000000u;
            // 0x1FFFFFFF has become 0xFFFFFFFF, which is -1, and 0x10000000 has become 0xF0000000,
            // which is -268435456.
            return Value(static_cast<std::int32_t>(v));
        }
        case Marker::Double: return Value(readDouble());
        case Marker::String: return Value(readString());
        case Marker::XmlDocument:
        case Marker::Xml: {
            const std::uint32_t h = readU29();
            if (!(h & 1)) return objectAt(h >> 1);
            Value v = static_cast<Marker>(m) == Marker::Xml ? Value::xml(readUtfBytes(h >> 1))
                                                             : Value::xmlDocument(readUtfBytes(h >> 1));
            mObjects.push_back(v);
            return v;
        }
        case Marker::Date: {
            const std::uint32_t h = readU29();
            if (!(h & 1)) return objectAt(h >> 1);
            Value v = Value::date(readDouble());
            mObjects.push_back(v);
            return v;
        }
        case Marker::Array: return readArray();
        case Marker::Object: return readObject();
        case Marker::ByteArray: {
            const std::uint32_t h = readU29();
            if (!(h & 1)) return objectAt(h >> 1);
            Value v = Value::byteArray(readBytes(h >> 1));
            mObjects.push_back(v);
            return v;
        }
        case Marker::VectorInt: return readNumberVector<std::int32_t>();
        case Marker::VectorUInt: return readNumberVector<std::uint32_t>();
        case Marker::VectorDouble: return readNumberVector<double>();
        case Marker::VectorObject: return readObjectVector();
        case Marker::Dictionary: return readDictionary();
    }
    // Steps back so that the error position names the marker byte, not the one after it.
    --mPos;
    fail("unknown marker " + std::to_string(m));
}

// Named values come first and end at an empty key, then the dense ones follow. Header 0x05 means
// 0x05 >> 1 = 2 dense values, and a 0x01 next, the empty string, says there are no named ones.
Value Reader::readArray() {
    const std::uint32_t h = readU29();
    if (!(h & 1)) return objectAt(h >> 1);
    const std::size_t count = h >> 1;
    // Each dense value takes at least its marker byte.
    need(count, "array");
    auto array = std::make_shared<Array>();
    Value result(array);
    // Tabled before its contents, so an element can refer to the array itself and nested
    // containers get later indices.
    mObjects.push_back(result);
    for (;;) {
        std::string key = readString();
        if (key.empty()) break;
        Value v = readValue();
        // Appending unchecked and merging once after the loop avoids a scan of the names for each
        // member.
        array->associative.appendUnchecked(std::move(key), std::move(v));
    }
    if (array->associative.dedupe()) mReplaced = true;
    // Capped because a Value takes more memory than the single byte it may need in the input.
    array->dense.reserve(std::min(count, kReserveCap));
    for (std::size_t i = 0; i < count; ++i) array->dense.push_back(readValue());
    return result;
}

// byName is filled only for targets with more than 16 sealed members; otherwise the traits do the
// lookup.
int Reader::TraitsEntry::indexOf(std::string_view name) const {
    if (byName.empty()) return target->indexOf(name);
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

// Pairs the stream's traits with those the object is built with. A registered class is used only
// when both agree on being externalizable, since that flag decides how the body is laid out.
std::shared_ptr<const Reader::TraitsEntry> Reader::makeEntry(std::shared_ptr<const Traits> stream) const {
    auto e = std::make_shared<TraitsEntry>();
    const ClassInfo* info = stream->className.empty() ? nullptr : mRegistry.find(stream->className);
    if (info && info->traits->externalizable == stream->externalizable) {
        e->info = std::make_shared<const ClassInfo>(*info);
        e->target = info->traits;
    } else {
        // Not registered: the object keeps the stream's traits.
        e->target = stream;
    }
    const Traits& t = *e->target;
    if (t.sealed.size() > 16) {
        e->byName.reserve(t.sealed.size());
        // The keys are views of the target's names, which stay alive because the entry holds
        // target.
        for (std::size_t i = 0; i < t.sealed.size(); ++i) e->byName.emplace(t.sealed[i], static_cast<int>(i));
    }
    // Equal name lists in equal order let each value go to the slot of the same index.
    e->direct = e->target == stream || t.sealed == stream->sealed;
    if (!e->direct) {
        e->slots.reserve(stream->sealed.size());
        for (const auto& name : stream->sealed) {
            const int i = e->indexOf(name);
            // Stream members a, b, c against a sealed target with b, a give slots 1, 0, kDrop; a
            // dynamic target gives kDynamic for c.
            e->slots.push_back(i >= 0 ? i : (t.dynamic ? kDynamic : kDrop));
        }
    }
    e->stream = std::move(stream);
    return e;
}

// The low bits of h, whose lowest is set here, choose the form: 01 is a reference with its index
// from bit 2 up, 111 an externalizable class, 011 plain traits with the dynamic flag in bit 3 and
// the member count above it. 0x2B is dynamic with 0x2B >> 4 = 2 members.
std::shared_ptr<const Reader::TraitsEntry> Reader::readTraits(std::uint32_t h) {
    if ((h & 3) == 1) {
        const std::uint32_t index = h >> 2;
        if (index >= mTraits.size()) fail("bad traits reference " + std::to_string(index));
        return mTraits[index];
    }
    Traits t;
    if ((h & 7) == 7) {
        t.externalizable = true;
        t.className = readString();
    } else {
        t.dynamic = (h & 8) != 0;
        const std::size_t count = h >> 4;
        // Each member name and each value takes at least one byte.
        need(count, "traits");
        t.className = readString();
        t.sealed.reserve(std::min(count, kReserveCap));
        for (std::size_t i = 0; i < count; ++i) t.sealed.push_back(readString());
    }
    mTraits.push_back(makeEntry(std::make_shared<const Traits>(std::move(t))));
    return mTraits.back();
}

// The name matters only for a kDynamic slot, so the direct case passes it empty.
void Reader::assignMember(Object& o, const TraitsEntry& e, std::size_t slot, std::string name, Value v) {
    if (e.direct) {
        replaced(o.sealedValues()[slot]);
        o.sealedValues()[slot] = std::move(v);
        return;
    }
    const int to = e.slots[slot];
    if (to >= 0) {
        replaced(o.sealedValues()[static_cast<std::size_t>(to)]);
        o.sealedValues()[static_cast<std::size_t>(to)] = std::move(v);
    } else if (to == kDynamic) {
        o.dynamicMembers().appendUnchecked(std::move(name), std::move(v));
    }
}

Value Reader::readObject() {
    const std::uint32_t h = readU29();
    if (!(h & 1)) return objectAt(h >> 1);
    // A copy of the shared pointer, because nested objects can grow mTraits and move its elements.
    const auto entryPtr = readTraits(h);
    const TraitsEntry& entry = *entryPtr;
    const Traits& stream = *entry.stream;

    auto object = std::make_shared<Object>(entry.target);
    Value result(object);
    // Defaults go in first so that members read later overwrite them.
    if (entry.info && entry.info->construct) entry.info->construct(*object);
    mObjects.push_back(result);

    if (stream.externalizable) {
        if (!entry.info || !entry.info->readExternal) {
            fail("externalizable class \"" + stream.className + "\" has no registered reader");
        }
        // Its calls to readValue() run at a depth above 0 and so use the same tables.
        entry.info->readExternal(*this, *object);
        return result;
    }

    // Checked again because traits taken by reference were measured at an earlier position.
    need(stream.sealed.size(), "object");
    for (std::size_t i = 0; i < stream.sealed.size(); ++i) {
        Value v = readValue();
        assignMember(*object, entry, i, entry.direct ? std::string() : stream.sealed[i], std::move(v));
    }
    if (stream.dynamic) {
        // The stream's flag decides whether this section exists, the target's whether unknown
        // names are kept.
        const bool keep = entry.target->dynamic;
        for (;;) {
            std::string name = readString();
            if (name.empty()) break;
            // Read even when the name will not be kept, to move past the value and fill the tables
            // that later references count on.
            Value v = readValue();
            // The registered class may seal a name that the stream writes as dynamic.
            if (const int i = entry.indexOf(name); i >= 0) {
                replaced(object->sealedValues()[static_cast<std::size_t>(i)]);
                object->sealedValues()[static_cast<std::size_t>(i)] = std::move(v);
            } else if (keep) {
                object->dynamicMembers().appendUnchecked(std::move(name), std::move(v));
            }
        }
    }
    // This also merges dynamic defaults from construct with what was read: the default's position
    // stays and the read value wins.
    if (object->dynamicMembers().dedupe()) mReplaced = true;
    return result;
}

template <class T>
Value Reader::readNumberVector() {
    const std::uint32_t h = readU29();
    if (!(h & 1)) return objectAt(h >> 1);
    const std::size_t count = h >> 1;
    const bool fixed = readU8() != 0;
    // The count is at most 268435455, so even times 8 the product, 2147483640, fits in 32 bits.
    need(count * sizeof(T), "vector");
    std::vector<T> items;
    // Reserving in full is bounded by the input, as the bytes of all elements are known to be
    // there.
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, double>) {
            items.push_back(readDouble());
        } else {
            items.push_back(static_cast<T>(readU32()));
        }
    }
    Value v(std::make_shared<Vector<T>>(std::move(items), fixed));
    // Numbers cannot refer back to the vector, so tabling it can wait until it is filled.
    mObjects.push_back(v);
    return v;
}

Value Reader::readObjectVector() {
    const std::uint32_t h = readU29();
    if (!(h & 1)) return objectAt(h >> 1);
    const std::size_t count = h >> 1;
    const bool fixed = readU8() != 0;
    auto vec = std::make_shared<ObjectVector>();
    vec->fixed = fixed;
    Value result(vec);
    mObjects.push_back(result);
    vec->typeName = readString();
    need(count, "vector");
    vec->items.reserve(std::min(count, kReserveCap));
    for (std::size_t i = 0; i < count; ++i) vec->items.push_back(readValue());
    return result;
}

Value Reader::readDictionary() {
    const std::uint32_t h = readU29();
    if (!(h & 1)) return objectAt(h >> 1);
    const std::size_t count = h >> 1;
    const bool weak = readU8() != 0;
    // Each pair is two values and so takes at least two bytes.
    need(count * 2, "dictionary");
    auto dict = std::make_shared<Dictionary>(weak);
    Value result(dict);
    mObjects.push_back(result);
    dict->entries.reserve(std::min(count, kReserveCap));
    for (std::size_t i = 0; i < count; ++i) {
        Value k = readValue();
        Value v = readValue();
        dict->entries.emplace_back(std::move(k), std::move(v));
    }
    return result;
}

Value decode(std::span<const std::uint8_t> data) { return decode(data, ClassRegistry::global()); }

// The tables go with the local Reader and hold no references to the result after the return.
Value decode(std::span<const std::uint8_t> data, const ClassRegistry& registry) {
    Reader r(data, registry);
    return r.readValue();
}

}  // namespace platform::amf
