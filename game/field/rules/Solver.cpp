#include "game/field/rules/Solver.h"

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace game::field::rules {

std::vector<Move> Solver::candidates(const Board& board) {
    std::vector<Move> out;
    const std::optional<TeleportPair>& teleport = board.level().teleport;
    for (int i : board.movableBlocks()) {
        const Piece& p = board.pieces()[i];
        if (!p.onBoard) continue;
        if (p.code == code::LIFT_V) {
            for (int n = 1; n < p.row; ++n) out.push_back({p.col, p.row, -n});
            for (int r = p.row + 1; r <= FIELD_ROWS && board.cell(p.col, r) == Board::NONE; ++r)
                out.push_back({p.col, p.row, r - p.row});
            continue;
        }
        // A loose piece falls at the first gap and drops the rest of its
        // steps, so longer drags end alike; nothing else can fill the gap
        // first. A piece that enters the teleport on the way goes on from its
        // exit, so past the entrance every count is tried.
        const bool loose = isLoose(p.code);
        for (int dir : {-1, 1}) {
            bool teleported = false;
            for (int c = p.col + dir; c >= 1 && c <= FIELD_COLS && board.cell(c, p.row) == Board::NONE; c += dir) {
                out.push_back({p.col, p.row, c - p.col});
                if (teleport && teleport->inCol == c && teleport->inRow == p.row) teleported = true;
                if (loose && !teleported && board.cell(c, p.row + 1) == Board::NONE) break;
            }
        }
    }
    return out;
}

namespace {

// Plays one step on a board at rest: true when it comes to rest again.
bool play(Board& board, const Move& move) {
    board.giveStep(move);
    board.finishTick();
    return board.settleFast();
}

struct KeyHash {
    std::size_t operator()(const Board::RestKey& key) const {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    }
};

}  // namespace

// The boards are not kept: each node holds its parent and its step, and the
// node to expand is played again from the start along its path. Nodes come
// in breadth-first order, so consecutive ones share most of their path and
// only the part below the common one is played again.
Solver::Result Solver::solve(const Level& level, const LevelContext& context, std::size_t maxStates) {
    Result result;
    Board start(level, context);
    start.setRecordHistory(false);
    start.setPlaybackTiming(true);
    if (!start.settleFast()) {
        result.solved = start.isFinished();
        return result;
    }
    struct Node {
        int parent;
        Move move;
    };
    std::vector<Node> nodes{{-1, {}}};
    std::unordered_set<Board::RestKey, KeyHash> seen{start.restKey()};
    // The boards along the path of the node expanded last, from the start.
    std::vector<int> lineNodes{0};
    std::vector<Board> line;
    line.push_back(std::move(start));
    std::vector<int> chain;
    auto path = [&](int node, const Move& last) {
        std::vector<Move> moves{last};
        for (int n = node; n > 0; n = nodes[n].parent) moves.insert(moves.begin(), nodes[n].move);
        return moves;
    };
    std::size_t depth = 0;
    for (std::size_t begin = 0, end = 1; begin < end; begin = end, end = nodes.size(), ++depth) {
        for (std::size_t n = begin; n < end; ++n) {
            std::size_t d = depth;
            chain.clear();
            for (int a = static_cast<int>(n); d >= lineNodes.size() || lineNodes[d] != a; --d) {
                chain.push_back(a);
                a = nodes[a].parent;
            }
            line.erase(line.begin() + static_cast<std::ptrdiff_t>(d) + 1, line.end());
            lineNodes.resize(d + 1);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                Board b = line.back();
                play(b, nodes[*it].move);
                line.push_back(std::move(b));
                lineNodes.push_back(*it);
            }
            const Board& board = line.back();
            for (const Move& m : candidates(board)) {
                Board b = board;
                const bool rest = play(b, m);
                if (b.isFinished()) {
                    result.solved = true;
                    result.moves = path(static_cast<int>(n), m);
                    result.states = seen.size();
                    return result;
                }
                if (!rest || !seen.insert(b.restKey()).second) continue;
                nodes.push_back({static_cast<int>(n), m});
                if (seen.size() >= maxStates) {
                    result.exhausted = true;
                    result.states = seen.size();
                    return result;
                }
            }
        }
    }
    result.states = seen.size();
    return result;
}

}  // namespace game::field::rules
