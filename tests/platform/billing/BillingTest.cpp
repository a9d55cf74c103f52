/*
 * Exercises two billing back ends that report through a Payment callback. The desktop one answers
 * during the purchase call itself, always with a refusal, while the scripted one queues purchases
 * until the test settles them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/billing/DesktopBilling.h"
#include "platform/billing/ScriptedBilling.h"

namespace {

using platform::billing::DesktopBilling;
using platform::billing::Payment;
using platform::billing::ScriptedBilling;

TEST(BillingTest, TheDesktopRefusesEveryPaymentAtOnce) {
    DesktopBilling desktop;
    EXPECT_FALSE(desktop.available());
    std::vector<Payment> answers;
    desktop.purchase("gemsPack1", [&](const Payment& p) { answers.push_back(p); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].state, Payment::State::Refused);
    EXPECT_EQ(answers[0].error, "not available");
    EXPECT_EQ(answers[0].productId, "gemsPack1");
    EXPECT_TRUE(answers[0].orderId.empty());
}

TEST(BillingTest, AScriptedStoreAnswersWhenToldOldestFirst) {
    ScriptedBilling store;
    std::vector<Payment> answers;
    auto record = [&](const Payment& p) { answers.push_back(p); };
    store.purchase("a", record);
    store.purchase("b", record);
    store.purchase("c", record);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(store.waiting(), 3u);

    // Each of these calls settles the oldest waiting purchase: confirm takes "a", cancel "b" and
    // refuse "c". The queue is then empty, so the second confirm returns false and no callback
    // runs, which leaves 3 answers.
    EXPECT_TRUE(store.confirm("o1"));
    EXPECT_TRUE(store.cancel());
    EXPECT_TRUE(store.refuse("no network"));
    EXPECT_FALSE(store.confirm("o2"));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].productId, "a");
    EXPECT_TRUE(answers[0].confirmed());
    EXPECT_EQ(answers[0].orderId, "o1");
    EXPECT_EQ(answers[1].productId, "b");
    EXPECT_EQ(answers[1].state, Payment::State::Cancelled);
    EXPECT_EQ(answers[2].error, "no network");

    EXPECT_TRUE(store.answerAgain());
    EXPECT_EQ(answers.back().productId, "c");
    store.finish("o1");
    // The list of requests keeps purchases that were already answered, in the order they were
    // made.
    EXPECT_EQ(store.requested(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(store.finished(), std::vector<std::string>{"o1"});
}

}  // namespace
