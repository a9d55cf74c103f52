// Replays a level headless and prints the outcome as JSON.
//   level_replay --data content/global/data --level 12 --grade 100 [--fps 30]
//   level_replay --data content/global/data --level 12 --moves "9,2,3;10,5,-1"
// Moves are in the stored steps' order: "col" (the board row), "row" (the
// board column), "move".
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/field/rules/LevelFormat.h"
#include "game/field/rules/Replay.h"

using namespace game::field::rules;

namespace {

int usage() {
    std::cerr << "usage: level_replay --data DIR --level ID (--grade 10|25|50|100 | --moves \"col,row,move;...\")"
                 " [--pack P --slot S] [--fps F]\n";
    return 2;
}

}  // namespace

// Bad arguments exit with 2 and an unknown level with 1. A finished replay exits with 0 even when
// the level was lost, so a script has to read "won" from the JSON.
int main(int argc, char** argv) {
    std::string data, id, moves;
    int grade = 0, pack = 0, slot = 0;
    double fps = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--data") data = v;
        else if (k == "--level") id = v;
        else if (k == "--grade") grade = std::atoi(v.c_str());
        else if (k == "--moves") moves = v;
        else if (k == "--pack") pack = std::atoi(v.c_str());
        else if (k == "--slot") slot = std::atoi(v.c_str());
        else if (k == "--fps") fps = std::atof(v.c_str());
        else return usage();
    }
    // Grade 0 counts as not given, which is also what atoi makes of a word. Writing the rate test
    // as !(fps > 0) turns away NaN along with zero and negative rates.
    if (data.empty() || id.empty() || (grade == 0 && moves.empty()) || !(fps > 0)) return usage();
    LevelSet set = LevelSet::load(data);
    // Load faults go to stderr and do not stop the run, so stdout holds nothing but the JSON.
    for (const auto& f : set.faults) std::cerr << f << "\n";
    auto it = set.levels.find(id);
    if (it == set.levels.end()) {
        std::cerr << "no level " << id << "\n";
        return 1;
    }
    // Without --pack, the first play slot holding this level supplies both numbers and replaces
    // any --slot value. If no slot holds it, pack stays 0 and the context below falls back to pack
    // 1.
    if (pack == 0)
        for (auto [p, s] : set.playSlots(12))
            if (set.levelId(p, s) == id) {
                pack = p;
                slot = s;
                break;
            }
    // The last value follows the pack after that fallback: pack 2 gives 80, pack 3 gives 100.
    LevelContext ctx{pack ? pack : 1, slot ? slot : 1, id, 1, (pack ? pack : 1) <= 2 ? 80 : 100};
    Replay::Result r;
    // Moves win over a grade when both are given.
    if (!moves.empty()) {
        const auto list = LevelFormat::parseStepList(moves);
        if (!list) return usage();
        r = Replay::drags(it->second, ctx, *list, fps);
    } else {
        r = Replay::grade(it->second, ctx, grade, fps);
    }
    nlohmann::json out = {{"level", id},           {"pack", ctx.pack},
                          {"slot", ctx.slot},      {"won", r.won},
                          {"stars", r.stars},      {"score", r.score},
                          {"coins", r.coins},      {"clock", r.clock},
                          {"allGemsCrushed", r.allGemsCrushed},
                          {"skipped", r.skipped},  {"refused", r.refused},
                          {"historyLength", r.historyLength}};
    nlohmann::json grid = nlohmann::json::array();
    std::stringstream g(r.grid);
    std::string line;
    while (std::getline(g, line)) grid.push_back(line);
    out["grid"] = grid;
    std::cout << out.dump(2) << "\n";
    return 0;
}
