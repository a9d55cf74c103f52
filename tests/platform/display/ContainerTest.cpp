/*
 * Checks how display containers keep their child lists and which events they send when the tree
 * changes. Small trees of sprites and quads are built and altered, then parent links, child order,
 * thrown errors and heard events are compared with exact expected values. Recorder turns events
 * into text, so one vector comparison covers their order, target and listening object together.
 * The tests create no window or renderer.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/events/OEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform::display;
using engine::events::Listener;
using engine::events::OEvent;

namespace {

std::shared_ptr<Quad> named(const std::string& name) {
    auto q = std::make_shared<Quad>(1, 1);
    q->setName(name);
    return q;
}

class Recorder {
public:
    // An entry reads type:target@listener, so "added:branch@holder" means that holder heard an
    // event whose target was branch. Bubbling shows up as one target with changing listeners. The
    // stored lambda holds raw pointers to this recorder and to the watched object, so both must be
    // alive whenever an event is dispatched.
    void watch(DisplayObject& o) {
        for (const std::string* type : {&OEvent::ADDED, &OEvent::ADDED_TO_STAGE, &OEvent::REMOVED,
                                        &OEvent::REMOVED_FROM_STAGE}) {
            DisplayObject* who = &o;
            o.addEventListener(*type, Listener(this, "rec", [this, who](OEvent& e) {
                                   auto* t = dynamic_cast<DisplayObject*>(e.target());
                                   log.push_back(e.type() + ":" + (t ? t->name() : "?") + "@" + who->name());
                               }));
        }
    }
    std::vector<std::string> log;
};

TEST(Container, AddAndRemoveDispatchStageEventsToTheSubtree) {
    auto stage = std::make_shared<Stage>(100, 100);
    stage->setName("stage");
    auto holder = std::make_shared<Sprite>();
    holder->setName("holder");
    stage->addChild(holder);
    auto branch = std::make_shared<Sprite>();
    branch->setName("branch");
    auto leaf = named("leaf");
    branch->addChild(leaf);

    Recorder r;
    r.watch(*holder);
    r.watch(*branch);
    r.watch(*leaf);
    // The added event bubbles from branch up to holder, while addedToStage goes separately to
    // branch and to leaf, each being its own target. The stage is not watched, so it leaves no
    // entry.
    holder->addChild(branch);
    EXPECT_EQ(r.log, (std::vector<std::string>{"added:branch@branch", "added:branch@holder",
                                               "addedToStage:branch@branch", "addedToStage:leaf@leaf"}));
    EXPECT_EQ(leaf->stage(), stage.get());
    // The root is the ancestor directly below the stage, not the stage itself; it turns null once
    // the subtree is off the stage.
    EXPECT_EQ(leaf->root(), holder.get());

    r.log.clear();
    holder->removeChild(branch.get());
    EXPECT_EQ(r.log, (std::vector<std::string>{"removed:branch@branch", "removed:branch@holder",
                                               "removedFromStage:branch@branch", "removedFromStage:leaf@leaf"}));
    EXPECT_EQ(branch->parent(), nullptr);
    EXPECT_EQ(leaf->stage(), nullptr);
    EXPECT_EQ(leaf->root(), nullptr);

    // Off the stage only "added" and "removed" happen.
    r.log.clear();
    // Nothing watches loose, so only the two events heard by branch itself are logged.
    auto loose = std::make_shared<Sprite>();
    loose->setName("loose");
    loose->addChild(branch);
    loose->removeChild(branch.get());
    EXPECT_EQ(r.log, (std::vector<std::string>{"added:branch@branch", "removed:branch@branch"}));
}

TEST(Container, ReparentingOrderingAndErrors) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    auto x = named("x"), y = named("y"), z = named("z");
    a->addChild(x);
    a->addChild(y);
    // Inserting at 0 shifts the others up: a now holds z, x, y.
    a->addChildAt(z, 0);
    EXPECT_EQ(a->getChildIndex(z.get()), 0);
    EXPECT_EQ(a->getChildByName("y"), y);
    EXPECT_EQ(a->getChildByName("none"), nullptr);

    b->addChild(x);  // moves
    EXPECT_EQ(x->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2);

    a->addChild(z);  // already a child: goes on top
    // With x gone a held z, y; adding z again reorders it to y, z instead of storing it twice.
    EXPECT_EQ(a->getChildIndex(z.get()), 1);
    a->swapChildren(y.get(), z.get());
    EXPECT_EQ(a->getChildAt(0), z);
    a->setChildIndex(z.get(), 1);
    EXPECT_EQ(a->getChildAt(1), z);
    // The comparator sorts names in descending order, so z comes before y.
    a->sortChildren([](const DisplayObject& l, const DisplayObject& r) { return l.name() > r.name(); });
    EXPECT_EQ(a->getChildAt(0), z);

    a->addChild(b);
    EXPECT_TRUE(a->contains(x.get()));
    EXPECT_FALSE(b->contains(a.get()));
    // b is already inside a, so this would close a cycle in the tree; an object as its own child
    // is refused with the same exception.
    EXPECT_THROW(b->addChild(a), std::invalid_argument);
    EXPECT_THROW(a->addChild(a), std::invalid_argument);
    // a holds z, y and b here, so index 9 lies past the end.
    EXPECT_THROW(a->addChildAt(named("q"), 9), std::out_of_range);
    EXPECT_THROW(a->getChildAt(-1), std::out_of_range);
    EXPECT_THROW(a->removeChildAt(7), std::out_of_range);
    EXPECT_EQ(a->removeChild(x.get()), nullptr) << "not a direct child";
    EXPECT_EQ(a->addChild(nullptr), nullptr);

    a->removeChildren();
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(Container, ListenerThatRemovesTheChildWhileItIsAddedToTheStage) {
    auto stage = std::make_shared<Stage>(10, 10);
    auto child = std::make_shared<Sprite>();
    auto grandchild = named("g");
    child->addChild(grandchild);
    child->addEventListener(OEvent::ADDED_TO_STAGE, Listener(this, "leave", [&] { stage->removeChild(child.get()); }));
    int heard = 0;
    grandchild->addEventListener(OEvent::ADDED_TO_STAGE, Listener(this, "count", [&] { ++heard; }));
    // The "leave" listener detaches child before this call returns, so the stage ends up empty
    // again.
    stage->addChild(child);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(heard, 1) << "the broadcast list was taken before listeners ran";
}

TEST(Container, DisposeReachesTheChildrenAndRemovalCanDispose) {
    auto parent = std::make_shared<Sprite>();
    auto child = named("c");
    int heard = 0;
    child->addEventListener("ping", Listener(this, "ping", [&] { ++heard; }));
    parent->addChild(child);
    parent->dispose();
    child->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0) << "a disposed child has no listeners";

    auto other = named("o");
    other->addEventListener("ping", Listener(this, "ping", [&] { ++heard; }));
    parent->addChild(other);
    // Passing true disposes the object as it leaves its parent, which drops its listener;
    // otherwise heard would become 1.
    other->removeFromParent(true);
    other->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0);
}

}  // namespace
