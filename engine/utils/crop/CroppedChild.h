#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform::display {
class DisplayObject;
}

namespace engine::utils::crop {

// One child of a culled container as filed in one zone: its position and the
// size of its bounds in the container's space, whole pixels, taken when the
// crop was made. The child itself is observed, not owned.
class CroppedChild {
public:
    CroppedChild(std::weak_ptr<platform::display::DisplayObject> view, std::int32_t id, std::int32_t conteinerID,
                 std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
        : view(std::move(view)), id(id), conteinerID(conteinerID), x(x), y(y), w(w), h(h) {}

    void dispose() { view.reset(); }
    // "[item " + id + ", " + container index + "]"
    std::string toString() const {
        return "[item " + std::to_string(id) + ", " + std::to_string(conteinerID) + "]";
    }

    std::weak_ptr<platform::display::DisplayObject> view;
    // (container index + 1) x 1000 + child index.
    std::int32_t id;
    std::int32_t conteinerID;
    std::int32_t x, y, w, h;
};

}  // namespace engine::utils::crop
