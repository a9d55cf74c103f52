#pragma once
#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextureBase.h"

namespace platform::display {

// Triangles recorded in one local space (a flattened sprite's), grouped in
// runs of one texture, blend mode, scale mode and clip. Colours hold the
// recorded alpha, premultiplied. A run's blend mode Auto takes the mode in
// force where the recording is replayed.
class BatchRecording {
public:
    struct Run {
        std::shared_ptr<TextureBase> texture;
        BlendMode blend = BlendMode::Auto;
        SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
        bool clipped = false;
        Rectangle clip;
        std::size_t firstVertex = 0, vertexCount = 0;
        std::size_t firstIndex = 0, indexCount = 0;
    };

    void clear() {
        mRuns.clear();
        mVertices.clear();
        mIndices.clear();
    }
    bool empty() const { return mRuns.empty(); }
    const std::vector<Run>& runs() const { return mRuns; }
    const std::vector<SDL_Vertex>& vertices() const { return mVertices; }
    const std::vector<int>& indices() const { return mIndices; }

    // Appends triangles; indices are relative to `vertices`.
    void add(const Run& state, const SDL_Vertex* vertices, std::size_t vertexCount, const int* indices,
             std::size_t indexCount);

private:
    std::vector<Run> mRuns;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
};

}  // namespace platform::display
