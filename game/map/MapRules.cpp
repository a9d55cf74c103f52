/*
 * Computes the plain numbers and texts the map shows: slot numbers, bridge and cloud angles, cloud
 * alpha, the circle under a tap and countdown texts. The functions keep no state and do not call
 * one another, so their order of use is free.
 */
#include "game/map/MapRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game::map::rules {

int integerPart(const char* text) {
    if (!text) return 0;
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// Slot 7 of pack 2 shows 10 + 7 - 1 = 16, following slot 5 with 15.
int shownNumber(int pack, int slot) { return (pack - 1) * 10 + slot - (slot > 6 ? 1 : 0); }

int globalSlot(int pack, int slot) { return (pack - 1) * 11 + slot; }

double skewedBridgeRotation(double flipedX, double flipedY) {
    return flipedY < 0 ? 180 + flipedY - flipedX / 2 : 180 - flipedX + 1.22 * flipedY;
}

PieceTurn coverPieceTurn(std::optional<double> rotation) {
    // A missing rotation and one below 90 look the same; 120 gives an unmirrored piece turned by
    // 30.
    if (!rotation || *rotation < 90) return {true, 0};
    return {false, *rotation - 90};
}

double cloudsAlpha(double zoom) {
    // Fades linearly: 1 at zoom 0.68 and below, 0.5 at 0.88, 0 from 1.08 up.
    const double a = (1.08 - zoom) / 0.4;
    return a < 0 ? 0 : (a > 1 ? 1 : a);
}

std::optional<std::size_t> pick(const std::vector<engine::utils::Circle>& targets, double x, double y, double mapX,
                                double mapY, double zoom) {
    if (zoom <= 0) return std::nullopt;
    const double px = (std::trunc(x) - mapX) / zoom;
    const double py = (std::trunc(y) - mapY) / zoom;
    // Dividing by the zoom keeps the reach constant on screen: at zoom 0.5 it is 60 map units.
    const double reach = TOUCH_RADIUS / zoom;
    std::optional<std::size_t> best;
    double bestD = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto& c = targets[i];
        const double d = std::trunc(std::hypot(px - c.x, py - c.y));
        if (d < c.r + reach && (!best || d < bestD)) {
            best = i;
            bestD = d;
        }
    }
    return best;
}

std::string clockText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t h = seconds / 3600;
    // Leftover seconds are dropped and hours do not wrap: 90059 gives "25:00".
    const std::int64_t m = (seconds - 3600 * h) / 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(h), static_cast<long long>(m));
    return buf;
}

}  // namespace game::map::rules
