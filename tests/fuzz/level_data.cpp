// The level files from damaged JSON: every entry is checked and read the way
// the level providers do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/description/resourse/ResourseJSON.h"
#include "game/data/LevelSkipData.h"
#include "game/data/PacksData.h"
#include "game/data/TeleportsData.h"
#include "game/field/rules/LevelFormat.h"

using game::field::rules::LevelFormat;
using nlohmann::json;

namespace {

// A number that was taken must be the number that was written: nothing past
// 32 bits is truncated into range.
void same(const json& written, int read) {
    // Compares in 64 bits: a written 4294967297 cut to 32 bits would read as 1, differ and abort.
    // Values that are not integers are not compared.
    if (written.is_number_integer() && written.get<std::int64_t>() != read) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto parsed = engine::description::resourse::ResourseJSON::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!parsed || !parsed->is_object()) return 0;
    // One immutable document is shared by the three readers and the loop, so the values they
    // return can be compared with what it holds.
    const auto root = std::make_shared<const nlohmann::json>(std::move(*parsed));
    game::data::LevelSkipData skips(root);
    game::data::TeleportsData teleports(root);
    game::data::PacksData packs(root);
    for (auto it = root->begin(); it != root->end(); ++it) {
        const json& entry = *it;
        // A result that tests false lets the entry be read as a grid. Cell rows[2][3] is then
        // compared with "row_3" inside "col_2".
        if (!LevelFormat::checkLayout(entry)) {
            const auto rows = LevelFormat::readGrid(entry, "col_", "row_");
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    same(entry["col_" + std::to_string(r)]["row_" + std::to_string(c)], rows[r][c]);
            (void)LevelFormat::toLayout(rows);
        }
        const std::string& key = it.key();
        if (key.rfind("level_", 0) == 0) {
            // Drops the six characters of the prefix, so "level_12" asks for "12".
            const auto moves = skips.getMoves(key.substr(6));
            for (std::size_t i = 0; i < moves.size(); ++i) {
                // Steps are numbered from 1 and moves from 0: moves[0] belongs to "step_1".
                const json& step = entry["step_" + std::to_string(i + 1)];
                same(step["move"], moves[i].count);
                // The names cross here: the written "col" is compared with the member called row.
                same(step["col"], moves[i].row);
            }
        }
        // The prefix has 15 characters, so "teleport_level_7" asks for "7".
        if (key.rfind("teleport_level_", 0) == 0)
            if (const auto pair = teleports.getPair(key.substr(15))) same(entry["xPosI"], pair->inCol);
    }
    if (root->contains("pack_1"))
        for (int slot = 1; slot <= 12; ++slot) (void)packs.getLevelID(1, slot);
    return 0;
}
