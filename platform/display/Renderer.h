#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BatchRecording.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

class DisplayObject;
class Texture;
class TextureBase;

// The batcher under the display tree: quads are transformed by the current
// matrix and collected into runs of one texture, blend mode, scale mode and
// clip rectangle; each run is one SDL_RenderGeometry call. Colours are
// premultiplied. Works only on SDL's "opengl" and "opengles2" renderers.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return mSdl; }

    // A frame on the window: resets the state; endFrame draws what is pending.
    void beginFrame();
    void endFrame();
    // Clears the current target; colour 0xRRGGBB.
    void clear(std::uint32_t rgb, double alpha = 1);
    // SDL_RenderGeometry calls since the last reset.
    int drawCalls() const { return mDrawCalls; }
    // Bytes reserved by the batch buffers; after a frame, at most what a few
    // frames like the last need.
    std::size_t bufferBytes() const;
    void resetDrawCalls() { mDrawCalls = 0; }

    const Matrix& modelview() const { return mModelview; }
    // Multiplies the current matrix by `local` (applied first).
    void pushMatrix(const Matrix& local);
    void popMatrix();
    // Auto keeps the mode in force.
    void pushBlendMode(BlendMode mode);
    void popBlendMode();
    BlendMode blendMode() const { return mBlendModes.back(); }
    // Narrows the clip to a rectangle of local space (its bounding box once
    // transformed). False when nothing is left to draw; pop it anyway.
    bool pushClip(const Rectangle& local);
    void popClip();

    // Draws one object of the tree with its transform, blend mode and filter.
    void drawObject(DisplayObject& object, double parentAlpha);

    // Corners in local space in the order top-left, top-right, bottom-left,
    // bottom-right; colours 0xRRGGBB; a null texture draws plain colour.
    void addQuad(const Point* positions, const Point* texCoords, const std::uint32_t* colors, double alpha,
                 const std::shared_ptr<TextureBase>& texture, TextureSmoothing smoothing);
    void addTexturedQuad(const Rectangle& local, const Texture& texture, std::uint32_t color, double alpha,
                         TextureSmoothing smoothing = TextureSmoothing::Bilinear);
    void addColorQuad(const Rectangle& local, std::uint32_t color, double alpha);
    void flush();

    // Until endRecording, drawing goes into `recording`, in the local space in
    // force now, instead of to the GPU.
    void beginRecording(BatchRecording& recording);
    void endRecording();
    bool isRecording() const { return mRecording != nullptr; }
    // Draws a recording with the current matrix, clip and alpha.
    void replay(const BatchRecording& recording, double alpha);

    // Draws into a render-target texture from here to endTarget, starting
    // transparent with an identity matrix and no clip. Nests.
    void beginTarget(const std::shared_ptr<TextureBase>& target);
    // The current target's pixels (premultiplied).
    Bitmap readTarget();
    void endTarget();

private:
    struct ClipState {
        bool active = false;
        Rectangle rect;
    };
    struct Saved {
        Matrix modelview;
        std::vector<Matrix> matrices;
        std::vector<BlendMode> blends;
        std::vector<ClipState> clips;
        BatchRecording* recording;
        std::shared_ptr<TextureBase> target;
    };

    // Sends triangles in the state `run`; positions are transformed by the
    // current matrix and colours scaled by `alpha` when asked.
    void submit(const BatchRecording::Run& run, const SDL_Vertex* vertices, std::size_t count, const int* indices,
                std::size_t indexCount, bool transform, double alpha);
    void applyClip(const ClipState& clip);

    SDL_Renderer* mSdl;
    Matrix mModelview;
    std::vector<Matrix> mMatrices;
    std::vector<BlendMode> mBlendModes;
    std::vector<ClipState> mClips;
    BatchRecording* mRecording = nullptr;
    std::shared_ptr<TextureBase> mTarget;
    std::vector<Saved> mSaved;

    BatchRecording::Run mBatch;
    bool mBatchOpen = false;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    std::vector<SDL_Vertex> mScratch;
    // The largest batch of this frame, in vertices and indices.
    std::size_t mFrameVertices = 0;
    std::size_t mFrameIndices = 0;

    bool mClipApplied = false;
    ClipState mAppliedClip;
    int mDrawCalls = 0;
};

}  // namespace platform::display
