/*
 * Checks a sprite that takes no part in events and a pool that lends out clones by id. The sprite
 * drops listeners and sends nothing, yet its children's taps still pass through it to its parent,
 * and it stays active whatever its parent does. The pool clones a prototype up front, hands out
 * free copies, grows when none is left and takes copies back. The pool cases use a small display
 * object that numbers its clones and counts disposals, so names show which copy came out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/HeadlessDisplay.h"
#include "engine/display/OSprite.h"
#include "engine/events/OEvent.h"
#include "engine/events/OTouchEvent.h"
#include "game/objects/OPooler.h"
#include "game/objects/OSpriteSilent.h"
#include "platform/display/Quad.h"
#include "support/LogLines.h"

namespace {

using engine::display::OSprite;
using engine::events::Listener;
using engine::events::OEvent;
using engine::events::OTouchEvent;
using game::objects::ObjectPool;
using game::objects::OPooler;
using game::objects::OSpriteSilent;
using kestrune::test::LogLines;
using platform::display::DisplayObject;

// Records the target of each tap as a bare pointer, which is used just for comparison while the
// target is alive.
class TapSprite : public OSprite {
public:
    void onTap(OTouchEvent& event) override { taps.push_back(event.target()); }
    std::vector<engine::events::OEventDispatcher*> taps;
};

// Overrides onTap to prove that it is not called, even with a tap passing through.
class TapSilent : public OSpriteSilent {
public:
    void onTap(OTouchEvent&) override { ++taps; }
    int taps = 0;
};

using OSpriteSilentTest = kestrune::test::HeadlessDisplay;

TEST_F(OSpriteSilentTest, KeepsNoListenersAndDispatchesNothing) {
    auto silent = std::make_shared<OSpriteSilent>();
    int calls = 0;
    // Adding a listener is accepted without an error but leaves nothing behind, as the next check
    // shows.
    silent->addEventListener("ping", Listener(this, "count", [&] { ++calls; }));
    EXPECT_FALSE(silent->hasEventListener("ping"));
    EXPECT_FALSE(silent->hasEventListener(OTouchEvent::TOUCH_TAP));
    silent->dispatchEventWith("ping");
    // The second argument asks for bubbling. Together with the ready-made event below, this covers
    // three ways to dispatch.
    silent->dispatchEventWith("ping", true);
    auto event = OEvent::fromPool("ping");
    silent->dispatchEvent(*event);
    EXPECT_EQ(calls, 0);

    // A broadcast through it reaches none of its descendants.
    auto child = std::make_shared<OSprite>();
    silent->addChild(child);
    int childCalls = 0;
    // The child is an ordinary sprite and keeps its listener, so a count of 0 means the broadcast
    // stopped above it.
    child->addEventListener("ping", Listener(this, "count", [&] { ++childCalls; }));
    silent->broadcastEventWith("ping");
    EXPECT_EQ(childCalls, 0);
}

TEST_F(OSpriteSilentTest, ChildrensTapsBubbleThroughWithoutItsOnTap) {
    auto parent = std::make_shared<TapSprite>();
    auto silent = std::make_shared<TapSilent>();
    auto quad = std::make_shared<platform::display::Quad>(50, 50, 0xFF0000);
    quad->setX(100);
    quad->setY(100);
    root->addChild(parent);
    parent->addChild(silent);
    silent->addChild(quad);
    int bubbled = 0;
    parent->addEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, "touch", [&] { ++bubbled; }));

    // The quad covers 100 to 150 on both axes, so this point hits it.
    tapAt(120, 120);
    ASSERT_EQ(parent->taps.size(), 1u);
    // The target is still the quad; the silent sprite between them does not put itself in its
    // place.
    EXPECT_EQ(parent->taps[0], quad.get());
    EXPECT_GT(bubbled, 0);
    EXPECT_EQ(silent->taps, 0);
}

TEST_F(OSpriteSilentTest, StaysActiveWhenItsParentIsDeactivated) {
    auto parent = std::make_shared<OSprite>();
    auto silent = std::make_shared<OSpriteSilent>();
    auto inner = std::make_shared<OSprite>();
    parent->addChild(silent);
    silent->addChild(inner);
    parent->setActive(false);
    EXPECT_TRUE(silent->active());
    // The parent's change stops at the silent sprite, so what lies below it keeps its own flag.
    EXPECT_TRUE(inner->active());
    // Setting the flag on the sprite directly has no effect either.
    silent->setActive(false);
    EXPECT_TRUE(silent->active());
    // A child added under an inactive parent takes the silent sprite's flag.
    auto later = std::make_shared<OSprite>();
    silent->addChild(later);
    EXPECT_TRUE(later->active());
}

// A pooled display object that counts its clones' disposals.
class Token : public DisplayObject {
public:
    // The counter is shared by the prototype and its clones, so one number covers the disposals of
    // them all.
    explicit Token(std::shared_ptr<int> disposed, std::string label) : mDisposed(std::move(disposed)) {
        setName(std::move(label));
    }
    std::shared_ptr<Token> clone() const {
        // Clones are numbered in the order they are made: "t" gives "t1", then "t2". The count
        // sits behind a pointer, which lets this const method raise it.
        return std::make_shared<Token>(mDisposed, name() + std::to_string(++*mClones));
    }
    void dispose() override {
        ++*mDisposed;
        DisplayObject::dispose();
    }

private:
    std::shared_ptr<int> mDisposed;
    std::shared_ptr<int> mClones = std::make_shared<int>(0);
};

// Needs no display, because the pool cases never put a token on a stage.
struct PoolFixture : ::testing::Test {
    std::shared_ptr<int> disposed = std::make_shared<int>(0);
    std::shared_ptr<Token> prototype = std::make_shared<Token>(disposed, "t");
};

TEST_F(PoolFixture, HandsOutOnlyFreeCopiesAndGrows) {
    // The three clones are made here, before the first request.
    OPooler pooler({ObjectPool("a", prototype, 3)});
    auto a = pooler.getObject<Token>("a");
    auto b = pooler.getObject<Token>("a");
    auto c = pooler.getObject<Token>("a");
    ASSERT_TRUE(a && b && c);
    // The first copy made sits in the last slot.
    EXPECT_EQ(a->name(), "t3");
    EXPECT_EQ(c->name(), "t1");
    // All three are out: the fourth is a new copy, never one in use.
    auto d = pooler.getObject<Token>("a");
    ASSERT_TRUE(d);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    // The extra copy belongs to the pool from now on, so it can be freed and lent again like the
    // others.
    EXPECT_EQ(pooler.objects("a").size(), 4u);

    pooler.freeObject("a", c);
    pooler.freeObject("a", a);
    EXPECT_EQ(pooler.freeCount("a"), 2);
    // The copy freed last is the next one handed out.
    EXPECT_EQ(pooler.getObject("a"), a);
    EXPECT_EQ(pooler.getObject("a"), c);
    // Freed twice, it is still one free copy.
    pooler.freeObject("a", b);
    // A second entry for the same copy would let the pool lend it to two users at once.
    pooler.freeObject("a", b);
    EXPECT_EQ(pooler.freeCount("a"), 1);
    EXPECT_EQ(pooler.getObject("a"), b);
    // With `b` out again nothing is free, so this request has to make a new copy.
    EXPECT_NE(pooler.getObject("a"), b);
}

TEST_F(PoolFixture, UnknownIdsAndStrangersAreLoggedAndChangeNothing) {
    // Created before the calls whose log lines it has to catch.
    LogLines log;
    OPooler pooler({ObjectPool("a", prototype, 2), ObjectPool("empty", prototype, 0)});
    EXPECT_EQ(pooler.getObject("nope"), nullptr);
    // An id with no copies behaves like an unknown one: the pool does not grow from its prototype
    // here.
    EXPECT_EQ(pooler.getObject("empty"), nullptr);

    auto stranger = std::make_shared<Token>(disposed, "stranger");
    pooler.freeObject("a", stranger);
    EXPECT_TRUE(log.contains("not find object = [object stranger] for free with id = a")) << log.all();
    // The stranger was turned away, so the pool still has its own two copies.
    EXPECT_EQ(pooler.freeCount("a"), 2);
    pooler.freeObject("nope", stranger);
    EXPECT_TRUE(log.contains("no object with id = nope or pool for this object = [object stranger] is empty"))
        << log.all();
    pooler.freeObject("empty", stranger);
    // One line for each of the two frees; the getObject calls above returned null without logging
    // this.
    EXPECT_EQ(log.count("no object with id = "), 2);
}

TEST_F(PoolFixture, LaterRecordReplacesAndDisposeTakesEveryCopyButThePrototype) {
    auto other = std::make_shared<Token>(disposed, "o");
    // Two records share the id "a": the later one wins, and the copies of the two are not mixed.
    OPooler pooler({ObjectPool("a", prototype, 2), ObjectPool("a", other, 3), ObjectPool("b", prototype, 1)});
    EXPECT_EQ(pooler.objects("a").size(), 3u);
    EXPECT_EQ(pooler.getObject("a")->name().substr(0, 1), "o");
    *disposed = 0;
    // Still out when the pool is disposed, to show that lent copies are disposed too.
    auto inUse = pooler.getObject("b");
    pooler.dispose();
    EXPECT_EQ(*disposed, 4);  // three of "a" and the one of "b" that is out
    // After dispose the ids are unknown, so requests give null and an empty list.
    EXPECT_EQ(pooler.getObject("a"), nullptr);
    EXPECT_EQ(pooler.objects("b").size(), 0u);
}

}  // namespace
