#pragma once
#include <functional>
#include <memory>

namespace platform::amf {
class Value;
}

namespace engine::description::resourse {

// A data provider of the game: it takes its parsed data in its constructor.
class IData {
public:
    virtual ~IData() = default;

    virtual void load() = 0;
    virtual void save() = 0;

    // What the class registry holds for a provider class that a description
    // names for a property list: makes the provider from the read document.
    using Factory = std::function<std::shared_ptr<IData>(const platform::amf::Value& plist)>;
};

}  // namespace engine::description::resourse
