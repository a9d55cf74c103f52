#pragma once
#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/events/Listener.h"
#include "engine/utils/Callback.h"
#include "platform/display/IPropertyTarget.h"

namespace engine::events {
class OEvent;
class OEventDispatcher;
}  // namespace engine::events

namespace engine::animation {

class Tween;

// Name/value pairs for Juggler::tween: the tween's own properties ("delay",
// "transition", "onComplete", ...) or properties of the target to animate.
using TweenProperties = std::vector<std::pair<std::string, std::any>>;

// Advances a list of animatables by the time passed to it. Members may add
// and remove members, themselves included, while they are advanced.
class Juggler : public IAnimatable {
public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    void add(const std::shared_ptr<IAnimatable>& object);
    bool contains(const std::shared_ptr<IAnimatable>& object) const;
    void remove(const std::shared_ptr<IAnimatable>& object);
    void removeTweens(const std::shared_ptr<platform::display::IPropertyTarget>& target);
    bool containsTweens(const std::shared_ptr<platform::display::IPropertyTarget>& target) const;
    // Empties every slot; during an advance the rest of the pass advances nothing.
    void purge();

    // A pooled call of `call` with `args` after `delay` seconds; null when
    // `call` is empty.
    template <class... A>
    std::shared_ptr<IAnimatable> delayCall(utils::Callback call, double delay, A&&... args) {
        return delayCallWith(std::move(call), delay, 1, utils::Args{std::any(std::forward<A>(args))...});
    }
    // As delayCall, every `interval` seconds, `repeatCount` times (0 = for ever).
    template <class... A>
    std::shared_ptr<IAnimatable> repeatCall(utils::Callback call, double interval, std::int32_t repeatCount = 0,
                                            A&&... args) {
        return delayCallWith(std::move(call), interval, repeatCount,
                             utils::Args{std::any(std::forward<A>(args))...});
    }

    // A pooled tween of `target` over `time` seconds. std::invalid_argument for
    // a name that neither the tween nor the target has ("Invalid property: ").
    std::shared_ptr<IAnimatable> tween(const std::shared_ptr<platform::display::IPropertyTarget>& target, double time,
                                       const TweenProperties& properties);

    void advanceTime(double time) override;

    double elapsedTime() const { return mElapsedTime; }

private:
    std::shared_ptr<IAnimatable> delayCallWith(utils::Callback call, double delay, std::int32_t repeatCount,
                                               utils::Args args);
    void removeAt(std::size_t index);
    void removeObject(IAnimatable* object);
    void unsubscribe(IAnimatable* object);
    void onRemoveFromJuggler(events::OEvent& event);

    // Slots in order of addition; null = emptied, closed up by the next advance.
    std::vector<std::shared_ptr<IAnimatable>> mObjects;
    std::unordered_map<const IAnimatable*, std::size_t> mIndex;
    // Objects removed while an advance runs, released when it ends.
    std::vector<std::shared_ptr<IAnimatable>> mReleased;
    int mAdvancing = 0;
    double mElapsedTime = 0;
    events::Listener mListener;
};

}  // namespace engine::animation
