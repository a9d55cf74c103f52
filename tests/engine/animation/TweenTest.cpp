/*
 * Steps tweens through simulated time and checks the values written to a TestTarget together with
 * the order of callbacks. The first tests advance a Tween directly and cover delay, repeats,
 * rounding, easing and errors. The JugglerTween tests create tweens from a property list, where
 * some keys name target properties and others configure the tween. They also cover chaining,
 * removal by target and the reuse of finished tweens, which depends on who still holds a handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestTarget.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/events/OEvent.h"

using engine::animation::IAnimatable;
using engine::animation::Juggler;
using engine::animation::Tween;
using engine::animation::TweenProperties;
using engine::utils::Args;
using engine::utils::Callback;

namespace {

// Puts a space before each entry but the first, so a whole run can be compared as one line.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

// Logs every callback and the end event of a tween.
void record(Tween& t, std::vector<std::string>& log, const TestTarget& target) {
    t.setOnStart([&log] { log.push_back("start"); });
    // The cast cuts off the fraction, so an x of 2.5 is logged as "x=2".
    t.setOnUpdate([&log, &target] { log.push_back("x=" + std::to_string(static_cast<int>(target["x"]))); });
    t.setOnRepeat([&log] { log.push_back("repeat"); });
    t.setOnComplete([&log](int n) { log.push_back("complete" + std::to_string(n)); });
    // Passed to the complete callback, which therefore logs "complete7".
    t.setOnCompleteArgs({7});
    t.addEventListener(engine::events::OEvent::REMOVE_FROM_JUGGLER,
                       engine::events::Listener(&log, "log", [&log] { log.push_back("remove"); }));
}

}  // namespace

TEST(Tween, DelayPostponesStartAndTheReadOfTheStartValue) {
    auto target = std::make_shared<TestTarget>();
    Tween t(target, 1.0);
    t.animate("x", 10);
    t.setDelay(1.0);
    int starts = 0;
    t.setOnStart([&] { ++starts; });
    t.advanceTime(0.6);
    target->values["x"] = 5;  // moved during the delay: the tween starts from here
    // 0.6 + 0.4 uses up the delay exactly. With no time left for the animation itself, the tween
    // neither starts nor writes.
    t.advanceTime(0.4);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ((*target)["x"], 5);
    t.advanceTime(0.5);
    EXPECT_EQ(starts, 1);
    // Halfway from 5 to 10. A start value read at creation would have given 5 instead.
    EXPECT_DOUBLE_EQ((*target)["x"], 7.5);
}

TEST(Tween, RepeatWithReversePlaysForwardBackwardForward) {
    auto target = std::make_shared<TestTarget>();
    auto t = std::make_shared<Tween>(target, 1.0);
    t->animate("x", 10);
    t->setRepeatCount(3);
    t->setReverse(true);
    std::vector<std::string> log;
    record(*t, log, *target);
    // Three cycles of 1 s need six of these half-second steps; the last two must add nothing to
    // the log.
    for (int i = 0; i < 8; ++i) t->advanceTime(0.5);
    // Reverse flips the second cycle only, so x runs 0 to 10, back to 0 and up again. The removal
    // event comes before the complete callback.
    EXPECT_EQ(joined(log),
              "start x=5 x=10 repeat x=5 x=0 repeat x=5 x=10 remove complete7");
    EXPECT_TRUE(t->isComplete());
}

TEST(Tween, LongAdvanceCarriesIntoRepeatDelayAndNextCycle) {
    auto target = std::make_shared<TestTarget>();
    auto t = std::make_shared<Tween>(target, 1.0);
    t->animate("x", 10);
    t->setRepeatCount(2);
    t->setRepeatDelay(0.5);
    std::vector<std::string> log;
    record(*t, log, *target);
    t->advanceTime(1.75);  // 1 s of cycle 0, 0.5 s of repeat delay, 0.25 s of cycle 1
    EXPECT_EQ(joined(log), "start x=10 repeat x=2");
    EXPECT_DOUBLE_EQ((*target)["x"], 2.5);
    EXPECT_DOUBLE_EQ(t->currentTime(), 0.25);
    // Brings cycle 1 from 0.25 to exactly 1, which ends the last repeat.
    t->advanceTime(0.75);
    EXPECT_EQ(joined(log), "start x=10 repeat x=2 x=10 remove complete7");

    // All remaining cycles within one advance.
    auto whole = std::make_shared<Tween>(target, 1.0);
    whole->animate("x", 20);
    whole->setRepeatCount(3);
    whole->setRepeatDelay(0.25);
    // Both tweens log to the same vector, so the first one's entries have to go.
    log.clear();
    record(*whole, log, *target);
    // Needs 3 * 1 + 2 * 0.25 = 3.5 s. Each cycle is still played to its end with one update of its
    // own, and the surplus is dropped.
    whole->advanceTime(100.0);
    EXPECT_EQ(joined(log), "start x=20 repeat x=20 repeat x=20 remove complete7");
    EXPECT_TRUE(whole->isComplete());
}

TEST(Tween, FinishedTweenStaysStill) {
    auto target = std::make_shared<TestTarget>();
    auto t = std::make_shared<Tween>(target, 1.0);
    t->animate("x", 10);
    std::vector<std::string> log;
    record(*t, log, *target);
    t->advanceTime(2.0);
    EXPECT_EQ(joined(log), "start x=10 remove complete7");
    // A foreign write after the end shows whether the finished tween still touches its target.
    target->values["x"] = 42;
    t->advanceTime(1.0);
    EXPECT_EQ((*target)["x"], 42);
    EXPECT_EQ(joined(log), "start x=10 remove complete7");
}

// Halves go towards positive infinity, as floor(v + 0.5) does: 2.5 becomes 3, but -2.5 becomes -2.
// std::round would give -3 there.
TEST(Tween, RoundToIntRoundsHalvesUpwards) {
    struct Case {
        double end;
        double expected;
    };
    for (Case c : {Case{5, 3}, Case{-5, -2}, Case{3, 2}, Case{-3, -1}}) {
        auto target = std::make_shared<TestTarget>();
        Tween t(target, 1.0);
        t.setRoundToInt(true);
        t.animate("x", c.end);
        t.advanceTime(0.5);
        EXPECT_EQ((*target)["x"], c.expected) << "half of " << c.end;
    }
}

TEST(Tween, EaseOutBackOvershootsAndComesBack) {
    auto target = std::make_shared<TestTarget>();
    Tween t(target, 1.0, "easeOutBack");
    t.animate("x", 100);
    t.advanceTime(0.7);
    // The curve is about 1.08 at 0.7, so x is near 108 before it settles.
    EXPECT_GT((*target)["x"], 100);
    t.advanceTime(0.3);
    EXPECT_DOUBLE_EQ((*target)["x"], 100);
}

TEST(Tween, PropertyAnimatedTwiceAppliesBothInOrder) {
    auto target = std::make_shared<TestTarget>();
    Tween t(target, 1.0);
    t.animate("x", 10);
    t.animate("x", 20);  // its start is read after the first entry has written
    t.advanceTime(0.5);
    // The first entry writes 5, halfway from 0 to 10. The second starts from that 5 and writes 5 +
    // 15 * 0.5 = 12.5.
    EXPECT_DOUBLE_EQ((*target)["x"], 12.5);
    t.advanceTime(0.5);
    // The second entry writes last and so decides the final value.
    EXPECT_DOUBLE_EQ((*target)["x"], 20);
    // With two entries for one name, the lookup reports the first.
    EXPECT_DOUBLE_EQ(t.getEndValue("x"), 10);
}

TEST(Tween, HelpersAndErrors) {
    auto target = std::make_shared<TestTarget>();
    Tween t(target, 0);
    // A duration of 0 is accepted but raised to a small positive minimum.
    EXPECT_DOUBLE_EQ(t.totalTime(), 0.0001);
    t.moveTo(1, 2);
    t.scaleTo(3);
    t.fadeTo(0.5);
    EXPECT_EQ(t.getEndValue("y"), 2);
    // One scaleTo call animates scaleX and scaleY alike.
    EXPECT_EQ(t.getEndValue("scaleY"), 3);
    EXPECT_EQ(t.getEndValue("alpha"), 0.5);

    try {
        // Asking for a property that was not animated is an error and has no default.
        t.getEndValue("rotation");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The property 'rotation' is not animated");
    }
    try {
        t.setTransition("wobble");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid transiton: wobble");
    }
    EXPECT_EQ(t.transition(), "wobble");  // the name stays
    EXPECT_THROW(Tween(target, 1.0, "nope"), std::invalid_argument);
    try {
        // The explicit type selects the function constructor, which must reject an empty function.
        Tween(target, 1.0, engine::animation::TransitionFunc{});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Transition must be either a string or a function");
    }

    t.setTransitionFunc([](double r) { return r * r; });
    // A bare function has no registered name, so a fixed one is reported.
    EXPECT_EQ(t.transition(), "custom");

    // Without a target nothing is animated, but time and callbacks run.
    Tween timer(nullptr, 1.0);
    timer.animate("x", 1);
    // Shows that animate recorded no entry when there was no target.
    EXPECT_THROW(timer.getEndValue("x"), std::invalid_argument);
    int updates = 0;
    timer.setOnUpdate([&] { ++updates; });
    timer.advanceTime(1.0);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(timer.isComplete());
}

TEST(Tween, TweenWhoseTargetIsGoneDoesNothingAndLeavesTheJuggler) {
    Juggler j;
    auto target = std::make_shared<TestTarget>();
    int calls = 0;
    auto handle = j.tween(target, 1.0, {{"x", 10.0}, {"onUpdate", Callback([&] { ++calls; })},
                                        {"onComplete", Callback([&] { ++calls; })}});
    j.advanceTime(0.5);
    EXPECT_EQ(calls, 1);
    // Drops the last owner. The tween does not keep its target alive, so it finds the target gone
    // on its next advance.
    target.reset();
    j.advanceTime(0.5);
    // Neither onUpdate nor onComplete ran, although the full second has passed.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(j.contains(handle));
}

TEST(JugglerTween, PropertiesConfigureTheTweenAndAnimateTheTarget) {
    Juggler j;
    auto target = std::make_shared<TestTarget>();
    target->values["y"] = 8;
    std::vector<int> done;
    // The text given for y counts as an end value of 0, so y runs from 8 to 0. The other keys set
    // up the tween, and onCompleteArgs supplies the two ints of the callback: 2 + 3 = 5.
    auto handle = j.tween(target, 1.0,
                          {{"x", 10},
                           {"y", std::string("not a number")},
                           {"delay", 0.5},
                           {"transition", std::string("easeIn")},
                           {"roundToInt", true},
                           {"onComplete", Callback([&](int a, int b) { done.push_back(a + b); })},
                           {"onCompleteArgs", Args{2, 3}}});
    // The juggler hands out the general interface, so reading tween settings takes a cast.
    auto* t = dynamic_cast<Tween*>(handle.get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->transition(), "easeIn");
    EXPECT_TRUE(j.containsTweens(target));
    // Spends exactly the delay, which leaves x untouched.
    j.advanceTime(0.5);
    EXPECT_EQ((*target)["x"], 0);
    j.advanceTime(0.5);
    EXPECT_EQ((*target)["x"], 1);  // 10 * 0.5^3, rounded
    EXPECT_EQ((*target)["y"], 7);  // towards 0: 8 - 8 * 0.125
    j.advanceTime(0.5);
    EXPECT_EQ((*target)["x"], 10);
    EXPECT_EQ((*target)["y"], 0);
    EXPECT_EQ(done, std::vector<int>{5});
    EXPECT_FALSE(j.containsTweens(target));
}

TEST(JugglerTween, InvalidPropertiesFail) {
    Juggler j;
    auto target = std::make_shared<TestTarget>();
    struct Case {
        TweenProperties properties;
        const char* message;
    };
    // The first case mixes a valid property with an unknown one, to show that a partly configured
    // tween is not added. The others have a wrong type, an unregistered easing name and a value
    // that is no callback.
    const Case cases[] = {
        {{{"x", 1.0}, {"rotation", 1.0}}, "Invalid property: rotation"},
        {{{"transition", 5}}, "Transition must be either a string or a function"},
        {{{"transition", std::string("bouncy")}}, "Invalid transiton: bouncy"},
        {{{"onComplete", 3}}, "Invalid value of property: onComplete"},
    };
    for (const Case& c : cases) {
        try {
            j.tween(target, 1.0, c.properties);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_FALSE(j.containsTweens(target));  // nothing was added
    // Here a missing target is an error, whereas the Tween constructor accepts one.
    EXPECT_THROW(j.tween(nullptr, 1.0, {{"x", 1.0}}), std::invalid_argument);
}

TEST(JugglerTween, NextTweenIsChainedThroughTheJuggler) {
    Juggler j;
    auto target = std::make_shared<TestTarget>();
    auto second = std::make_shared<Tween>(target, 1.0);
    second->animate("y", 10);
    auto third = std::make_shared<Tween>(target, 1.0);
    third->animate("alpha", 1);
    // Linked before the juggler knows either tween; `third` joins when `second` completes.
    second->setNextTween(third);
    auto first = j.tween(target, 1.0, {{"x", 10.0}, {"nextTween", second}});

    j.advanceTime(1.0);  // first completes; second joins, to be advanced next call
    EXPECT_FALSE(j.contains(first));
    EXPECT_TRUE(j.contains(second));
    EXPECT_EQ((*target)["y"], 0);
    j.advanceTime(0.5);
    EXPECT_EQ((*target)["y"], 5);
    // Ends `second` at its full second and brings in `third`, which gets its first time on the
    // next call.
    j.advanceTime(0.5);
    EXPECT_TRUE(j.contains(third));
    j.advanceTime(1.0);
    EXPECT_EQ((*target)["alpha"], 1);
    EXPECT_FALSE(j.contains(third));
}

TEST(JugglerTween, RemoveTweensOfOneTarget) {
    Juggler j;
    auto a = std::make_shared<TestTarget>();
    auto b = std::make_shared<TestTarget>();
    j.tween(a, 1.0, {{"x", 10.0}});
    j.tween(a, 1.0, {{"y", 10.0}});
    j.tween(b, 1.0, {{"x", 10.0}});
    j.removeTweens(a);
    // A null target matches nothing, so b's tween must survive this call.
    j.removeTweens(nullptr);
    EXPECT_FALSE(j.containsTweens(a));
    EXPECT_TRUE(j.containsTweens(b));
    j.advanceTime(0.5);
    // The tweens were removed before any advance, so a keeps its initial values.
    EXPECT_EQ((*a)["x"], 0);
    EXPECT_EQ((*a)["y"], 0);
    EXPECT_EQ((*b)["x"], 5);
}

TEST(JugglerTween, StaleHandleCannotCancelARecycledTween) {
    Juggler j;
    auto a = std::make_shared<TestTarget>();
    auto b = std::make_shared<TestTarget>();
    auto old = j.tween(a, 1.0, {{"x", 10.0}});
    j.advanceTime(1.0);  // finished and back in the pool, still held by `old`
    auto fresh = j.tween(b, 1.0, {{"x", 10.0}});
    EXPECT_NE(fresh, old);
    // Must not reach `fresh`: had the pool handed out the same object, this would cancel b's
    // tween.
    j.remove(old);
    j.advanceTime(0.5);
    EXPECT_EQ((*b)["x"], 5);

    // Kept as a bare address for comparison, since a second shared handle would prevent the reuse.
    IAnimatable* pooled = old.get();
    // `fresh` is still held and running, so this frees the one object the next tween can take.
    old.reset();
    auto reused = j.tween(b, 1.0, {{"y", 4.0}});
    EXPECT_EQ(reused.get(), pooled);
    auto* t = dynamic_cast<Tween*>(reused.get());
    EXPECT_FALSE(t->isComplete());
    EXPECT_EQ(t->getEndValue("y"), 4);
    // The entry for x from the earlier use must not survive the reuse.
    EXPECT_THROW(t->getEndValue("x"), std::invalid_argument);
}

TEST(JugglerTween, OnlyTweensNobodyHoldsAreReused) {
    Juggler j;
    auto a = std::make_shared<TestTarget>();
    std::vector<std::shared_ptr<IAnimatable>> held;
    // All five run at once, so none can be reused while the list is being filled.
    for (int i = 0; i < 5; ++i) held.push_back(j.tween(a, 0.5, {{"x", 1.0}}));
    // Twice the duration, so one advance finishes them all.
    j.advanceTime(1.0);
    // Finished and held: none is handed out again.
    auto fresh = j.tween(a, 0.5, {{"x", 1.0}});
    for (const auto& h : held) EXPECT_NE(fresh, h);

    // The one let go is reused, and a weak handle to it has expired.
    IAnimatable* freed = held[2].get();
    std::weak_ptr<IAnimatable> weak = held[2];
    held[2].reset();
    // The handle's ownership ends although the object itself lives on, so a weak handle cannot
    // come back to life with the next user.
    EXPECT_TRUE(weak.expired());
    auto reused = j.tween(a, 0.5, {{"y", 1.0}});
    EXPECT_EQ(reused.get(), freed);
    EXPECT_TRUE(j.contains(reused));
}
