/*
 * Feeds the level data providers with shipped files, with small documents built in place and with
 * null, which stands for a file that did not load. Providers answer by level or pack id; a faulty
 * entry is refused on its own with a logged reason. Tests that check the log create the LogLines
 * capture before the provider, so lines written during construction are caught too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "game/data/LevelSkipData.h"
#include "game/data/LevelsData.h"
#include "game/data/LevelsTimeData.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/data/TeleportsData.h"
#include "game/data/TutorialData.h"
#include "game/field/rules/LevelFormat.h"
#include "support/LogLines.h"

using namespace game::data;
using nlohmann::json;

namespace {

// Malformed text makes json::parse throw, which fails the test at once instead of handing on an
// empty document.
std::shared_ptr<const json> parsed(const std::string& text) { return std::make_shared<const json>(json::parse(text)); }

// Needs KESTRUNE_APP_DIR in the environment. A failed read fails the test and returns null, which
// the providers take as a file that did not load.
std::shared_ptr<const json> shipped(const std::string& name) {
    std::string error;
    auto v = game::field::rules::LevelFormat::readFile(std::string(std::getenv("KESTRUNE_APP_DIR")) + "/global/data/" + name, error);
    EXPECT_TRUE(v.has_value()) << error;
    return v ? std::make_shared<const json>(*v) : nullptr;
}

// A sound layout with its rows written in the given order.
json layout(const std::vector<int>& order) {
    // The key names run against their meaning: "col_" numbers the ten rows and "row_" the eight
    // cells inside one.
    json level = json::object();
    for (int r : order) {
        json row = json::object();
        // Cells 0 and 7 of row 9 get the two coins, code 10, that a sound layout needs. The others
        // get a code from 0 to 2: row 1, cell 2 gives (8 + 2) % 3 = 1.
        for (int c = 7; c >= 0; --c) row["row_" + std::to_string(c)] = (r == 9 && (c == 0 || c == 7)) ? 10 : (r * 8 + c) % 3;
        level["col_" + std::to_string(r)] = row;
    }
    return level;
}

TEST(LevelsData, RowsComeOutInNumberWhateverTheKeyOrder) {
    json root = {{"level_a", layout({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})}, {"level_b", layout({9, 3, 0, 7, 1, 8, 2, 6, 4, 5})}};
    LevelsData data(std::make_shared<const json>(root));
    auto a = data.getLevel("a"), b = data.getLevel("b");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->size(), 10u);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ((*a)[1][2], (8 + 2) % 3);
    EXPECT_EQ((*a)[9][0], 10);
    // An unknown id gives an empty layout, not an empty optional; the latter is kept for a file
    // that did not load.
    EXPECT_TRUE(data.getLevel("missing")->empty());
    // The layout counts from one with the column first, so (8, 10) is the coin stored under col_9,
    // row_7.
    EXPECT_EQ(data.getLayout("a")->at(8, 10), 10);
}

// One way to damage a sound layout, with a part of the log line that must name the damage.
struct Refusal {
    const char* name;
    std::function<void(json&)> spoil;
    const char* logPart;
};

TEST(LevelsData, EveryFaultyLayoutIsRefusedWithItsReasonAndTheRestLoad) {
    // Each entry changes one thing, so the logged reason can be tied to it. Renaming col_4 to
    // col_10 keeps ten entries and so gets past the count to the numbering. A coin put at col_0
    // makes three with the two in col_9, and clearing one of those leaves one.
    const Refusal refusals[] = {
        {"a missing row", [](json& l) { l.erase("col_4"); }, "9 entries, 10 expected"},
        {"a gap in the rows", [](json& l) { l["col_10"] = l["col_4"]; l.erase("col_4"); }, "lacks col_4"},
        {"a short row", [](json& l) { l["col_2"].erase("row_7"); }, "col_2 holds 7 entries"},
        {"an unknown code", [](json& l) { l["col_3"]["row_1"] = 5; }, "unknown code 5 at col_3 row_1"},
        {"a text for a code", [](json& l) { l["col_3"]["row_1"] = "1"; }, "col_3 row_1 is not a whole number"},
        // Past 32 bits a number is refused, not truncated into a stone (2) or a coin.
        {"a code of 2^32 + 2", [](json& l) { l["col_3"]["row_1"] = 4294967298LL; }, "col_3 row_1 is not a whole number"},
        {"a code past 64 bits", [](json& l) { l["col_3"]["row_1"] = 18446744073709551615ULL; }, "is not a whole number"},
        {"three coins", [](json& l) { l["col_0"]["row_0"] = 10; }, "3 coins"},
        {"one coin", [](json& l) { l["col_9"]["row_0"] = 0; }, "1 coins"},
    };
    for (const Refusal& r : refusals) {
        // A fresh layout for each turn, or the damage of one case would carry over into the next.
        json bad = layout({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        r.spoil(bad);
        kestrune::test::LogLines log;
        // The sound level beside the bad one shows that a refusal costs a single level and not the
        // whole document.
        LevelsData data(std::make_shared<const json>(json{{"level_bad", bad}, {"level_good", layout({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})}}));
        EXPECT_TRUE(data.isRefused("bad")) << r.name;
        EXPECT_TRUE(data.getLevel("bad")->empty()) << r.name;
        EXPECT_EQ(data.getLevel("good")->size(), 10u) << r.name;
        EXPECT_TRUE(log.contains("levelID = bad")) << r.name << "\n" << log.all();
        EXPECT_TRUE(log.contains(r.logPart)) << r.name << "\n" << log.all();
    }
}

TEST(LevelsData, AFileThatDidNotLoadAnswersNothingWithALogLine) {
    kestrune::test::LogLines log;
    LevelsData layouts(nullptr);
    LevelSkipData skips(nullptr);
    TeleportsData teleports(nullptr);
    TutorialData tutorials(nullptr);
    PacksData packs(nullptr);
    // The shape of the empty answer differs by provider: an empty optional here, an empty board
    // for tutorials and a zero for the pack size.
    EXPECT_FALSE(layouts.getLevel("7").has_value());
    EXPECT_FALSE(skips.getSkips("7").has_value());
    EXPECT_FALSE(teleports.getTeleport("7").has_value());
    EXPECT_TRUE(tutorials.getLevel("7").empty());
    EXPECT_EQ(packs.getNumLevelsInPack(1), 0);
    EXPECT_FALSE(packs.getLevelID(1, 2).has_value());
    for (const char* line : {"can't read level data for levelID = 7", "can't read solution data for levelID = 7",
                             "can't get teleports data for levelID = 7", "can't get tutorial params for levelID = 7",
                             "can't get num packs", "can't get levelId for packId = 1 level = 2"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.all();
}

TEST(LevelSkipData, StepsComeInNumberOrderAndFaultyOnesAreRefused) {
    json steps = json::object();
    // Each step's move repeats its number, so the order can be checked later. As text "step_10"
    // sorts before "step_2", which would put move 10 in second place. The row stays within 1 to 8:
    // step 7 gives 8 and step 8 gives 1.
    for (int i = 15; i >= 1; --i) steps["step_" + std::to_string(i)] = {{"col", 10}, {"row", 1 + i % 8}, {"move", i}};
    kestrune::test::LogLines log;
    LevelSkipData data(std::make_shared<const json>(json{
        {"level_1", steps},
        {"level_gap", {{"step_1", {{"col", 1}, {"row", 1}, {"move", 1}}}, {"step_3", {{"col", 1}, {"row", 1}, {"move", 1}}}}},
        {"level_off", {{"step_1", {{"col", 11}, {"row", 1}, {"move", 1}}}}},
        {"level_text", {{"step_1", {{"col", 1}, {"row", 1}, {"move", "2"}}}}},
        {"level_wide", {{"step_1", {{"col", 1}, {"row", 1}, {"move", 4294967297LL}}}}},
        {"level_wideCell", {{"step_1", {{"col", 4294967297LL}, {"row", 1}, {"move", 1}}}}}}));
    auto got = data.getSkips("1");
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ((*got)[i]["move"], i + 1);
    // "col" is the row, "row" the column.
    auto moves = data.getMoves("1");
    // Step 1 was written with col 10 and row 1 + 1 % 8 = 2.
    EXPECT_EQ(moves[0].row, 10);
    EXPECT_EQ(moves[0].column, 2);
    // The last two hold 2^32 + 1, which would pass as a valid 1 if it were cut to 32 bits; "off"
    // names row 11 of a board with ten.
    for (const char* id : {"gap", "off", "text", "wide", "wideCell"}) {
        EXPECT_TRUE(data.isRefused(id)) << id;
        EXPECT_TRUE(data.getSkips(id)->empty()) << id;
    }
    EXPECT_TRUE(log.contains("lacks step_2 (gap in numbering)")) << log.all();
    EXPECT_TRUE(log.contains("outside the board")) << log.all();
    EXPECT_TRUE(log.contains("lacks a whole number move")) << log.all();
    // An unknown level has no steps but is no fault, so the answer is present and empty.
    EXPECT_TRUE(data.getSkips("none")->empty());
}

TEST(TeleportsData, ShippedPairsAndFaultyOnes) {
    TeleportsData shippedData(shipped("levelTeleports.json"));
    auto t = shippedData.getTeleport("64");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (json{{"xPosI", 4}, {"yPosI", 6}, {"xPosO", 6}, {"yPosO", 6}}));
    // A level without a teleport and a refused teleport both give an empty optional; the log tells
    // them apart.
    EXPECT_FALSE(shippedData.getTeleport("1").has_value());
    // Level a enters at column 9 of eight, b has entrance and exit on one cell, and d starts at
    // 2^32 + 3. Level c ends in the corner at column 8, row 10, which still counts as inside.
    kestrune::test::LogLines log;
    TeleportsData data(parsed(R"({"teleport_level_a": {"xPosI": 9, "yPosI": 1, "xPosO": 2, "yPosO": 2},
                                 "teleport_level_b": {"xPosI": 3, "yPosI": 3, "xPosO": 3, "yPosO": 3},
                                 "teleport_level_c": {"xPosI": 1, "yPosI": 1, "xPosO": 8, "yPosO": 10},
                                 "teleport_level_d": {"xPosI": 4294967299, "yPosI": 1, "xPosO": 2, "yPosO": 2}})"));
    EXPECT_FALSE(data.getTeleport("a").has_value());
    EXPECT_FALSE(data.getTeleport("d").has_value()) << "2^32 + 3 is not read as 3";
    EXPECT_TRUE(log.contains("levelID = d: the teleport lacks a whole number xPosI")) << log.all();
    EXPECT_FALSE(data.getTeleport("b").has_value());
    EXPECT_EQ(data.getPair("c")->outRow, 10);
    EXPECT_TRUE(log.contains("levelID = a: the teleport entrance lies outside the board")) << log.all();
    EXPECT_TRUE(log.contains("levelID = b: the teleport entrance is its exit")) << log.all();
}

TEST(PacksData, SlotsPacksAndCounts) {
    std::map<std::string, int> stored;
    // The second argument is the number of packs in play, and the callback receives the counts to
    // be stored.
    PacksData packs(shipped("packsData.json"), 10, [&](const std::string& k, int v) { stored[k] = v; });
    EXPECT_EQ(packs.getLevelID(1, 6), PacksData::BONUS_LEVEL);
    // A slot past the eleventh of a known pack gives the text "undefined", while an unknown pack
    // gives an empty optional and a log line.
    EXPECT_EQ(packs.getLevelID(1, 12), "undefined");
    // Pack 11 can be read from the data although only ten packs are in play; getPacksCount answers
    // the latter.
    EXPECT_EQ(packs.getNumLevelsInPack(11), 11);
    EXPECT_EQ(packs.getNumLevelsInPack(13), 0);
    EXPECT_EQ(packs.getPacksCount(), 10);
    {
        kestrune::test::LogLines log;
        EXPECT_FALSE(packs.getLevelID(13, 1).has_value());
        EXPECT_TRUE(log.contains("can't get levelId for packId = 13 level = 1"));
    }
    EXPECT_EQ(stored["packsCount"], 10);
    EXPECT_EQ(stored["pack_10_maxlevel"], 11);
    // Uses count because operator[] would create the missing key and hide that nothing was stored.
    EXPECT_EQ(stored.count("pack_11_maxlevel"), 0u);
}

TEST(LevelsTimeData, TheLimitFollowsThePack) {
    LevelsTimeData times(parsed(R"({"level_12": 5, "level_25": 7})"));
    // The 5 and 7 in the data do not show in the answers, and level 1 has no entry at all: packs 1
    // and 2 give 80, pack 3 gives 100.
    EXPECT_EQ(times.getLevelTime(2, "12"), 80);
    EXPECT_EQ(times.getLevelTime(1, "1"), 80);
    EXPECT_EQ(times.getLevelTime(3, "25"), 100);
}

TEST(TutorialData, ShippedDemoBoardsAreColumnsOfRows) {
    TutorialData data(shipped("tutorialData.json"));
    for (const char* id : {"10_simple", "18", "19", "28", "29", "42", "55"}) {
        auto board = data.getLevel(id);
        // Boards are indexed column first and from zero: seven columns of six cells, so [4][5] is
        // the last cell of the fifth column.
        ASSERT_EQ(board.size(), 7u) << id;
        for (const auto& column : board) EXPECT_EQ(column.size(), 6u) << id;
    }
    auto stones = data.getLevel("10_simple");
    EXPECT_EQ(stones[0][2], 10);
    EXPECT_EQ(stones[4][5], 10);
    EXPECT_EQ(stones[1][2], 2);
    auto lift = data.getLevel("19");
    EXPECT_EQ(lift[4][5], 4);
    EXPECT_EQ(lift[5][1], 1);
    EXPECT_TRUE(data.getLevel("1").empty());
}

// The registry files a provider under its class, so adding a second one of that class replaces the
// first, and a class that was not added gives null.
TEST(OJSON, FilesOneProviderPerClass) {
    OJSON registry;
    auto first = std::make_shared<LevelsTimeData>(parsed("{}"));
    auto second = std::make_shared<LevelsTimeData>(parsed("{}"));
    registry.add(first);
    EXPECT_EQ(registry.get<LevelsTimeData>(), first);
    EXPECT_EQ(registry.get<PacksData>(), nullptr);
    registry.add(second);
    EXPECT_EQ(registry.get<LevelsTimeData>(), second);
    registry.dispose();
    EXPECT_EQ(registry.get<LevelsTimeData>(), nullptr);
}

}  // namespace
