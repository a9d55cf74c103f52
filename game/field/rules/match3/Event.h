#pragma once
#include <string>
#include <vector>

namespace game::field::rules::match3 {

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool operator==(const Rect&) const = default;
};

// One-shot happenings the view turns into sounds, clips and windows. The
// lasting state (pieces, charges, flights, arrow) is read from the board.
struct Event {
    enum class Type {
        Sound,           // name, slot
        RemoveStart,     // piece, name: "remove_type_match3" or "remove_type_bomb"
        ShardBurst,      // piece (its code), x, y: board units
        IceBreak,        // piece
        BonusPut,        // piece, value: kind
        Lightning,       // name: "lightStrikes" or "lightBoost"; x, y to x2, y2: board units
        LightningClear,  // every lightning clip goes
        FlightStart,     // value: flight id
        FlightEnd,       // value: flight id
        OpenTutorial,    // name: type; rect and y in stage pixels
        CloseTutorial,
        Blocker,         // value 1 shown (rects: holes in stage pixels), 0 hidden
        OpenWin,
        OpenFail,        // value: diamonds still missing
    };
    Event(Type t = Type::Sound) : type(t) {}

    Type type;
    std::string name;
    int slot = -1;
    int piece = -1;
    int value = 0;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    Rect rect;
    std::vector<Rect> rects;
};

}  // namespace game::field::rules::match3
