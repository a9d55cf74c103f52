#pragma once
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Rectangle.h"
#include "platform/vector/Length.h"
#include "platform/vector/Margins.h"

namespace platform::vector {

// How far the output of one <filter> reaches beyond what it filters: blurs
// reach three standard deviations, shadows add their offsets, floods and
// anything unknown fill the filter region, and nothing passes the region.
class FilterReach {
public:
    // `viewport` is the size percentages of user-space regions refer to.
    FilterReach(pugi::xml_node filter, double viewportWidth, double viewportHeight);

    // The reach around `ink` (the painted box of the filtered element) of an
    // element whose geometry box is `geometry`, both in its user space.
    Margins margins(const display::Rectangle& ink, const display::Rectangle& geometry) const;

private:
    enum class Kind { Blur, DropShadow, Offset, Composite, Merge, Blend, Unbounded };
    struct Primitive {
        Kind kind = Kind::Unbounded;
        std::string in, in2, result;
        std::vector<std::string> mergeInputs;
        double sx = 0, sy = 0, dx = 0, dy = 0;
        std::string op;
        double k4 = 0;
    };

    display::Rectangle region(const display::Rectangle& geometry) const;

    std::vector<Primitive> mPrimitives;
    bool mUserSpaceRegion = false;
    bool mBoxPrimitives = false;
    Length mX{-10, true}, mY{-10, true}, mWidth{120, true}, mHeight{120, true};
    double mViewportWidth;
    double mViewportHeight;
};

}  // namespace platform::vector
