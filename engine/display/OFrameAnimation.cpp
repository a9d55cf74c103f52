/*
 * Plays a sequence of frames as a movie clip, made from bitmaps it registers with the texture
 * library or from textures it borrows. Both ways of construction end in one constructor that takes
 * the textures, a source kept for clone and a whole frame rate. Stage events and the enabled flag
 * decide whether the main juggler holds the clip, and dispose or the destructor releases the
 * registration.
 */
#include "engine/display/OFrameAnimation.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/Juggler.h"
#include "engine/events/OEvent.h"
#include "engine/textures/TextureLibrary.h"

namespace engine::display {

using engine::events::Listener;
using engine::events::OEvent;
using engine::textures::TextureLibrary;

namespace {
// Drops the fraction, so 12.7 gives 12. NaN and infinity give 0, which frameRateFor turns into the
// host's rate; they are tested first because converting them to int is undefined.
int wholeFps(double fps) { return std::isfinite(fps) ? static_cast<int>(fps) : 0; }
}  // namespace

// All or nothing: an empty list, or a texture count that differs from the frame count, gives the
// id back and throws, since no object exists yet to release it.
OFrameAnimation::Prepared OFrameAnimation::registerFrames(const Bitmaps& frames) {
    Prepared p;
    p.id = TextureLibrary::addTexture(frames);
    if (auto entry = TextureLibrary::getTexture(p.id)) p.textures = entry->getTextures();
    if (p.textures.empty() || p.textures.size() != frames.size()) {
        TextureLibrary::disposeTexture(p.id);
        throw std::invalid_argument("OFrameAnimation: the frames give no textures");
    }
    return p;
}

double OFrameAnimation::frameRateFor(int fps) { return fps > 0 ? fps : DisplayHost::frameRate(); }

OFrameAnimation::OFrameAnimation(Bitmaps frames, double fps)
    : OFrameAnimation(
          [&] {
              // Moved into shared storage first, because the same bitmaps are registered now and
              // kept for later clones.
              auto kept = std::make_shared<const Bitmaps>(std::move(frames));
              Prepared p = registerFrames(*kept);
              return std::make_pair(std::move(p), Source(kept));
          }(),
          wholeFps(fps)) {}

// The empty id marks the textures as borrowed, so releaseTextures leaves them alone.
OFrameAnimation::OFrameAnimation(Textures frames, double fps)
    : OFrameAnimation(Prepared{frames, {}}, Source(frames), wholeFps(fps)) {}

OFrameAnimation::OFrameAnimation(std::pair<Prepared, Source> made, int fps)
    : OFrameAnimation(std::move(made.first), std::move(made.second), fps) {}

// mFps keeps the requested value, 0 included, so a clone made from it asks the host for its rate
// again.
OFrameAnimation::OFrameAnimation(Prepared prepared, Source source, int fps)
    : DesignUnitObject(prepared.textures, frameRateFor(fps)),
      mTextureId(std::move(prepared.id)),
      mSource(std::move(source)),
      mFps(fps) {
    addEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &OFrameAnimation::onAddedToStage));
    addEventListener(OEvent::REMOVED_FROM_STAGE, Listener(this, &OFrameAnimation::onRemovedFromStage));
}

OFrameAnimation::~OFrameAnimation() { releaseTextures(); }

void OFrameAnimation::releaseTextures() {
    if (mTextureId.empty()) return;
    TextureLibrary::disposeTexture(mTextureId);
    mTextureId.clear();
}

void OFrameAnimation::onAddedToStage() {
    mOnStage = true;
    updateJugglerMembership();
}

void OFrameAnimation::onRemovedFromStage() {
    mOnStage = false;
    updateJugglerMembership();
}

void OFrameAnimation::setEnabled(bool value) {
    if (value == mEnabled) return;
    mEnabled = value;
    updateJugglerMembership();
}

