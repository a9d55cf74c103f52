#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/DesignUnitObject.h"
#include "engine/display/ICustomSize.h"
#include "engine/display/IFrameAnimation.h"
#include "engine/display/IShadered.h"
#include "engine/utils/ClassName.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"

namespace engine::display {

// The engine's frame animation. A list of bitmaps is registered with the
// texture library as one texture set and owned; a list of textures is
// borrowed. While it is on stage, enabled and not disposed it is a member of
// the main juggler, which advances it; otherwise its owner may advance it.
class OFrameAnimation : public DesignUnitObject<platform::display::MovieClip>,
                        public animation::IAnimatable,
                        public IFrameAnimation,
                        public IShadered,
                        public ICustomSize {
    O_CLASS(engine::display, OFrameAnimation)

public:
    using Bitmaps = std::vector<platform::display::Bitmap>;
    using Textures = std::vector<std::shared_ptr<platform::display::Texture>>;

    // `fps` is cut to a whole number; 0 or less takes the stage's frame rate now.
    explicit OFrameAnimation(Bitmaps frames, double fps = 0);
    explicit OFrameAnimation(Textures frames, double fps = 0);
    ~OFrameAnimation() override;

    void setOffsetX(int value) override { mOffsetX = value; }
    void setOffsetY(int value) override { mOffsetY = value; }
    int offsetX() const { return mOffsetX; }
    int offsetY() const { return mOffsetY; }

    void setEnabled(bool value) override;
    void advanceTime(double seconds) override;

    // Draws every frame stretched into width x height device pixels.
    void customSize(int width, int height) override;
    const std::optional<std::pair<int, int>>& customSizeValue() const { return mCustomSize; }

    // A new animation from the same frame source and fps argument (bitmaps are
    // registered again, textures shared), with the frame durations and the
    // custom size copied. Null after dispose.
    std::shared_ptr<OFrameAnimation> clone() const;

    void dispose() override;

    void setPrX(double value) override;
    void setPrY(double value) override;

    // Frames beyond the last are the last; `scene` is ignored.
    void playFrom(double frame, const std::string& scene = "") override;
    void stopAt(double frame, const std::string& scene = "") override;
    int totalFrames() const override { return MovieClip::totalFrames(); }

    double fps() const override { return MovieClip::fps(); }
    void setFps(double value) override { MovieClip::setFps(value); }
    bool isPlaying() const override { return MovieClip::isPlaying(); }
    bool loop() const override { return MovieClip::loop(); }
    void setLoop(bool value) override { MovieClip::setLoop(value); }
    int currentFrame() const override { return MovieClip::currentFrame(); }
    void setCurrentFrame(int frame) override { MovieClip::setCurrentFrame(frame); }
    void play() override { MovieClip::play(); }
    void stop() override { MovieClip::stop(); }

    // The library id of the owned texture set; empty when borrowed.
    const std::string& textureId() const { return mTextureId; }

private:
    using Source = std::variant<std::shared_ptr<const Bitmaps>, Textures>;
    struct Prepared {
        Textures textures;
        std::string id;
    };
    static Prepared registerFrames(const Bitmaps& frames);
    static double frameRateFor(int fps);
    OFrameAnimation(std::pair<Prepared, Source> made, int fps);
    OFrameAnimation(Prepared prepared, Source source, int fps);

    void onAddedToStage();
    void onRemovedFromStage();
    void updateJugglerMembership();
    void releaseTextures();
    int clampFrame(double frame) const;

    std::string mTextureId;
    std::optional<Source> mSource;
    int mFps;
    int mOffsetX = 0;
    int mOffsetY = 0;
    bool mDisposed = false;
    bool mOnStage = false;
    bool mEnabled = true;
    std::optional<std::pair<int, int>> mCustomSize;
};

}  // namespace engine::display
