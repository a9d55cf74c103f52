#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/description/resourse/IData.h"
#include "engine/utils/ClassName.h"
#include "platform/amf/Value.h"

namespace engine::xml {

// The data providers made from property lists, by provider class; and the
// reader of XML property lists.
class OPlist {
    O_CLASS(engine::xml, OPlist)

public:
    using IData = description::resourse::IData;

    // Engine-internal. Enters or replaces the provider under its class.
    void add(const std::string& providerClass, std::shared_ptr<IData> provider);
    // The provider of that class, or null.
    std::shared_ptr<IData> get(const std::string& providerClass) const;
    template <class T>
    std::shared_ptr<T> get() const {
        return std::dynamic_pointer_cast<T>(get(T::className()));
    }
    // Drops every provider.
    void dispose();

    static constexpr std::size_t kMaxDepth = 128;
    static constexpr std::size_t kMaxValues = 1u << 20;

    // Reads a property list (a document, its <plist> element or one value
    // element): dict becomes a plain object, array an array, string, integer,
    // real, true and false their scalars, date a date and data a byte array.
    // None, and the reason, for anything else, for nesting deeper than
    // kMaxDepth or more than kMaxValues values.
    static std::optional<platform::amf::Value> read(const pugi::xml_node& xml, std::string* error = nullptr);

private:
    std::map<std::string, std::shared_ptr<IData>> mProviders;
};

}  // namespace engine::xml
