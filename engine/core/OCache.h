#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/amf/ByteArray.h"
#include "platform/amf/Value.h"

namespace engine::core {

// A node of a keyed tree: named items of any value; an item that is itself
// a node is a category. An OCache is a view: copies share the same node.
// An item that is absent, undefined or null counts as missing.
class OCache {
public:
    using Value = platform::amf::Value;

    // The class alias of a node in serialised form.
    static inline const std::string ALIAS = "OCacheClass";

    // A new empty node.
    OCache();
    // A view of a node value; none when the value is not a node.
    static std::optional<OCache> from(const Value& value);
    static bool isCache(const Value& value);

    // The node as a value (shared, not copied).
    const Value& value() const { return mNode; }

    void SetItem(const std::string& name, Value item);
    // The item, or null when missing.
    Value GetItem(const std::string& name) const;
    void DeleteItem(const std::string& name);
    bool IsItem(const std::string& name) const;

    // Puts the element into the array item, creating the array when the item is missing.
    void SetArrItem(const std::string& name, int index, Value item);
    Value GetArrItem(const std::string& name, int index) const;
    bool IsArrItem(const std::string& name, int index) const;
    // Removes the element; the following ones move down one place.
    void DeleteArrItem(const std::string& name, int index);

    void SetCategoryItem(const std::string& category, const std::string& name, Value item);
    Value GetCategoryItem(const std::string& category, const std::string& name) const;
    void DeleteCategoryItem(const std::string& category, const std::string& name);
    bool IsCategoryItem(const std::string& category, const std::string& name) const;

    void SetCategoryArrItem(const std::string& category, const std::string& name, int index, Value item);
    Value GetCategoryArrItem(const std::string& category, const std::string& name, int index) const;
    void DeleteCategoryArrItem(const std::string& category, const std::string& name, int index);
    bool IsCategoryArrItem(const std::string& category, const std::string& name, int index) const;

    // Replace the item by a new empty array / category and return it.
    Value AddArr(const std::string& name);
    OCache AddCategory(const std::string& category);
    Value AddCategoryArr(const std::string& category, const std::string& name);

    // The category node, or none.
    std::optional<OCache> GetCategory(const std::string& category) const;

    void Clear();

    // Item names in code-unit order; none when there are none or the category is missing.
    std::optional<std::vector<std::string>> GetNames() const;
    std::optional<std::vector<std::string>> GetCategoryNames(const std::string& category) const;

    // The node as one AMF3 value.
    platform::amf::ByteArray Pack() const;

    // Registers the node's class alias with the codec.
    static void registerAlias();

    // Text order by UTF-16 code units, as the runtime sorts texts.
    static bool codeUnitLess(const std::string& a, const std::string& b);

    bool operator==(const OCache& other) const { return mNode.sameAs(other.mNode); }

private:
    explicit OCache(Value node) : mNode(std::move(node)) {}
    OCache categoryOrCreate(const std::string& category);

    Value mNode;
};

}  // namespace engine::core
