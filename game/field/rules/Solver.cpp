#include "game/field/rules/Solver.h"

#include <string>
#include <unordered_map>
#include <utility>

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
    std::unordered_map<std::string, int> seen{{start.restKey(), 0}};
    std::vector<std::pair<Board, int>> layer;
    layer.emplace_back(std::move(start), 0);
    auto path = [&](int node, const Move& last) {
        std::vector<Move> moves{last};
        for (int n = node; n > 0; n = nodes[n].parent) moves.insert(moves.begin(), nodes[n].move);
        return moves;
    };
    while (!layer.empty()) {
        std::vector<std::pair<Board, int>> next;
        for (auto& [board, node] : layer) {
            for (const Move& m : candidates(board)) {
                Board b = board;
                b.giveStep(m);
                b.finishTick();
                const bool rest = b.settleFast();
                if (b.isFinished()) {
                    result.solved = true;
                    result.moves = path(node, m);
                    result.states = seen.size();
                    return result;
                }
                if (!rest) continue;
                auto [it, fresh] = seen.emplace(b.restKey(), static_cast<int>(nodes.size()));
                if (!fresh) continue;
                nodes.push_back({node, m});
                if (seen.size() >= maxStates) {
                    result.exhausted = true;
                    result.states = seen.size();
                    return result;
                }
                next.emplace_back(std::move(b), it->second);
            }
        }
        layer = std::move(next);
    }
    result.states = seen.size();
    return result;
}

}  // namespace game::field::rules
