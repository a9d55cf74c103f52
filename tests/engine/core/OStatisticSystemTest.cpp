/*
 * Checks how the static calls of OStatisticSystem reach several registered back ends at once. Each
 * test registers a recording back end, most beside the real one from start(), makes a facade call
 * and compares what the recorder heard with the packs waiting in the real one. Registration order
 * matters, since a back end sees what earlier ones left in the shared parameters or the stored
 * properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OStatisticCorvantis.h"
#include "engine/core/OStatisticFlurry.h"
#include "engine/core/StatisticFixture.h"
#include "platform/amf/Object.h"

using engine::core::OStatisticFlurry;
using platform::amf::Value;

namespace {

// A back end that writes down what reaches it.
struct Heard : engine::core::OStatisticSystem {
    using OStatisticSystem::OStatisticSystem;
    void clickButton(const Code& button, const Args& values) override {
        lastButton = button.name;
        lastValues = values;
    }
    void doCustomEvent(const std::string& name, const Value& parameters, int interval) override {
        events.push_back(name);
        lastParameters = parameters;
        lastInterval = interval;
    }
    std::vector<std::string> events;
    std::string lastButton;
    Args lastValues;
    Value lastParameters;
    // Starts at -1 so that an event with interval 0 can be told from no event at all.
    int lastInterval = -1;
};

// An analytics back end without a service, recording its events.
struct Analytics : OStatisticFlurry {
    Analytics(engine::game::OGame* game) : OStatisticFlurry(game, "") {}
    void logEvent(const std::string& name, const Value&) override { events.push_back(name); }
    std::vector<std::string> events;
};

class StatisticFacadeTest : public StatisticTest {};

TEST_F(StatisticFacadeTest, ACustomEventSharesOneParameterObjectInOrder) {
    auto* cvt = start();
    auto* heard = OStatisticSystem::init<Heard>();
    // Packs may already be waiting after start(), so the test counts from here.
    const auto before = packsOf(cvt->waitingPacks()).size();

    Value params = Value::object();
    params["gift"] = Value(2);
    OStatisticSystem::customEvent("gift_send", params, 3000);
    // sameAs asks for the same object, not equal content. Heard adds no keys itself, so those
    // found below were written before its turn came.
    EXPECT_TRUE(heard->lastParameters.sameAs(params));
    EXPECT_TRUE(heard->lastParameters["t_log_cal"].isNumber());
    EXPECT_TRUE(heard->lastParameters["t_log_play"].isNumber());
    EXPECT_EQ(heard->lastParameters["time"], Value(3.0));
    EXPECT_EQ(heard->lastInterval, 3000);

    // Without parameters each back end starts its own map; the caller's null stays null.
    OStatisticSystem::customEvent("plain");
    EXPECT_TRUE(heard->lastParameters.isNull());
    EXPECT_EQ(packsOf(cvt->waitingPacks()).back().paramCount, 2u);

    // A class filter keeps only that kind of back end.
    OStatisticSystem::customEvent("mine", Value::null(), 0, OStatisticSystem::only<OStatisticCorvantis>());
    OStatisticSystem::customEvent("yours", Value::null(), 0, OStatisticSystem::only<Heard>());
    EXPECT_EQ(heard->events, (std::vector<std::string>{"gift_send", "plain", "yours"}));
    EXPECT_EQ(namesOf(packsOf(cvt->waitingPacks())).back(), "mine");
    // Three more, not four: gift_send, plain and mine reached this back end, while yours was
    // filtered out.
    EXPECT_EQ(packsOf(cvt->waitingPacks()).size(), before + 3);
}

TEST_F(StatisticFacadeTest, BannerClicksPassTheirValuesSeparately) {
    auto* heard = OStatisticSystem::init<Heard>();
    OStatisticSystem::clickBannerInMoregames(17, 3);
    EXPECT_EQ(heard->lastButton, "banner_in_moregames");
    EXPECT_EQ(heard->lastValues, (OStatisticSystem::Args{Value(17), Value(3)}));
    OStatisticSystem::clickBannerInGame(9);
    EXPECT_EQ(heard->lastValues, (OStatisticSystem::Args{Value(9)}));
    OStatisticSystem::clickLogoButton();
    EXPECT_EQ(heard->lastButton, "logo");
    // The list from the click before, with its 9, must not linger when a button has no values.
    EXPECT_TRUE(heard->lastValues.empty());
}

TEST_F(StatisticFacadeTest, TheNameIsReportedOnceAcrossBackEnds) {
    configureGame();
    auto* cvt = start();
    auto* analytics = OStatisticSystem::init<Analytics>();
    OStatisticSystem::nameEntered();
    OStatisticSystem::nameEntered();
    int named = 0;
    // Adds 1 for each pack with that name, so a second report from the repeated call would give 2.
    for (const auto& p : packsOf(cvt->waitingPacks())) named += p.name == "name_entered";
    EXPECT_EQ(named, 1);
    // The maker's back end came first and stored it; the analytics one reports nothing.
    EXPECT_TRUE(analytics->events.empty());
    // The flag is read through the other back end, which shows that both use one property store.
    EXPECT_EQ(analytics->getProperty("name_entered"), Value(true));
}

}  // namespace