// The flags must be changed before this call. It does nothing while no shared_ptr owns the object,
// as during construction and destruction.
void OFrameAnimation::updateJugglerMembership() {
    animation::Juggler* juggler = DisplayHost::mainJuggler();
    if (!juggler) return;
    auto self = std::dynamic_pointer_cast<animation::IAnimatable>(weak_from_this().lock());
    if (!self) return;
    if (!mDisposed && mOnStage && mEnabled) juggler->add(self);
    else juggler->remove(self);
}

// The qualified name matters: a plain advanceTime call would come back to this override.
void OFrameAnimation::advanceTime(double seconds) { MovieClip::advanceTime(seconds); }

// Vertices run top left, top right, bottom left, bottom right; a size of 200 by 100 puts vertex 3
// at 200, 100.
void OFrameAnimation::customSize(int width, int height) {
    mCustomSize = std::make_pair(width, height);
    setVertexPosition(0, 0, 0);
    setVertexPosition(1, width, 0);
    setVertexPosition(2, 0, height);
    setVertexPosition(3, width, height);
}

std::shared_ptr<OFrameAnimation> OFrameAnimation::clone() const {
    // The source is dropped in dispose, so a disposed clip gives null.
    if (!mSource) return nullptr;
    std::shared_ptr<OFrameAnimation> copy;
    if (auto* bitmaps = std::get_if<std::shared_ptr<const Bitmaps>>(&*mSource)) {
        // Registered anew, so the copy has its own id and each clip releases just its own
        // registration.
        Prepared p = registerFrames(**bitmaps);
        copy = std::shared_ptr<OFrameAnimation>(new OFrameAnimation(std::move(p), *mSource, mFps));
    } else {
        copy = std::make_shared<OFrameAnimation>(std::get<Textures>(*mSource), double(mFps));
    }
    // The constructor knows one rate for the whole clip, so durations set for single frames are
    // copied here.
    for (int i = 0; i < totalFrames() && i < copy->totalFrames(); ++i)
        copy->setFrameDuration(i, getFrameDuration(i));
    if (mCustomSize) copy->customSize(mCustomSize->first, mCustomSize->second);
    return copy;
}

void OFrameAnimation::dispose() {
    auto keep = weak_from_this().lock();
    // Set first, so that the membership update below removes the clip even while it is on stage
    // and enabled.
    mDisposed = true;
    removeEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &OFrameAnimation::onAddedToStage));
    removeEventListener(OEvent::REMOVED_FROM_STAGE, Listener(this, &OFrameAnimation::onRemovedFromStage));
    updateJugglerMembership();
    DesignUnitObject::dispose();
    MovieClip::stop();
    releaseTextures();
    mSource.reset();
    removeEventListeners();
}

void OFrameAnimation::setPrX(double value) {
    mPrX = value;
    // Design units are scaled but the offset is added as it is: value 10, scale 2 and offset 3
    // give 23.
    MovieClip::setX(value * DisplayHost::scale() + mOffsetX);
}

void OFrameAnimation::setPrY(double value) {
    mPrY = value;
    MovieClip::setY(value * DisplayHost::scale() + mOffsetY);
}

// With 5 frames, 7 gives 4, -2 gives 0 and 2.9 gives 2.
int OFrameAnimation::clampFrame(double frame) const {
    // NaN fails both comparisons below and would reach the cast, so it becomes 0 here; the
    // infinities are caught by the comparisons.
    if (!std::isfinite(frame)) frame = std::isnan(frame) ? 0 : frame;
    int last = totalFrames() - 1;
    if (frame >= last) return last;
    if (frame <= 0) return 0;
    return static_cast<int>(frame);
}

// The frame is set before playing starts, and the second argument is ignored.
void OFrameAnimation::playFrom(double frame, const std::string&) {
    MovieClip::setCurrentFrame(clampFrame(frame));
    MovieClip::play();
}

void OFrameAnimation::stopAt(double frame, const std::string&) {
    MovieClip::setCurrentFrame(clampFrame(frame));
    MovieClip::stop();
}

}  // namespace engine::display
