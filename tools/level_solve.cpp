// Finds a shortest solution of a level and prints it in the stored format.
//   level_solve --data content/global/data --level 12
//   level_solve --layout board.txt [--teleport inCol,inRow,outCol,outRow]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/field/rules/LevelFormat.h"
#include "game/field/rules/Solver.h"

using namespace game::field::rules;

// Exits with 0 only when a solution was found; 1 covers an unsolved level as well as a bad layout
// or unknown id, and 2 means wrong options.
int main(int argc, char** argv) {
    std::string data, id, layoutFile, teleport;
    std::size_t maxStates = 400000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--data") data = v;
        else if (k == "--level") id = v;
        else if (k == "--layout") layoutFile = v;
        else if (k == "--teleport") teleport = v;
        else if (k == "--max-states") maxStates = std::strtoul(v.c_str(), nullptr, 10);
        else {
            std::cerr << "unknown option " << k << "\n";
            return 2;
        }
    }
    Level level;
    // A layout file takes precedence over --data, and --level then only labels the output.
    if (!layoutFile.empty()) {
        std::ifstream in(layoutFile);
        std::stringstream text;
        text << in.rdbuf();
        auto layout = Layout::fromText(text.str());
        if (!layout) {
            std::cerr << "not a 10 x 8 layout: " << layoutFile << "\n";
            return 1;
        }
        level.id = id.empty() ? "layout" : id;
        level.layout = *layout;
        // The pair is stored only when all four numbers parse; "1,2,3" yields three and leaves the
        // level's teleport as it was.
        TeleportPair t;
        if (!teleport.empty() && std::sscanf(teleport.c_str(), "%d,%d,%d,%d", &t.inCol, &t.inRow, &t.outCol, &t.outRow) == 4)
            level.teleport = t;
    } else if (!data.empty() && !id.empty()) {
        LevelSet set = LevelSet::load(data);
        auto it = set.levels.find(id);
        if (it == set.levels.end()) {
            std::cerr << "no level " << id << "\n";
            return 1;
        }
        level = it->second;
    } else {
        std::cerr << "usage: level_solve (--data DIR --level ID | --layout FILE [--teleport a,b,c,d]) [--max-states N]\n";
        return 2;
    }
    LevelContext ctx{1, 2, level.id, 1, 100};
    // A sound start layout stands still until the player moves.
    Board still(level, ctx);
    // Three ticks without a move must leave the text unchanged, the board at rest and the history
    // at one entry. The result is only reported as "stable"; it affects neither the search nor the
    // exit code.
    for (int i = 0; i < 3; ++i) still.tick();
    const bool stable = still.dump() == level.layout.toText() && still.isAtRest() && still.historyLength() == 1;
    Solver::Result r = Solver::solve(level, ctx, maxStates);
    // "moves" is the number of steps. The steps themselves appear under "solution", a key that is
    // absent when nothing was found.
    nlohmann::json out = {{"level", level.id}, {"solved", r.solved}, {"exhausted", r.exhausted},
                          {"states", r.states}, {"moves", r.moves.size()}, {"stable", stable}};
    if (r.solved) out["solution"] = LevelFormat::writeSteps(r.moves);
    std::cout << out.dump() << "\n";
    return r.solved ? 0 : 1;
}
