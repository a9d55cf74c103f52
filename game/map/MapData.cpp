/*
 * Prefers the data provider's LevelsData and falls back to the LevelsResults instance when
 * provider or data is missing.
 */
#include "game/map/MapData.h"

#include "game/Kestrune.h"
#include "game/data/LevelsData.h"
#include "game/data/OJSON.h"

namespace game::map {

data::LevelsResults* levelsResults() {
    if (Kestrune::dataProvider)
        if (auto levels = Kestrune::dataProvider->get<data::LevelsData>()) return levels.get();
    return data::LevelsResults::instance();
}

}  // namespace game::map
