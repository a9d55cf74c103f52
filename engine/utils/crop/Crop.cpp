/*
 * Files the direct children of some containers into a grid of viewport-sized zones and toggles
 * them as the view moves. The constructor measures the children, copies a record into each zone a
 * child overlaps and hides what it filed. moveTo turns the visible rectangle into zone indices,
 * hides the zones that dropped out and then shows the current ones. Records hold the children
 * weakly, while the containers are kept alive until dispose.
 */
#include "engine/utils/crop/Crop.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/OApplication.h"
#include "engine/display/IFrameAnimation.h"
#include "engine/display/OBones.h"
#include "engine/display/OSprite.h"
#include "engine/utils/Log.h"
#include "engine/utils/ToText.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayObject.h"

namespace engine::utils::crop {

using platform::display::DisplayObject;

namespace {

// Rectangles meet when they overlap with a positive width and height.
bool meets(const platform::display::Rectangle& a, const platform::display::Rectangle& b) {
    // Touching edges do not count: a child that ends at x = 100 is not filed in the zone that
    // starts there.
    return std::min(a.right(), b.right()) - std::max(a.x, b.x) > 0 &&
           std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y) > 0;
}

int cells(double size, double zone) {
    // A size of 2500 with zones of 1000 gives 3. Zero, negative and NaN sizes fail the n >= 1 test
    // and give one zone; the cap keeps the cast to int in range.
    const double n = std::ceil(size / zone);
    return n >= 1 ? static_cast<int>(std::min(n, 1e6)) : 1;
}

std::int32_t whole(double v) {
    // The negated comparison also sends NaN to 0, and values too large for the cast below never
    // reach it.
    if (!(std::abs(v) < 2147483647.0)) return 0;
    return static_cast<std::int32_t>(std::trunc(v));
}

template <class Kind>
Kind kindOf(DisplayObject& view) {
    // The first match wins, so the order of the tests decides for an object that fits several
    // kinds.
    if (dynamic_cast<platform::display::Button*>(&view)) return Kind::Button;
    if (dynamic_cast<display::IFrameAnimation*>(&view)) return Kind::Animation;
    if (dynamic_cast<display::OBones*>(&view)) return Kind::Bones;
    return Kind::Plain;
}

template <class Kind>
void setShown(DisplayObject& view, Kind kind, bool shown) {
    // The kind must come from kindOf for this same object, because the static casts below are
    // unchecked.
    view.setVisible(shown);
    switch (kind) {
        case Kind::Button: static_cast<platform::display::Button&>(view).setEnabled(shown); break;
        case Kind::Animation: dynamic_cast<display::IFrameAnimation&>(view).setEnabled(shown); break;
        case Kind::Bones: static_cast<display::OBones&>(view).setEnabled(shown); break;
        case Kind::Plain: break;
    }
}

std::string pointText(const platform::display::Point& p) {
    return "(x=" + numberText(p.x) + ", y=" + numberText(p.y) + ")";
}

}  // namespace

