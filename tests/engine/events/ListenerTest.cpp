/*
 * Checks what identifies a listener, which arguments its function receives and how its life is
 * tied to its owner. Listeners are built from an owner with a member function or with a key and a
 * lambda, added to a dispatcher and fired; counters or recorded strings then show which of them
 * ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/errors/OError.h"
#include "engine/events/OEventDispatcher.h"

using namespace engine::events;

namespace {

struct Recorder {
    std::vector<std::string> calls;
    void none() { calls.push_back("none"); }
    void one(OEvent& e) { calls.push_back("one:" + e.type()); }
    // Receives the payload still wrapped. The any_cast throws unless it holds exactly an int, so
    // this method must be fired with int data, as with the 7 below.
    void two(OEvent& e, const std::any& data) {
        calls.push_back("two:" + e.type() + ":" + std::to_string(std::any_cast<int>(data)));
    }
    void typed(OEvent&, int value) { calls.push_back("typed:" + std::to_string(value)); }
};

// Listens to a hub, to itself, or both, from its constructor or later.
struct Subscriber : OEventDispatcher {
    // No shared pointer owns the object while its constructor runs. Registering on itself works
    // even then, but registering on the hub throws, whether by member function or by key.
    Subscriber(OEventDispatcher* hub, bool keyed) {
        addEventListener("self", Listener(this, &Subscriber::heard));
        if (hub && keyed) hub->addEventListener("x", Listener(this, "k", [this] { heard(); }));
        else if (hub) hub->addEventListener("x", Listener(this, &Subscriber::heard));
    }
    void heard() { ++calls; }
    int calls = 0;
};

}  // namespace

TEST(Listener, AnObjectNotYetOwnedListensOnlyToItself) {
    for (bool keyed : {false, true}) {
        auto hub = std::make_shared<OEventDispatcher>();
        bool refused = false;
        try {
            auto early = std::make_shared<Subscriber>(hub.get(), keyed);
        } catch (const engine::OError&) {
            refused = true;
        }
        // The exception has already destroyed the half-built subscriber, so a listener left on the
        // hub would call into freed memory.
        hub->dispatchEventWith("x");  // the subscriber is gone
        EXPECT_TRUE(refused) << keyed;
        EXPECT_FALSE(hub->hasEventListener("x")) << keyed;
    }
    auto self = std::make_shared<Subscriber>(nullptr, false);
    self->dispatchEventWith("self");
    EXPECT_EQ(self->calls, 1);
    // Once owned, it may listen to others; the hub skips it after it is gone.
    auto hub = std::make_shared<OEventDispatcher>();
    // A plain pointer is enough here: the object is owned by now, and the hub can tell when that
    // ownership has ended.
    hub->addEventListener("x", Listener(self.get(), &Subscriber::heard));
    hub->dispatchEventWith("x");
    EXPECT_EQ(self->calls, 2);
    self.reset();
    hub->dispatchEventWith("x");
}

TEST(Listener, KeysOfTwoOwnersAreTwoListeners) {
    OEventDispatcher d;
    int a = 0, b = 0;
    d.addEventListener("x", Listener(&a, "k", [&] { ++a; }));
    d.addEventListener("x", Listener(&b, "k", [&] { ++b; }));
    d.addEventListener("x", Listener(&a, "k", [&] { ++a; }));  // the same owner and key: once
    d.dispatchEventWith("x");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // The empty lambda still matches, because owner and key are compared and the function is not.
    // Afterwards a stays at 1 while b reaches 2.
    d.removeEventListener("x", Listener(&a, "k", [] {}));
    d.dispatchEventWith("x");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Listener, CalledWithTheArgumentsItDeclares) {
    OEventDispatcher d;
    Recorder r;
    d.addEventListener("x", Listener(&r, &Recorder::none));
    d.addEventListener("x", Listener(&r, &Recorder::one));
    d.addEventListener("x", Listener(&r, &Recorder::two));
    d.addEventListener("x", Listener(&r, &Recorder::typed));
    d.dispatchEventWith("x", false, 7);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"none", "one:x", "two:x:7", "typed:7"}));
}

TEST(Listener, MemberPairsAndKeysCompare) {
    Recorder a, b;
    EXPECT_EQ(Listener(&a, &Recorder::one), Listener(&a, &Recorder::one));
    EXPECT_NE(Listener(&a, &Recorder::one), Listener(&b, &Recorder::one));
    EXPECT_NE(Listener(&a, &Recorder::one), Listener(&a, &Recorder::none));
    EXPECT_EQ(Listener(this, "k", [] {}), Listener(this, "k", [](OEvent&) {}));
    EXPECT_NE(Listener(this, "k", [] {}), Listener(this, "j", [] {}));
}

TEST(Listener, SkippedOnceItsOwnerIsGone) {
    OEventDispatcher d;
    std::vector<std::string> calls;
    auto owner = std::make_shared<int>(0);
    // The listener does not keep its owner alive, so the reset below really ends it. The second
    // dispatch then skips the lambda, and "heard" is recorded once.
    d.addEventListener("x", Listener(owner, "k", [&calls, word = std::string("heard")] { calls.push_back(word); }));
    d.dispatchEventWith("x");
    owner.reset();
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, std::vector<std::string>{"heard"});
}

TEST(Listener, SubclassEventParameterGetsOnlyThatClass) {
    OEventDispatcher d;
    int frames = 0;
    double passed = 0;
    d.addEventListener(OEvent::ENTER_FRAME, Listener(this, "k", [&](OEnterFrameEvent& e) {
                           ++frames;
                           passed = e.passedTime();
                       }));
    OEnterFrameEvent e(OEvent::ENTER_FRAME, 0.25);
    d.dispatchEvent(e);
    // Skipped without an error, so the count stays 1 and the passed time stays 0.25.
    d.dispatchEventWith(OEvent::ENTER_FRAME);  // a plain OEvent: not this listener's kind
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(passed, 0.25);
}
