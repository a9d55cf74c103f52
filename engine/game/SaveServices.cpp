#include "engine/game/SaveServices.h"

#include <random>

#include "platform/runtime/SystemWallClock.h"

namespace engine::game {

namespace {

std::shared_ptr<const platform::runtime::WallClock>& clock() {
    static std::shared_ptr<const platform::runtime::WallClock> c;
    return c;
}

std::function<double()>& randomSource() {
    static std::function<double()> r;
    return r;
}

}  // namespace

double SaveServices::nowMs() {
    if (!clock()) clock() = std::make_shared<platform::runtime::SystemWallClock>();
    return static_cast<double>(clock()->utcMs());
}

void SaveServices::setWallClock(std::shared_ptr<const platform::runtime::WallClock> c) { clock() = std::move(c); }

double SaveServices::random() {
    if (randomSource()) return randomSource()();
    static std::mt19937_64 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

void SaveServices::setRandom(std::function<double()> source) { randomSource() = std::move(source); }

}  // namespace engine::game
