#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/utils/crop/CroppedChild.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace engine::display {
class OSprite;
}

namespace engine::utils::crop {

// Culling of a large scrolled display. The content area is cut into a grid of
// zones the size of the viewport; each direct child of the given containers is
// filed once, at construction, in every zone it meets. A move shows the
// children of the zones that the visible rectangle meets (with detailed
// culling, only those that meet it themselves) and hides the rest; hiding
// also disables buttons and animations, so culled animations cost no time.
// Children must not move within their containers while the crop lives.
class Crop {
public:
    using Point = platform::display::Point;
    using Rectangle = platform::display::Rectangle;
    // A zone is known by this very point, its top-left corner.
    using ZoneId = std::shared_ptr<const Point>;

    // std::invalid_argument for a viewport side that is not positive.
    Crop(double width, double height, std::vector<std::shared_ptr<display::OSprite>> conteiners,
         double viewportWidth, double viewportHeight, bool detailedCrop);

    // x, y: the visible area's top-left corner from the content's origin at
    // the given scale, in pixels. A call that repeats the last one does nothing.
    void moveTo(double x, double y, double scale);
    void enableZone(const ZoneId& id);
    void disableZone(const ZoneId& id);
    // Forgets the zones and disposes the containers with their children.
    void dispose();

    int numRow() const { return mNumRow; }
    int numColumn() const { return mNumColumn; }
    const std::vector<ZoneId>& zoneIds() const { return mZoneIDs; }
    // The records of one zone; empty for an unknown id.
    const std::vector<CroppedChild>& zoneContent(const ZoneId& id) const;
    // The zones shown by the last move, in the order in which they joined.
    std::vector<ZoneId> currentZones() const;
    int bonesBorder() const { return mBonesBorder; }

private:
    // What showing a child touches besides `visible`, found once per child.
    enum class Kind : std::uint8_t { Plain, Button, Animation, Bones };

    struct Zone {
        ZoneId id;
        std::vector<CroppedChild> content;
        std::vector<Kind> kinds;  // one per record
        bool current = false;
    };

    std::optional<std::size_t> find(const ZoneId& id) const;
    void enable(Zone& zone);
    void disable(Zone& zone);
    Rectangle zoneRect(std::size_t row, std::size_t column) const;
    // The zones that may meet a rectangle: first and past-the-last column and row.
    bool zoneRange(const Rectangle& r, std::size_t& c0, std::size_t& c1, std::size_t& r0, std::size_t& r1) const;
    Rectangle itemRect(const CroppedChild& record, Kind kind) const;

    double mWidth, mHeight;
    double mViewPortWidth, mViewPortHeight;
    bool mDetailedCrop;
    int mNumRow = 1, mNumColumn = 1;
    std::vector<ZoneId> mZoneIDs;
    std::vector<Zone> mZones;
    std::unordered_map<const Point*, std::size_t> mZoneIndex;
    std::vector<std::shared_ptr<display::OSprite>> mContainers;
    std::vector<std::size_t> mCurrentZoneList;
    std::optional<double> mLastX, mLastY, mLastScale;
    Rectangle mVisible;
    int mBonesBorder;
};

}  // namespace engine::utils::crop
