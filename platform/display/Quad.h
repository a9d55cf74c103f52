#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace platform::display {

// A rectangle of plain colour with a colour per corner. Corners are numbered
// top-left 0, top-right 1, bottom-left 2, bottom-right 3 and can be moved.
class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    // The colour of corner 0; setting it colours every corner. 0xRRGGBB.
    std::uint32_t color() const { return mColors[0]; }
    virtual void setColor(std::uint32_t color);
    std::uint32_t vertexColor(int index) const;
    void setVertexColor(int index, std::uint32_t color);
    // In local pixels. Out-of-range indices read (0, 0) and are ignored.
    Point vertexPosition(int index) const;
    void setVertexPosition(int index, double x, double y);

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, double alpha) override;

protected:
    Point mPositions[4];
    std::uint32_t mColors[4];
};

}  // namespace platform::display
