/*
 * Checks how a Juggler walks its members while they add, remove or purge during the walk, and who
 * owns them meanwhile. Probes write their names into a shared log, so the joined log shows who was
 * advanced and in which order. A parameterised test replays one change per case over several
 * passes; the remaining tests cover lifetime, nesting, elapsed time and the listener a juggler
 * keeps on its members.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"

using engine::animation::DelayedCall;
using engine::animation::IAnimatable;
using engine::animation::Juggler;

namespace {

// Records its advances into a shared log and runs an optional action once.
struct Probe : IAnimatable {
    Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void advanceTime(double) override {
        log.push_back(name);
        // The action is swapped out before it runs, so it fires on one advance only, and the
        // running function is a local that survives any change to the member.
        std::function<void()> a;
        a.swap(action);
        if (a) a();
    }
    std::string name;
    // A reference, so the log has to outlive the probe.
    std::vector<std::string>& log;
    std::function<void()> action;
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x;
    return s;
}

}  // namespace

TEST(Juggler, AddIgnoresNullAndDuplicates) {
    Juggler j;
    std::vector<std::string> log;
    auto a = std::make_shared<Probe>("A", log);
    j.add(nullptr);
    j.add(a);
    // The second add must not create a second entry, or one advance would log "AA".
    j.add(a);
    EXPECT_TRUE(j.contains(a));
    j.advanceTime(0.1);
    EXPECT_EQ(joined(log), "A");
    j.remove(a);
    j.remove(a);  // not in the list any more
    EXPECT_FALSE(j.contains(a));
    j.advanceTime(0.1);
    EXPECT_EQ(joined(log), "A");
}

// Members A, B, C; on the first advance, the member named `actor` runs the
// action; the log of the first and the second advance is checked.
struct ChangeCase {
    const char* what;
    const char* actor;
    // Receives the whole probe array, so an action can reach members other than the actor,
    // including D, which starts outside the juggler.
    std::function<void(Juggler&, std::shared_ptr<Probe>*)> action;  // probes A, B, C, D
    const char* firstPass;
    // Expected for the third pass too, as the change happens once and the order must then hold.
    const char* secondPass;
};

class JugglerChanges : public testing::TestWithParam<ChangeCase> {};

// The action runs inside the first pass. The second pass shows the list it left behind, and the
// third shows that this list is stable.
TEST_P(JugglerChanges, DuringAnAdvance) {
    const ChangeCase& c = GetParam();
    Juggler j;
    std::vector<std::string> log;
    std::shared_ptr<Probe> p[4];
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) p[i] = std::make_shared<Probe>(names[i], log);
    for (int i = 0; i < 3; ++i) j.add(p[i]);
    // The actor's letter gives the index: 'C' - 'A' is 2. The captured locals outlive the action,
    // since the passes run inside this function.
    p[c.actor[0] - 'A']->action = [&] { c.action(j, p); };

    j.advanceTime(0.1);
    EXPECT_EQ(joined(log), c.firstPass) << c.what;
    log.clear();
    j.advanceTime(0.1);
    EXPECT_EQ(joined(log), c.secondPass) << c.what;
    log.clear();
    j.advanceTime(0.1);
    EXPECT_EQ(joined(log), c.secondPass) << c.what << " (order kept)";
}

// Removal takes effect at once, while additions wait for the next pass. If A removes B and adds it
// again, B loses its old place: the first pass logs "AC" and the second "ACB". A purge by A also
// cuts off B and C within the same pass.
INSTANTIATE_TEST_SUITE_P(
    Juggler, JugglerChanges,
    testing::Values(
        ChangeCase{"removed before its turn", "A", [](Juggler& j, auto* p) { j.remove(p[1]); }, "AC", "AC"},
        ChangeCase{"removed during its own advance", "B", [](Juggler& j, auto* p) { j.remove(p[1]); }, "ABC", "AC"},
        ChangeCase{"removed after its turn", "C", [](Juggler& j, auto* p) { j.remove(p[0]); }, "ABC", "BC"},
        ChangeCase{"re-added before its turn moves to the end",
                   "A", [](Juggler& j, auto* p) { j.remove(p[1]); j.add(p[1]); }, "AC", "ACB"},
        ChangeCase{"re-added after its turn moves to the end",
                   "C", [](Juggler& j, auto* p) { j.remove(p[0]); j.add(p[0]); }, "ABC", "BCA"},
        ChangeCase{"added during the walk is advanced next call", "A", [](Juggler& j, auto* p) { j.add(p[3]); },
                   "ABC", "ABCD"},
        ChangeCase{"added then removed during the walk", "A",
                   [](Juggler& j, auto* p) { j.add(p[3]); j.remove(p[1]); j.remove(p[3]); }, "AC", "AC"},
        ChangeCase{"purge stops the pass", "A", [](Juggler& j, auto*) { j.purge(); }, "A", ""}));

TEST(Juggler, MemberRemovingItselfAsLastOwnerStaysAliveForItsAdvance) {
    Juggler j;
    bool after = false;
    struct SelfRemover : IAnimatable {
        Juggler* j;
        // Weak, because a shared pointer to itself would keep the object alive for ever and
        // `watch` could not expire.
        std::weak_ptr<IAnimatable> self;
        bool* after;
        std::string payload = "still here";
        void advanceTime(double) override {
            // The temporary from lock() is gone when this statement ends, so the read of `payload`
            // below relies on the juggler keeping the member alive during the walk.
            j->remove(self.lock());
            *after = payload == "still here";  // the sanitizer build checks this access
        }
    };
    auto m = std::make_shared<SelfRemover>();
    m->j = &j;
    m->self = m;
    m->after = &after;
    std::weak_ptr<IAnimatable> watch = m;
    j.add(m);
    // Leaves the juggler as the sole owner.
    m.reset();
    j.advanceTime(0.1);
    EXPECT_TRUE(after);
    EXPECT_TRUE(watch.expired());  // released once the pass is over
}

TEST(Juggler, NestedJugglersAndElapsedTime) {
    Juggler outer;
    auto inner = std::make_shared<Juggler>();
    std::vector<std::string> log;
    inner->add(std::make_shared<Probe>("i", log));
    outer.add(inner);
    outer.advanceTime(0.25);
    outer.advanceTime(0.5);
    EXPECT_EQ(joined(log), "ii");
    EXPECT_DOUBLE_EQ(outer.elapsedTime(), 0.75);
    // Time reaches the inner juggler through its own advanceTime: 0.25 + 0.5 gives 0.75 in both.
    EXPECT_DOUBLE_EQ(inner->elapsedTime(), 0.75);

    Juggler empty;
    // Elapsed time counts even when there is nobody to advance.
    empty.advanceTime(1);
    empty.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(empty.elapsedTime(), 1.5);
}

TEST(Juggler, PurgedOrDestroyedJugglerIsNoLongerCalledByItsMembers) {
    int calls = 0;
    auto call = std::make_shared<DelayedCall>([&] { ++calls; }, 1.0);
    {
        Juggler j;
        j.add(call);
        j.purge();
        EXPECT_FALSE(j.contains(call));
        EXPECT_FALSE(call->hasEventListener("removeFromJuggler"));
        // Added again so that the end of the scope tests the destructor, as the purge has already
        // removed the first listener.
        j.add(call);
    }
    EXPECT_FALSE(call->hasEventListener("removeFromJuggler"));
    // The call outlives its juggler and has not been advanced yet, so this one second completes
    // it.
    call->advanceTime(1);  // dispatches its end to nobody
    EXPECT_EQ(calls, 1);
}
