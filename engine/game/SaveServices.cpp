/*
 * Gives save records their time and random numbers by forwarding to the current services record.
 * Replacing either source there affects whatever else reads that record, and passing none restores
 * a default.
 */
#include "engine/game/SaveServices.h"

#include <random>

#include "platform/runtime/Services.h"
#include "platform/runtime/SystemWallClock.h"

namespace engine::game {

namespace {

// A random source that asks a function.
class FunctionRandom : public platform::runtime::Random {
public:
    explicit FunctionRandom(std::function<double()> source) : mSource(std::move(source)) {}
    // An empty std::function would throw when called here; setRandom() wraps a source only after
    // testing it.
    double next() override { return mSource(); }

private:
    std::function<double()> mSource;
};

}  // namespace

double SaveServices::nowMs() {
    return static_cast<double>(platform::runtime::Services::current().wallClock->utcMs());
}

void SaveServices::setWallClock(std::shared_ptr<const platform::runtime::WallClock> c) {
    platform::runtime::Services::current().wallClock =
        c ? std::move(c) : std::make_shared<platform::runtime::SystemWallClock>();
}

double SaveServices::random() { return platform::runtime::Services::current().random->next(); }

void SaveServices::setRandom(std::function<double()> source) {
    // The source is called afresh for each number and its result is passed on unchecked, so it
    // must itself stay within [0, 1).
    auto& record = platform::runtime::Services::current();
    if (source) record.random = std::make_shared<FunctionRandom>(std::move(source));
    else record.random = std::make_shared<platform::runtime::Random>(std::random_device{}());
}

}  // namespace engine::game
