// The record of taken gifts in the player's save.
#include "game/social/GiftLedger.h"

#include <gtest/gtest.h>

#include "game/data/GameInfoFixture.h"

namespace {

using game::social::GiftLedger;

class GiftLedgerTest : public GameInfoFixture {};

TEST_F(GiftLedgerTest, AGiftIsCreditedOnceOnlyAfterTheNetworkTookIt) {
    GiftLedger ledger(*info);
    const int coins = info->prCoin();
    ledger.sent("g1", "send_coins_60");
    EXPECT_EQ(ledger.credit("g1"), 0) << "not taken yet";
    ledger.taken("g1");
    ledger.taken("g1");
    EXPECT_EQ(ledger.credit("g1"), 60);
    EXPECT_EQ(ledger.credit("g1"), 0);
    // Taken again from a list loaded before the take: nothing more.
    ledger.sent("g1", "send_coins_60");
    ledger.taken("g1");
    EXPECT_EQ(ledger.credit("g1"), 0);
    EXPECT_EQ(ledger.creditOutstanding(), 0);
    EXPECT_EQ(info->prCoin(), coins + 60);
    // An answer for a gift never sent credits nothing.
    ledger.taken("g2");
    EXPECT_EQ(ledger.credit("g2"), 0);
}

TEST_F(GiftLedgerTest, WhatTheNetworkTookBeforeARestartIsCreditedAfterIt) {
    {
        GiftLedger ledger(*info);
        ledger.sent("answered", "send_lives_2");
        ledger.taken("answered");   // the answer came, the success alert never closed
        ledger.sent("dropped", "send_undoes_2");  // the answer was lost on the way
        ledger.sent("kept", "send_coins_100");    // the network still lists it
    }
    info->flush();
    auto& again = restart();
    const int lives = again.prLife(), undoes = again.prUndoes(), coins = again.prCoin();
    GiftLedger ledger(again);
    ledger.reconcile({"kept", "other"});
    EXPECT_EQ(ledger.creditOutstanding(), 2);
    EXPECT_EQ(again.prLife(), lives + 2);
    EXPECT_EQ(again.prUndoes(), undoes + 2);
    EXPECT_EQ(again.prCoin(), coins);
    EXPECT_TRUE(ledger.isCredited("answered"));
    EXPECT_TRUE(ledger.isCredited("dropped"));
    EXPECT_FALSE(ledger.isCredited("kept"));
    ledger.reconcile({"kept"});
    EXPECT_EQ(ledger.creditOutstanding(), 0);
}

// What a taken gift adds, by its type, within the caps one gift may carry.
TEST_F(GiftLedgerTest, EachItemGoesToItsOwnCount) {
    struct Case {
        const char* data;
        int lives, coins, undoes, solutions, stars;
    };
    const Case cases[] = {
        {"send_lives_2", 2, 0, 0, 0, 0},      {"send_coins_100", 0, 100, 0, 0, 0},
        {"send_undoes_9", 0, 0, 2, 0, 0},     {"send_solution3_1", 0, 0, 0, 1, 0},
        {"send_star_1", 0, 0, 0, 0, 1},       {"send_solution1_1", 0, 0, 0, 0, 0},
        {"send_coins_-5", 0, 0, 0, 0, 0},     {"send_coins_0", 0, 0, 0, 0, 0},
        {"send_lives_1", 1, 0, 0, 0, 0},      {"ask_coins_100", 0, 0, 0, 0, 0},
    };
    GiftLedger ledger(*info);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const std::string id = "t" + std::to_string(++n);
        const int lives = info->prLife(), coins = info->prCoin(), undoes = info->prUndoes(),
                  sol = info->prSolutions3(), stars = info->prGiftedStars();
        ledger.sent(id, c.data);
        ledger.taken(id);
        ledger.credit(id);
        EXPECT_EQ(info->prLife() - lives, c.lives);
        EXPECT_EQ(info->prCoin() - coins, c.coins);
        EXPECT_EQ(info->prUndoes() - undoes, c.undoes);
        EXPECT_EQ(info->prSolutions3() - sol, c.solutions);
        EXPECT_EQ(info->prGiftedStars() - stars, c.stars);
    }
}

}  // namespace
