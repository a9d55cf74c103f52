#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/field/rules/Layout.h"

namespace game::field::rules {

// The level data files: layouts ("level_" + id: "col_i" = board row i + 1,
// "row_j" = board column j + 1), stored solutions ("step_1".. with "col" = row,
// "row" = column, "move"), teleports ("teleport_level_" + id), the pack table
// and the demo boards. One reader for the providers, the tools and the tests.
class LevelFormat {
public:
    LevelFormat() = delete;

    static std::string layoutKey(const std::string& id) { return "level_" + id; }
    static std::string solutionKey(const std::string& id) { return "level_" + id; }
    static std::string teleportKey(const std::string& id) { return "teleport_level_" + id; }
    static std::string tutorialKey(const std::string& id) { return "tutorial_" + id; }

    // A grid read by counting and indexing: outer + i for i below the count of
    // entries, each read the same way with inner + j. A missing or non-integer
    // value reads as -1.
    static std::vector<std::vector<int>> readGrid(const nlohmann::json& grid, const std::string& outer,
                                                  const std::string& inner);
    // Fault of a grid that is not exactly n entries outer0.. each of m entries
    // inner0.. of known codes; nothing when it is sound.
    static std::optional<std::string> checkGrid(const nlohmann::json& grid, const std::string& outer, int n,
                                                const std::string& inner, int m);
    // 10 x 8 cells, known codes, exactly two coins.
    static std::optional<std::string> checkLayout(const nlohmann::json& level);
    static Layout toLayout(const std::vector<std::vector<int>>& rows);
    static nlohmann::json writeLayout(const Layout& layout);

    // The step objects in number order ("step_1" to "step_" + count).
    static std::vector<nlohmann::json> readSteps(const nlohmann::json& solution);
    static std::optional<std::string> checkSteps(const nlohmann::json& solution);
    static Move toMove(const nlohmann::json& step);
    static nlohmann::json writeSteps(const std::vector<Move>& moves);
    // Steps written as the stored ones read, "col,row,move;...": col is the
    // board row and row the board column. Nothing when a step is malformed.
    static std::optional<std::vector<Move>> parseStepList(const std::string& text);

    static std::optional<std::string> checkTeleport(const nlohmann::json& teleport);
    static TeleportPair toTeleport(const nlohmann::json& teleport);
    static nlohmann::json writeTeleport(const TeleportPair& t);

    // Reads a JSON file; nothing, with the reason, when it cannot.
    static std::optional<nlohmann::json> readFile(const std::string& path, std::string& error);
};

// Every level of the data folder with its teleport and stored solution, and
// the pack table. Levels that fail a check are left out with their fault.
struct LevelSet {
    std::map<std::string, Level> levels;
    std::vector<std::string> faults;
    nlohmann::json packs = nlohmann::json::object();

    static LevelSet load(const std::string& dataDir);
    // Level id of a pack slot: a level id, "bonus", or empty when absent.
    std::string levelId(int pack, int slot) const;
    // (pack, slot) of every playable slot of the packs 1..packCount, in order.
    std::vector<std::pair<int, int>> playSlots(int packCount) const;
};

}  // namespace game::field::rules
