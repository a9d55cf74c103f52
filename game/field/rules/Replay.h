#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/field/rules/Board.h"

namespace game::field::rules {

// Plays a level headless: a solution grade through the board's own playback,
// or a list of drags made as a finger makes them, each once the board rests.
class Replay {
public:
    struct Result {
        bool won = false;
        int stars = 0;
        int score = 0;
        int coins = 0;
        double clock = 0;
        bool allGemsCrushed = false;
        bool skipped = false;
        int historyLength = 0;
        int ticks = 0;
        bool refused = false;  // the grade was unknown or a drag was not taken
        std::string grid;
    };

    static Result grade(const Level& level, const LevelContext& context, int value, double fps = 60);
    static Result drags(const Level& level, const LevelContext& context, const std::vector<Move>& moves,
                        double fps = 60);

    // Frames until the board has rested for two of them; false when it did not.
    static bool settle(Board& board, double fps, int maxFrames = 20000);
};

}  // namespace game::field::rules