Crop::Crop(double width, double height, std::vector<std::shared_ptr<display::OSprite>> conteiners,
           double viewportWidth, double viewportHeight, bool detailedCrop)
    : mWidth(width),
      mHeight(height),
      mViewPortWidth(viewportWidth),
      mViewPortHeight(viewportHeight),
      mDetailedCrop(detailedCrop),
      mContainers(std::move(conteiners)),
      mBonesBorder(static_cast<int>(50 * core::OApplication::scale())) {
    // Negated comparisons reject NaN as well. The check must come before the grid is computed,
    // which divides by these sides.
    if (!(viewportWidth > 0) || !(viewportHeight > 0) || !std::isfinite(viewportWidth) ||
        !std::isfinite(viewportHeight))
        throw std::invalid_argument("Crop: the viewport needs a positive width and height");
    mNumRow = cells(mHeight, mViewPortHeight);
    mNumColumn = cells(mWidth, mViewPortWidth);

    // Widened before multiplying, since each factor may reach a million and the product would
    // overflow an int.
    const std::size_t count = static_cast<std::size_t>(mNumRow) * static_cast<std::size_t>(mNumColumn);
    mZones.reserve(count);
    mZoneIDs.reserve(count);
    for (int r = 0; r < mNumRow; ++r)
        for (int c = 0; c < mNumColumn; ++c) {
            // The address of this point is the lookup key, so the point is shared and stays alive
            // with the zone. Zones are stored row by row: row r, column c sits at r * mNumColumn +
            // c.
            auto id = std::make_shared<const Point>(Point{c * mViewPortWidth, r * mViewPortHeight});
            mZoneIndex.emplace(id.get(), mZones.size());
            mZoneIDs.push_back(id);
            mZones.push_back(Zone{id, {}, {}, false});
        }

    // Each child is measured once; walking children in order keeps every
    // zone's records in container and child order.
    for (std::size_t ci = 0; ci < mContainers.size(); ++ci) {
        const auto& container = mContainers[ci];
        if (!container) continue;
        for (int k = 0; k < container->numChildren(); ++k) {
            std::shared_ptr<DisplayObject> child = container->getChildAt(k);
            const Rectangle bounds = child->getBounds(container.get());
            // The second child of the first container gets id 1001.
            CroppedChild record(child, static_cast<std::int32_t>((ci + 1) * 1000 + k), static_cast<std::int32_t>(ci),
                                whole(child->x()), whole(child->y()), whole(bounds.width), whole(bounds.height));
            // Starts at the child's own x and y, not at the corner of its bounds, and keeps
            // fractions that the record drops.
            Rectangle item{child->x(), child->y(), bounds.width, bounds.height};
            const Kind kind = kindOf<Kind>(*child);
            if (kind == Kind::Bones) {
                // A border of 50 widens the rectangle by 25 on each side. itemRect must apply the
                // same margin, or the detailed test would disagree with the filing.
                const double b = mBonesBorder;
                item = {item.x - b / 2, item.y - b / 2, item.width + b, item.height + b};
            }
            std::size_t c0, c1, r0, r1;
            // A child outside the grid or with non-finite geometry is filed nowhere, so the crop
            // never changes its visibility.
            if (!zoneRange(item, c0, c1, r0, r1)) continue;
            for (std::size_t r = r0; r < r1; ++r)
                for (std::size_t c = c0; c < c1; ++c)
                    if (meets(item, zoneRect(r, c))) {
                        // content and kinds grow together; enable and disable rely on equal
                        // indices.
                        Zone& zone = mZones[r * mNumColumn + c];
                        zone.content.push_back(record);
                        zone.kinds.push_back(kind);
                    }
        }
    }
    for (Zone& zone : mZones) disable(zone);
}

Crop::Rectangle Crop::zoneRect(std::size_t row, std::size_t column) const {
    return {column * mViewPortWidth, row * mViewPortHeight, mViewPortWidth, mViewPortHeight};
}

bool Crop::zoneRange(const Rectangle& r, std::size_t& c0, std::size_t& c1, std::size_t& r0, std::size_t& r1) const {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return false;
    // One zone of slack on each side; callers test each zone exactly.
    auto span = [](double low, double high, double zone, int n, std::size_t& first, std::size_t& last) {
        // Low 250, high 450 and zone 100 give a = 1 and b = 6, so zones 1 to 5 are candidates,
        // though only 2 to 4 really meet the range.
        const double a = std::floor(low / zone) - 1, b = std::ceil(high / zone) + 1;
        // Compared as real numbers before the casts, because a negative or huge value must not be
        // cast to an index.
        if (b <= 0 || a >= n) return false;
        first = static_cast<std::size_t>(std::max(0.0, a));
        last = static_cast<std::size_t>(std::min<double>(n, b));
        return first < last;
    };
    return span(r.x, r.right(), mViewPortWidth, mNumColumn, c0, c1) &&
           span(r.y, r.bottom(), mViewPortHeight, mNumRow, r0, r1);
}

Crop::Rectangle Crop::itemRect(const CroppedChild& record, Kind kind) const {
    Rectangle item{static_cast<double>(record.x), static_cast<double>(record.y), static_cast<double>(record.w),
                   static_cast<double>(record.h)};
    if (kind == Kind::Bones) {
        const double b = mBonesBorder;
        item = {item.x - b / 2, item.y - b / 2, item.width + b, item.height + b};
    }
    return item;
}

