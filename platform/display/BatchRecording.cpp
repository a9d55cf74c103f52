/*
 * Appends triangles in drawing order, extending the last run while the state stays the same and
 * opening a new run otherwise.
 */
#include "platform/display/BatchRecording.h"

namespace platform::display {

void BatchRecording::add(const Run& state, const SDL_Vertex* vertices, std::size_t vertexCount, const int* indices,
                         std::size_t indexCount) {
    bool same = !mRuns.empty();
    if (same) {
        const Run& last = mRuns.back();
        // The clip rectangle matters only when clipping is on.
        same = last.texture == state.texture && last.blend == state.blend && last.scaleMode == state.scaleMode &&
               last.clipped == state.clipped && (!state.clipped || last.clip == state.clip);
    }
    if (!same) {
        Run run = state;
        run.firstVertex = mVertices.size();
        run.firstIndex = mIndices.size();
        run.vertexCount = run.indexCount = 0;
        mRuns.push_back(std::move(run));
    }
    Run& run = mRuns.back();
    // Stored indices count from the run's first vertex, not from the start of mVertices: if the
    // run already holds 4 vertices, an incoming index 0 becomes 4.
    int base = static_cast<int>(mVertices.size() - run.firstVertex);
    mVertices.insert(mVertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < indexCount; ++i) mIndices.push_back(indices[i] + base);
    run.vertexCount += vertexCount;
    run.indexCount += indexCount;
}

}  // namespace platform::display
