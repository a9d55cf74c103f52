#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/OEventDispatcher.h"

using namespace engine::events;

namespace {

struct Recorder {
    std::vector<std::string> calls;
    void none() { calls.push_back("none"); }
    void one(OEvent& e) { calls.push_back("one:" + e.type()); }
    void two(OEvent& e, const std::any& data) {
        calls.push_back("two:" + e.type() + ":" + std::to_string(std::any_cast<int>(data)));
    }
    void typed(OEvent&, int value) { calls.push_back("typed:" + std::to_string(value)); }
};

}  // namespace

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
    EXPECT_EQ(Listener("k", [] {}), Listener("k", [](OEvent&) {}));
    EXPECT_NE(Listener("k", [] {}), Listener("j", [] {}));
}

TEST(Listener, SkippedOnceItsOwnerIsGone) {
    OEventDispatcher d;
    int calls = 0;
    auto owner = std::make_shared<int>(0);
    d.addEventListener("x", Listener(owner, "k", [&] { ++calls; }));
    d.dispatchEventWith("x");
    owner.reset();
    d.dispatchEventWith("x");
    EXPECT_EQ(calls, 1);
}

TEST(Listener, SubclassEventParameterGetsOnlyThatClass) {
    OEventDispatcher d;
    int frames = 0;
    double passed = 0;
    d.addEventListener(OEvent::ENTER_FRAME, Listener("k", [&](OEnterFrameEvent& e) {
                           ++frames;
                           passed = e.passedTime();
                       }));
    OEnterFrameEvent e(OEvent::ENTER_FRAME, 0.25);
    d.dispatchEvent(e);
    d.dispatchEventWith(OEvent::ENTER_FRAME);  // a plain OEvent: not this listener's kind
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(passed, 0.25);
}