void Crop::moveTo(double x, double y, double scale) {
    // The three values are set together, so testing one optional for presence is enough.
    if (mLastX && *mLastX == x && *mLastY == y && *mLastScale == scale) return;
    mLastX = x;
    mLastY = y;
    mLastScale = scale;
    // Screen pixels become content units: at scale 2, x = 400 and a viewport width of 800 show
    // content from 200 to 600. A scale of zero gives non-finite sides, which zoneRange refuses, so
    // every current zone is hidden.
    mVisible = {x / scale, y / scale, mViewPortWidth / scale, mViewPortHeight / scale};

    std::vector<std::size_t> candidates;
    std::size_t c0, c1, r0, r1;
    if (zoneRange(mVisible, c0, c1, r0, r1))
        for (std::size_t r = r0; r < r1; ++r)
            for (std::size_t c = c0; c < c1; ++c)
                if (meets(mVisible, zoneRect(r, c))) candidates.push_back(r * mNumColumn + c);

    // Zones that leave are hidden before the others are shown, so a child
    // filed in a zone that leaves and in one that stays ends up shown.
    std::vector<char> candidate(mZones.size(), 0);
    for (std::size_t i : candidates) candidate[i] = 1;
    std::erase_if(mCurrentZoneList, [&](std::size_t i) {
        if (candidate[i]) return false;
        mZones[i].current = false;
        disable(mZones[i]);
        return true;
    });
    for (std::size_t i : candidates)
        if (!mZones[i].current) {
            mZones[i].current = true;
            mCurrentZoneList.push_back(i);
        }
    // Zones that were already current are enabled again too: hiding a departed zone may have
    // hidden a shared child, and detailed culling depends on the new visible rectangle.
    for (std::size_t i : mCurrentZoneList) enable(mZones[i]);
}

std::optional<std::size_t> Crop::find(const ZoneId& id) const {
    // Compares addresses, so another point with equal coordinates is not found, nor is a null id.
    auto it = mZoneIndex.find(id.get());
    if (it == mZoneIndex.end()) {
        Log::d("[OSmartCrop] Не найдена зона с текущим id = " + (id ? pointText(*id) : std::string()));
        return std::nullopt;
    }
    return it->second;
}

void Crop::enableZone(const ZoneId& id) {
    // Leaves the current list alone, so a later move does not hide this zone unless the zone has
    // joined the list.
    if (auto i = find(id)) enable(mZones[*i]);
}

void Crop::disableZone(const ZoneId& id) {
    // Children shared with a current zone are hidden too, until a later moveTo with changed
    // arguments shows them.
    if (auto i = find(id)) disable(mZones[*i]);
}

void Crop::enable(Zone& zone) {
    for (std::size_t i = 0; i < zone.content.size(); ++i) {
        const CroppedChild& record = zone.content[i];
        auto view = record.view.lock();
        // The child has been destroyed; its record stays in the zone and is skipped.
        if (!view) continue;
        const Kind kind = zone.kinds[i];
        setShown(*view, kind, !mDetailedCrop || meets(itemRect(record, kind), mVisible));
    }
}

void Crop::disable(Zone& zone) {
    for (std::size_t i = 0; i < zone.content.size(); ++i)
        if (auto view = zone.content[i].view.lock()) setShown(*view, zone.kinds[i], false);
}

const std::vector<CroppedChild>& Crop::zoneContent(const ZoneId& id) const {
    // Gives unknown ids something to refer to. Unlike find, this lookup logs nothing.
    static const std::vector<CroppedChild> none;
    auto it = mZoneIndex.find(id.get());
    return it == mZoneIndex.end() ? none : mZones[it->second].content;
}

std::vector<Crop::ZoneId> Crop::currentZones() const {
    std::vector<ZoneId> out;
    out.reserve(mCurrentZoneList.size());
    for (std::size_t i : mCurrentZoneList) out.push_back(mZones[i].id);
    return out;
}

void Crop::dispose() {
    mZones.clear();
    mZoneIDs.clear();
    mZoneIndex.clear();
    mCurrentZoneList.clear();
    // Moved out first, so the member is already empty while the containers are disposed, and a
    // second call finds nothing to do.
    auto containers = std::move(mContainers);
    mContainers.clear();
    for (const auto& container : containers)
        if (container) container->dispose();
}

}  // namespace engine::utils::crop
