#pragma once
#include <any>

namespace engine::description::resourse {

// One resource of a window: built once, prepared for the window's textures,
// then asked for as many run-time objects as the window needs.
//
// A created object is held in a std::any: a display object as
// std::shared_ptr<platform::display::DisplayObject>, a native-overlay object
// as std::shared_ptr<platform::display::NativeObject>, a list of them as a
// std::vector of those pointers, data as a std::shared_ptr of its own type
// (pugi::xml_document, platform::amf::ByteArray, nlohmann::json), a list of
// data as std::vector<std::any>; no object is an empty std::any.
class IResourse {
public:
    virtual ~IResourse() = default;

    virtual bool isBuildDone() = 0;
    virtual void build() = 0;
    virtual void prepare() = 0;
    virtual std::any create() = 0;
    virtual void dispose() = 0;
};

}  // namespace engine::description::resourse
