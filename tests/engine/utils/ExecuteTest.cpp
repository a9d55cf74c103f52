/*
 * Calls callables whose parameter lists differ from the arguments given, both directly and through
 * a stored Callback: surplus arguments are dropped and missing ones arrive as default values. A
 * callable that is empty, or whose object has expired, is skipped without an error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/utils/Callback.h"
#include "engine/utils/Execute.h"

using engine::utils::Args;
using engine::utils::Callback;
using engine::utils::execute;

TEST(Execute, PassesExactlyTheDeclaredNumber) {
    std::string seen;
    execute([&](int a, int b) { seen = std::to_string(a) + "," + std::to_string(b); }, 1, 2, 3, 4, 5);
    EXPECT_EQ(seen, "1,2");
    execute([&](int a, std::string b, double c, int d) {
        seen = std::to_string(a) + "[" + b + "]" + std::to_string(c) + "," + std::to_string(d);
    }, 7);
    EXPECT_EQ(seen, "7[]0.000000,0");
    int calls = 0;
    execute([&] { ++calls; }, 1, 2);
    EXPECT_EQ(calls, 1);
    std::function<void(int)> empty;
    execute(empty, 1);  // nothing to call
}

TEST(Callback, ReadsArgumentsAsDeclared) {
    std::string seen;
    // The int 3 passed below must reach x as a double, and the third parameter gets 0 because only
    // two arguments are supplied.
    Callback cb([&](double x, const std::string& s, int missing) {
        seen = std::to_string(static_cast<int>(x)) + s + std::to_string(missing);
    });
    cb(Args{3, std::string("a"), });
    EXPECT_EQ(seen, "3a0");
    Callback none;
    EXPECT_FALSE(none);
    none({});
    Callback copy = cb;
    EXPECT_EQ(copy, cb);
}

TEST(Callback, MemberIsSkippedOnceItsObjectIsGone) {
    struct Counter {
        int n = 0;
        void hit(int by) { n += by; }
    };
    auto c = std::make_shared<Counter>();
    Callback cb = Callback::member(c, &Counter::hit);
    cb({2});
    EXPECT_EQ(c->n, 2);
    std::weak_ptr<Counter> w = c;
    // This drops the last strong reference, so the expiry check below also proves that the
    // callback holds none.
    c.reset();
    cb({2});  // no crash, no call
    EXPECT_TRUE(w.expired());
}
