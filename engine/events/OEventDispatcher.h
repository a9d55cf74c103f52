#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Listener.h"
#include "engine/events/OEvent.h"

namespace engine::events {

// The dispatcher of the engine's events. Display objects derive from it and
// report their display parent through eventParent(), along which bubbling runs.
class OEventDispatcher : public std::enable_shared_from_this<OEventDispatcher> {
public:
    OEventDispatcher() = default;
    virtual ~OEventDispatcher() = default;
    OEventDispatcher(const OEventDispatcher&) = delete;
    OEventDispatcher& operator=(const OEventDispatcher&) = delete;

    virtual void addEventListener(const std::string& type, const Listener& listener);
    virtual void removeEventListener(const std::string& type, const Listener& listener);
    // Without a type, drops every listener.
    virtual void removeEventListeners(const std::optional<std::string>& type = std::nullopt);
    virtual void dispatchEvent(OEvent& event);
    virtual void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});
    virtual bool hasEventListener(const std::string& type) const;

    // The display parent, for bubbling; null for dispatchers outside the display tree.
    virtual OEventDispatcher* eventParent() const { return nullptr; }
    virtual bool isDisplayObject() const { return false; }

    // Within the events package: runs this dispatcher's listeners; true = stop.
    bool invokeEvent(OEvent& event);
    void bubbleEvent(OEvent& event);

    // The engine-active gate: asked before a receiver's listeners run.
    using TargetGate = std::function<bool(const OEventDispatcher*)>;
    static void setTargetGate(TargetGate gate);

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

private:
    using List = std::vector<Listener>;
    std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<List>>> mListeners;
};

}  // namespace engine::events
