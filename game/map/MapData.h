#pragma once
#include "game/data/LevelsResults.h"

namespace game::map {

// The level results of the current player, or none before the data loads.
data::LevelsResults* levelsResults();

}  // namespace game::map
