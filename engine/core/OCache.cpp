/*
 * Stores named values in a tree of AMF objects that Pack turns into bytes. A category is simply
 * another cache stored as an item, so categories and plain items share one set of names. The
 * category methods find the nested cache and pass the call on to the plain ones: writes create a
 * category that is not there, while reads and deletes leave the tree as it is. Writes into nested
 * nodes rely on copies of a Value referring to the same object or array.
 */
#include "engine/core/OCache.h"

#include <algorithm>
#include <memory>

#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Traits.h"
#include "platform/amf/Writer.h"

namespace engine::core {

namespace {

using platform::amf::Value;

// Built once and shared by new nodes. The alias in it is the class name by which isCache
// recognises a category.
const std::shared_ptr<const platform::amf::Traits>& cacheTraits() {
    static const auto t =
        std::make_shared<const platform::amf::Traits>(platform::amf::Traits{OCache::ALIAS, {}, true, false});
    return t;
}

// Treats nullish values as absent: storing null makes IsItem answer false. GetNames does not apply
// this test.
bool missing(const Value& v) { return v.isNullish(); }

// Decodes UTF-8 by the length bits of the lead byte: D0 AF gives 0x10 << 6 | 0x2F = U+042F. A
// stray or cut-off byte becomes U+FFFD and advances by one, so the loop always ends.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            n = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            n = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            n = 4;
        }
        i += n;
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // Splits a code point above the 16-bit range into a surrogate pair: U+1F600 less
            // 0x10000 is 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

platform::amf::Array* arrayOf(const Value& v) { return v.isArray() ? &v.asArray() : nullptr; }

}  // namespace

OCache::OCache() : mNode(Value::object(cacheTraits())) {}

bool OCache::isCache(const Value& value) { return value.isObject() && value.asObject().className() == ALIAS; }

std::optional<OCache> OCache::from(const Value& value) {
    if (!isCache(value)) return std::nullopt;
    return OCache(value);
}

void OCache::registerAlias() {
    auto& reg = platform::amf::ClassRegistry::global();
    if (!reg.isRegistered(ALIAS)) reg.registerClass(ALIAS, {}, true);
}

// Differs from byte order above the 16-bit range: U+1F600 starts with D83D and so sorts before
// U+FF01, although its UTF-8 bytes sort after.
bool OCache::codeUnitLess(const std::string& a, const std::string& b) { return toUtf16(a) < toUtf16(b); }

void OCache::SetItem(const std::string& name, Value item) { mNode.asObject().set(name, std::move(item)); }

Value OCache::GetItem(const std::string& name) const {
    const Value& v = mNode.asObject().get(name);
    return missing(v) ? Value::null() : v;
}

void OCache::DeleteItem(const std::string& name) { mNode.asObject().remove(name); }

bool OCache::IsItem(const std::string& name) const { return !missing(mNode.asObject().get(name)); }

void OCache::SetArrItem(const std::string& name, int index, Value item) {
    if (index < 0) return;
    Value arr = GetItem(name);
    if (arr.isNull()) {
        arr = Value::array();
        // Stored before it is filled; the write below reaches the tree through the shared array.
        SetItem(name, arr);
    }
    // An existing value that is not an array stays untouched and the new item is dropped.
    if (auto* a = arrayOf(arr)) {
        const auto i = static_cast<std::size_t>(index);
        // Grows only as far as needed: index 3 in an empty array makes four slots, with 0 to 2
        // holding default values.
        if (a->dense.size() <= i) a->dense.resize(i + 1);
        a->dense[i] = std::move(item);
    }
}

Value OCache::GetArrItem(const std::string& name, int index) const {
    auto* a = arrayOf(mNode.asObject().get(name));
    if (!a || index < 0 || static_cast<std::size_t>(index) >= a->dense.size()) return Value::null();
    const Value& v = a->dense[static_cast<std::size_t>(index)];
    return missing(v) ? Value::null() : v;
}

bool OCache::IsArrItem(const std::string& name, int index) const { return !GetArrItem(name, index).isNull(); }

void OCache::DeleteArrItem(const std::string& name, int index) {
    auto* a = arrayOf(mNode.asObject().get(name));
    if (!a || index < 0 || static_cast<std::size_t>(index) >= a->dense.size()) return;
    // Later elements move down: removing index 1 of three puts the old index 2 at 1. Delete
    // several from the highest index down.
    a->dense.erase(a->dense.begin() + index);
}

std::optional<OCache> OCache::GetCategory(const std::string& category) const {
    return from(mNode.asObject().get(category));
}

// A value of that name that is not a cache counts as no category, so the new one replaces it.
OCache OCache::categoryOrCreate(const std::string& category) {
    if (auto c = GetCategory(category)) return *c;
    return AddCategory(category);
}

void OCache::SetCategoryItem(const std::string& category, const std::string& name, Value item) {
    categoryOrCreate(category).SetItem(name, std::move(item));
}

Value OCache::GetCategoryItem(const std::string& category, const std::string& name) const {
    auto c = GetCategory(category);
    return c ? c->GetItem(name) : Value::null();
}

void OCache::DeleteCategoryItem(const std::string& category, const std::string& name) {
    if (auto c = GetCategory(category)) c->DeleteItem(name);
}

bool OCache::IsCategoryItem(const std::string& category, const std::string& name) const {
    auto c = GetCategory(category);
    return c && c->IsItem(name);
}

void OCache::SetCategoryArrItem(const std::string& category, const std::string& name, int index, Value item) {
    categoryOrCreate(category).SetArrItem(name, index, std::move(item));
}

Value OCache::GetCategoryArrItem(const std::string& category, const std::string& name, int index) const {
    auto c = GetCategory(category);
    return c ? c->GetArrItem(name, index) : Value::null();
}

void OCache::DeleteCategoryArrItem(const std::string& category, const std::string& name, int index) {
    if (auto c = GetCategory(category)) c->DeleteArrItem(name, index);
}

bool OCache::IsCategoryArrItem(const std::string& category, const std::string& name, int index) const {
    auto c = GetCategory(category);
    return c && c->IsArrItem(name, index);
}

Value OCache::AddArr(const std::string& name) {
    Value arr = Value::array();
    SetItem(name, arr);
    return arr;
}

// Replaces whatever was stored under the name, including a filled category. The returned cache
// wraps the stored node, so items set on it land in this tree.
OCache OCache::AddCategory(const std::string& category) {
    OCache c;
    SetItem(category, c.mNode);
    return c;
}

Value OCache::AddCategoryArr(const std::string& category, const std::string& name) {
    return categoryOrCreate(category).AddArr(name);
}

void OCache::Clear() { mNode.asObject().dynamicMembers().clear(); }

// An empty cache gives nullopt, not an empty list, so callers must test the result. Sorting makes
// the order independent of how the members are stored.
std::optional<std::vector<std::string>> OCache::GetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, v] : mNode.asObject().dynamicMembers()) names.push_back(name);
    if (names.empty()) return std::nullopt;
    std::sort(names.begin(), names.end(), codeUnitLess);
    return names;
}

std::optional<std::vector<std::string>> OCache::GetCategoryNames(const std::string& category) const {
    auto c = GetCategory(category);
    return c ? c->GetNames() : std::nullopt;
}

platform::amf::ByteArray OCache::Pack() const { return platform::amf::encode(mNode); }

}  // namespace engine::core
