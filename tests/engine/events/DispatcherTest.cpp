/*
 * Checks how a dispatcher stores, calls and drops listeners, and how an event climbs from a node
 * to its ancestors. Nodes are linked by plain parent pointers, and a log's listeners append a text
 * and the current target's name, so the order of calls is compared as strings. The event pool, the
 * target gate and the touch scale are static, so tests that set the gate or the scale put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/OEventDispatcher.h"
#include "engine/events/OTouchEvent.h"

using namespace engine::events;

namespace {

// A minimal display node: a dispatcher with a parent.
class Node : public OEventDispatcher {
public:
    // The parent is not owned. Tests declare the root first, so it is destroyed after the nodes
    // below it.
    explicit Node(std::string n, Node* parent = nullptr) : name(std::move(n)), mParent(parent) {}
    OEventDispatcher* eventParent() const override { return mParent; }
    bool isDisplayObject() const override { return true; }
    void setParent(Node* p) { mParent = p; }
    std::string name;

private:
    Node* mParent;
};

// Listeners use the log as owner and the text as key, so the same text put twice on one dispatcher
// is one listener. They cast the current target to a node and write through a captured pointer, so
// the log must outlive their calls.
struct Log {
    std::vector<std::string> lines;
    Listener put(const std::string& what) {
        return Listener(this, what, [this, what](OEvent& e) {
            lines.push_back(what + "@" + static_cast<Node*>(e.currentTarget())->name);
        });
    }
};

// Clears the gate in its destructor, so a test that ends early on a failed assertion does not pass
// its gate on to later tests.
class GateGuard {
public:
    ~GateGuard() { OEventDispatcher::setTargetGate({}); }
};

}  // namespace

TEST(Dispatcher, ListenerAddedTwiceRunsOnceAndOneRemovalDropsIt) {
    OEventDispatcher d;
    int n = 0;
    Listener l(this, "k", [&] { ++n; });
    d.addEventListener("x", l);
    d.addEventListener("x", l);
    d.dispatchEventWith("x");
    EXPECT_EQ(n, 1);
    d.removeEventListener("x", l);
    EXPECT_FALSE(d.hasEventListener("x"));
    d.removeEventListener("x", l);  // not registered: nothing changes
    d.dispatchEventWith("x");
    EXPECT_EQ(n, 1);
}

TEST(Dispatcher, RemovalDuringDispatchTakesEffectNextTime) {
    OEventDispatcher d;
    std::vector<std::string> calls;
    // Built before the first listener, which captures it. The running dispatch still calls it
    // after its removal; the next one calls just the first.
    Listener second(this, "second", [&] { calls.push_back("second"); });
    d.addEventListener("x", Listener(this, "first", [&] {
                           calls.push_back("first");
                           d.removeEventListener("x", second);
                       }));
    d.addEventListener("x", second);
    d.dispatchEventWith("x");
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(Dispatcher, ListenerAddedDuringDispatchWaitsForTheNext) {
    OEventDispatcher d;
    int added = 0;
    // The second dispatch runs the adder again, but the keys n0 to n19 are already registered, so
    // the count is 20.
    d.addEventListener("x", Listener(this, "adder", [&] {
                           for (int i = 0; i < 20; ++i)  // enough to grow the list
                               d.addEventListener("x", Listener(this, "n" + std::to_string(i), [&] { ++added; }));
                       }));
    d.dispatchEventWith("x");
    EXPECT_EQ(added, 0);
    d.dispatchEventWith("x");
    EXPECT_EQ(added, 20);
}

TEST(Dispatcher, RemoveEventListenersByTypeOrAll) {
    OEventDispatcher d;
    d.addEventListener("a", Listener(this, "k", [] {}));
    d.addEventListener("b", Listener(this, "k", [] {}));
    d.removeEventListeners("a");
    EXPECT_FALSE(d.hasEventListener("a"));
    EXPECT_TRUE(d.hasEventListener("b"));
    d.removeEventListeners();
    EXPECT_FALSE(d.hasEventListener("b"));
}

TEST(Dispatcher, BubblesChildParentRootAndStops) {
    auto root = std::make_shared<Node>("root");
    auto parent = std::make_shared<Node>("parent", root.get());
    auto child = std::make_shared<Node>("child", parent.get());
    struct Case {
        const char* stop;
        std::vector<std::string> expected;
    } cases[] = {
        {"none", {"a@child", "a@parent", "b@parent", "a@root"}},
        {"propagation", {"a@child", "a@parent", "b@parent"}},
        {"immediate", {"a@child", "a@parent"}},
    };
    // Stopping propagation lets b on the same node finish but keeps the event from the root;
    // stopping immediately cuts off b as well. Without a stop the event climbs child, parent,
    // root.
    for (const Case& c : cases) {
        Log log;
        std::string stop = c.stop;
        child->addEventListener("x", log.put("a"));
        parent->addEventListener("x", Listener(this, "a", [&](OEvent& e) {
                                     log.lines.push_back("a@parent");
                                     if (stop == "propagation") e.stopPropagation();
                                     if (stop == "immediate") e.stopImmediatePropagation();
                                 }));
        parent->addEventListener("x", log.put("b"));
        root->addEventListener("x", log.put("a"));
        OEvent e("x", true);
        child->dispatchEvent(e);
        EXPECT_EQ(log.lines, c.expected) << c.stop;
        EXPECT_EQ(e.target(), child.get());
        // The listeners refer to this round's log and stop string, so they must go before both
        // leave scope.
        for (auto* n : {child.get(), parent.get(), root.get()}) n->removeEventListeners();
    }
}

TEST(Dispatcher, NonBubblingWithoutListenersTakesNoPooledEvent) {
    OEventDispatcher d;
    d.addEventListener("warm", Listener(this, "k", [] {}));
    d.dispatchEventWith("warm");  // puts one event in the pool
    // The pool must already hold an event to lend: from an empty pool a new one would be made and
    // given back, and the size would grow.
    std::size_t pooled = OEvent::poolSize();
    ASSERT_GT(pooled, 0u);
    d.dispatchEventWith("nobody");
    EXPECT_EQ(OEvent::poolSize(), pooled);
    const OEvent* seen = nullptr;
    d.addEventListener("x", Listener(this, "k", [&](OEvent& e) { seen = &e; }));
    d.dispatchEventWith("x");
    EXPECT_EQ(OEvent::poolSize(), pooled);  // taken and given back
    ASSERT_NE(seen, nullptr);
}

TEST(Dispatcher, ForwardedEventKeepsItsFirstTarget) {
    OEventDispatcher a, b;
    OEventDispatcher* seenTarget = nullptr;
    b.addEventListener("x", Listener(this, "k", [&](OEvent& e) { seenTarget = e.target(); }));
    // Sends the same event on while a is still dispatching it. The target is b during the inner
    // dispatch and a again once that returns.
    a.addEventListener("x", Listener(this, "k", [&](OEvent& e) { b.dispatchEvent(e); }));
    OEvent e("x");
    a.dispatchEvent(e);
    EXPECT_EQ(seenTarget, &b);
    EXPECT_EQ(e.target(), &a);
}

TEST(Dispatcher, GateRefusesReceiversButTravelGoesOn) {
    GateGuard guard;
    auto root = std::make_shared<Node>("root");
    auto window = std::make_shared<Node>("window", root.get());
    auto button = std::make_shared<Node>("button", window.get());
    Log log;
    for (auto* n : {button.get(), window.get(), root.get()}) n->addEventListener("tap", log.put("tap"));
    // Only the window and what lies inside it hear events.
    OEventDispatcher::setTargetGate([&](const OEventDispatcher* t) {
        // Climbs from the receiver towards the top. The button meets the window after one step,
        // while the root has no parent, so the loop ends on null and its tap is refused.
        for (const OEventDispatcher* d = t; d; d = d->eventParent())
            if (d == window.get()) return true;
        return false;
    });
    button->dispatchEventWith("tap", true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"tap@button", "tap@window"}));
}

TEST(Dispatcher, ListenerMayDropTheLastOwnerOfItsDispatcher) {
    auto node = std::make_shared<Node>("n");
    std::weak_ptr<Node> weak = node;
    int calls = 0;
    node->addEventListener("x", Listener(this, "a", [&] { node.reset(); }));
    node->addEventListener("x", Listener(this, "b", [&] { ++calls; }));
    OEvent e("x");
    // The temporary from lock() owns the node until this statement ends, so b still runs after a
    // resets the named owner, and the node dies right afterwards.
    weak.lock()->dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
}

TEST(Event, ToStringAndReset) {
    OEvent e("complete", true, 3);
    EXPECT_EQ(e.toString(), "[OEvent type=\"complete\" bubbles=true]");
    e.stopImmediatePropagation();
    e.reset("other");
    EXPECT_EQ(e.type(), "other");
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.stopsPropagation());
    EXPECT_FALSE(e.stopsImmediatePropagation());
    EXPECT_FALSE(e.data().has_value());
}

TEST(TouchEvent, VisitsEachReceiverOnceAcrossChains) {
    auto root = std::make_shared<Node>("root");
    auto a = std::make_shared<Node>("a", root.get());
    auto b = std::make_shared<Node>("b", root.get());
    Log log;
    for (auto* n : {a.get(), b.get(), root.get()}) n->addEventListener("begin", log.put("begin"));
    auto touch = std::make_shared<Touch>();
    touch->timestamp = 2.5;
    touch->target = a;
    touch->targetPtr = a.get();
    OTouchEvent e(OTouchEvent::TOUCH_BEGIN, {touch});
    EXPECT_DOUBLE_EQ(e.timestamp(), 2.5);
    EXPECT_EQ(e.length(), 1u);
    // Both chains end in the root, but the one event object spans both dispatches, so the second
    // adds just begin@b.
    e.dispatch({a.get(), root.get()});
    e.dispatch({b.get(), root.get()});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"begin@a", "begin@root", "begin@b"}));
    // The touch lies on a, so its ancestor, the root, counts as touched; b does not, although the
    // event was dispatched to it.
    EXPECT_TRUE(e.interactsWith(root.get()));
    EXPECT_FALSE(e.interactsWith(b.get()));
    EXPECT_EQ(e.getTouches(root.get(), TouchPhase::Began).size(), 1u);
    EXPECT_TRUE(e.getTouches(root.get(), TouchPhase::Ended).empty());
}

TEST(TouchEvent, DesignUnitCoordinates) {
    // 1080 x 1920 screen: scale 1.6875, the design starts 150 px down.
    OTouchEvent::setScale(1.6875);
    OTouchEvent topLeft(OTouchEvent::TOUCH_TAP, {}, false, false, true, 0, 0, 0);
    OTouchEvent designCorner(OTouchEvent::TOUCH_TAP, {}, false, false, true, 0, 0, 150);
    EXPECT_DOUBLE_EQ(topLeft.stageX(), 0);
    EXPECT_DOUBLE_EQ(topLeft.stageY(), 0);
    // 150 px / 1.6875 = 88.89 design units; likewise the 1080 px width is 640 units.
    EXPECT_NEAR(designCorner.stageY(), 88.89, 0.005);
    EXPECT_EQ(topLeft.timestamp(), -1);
    EXPECT_FALSE(topLeft.altKey());
    // The scale is static and would otherwise carry over into later tests.
    OTouchEvent::setScale(1);
}
