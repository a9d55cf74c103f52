/*
 * Turns quads into as few SDL geometry calls as their state changes allow. Drawing goes through
 * submit, which either adds to the open batch, flushing it first when the state differs, or writes
 * into a recording that replay later submits again. Matrix, blend and clip stacks supply the
 * state. Recordings and render targets save those stacks on one shared stack, so their begin and
 * end calls must nest strictly. Code that touches SDL's target or clip directly flushes first
 * where pending triangles must come before it, and clears mClipApplied.
 */
#include "platform/display/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureBase.h"

namespace platform::display {

namespace {

SDL_ScaleMode scaleModeOf(TextureSmoothing s) {
    switch (s) {
        case TextureSmoothing::None: return SDL_ScaleModeNearest;
        case TextureSmoothing::Trilinear: return SDL_ScaleModeBest;
        default: return SDL_ScaleModeLinear;
    }
}

// Fields without effect are left out: scale mode without a texture, and the rectangle when
// clipping is off. Otherwise equal-looking quads would split a batch.
bool sameState(const BatchRecording::Run& a, const BatchRecording::Run& b) {
    return a.texture == b.texture && a.blend == b.blend && (!a.texture || a.scaleMode == b.scaleMode) &&
           a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

inline Uint8 scaled(Uint8 c, double alpha) { return static_cast<Uint8>(c * alpha + 0.5); }

constexpr std::size_t kVertexReserve = 4096;
constexpr std::size_t kIndexReserve = 6144;

// Gives back what a spike left reserved: keeps twice the need, at least the base.
template <class T>
void bound(std::vector<T>& v, std::size_t needed, std::size_t base) {
    // The gap between keeping and shrinking avoids reallocating every frame. With base 4096 and a
    // need of 5000, keep is 10000 and the buffer shrinks only above 20000.
    const std::size_t keep = std::max(base, needed * 2);
    if (v.capacity() <= keep * 2) return;
    std::vector<T> smaller;
    smaller.reserve(keep);
    smaller.assign(v.begin(), v.end());
    v.swap(smaller);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : mSdl(renderer) {
    // The blend and clip stacks hold a bottom entry that the pops never remove, so back() is valid
    // at any time.
    mBlendModes.push_back(BlendMode::Normal);
    mClips.push_back({});
    mVertices.reserve(kVertexReserve);
    mIndices.reserve(kIndexReserve);
}

Renderer::~Renderer() = default;

void Renderer::beginFrame() {
    mModelview = Matrix{};
    mMatrices.clear();
    mBlendModes.assign(1, BlendMode::Normal);
    mClips.assign(1, ClipState{});
    mRecording = nullptr;
    mSaved.clear();
    if (mTarget) {
        mTarget.reset();
        SDL_SetRenderTarget(mSdl, nullptr);
    }
    // Forces the next flush to send its clip to SDL, whatever was applied before.
    mClipApplied = false;
}

void Renderer::endFrame() {
    // Comes first because flush updates the frame maxima that the trimming below relies on.
    flush();
    bound(mVertices, mFrameVertices, kVertexReserve);
    bound(mIndices, mFrameIndices, kIndexReserve);
    bound(mScratch, 0, 1024);
    mFrameVertices = 0;
    mFrameIndices = 0;
}

std::size_t Renderer::bufferBytes() const {
    return mVertices.capacity() * sizeof(SDL_Vertex) + mIndices.capacity() * sizeof(int) +
           mScratch.capacity() * sizeof(SDL_Vertex);
}

void Renderer::clear(std::uint32_t rgb, double alpha) {
    // Pending triangles belong under the clear, so they must reach SDL before it.
    flush();
    alpha = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    // The clear colour is premultiplied too: 0xFF8000 at alpha 0.5 becomes 128, 64, 0 with alpha
    // 128.
    auto c = [&](int shift) { return static_cast<Uint8>(((rgb >> shift) & 0xFF) * alpha + 0.5); };
    SDL_RenderSetClipRect(mSdl, nullptr);
    mClipApplied = false;
    SDL_SetRenderDrawColor(mSdl, c(16), c(8), c(0), static_cast<Uint8>(alpha * 255 + 0.5));
    SDL_RenderClear(mSdl);
}

void Renderer::pushMatrix(const Matrix& local) {
    mMatrices.push_back(mModelview);
    mModelview = mModelview * local;
}

void Renderer::popMatrix() {
    if (mMatrices.empty()) return;
    mModelview = mMatrices.back();
    mMatrices.pop_back();
}

// Auto is resolved when pushed. Inside a recording the bottom entry is itself Auto, so it can stay
// open until the replay.
void Renderer::pushBlendMode(BlendMode mode) { mBlendModes.push_back(mode == BlendMode::Auto ? mBlendModes.back() : mode); }

void Renderer::popBlendMode() {
    if (mBlendModes.size() > 1) mBlendModes.pop_back();
}

bool Renderer::pushClip(const Rectangle& local) {
    Rectangle r = mModelview.transformBounds(local);
    const ClipState& top = mClips.back();
    // Intersecting with the current clip means a nested clip can only narrow. The entry is pushed
    // even when empty, so that each pushClip pairs with one popClip.
    if (top.active) r = r.intersection(top.rect);
    mClips.push_back({true, r});
    return !r.isEmpty();
}

void Renderer::popClip() {
    if (mClips.size() > 1) mClips.pop_back();
}

void Renderer::drawObject(DisplayObject& object, double parentAlpha) {
    if (!object.hasVisibleArea()) return;
    double alpha = parentAlpha * object.alpha();
    pushMatrix(object.transformationMatrix());
    pushBlendMode(object.blendMode());
    if (object.filter()) object.renderFiltered(*this, alpha);
    else object.render(*this, alpha);
    popBlendMode();
    popMatrix();
}

void Renderer::addQuad(const Point* positions, const Point* texCoords, const std::uint32_t* colors, double alpha,
                       const std::shared_ptr<TextureBase>& texture, TextureSmoothing smoothing) {
    if (alpha <= 0) return;
    if (alpha > 1) alpha = 1;
    SDL_Vertex v[4];
    Uint8 a = static_cast<Uint8>(alpha * 255 + 0.5);
    for (int i = 0; i < 4; ++i) {
        std::uint32_t c = colors[i];
        v[i].position = {static_cast<float>(positions[i].x), static_cast<float>(positions[i].y)};
        // Colours are multiplied by alpha here, once; submit is then called with alpha 1 so that
        // they are not scaled again.
        v[i].color = {scaled((c >> 16) & 0xFF, alpha), scaled((c >> 8) & 0xFF, alpha), scaled(c & 0xFF, alpha), a};
        v[i].tex_coord = texCoords ? SDL_FPoint{static_cast<float>(texCoords[i].x), static_cast<float>(texCoords[i].y)}
                                   : SDL_FPoint{0, 0};
    }
    // Two triangles, 0-1-2 and 1-3-2, share the diagonal between top right and bottom left.
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    BatchRecording::Run run;
    run.texture = texture;
    run.blend = mBlendModes.back();
    run.scaleMode = scaleModeOf(smoothing);
    run.clipped = mClips.back().active;
    run.clip = mClips.back().rect;
    submit(run, v, 4, kIndices, 6, true, 1);
}

void Renderer::addTexturedQuad(const Rectangle& r, const Texture& texture, std::uint32_t color, double alpha,
                               TextureSmoothing smoothing) {
    Point pos[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    Point uv[4] = {{texture.u0(), texture.v0()}, {texture.u1(), texture.v0()}, {texture.u0(), texture.v1()},
                   {texture.u1(), texture.v1()}};
    std::uint32_t colors[4] = {color, color, color, color};
    addQuad(pos, uv, colors, alpha, texture.base(), smoothing);
}

void Renderer::addColorQuad(const Rectangle& r, std::uint32_t color, double alpha) {
    Point pos[4] = {{r.x, r.y}, {r.right(), r.y}, {r.x, r.bottom()}, {r.right(), r.bottom()}};
    std::uint32_t colors[4] = {color, color, color, color};
    addQuad(pos, nullptr, colors, alpha, nullptr, TextureSmoothing::Bilinear);
}

void Renderer::submit(const BatchRecording::Run& state, const SDL_Vertex* vertices, std::size_t count,
                      const int* indices, std::size_t indexCount, bool transform, double alpha) {
    if (count == 0 || indexCount == 0) return;
    if (state.texture && state.texture->isReleased()) return;
    BatchRecording::Run run = state;
    // While recording this may still yield Auto, which is stored and takes the mode in force at
    // replay. The direct path falls back to Normal below.
    if (run.blend == BlendMode::Auto) run.blend = mBlendModes.back();
    auto put = [&](SDL_Vertex* out) {
        for (std::size_t i = 0; i < count; ++i) {
            SDL_Vertex v = vertices[i];
            if (transform) {
                Point p = mModelview.transform(v.position.x, v.position.y);
                v.position = {static_cast<float>(p.x), static_cast<float>(p.y)};
            }
            if (alpha < 1) v.color = {scaled(v.color.r, alpha), scaled(v.color.g, alpha), scaled(v.color.b, alpha),
                                      scaled(v.color.a, alpha)};
            out[i] = v;
        }
    };
    if (mRecording) {
        // Recorded vertices are transformed into a scratch buffer first, and the open batch stays
        // untouched.
        mScratch.resize(count);
        put(mScratch.data());
        mRecording->add(run, mScratch.data(), count, indices, indexCount);
        return;
    }
    if (run.blend == BlendMode::Auto) run.blend = BlendMode::Normal;
    if (run.clipped && run.clip.isEmpty()) return;
    if (!mBatchOpen || !sameState(run, mBatch)) {
        flush();
        mBatch = run;
        mBatchOpen = true;
    }
    // Indices count from the caller's first vertex, so they are shifted by what the batch already
    // holds: a second quad's 0, 1, 2, 1, 3, 2 becomes 4, 5, 6, 5, 7, 6.
    int base = static_cast<int>(mVertices.size());
    std::size_t at = mVertices.size();
    mVertices.resize(at + count);
    put(mVertices.data() + at);
    for (std::size_t i = 0; i < indexCount; ++i) mIndices.push_back(indices[i] + base);
}

void Renderer::applyClip(const ClipState& clip) {
    if (mClipApplied && mAppliedClip.active == clip.active && (!clip.active || mAppliedClip.rect == clip.rect)) return;
    if (clip.active) {
        // Edges are rounded, not the width, so neighbouring clips meet without a gap: 0.4 to 10.6
        // becomes 0 to 11, and a clip starting at 10.6 starts at 11.
        long x0 = std::lround(clip.rect.x), y0 = std::lround(clip.rect.y);
        long x1 = std::lround(clip.rect.right()), y1 = std::lround(clip.rect.bottom());
        SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
        SDL_RenderSetClipRect(mSdl, &r);
    } else {
        SDL_RenderSetClipRect(mSdl, nullptr);
    }
    mAppliedClip = clip;
    mClipApplied = true;
}

void Renderer::flush() {
    if (!mBatchOpen) return;
    mBatchOpen = false;
    if (mVertices.empty()) return;
    applyClip({mBatch.clipped, mBatch.clip});
    SDL_Texture* tex = nullptr;
    SDL_BlendMode blend = toSdlBlendMode(mBatch.blend);
    if (mBatch.texture && !mBatch.texture->isReleased()) {
        if (mBatch.texture->scaleMode() != mBatch.scaleMode) {
            // SDL queues draws, and the scale mode belongs to the texture. Queued draws must run
            // before it changes, or they would be sampled with the new mode.
            SDL_RenderFlush(mSdl);
            mBatch.texture->setScaleMode(mBatch.scaleMode);
        }
        tex = mBatch.texture->sdl();
        SDL_SetTextureBlendMode(tex, blend);
    } else {
        SDL_SetRenderDrawBlendMode(mSdl, blend);
    }
    // A texture released after its quads were batched leaves tex null; the batch is then dropped
    // instead of being drawn as plain colour.
    if (!mBatch.texture || tex) {
        SDL_RenderGeometry(mSdl, tex, mVertices.data(), static_cast<int>(mVertices.size()), mIndices.data(),
                           static_cast<int>(mIndices.size()));
        ++mDrawCalls;
    }
    mFrameVertices = std::max(mFrameVertices, mVertices.size());
    mFrameIndices = std::max(mFrameIndices, mIndices.size());
    mVertices.clear();
    mIndices.clear();
    // Lets go of the shared texture, so an idle renderer does not keep it alive.
    mBatch.texture.reset();
}

void Renderer::beginRecording(BatchRecording& recording) {
    flush();
    mSaved.push_back({mModelview, mMatrices, mBlendModes, mClips, mRecording, mTarget});
    recording.clear();
    mRecording = &recording;
    mModelview = Matrix{};
    mMatrices.clear();
    // Auto at the bottom leaves unset blend modes to the place of replay. The identity matrix
    // makes recorded positions relative to the recording's own space.
    mBlendModes.assign(1, BlendMode::Auto);
    mClips.assign(1, ClipState{});
}

void Renderer::endRecording() {
    if (mSaved.empty()) return;
    Saved s = std::move(mSaved.back());
    mSaved.pop_back();
    mModelview = s.modelview;
    mMatrices = std::move(s.matrices);
    mBlendModes = std::move(s.blends);
    mClips = std::move(s.clips);
    mRecording = s.recording;
}

void Renderer::replay(const BatchRecording& recording, double alpha) {
    if (alpha <= 0) return;
    const ClipState top = mClips.back();
    for (const BatchRecording::Run& run : recording.runs()) {
        BatchRecording::Run st = run;
        if (run.clipped) {
            // Recorded clips are in the recording's space, so they go through the current matrix
            // before they are narrowed by the clip in force. Unclipped runs simply take that clip.
            Rectangle r = mModelview.transformBounds(run.clip);
            if (top.active) r = r.intersection(top.rect);
            st.clipped = true;
            st.clip = r;
        } else {
            st.clipped = top.active;
            st.clip = top.rect;
        }
        submit(st, recording.vertices().data() + run.firstVertex, run.vertexCount,
               recording.indices().data() + run.firstIndex, run.indexCount, true, alpha);
    }
}

void Renderer::beginTarget(const std::shared_ptr<TextureBase>& target) {
    // The open batch was meant for the previous target and must be drawn before the switch. The
    // clear at the end needs the new target already set.
    flush();
    mSaved.push_back({mModelview, mMatrices, mBlendModes, mClips, mRecording, mTarget});
    mTarget = target;
    SDL_SetRenderTarget(mSdl, target ? target->sdl() : nullptr);
    mClipApplied = false;
    mModelview = Matrix{};
    mMatrices.clear();
    mBlendModes.assign(1, BlendMode::Normal);
    mClips.assign(1, ClipState{});
    mRecording = nullptr;
    clear(0, 0);
}

Bitmap Renderer::readTarget() {
    // Batched triangles are not in the target yet, so they are drawn before the pixels are read.
    // An unusable size gives a default Bitmap.
    flush();
    int w = 0, h = 0;
    if (mTarget) {
        w = mTarget->width();
        h = mTarget->height();
    } else {
        SDL_GetRendererOutputSize(mSdl, &w, &h);
    }
    if (!Bitmap::isValidSize(w, h)) return Bitmap();
    Bitmap out(w, h);
    SDL_RenderSetClipRect(mSdl, nullptr);
    mClipApplied = false;
    SDL_RenderReadPixels(mSdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), static_cast<int>(out.stride()));
    return out;
}

void Renderer::endTarget() {
    if (mSaved.empty()) return;
    // Draws what is left into this target while it is still bound; after the restore it would land
    // in the outer one.
    flush();
    Saved s = std::move(mSaved.back());
    mSaved.pop_back();
    mModelview = s.modelview;
    mMatrices = std::move(s.matrices);
    mBlendModes = std::move(s.blends);
    mClips = std::move(s.clips);
    mRecording = s.recording;
    mTarget = std::move(s.target);
    SDL_SetRenderTarget(mSdl, mTarget ? mTarget->sdl() : nullptr);
    mClipApplied = false;
}

}  // namespace platform::display
