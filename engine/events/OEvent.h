/*
 * Holds what one dispatch needs: type, payload, targets and two stop flags. The dispatcher sets
 * the target, then the current target for each receiver, and reads the flags to decide whether to
 * go on. Listeners read the same object and may set the flags, which stay set until reset clears
 * them. Subclasses add typed access to the payload.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

namespace engine::events {

class OEventDispatcher;

// The event of the whole system. Targets are plain pointers: an event lives only
// for its dispatch, and listeners compare `target()` with the objects they hold.
class OEvent {
public:
    static inline const std::string ADDED = "added";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string REMOVED = "removed";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string TRIGGERED = "triggered";
    static inline const std::string FLATTEN = "flatten";
    static inline const std::string RESIZE = "resize";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string CONTEXT3D_CREATE = "context3DCreate";
    static inline const std::string ROOT_CREATED = "rootCreated";
    static inline const std::string REMOVE_FROM_JUGGLER = "removeFromJuggler";
    static inline const std::string TEXTURES_RESTORED = "texturesRestored";
    static inline const std::string IO_ERROR = "ioError";
    static inline const std::string CHANGE = "change";
    static inline const std::string CANCEL = "cancel";
    static inline const std::string SCROLL = "scroll";
    static inline const std::string OPEN = "open";
    static inline const std::string CLOSE = "close";
    static inline const std::string SELECT = "select";

    explicit OEvent(std::string type, bool bubbles = false, std::any data = {});
    // Being polymorphic also lets Listener::callWith use dynamic_cast: a listener that asks for a
    // subclass is skipped when the event is of another kind.
    virtual ~OEvent() = default;
    OEvent(const OEvent&) = default;
    OEvent& operator=(const OEvent&) = default;

    // The current receiver's remaining listeners still run; invokeEvent then returns true and the
    // walk up the parents ends.
    void stopPropagation() { mStopsPropagation = true; }
    // Ends the loop over the current receiver's listeners as well, right after the one that called
    // this.
    void stopImmediatePropagation() {
        mStopsPropagation = true;
        mStopsImmediatePropagation = true;
    }

    // "[OEvent type=\"...\" bubbles=false]"
    virtual std::string toString() const;
    virtual std::string className() const { return "OEvent"; }

    bool bubbles() const { return mBubbles; }
    // The object the dispatch began at, the same for each receiver in the chain, whereas
    // currentTarget changes with the receiver whose listeners are running. Neither pointer owns or
    // keeps its object alive.
    OEventDispatcher* target() const { return mTarget; }
    OEventDispatcher* currentTarget() const { return mCurrentTarget; }
    const std::string& type() const { return mType; }
    const std::any& data() const { return mData; }

    // Used by the display framework.
    static std::unique_ptr<OEvent> fromPool(const std::string& type, bool bubbles = false, std::any data = {});
    static void toPool(std::unique_ptr<OEvent> event);
    static std::size_t poolSize();
    void setTarget(OEventDispatcher* target) { mTarget = target; }
    bool stopsPropagation() const { return mStopsPropagation; }
    // Returns the event to its freshly built state, targets and stop flags included, but touches
    // no subclass fields.
    OEvent& reset(const std::string& type, bool bubbles = false, std::any data = {});

    // Engine-internal.
    void setType(const std::string& type) { mType = type; }

    // Within the events package.
    void setCurrentTarget(OEventDispatcher* t) { mCurrentTarget = t; }
    // Replaces the payload that later listeners receive; a listener asking for a value type that
    // does not fit gets that type's default value from fromAny.
    void setData(std::any data) { mData = std::move(data); }
    bool stopsImmediatePropagation() const { return mStopsImmediatePropagation; }

private:
    std::string mType;
    bool mBubbles = false;
    OEventDispatcher* mTarget = nullptr;
    OEventDispatcher* mCurrentTarget = nullptr;
    std::any mData;
    bool mStopsPropagation = false;
    bool mStopsImmediatePropagation = false;
};

// "enterFrame", with the seconds since the previous frame as its data.
class OEnterFrameEvent : public OEvent {
public:
    OEnterFrameEvent(const std::string& type, double passedTime, bool bubbles = false)
        : OEvent(type, bubbles, passedTime) {}
    // Needs the payload to be still a double: after setData with another type, the cast throws
    // std::bad_any_cast.
    double passedTime() const { return std::any_cast<double>(data()); }
    std::string className() const override { return "OEnterFrameEvent"; }
};

}  // namespace engine::events
