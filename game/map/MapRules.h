#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/utils/Circle.h"

namespace game::map {

// The pure rules of the map: layout numbers, numbering, picking and clocks.
namespace rules {

// The digits before the decimal point, sign kept ("236.9" is 236, "-4.5" is -4); 0 for none.
int integerPart(const char* text);
// Shown number of a slot: (pack - 1) x 10 + slot, one less after the chest.
int shownNumber(int pack, int slot);
// The global slot, (pack - 1) x 11 + slot.
int globalSlot(int pack, int slot);

// Rotation in degrees of a skewed bridge.
double skewedBridgeRotation(double flipedX, double flipedY);

// How a cloud cover piece is mirrored and turned by its rotation attribute.
struct PieceTurn {
    bool mirrored;
    double degrees;
};
PieceTurn coverPieceTurn(std::optional<double> rotation);

// Alpha of the drifting clouds at a zoom.
double cloudsAlpha(double zoom);

// The index of the nearest circle within reach of a point, in map units.
// The point is in screen design units; map x and y are the map's position in
// design units. Ties go to the first in order.
std::optional<std::size_t> pick(const std::vector<engine::utils::Circle>& targets, double x, double y, double mapX,
                                double mapY, double zoom);
static constexpr double TOUCH_RADIUS = 30;

// A countdown in whole seconds as hours and two-digit minutes ("23:59", "0:05").
std::string clockText(std::int64_t seconds);

}  // namespace rules
}  // namespace game::map
