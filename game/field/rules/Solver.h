#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "game/field/rules/Board.h"

namespace game::field::rules {

// Breadth-first search over the boards at rest, stepping pieces the way a
// stored solution is played back, so a found solution replays to the win.
class Solver {
public:
    struct Result {
        bool solved = false;
        bool exhausted = false;   // the state budget ran out before an answer
        std::vector<Move> moves;  // a shortest solution
        std::size_t states = 0;   // rest states seen
    };

    static Result solve(const Level& level, const LevelContext& context, std::size_t maxStates = 400000);

    // The steps worth trying on a board at rest: every movable piece by every
    // count up to its free distance either way.
    static std::vector<Move> candidates(const Board& board);
};

}  // namespace game::field::rules
