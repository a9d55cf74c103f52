/*
 * Hands out pieces by id and takes them back for reuse, one free list per gem code. An id is the
 * piece's index in the piece store, which grows but does not shrink until clear, so ids stay valid
 * while lists empty and refill. Clearing makes every id held elsewhere stale.
 */
#include "game/field/rules/match3/GemPool.h"

namespace game::field::rules::match3 {

namespace {
constexpr int FIRST = BLOCK_BLUE_TYPE;
constexpr int COUNT = BLOCK_LIGHTBLUE_TYPE - BLOCK_BLUE_TYPE + 1;
bool validCode(int code) { return code >= FIRST && code < FIRST + COUNT; }
}  // namespace

void GemPool::build() {
    clear();
    mFree.assign(COUNT, {});
    for (int c = 0; c < COUNT; ++c)
        for (int i = 0; i < PREPARED; ++i) mFree[c].push_back(make(FIRST + c));
}

int GemPool::make(int code) {
    Piece p;
    p.id = static_cast<int>(mPieces.size());
    p.code = code;
    mPieces.push_back(std::move(p));
    return mPieces.back().id;
}

int GemPool::take(int code) {
    // A code outside 11 to 16 falls back to the first one, which keeps the list index below in
    // range.
    if (!validCode(code)) code = FIRST;
    if (mFree.empty()) mFree.assign(COUNT, {});
    auto& list = mFree[code - FIRST];
    int id;
    if (list.empty()) {
        id = make(code);
    } else {
        id = list.front();
        list.pop_front();
    }
    Piece& p = at(id);
    p.inUse = true;
    // A freed piece is the next one taken for its code, so an id alone can't tell the old use from
    // the new; the id with its generation can.
    ++p.generation;
    return id;
}

void GemPool::free(int id) {
    Piece& p = at(id);
    // A second free of the same piece stops here; otherwise its id would sit in the list twice and
    // go out to two cells.
    if (!p.inUse) return;
    // Id, code and generation outlive the reset. Were the generation to restart at 0, a stale
    // reference could match a later use.
    unsigned gen = p.generation;
    int code = p.code;
    p = Piece{};
    p.id = id;
    p.code = code;
    p.generation = gen;
    mFree[code - FIRST].push_front(id);
}

void GemPool::clear() {
    mPieces.clear();
    mFree.clear();
}

std::size_t GemPool::freeCount(int code) const {
    if (!validCode(code) || mFree.empty()) return 0;
    return mFree[code - FIRST].size();
}

}  // namespace game::field::rules::match3
