/*
 * Holds four movable corners, each with its own colour, and hands them to the renderer as one
 * untextured quad. Setters that change a corner request a redraw, and bad indices are ignored.
 */
#include "platform/display/Quad.h"

#include <algorithm>

#include "platform/display/Renderer.h"

namespace platform::display {

// The corner order matches the triangle indices in Renderer::addQuad, so the two must change
// together.
Quad::Quad(double width, double height, std::uint32_t color)
    : mPositions{{0, 0}, {width, 0}, {0, height}, {width, height}} {
    std::fill(std::begin(mColors), std::end(mColors), color & 0xFFFFFF);
}

void Quad::setColor(std::uint32_t color) {
    std::fill(std::begin(mColors), std::end(mColors), color & 0xFFFFFF);
    setRequiresRedraw();
}

std::uint32_t Quad::vertexColor(int index) const { return index >= 0 && index < 4 ? mColors[index] : 0; }

void Quad::setVertexColor(int index, std::uint32_t color) {
    if (index < 0 || index >= 4) return;
    mColors[index] = color & 0xFFFFFF;
    setRequiresRedraw();
}

Point Quad::vertexPosition(int index) const { return index >= 0 && index < 4 ? mPositions[index] : Point{}; }

void Quad::setVertexPosition(int index, double x, double y) {
    if (index < 0 || index >= 4) return;
    mPositions[index] = {x, y};
    setRequiresRedraw();
}

// All four corners are transformed, because rotation or a moved corner can put any of them
// outermost. Under an identity matrix, a 10 by 5 quad with corner 3 moved to (14, 8) gives {0, 0,
// 14, 8}.
Rectangle Quad::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    Point p = m.transform(mPositions[0]);
    double l = p.x, t = p.y, r = p.x, b = p.y;
    for (int i = 1; i < 4; ++i) {
        p = m.transform(mPositions[i]);
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

void Quad::render(Renderer& renderer, double alpha) {
    renderer.addQuad(mPositions, nullptr, mColors, alpha, nullptr, TextureSmoothing::Bilinear);
}

}  // namespace platform::display
