#pragma once
#include <deque>
#include <vector>

#include "game/field/rules/match3/Piece.h"

namespace game::field::rules::match3 {

// The pieces of the board and one free list per gem code. A piece in use is
// never handed out again; a free list that runs dry makes a new piece.
class GemPool {
public:
    static constexpr int PREPARED = 50;

    // Makes PREPARED pieces of each code.
    void build();
    // Takes a free piece of the code (front of its free list), marked in use.
    int take(int code);
    // Resets the piece and puts it at the front of its free list.
    void free(int id);
    // Releases every piece.
    void clear();

    Piece& at(int id) { return mPieces[static_cast<std::size_t>(id)]; }
    const Piece& at(int id) const { return mPieces[static_cast<std::size_t>(id)]; }
    std::size_t size() const { return mPieces.size(); }
    std::size_t freeCount(int code) const;

private:
    int make(int code);

    std::deque<Piece> mPieces;  // stable addresses while the pool grows
    std::vector<std::deque<int>> mFree;
};

}  // namespace game::field::rules::match3
