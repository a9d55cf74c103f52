#pragma once
#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "game/objects/OSpriteSilent.h"

namespace engine::animation {
class Tween;
}
namespace engine::display {
class OFrameAnimation;
class OImage;
}
namespace game::objects {
class OStrelka;
}
namespace platform::display {
class DisplayObject;
}

namespace game::windows::help {

using Picture = std::shared_ptr<platform::display::DisplayObject>;

// A small looping picture of one rule, shown in a help row. Made from the
// pictures its window creates for it, in the order of its constructor, and
// advanced by the window every frame. Positions in design units, relative to
// the row.
class HelpAnimation : public objects::OSpriteSilent, public engine::animation::IAnimatable {
public:
    explicit HelpAnimation(std::vector<Picture> pictures);
    void advanceTime(double seconds) override { (void)seconds; }
    void dispose() override;

    const std::vector<Picture>& pictures() const { return mPictures; }

protected:
    // Adds a picture at a design position and shows it.
    void put(const Picture& p, double x, double y);
    static double prX(const Picture& p);
    static double prY(const Picture& p);
    static void setPrX(const Picture& p, double x);
    static void setPrY(const Picture& p, double y);
    static double scale();

    // A swinging arrow at a design position, from a copy of the arrow
    // picture at 0.55 of its size, swinging by (dx, dy) design units.
    std::shared_ptr<objects::OStrelka> addArrow(const Picture& arrow, double x, double y, double dx, double dy,
                                                 bool flip, bool up, const Picture& cross = nullptr);
    void advanceArrows(double seconds);

    std::vector<Picture> mPictures;
    std::vector<std::shared_ptr<objects::OStrelka>> mArrows;

public:
    const std::vector<std::shared_ptr<objects::OStrelka>>& arrows() const { return mArrows; }
};

// Two coins sliding together.
class Help1 : public HelpAnimation {
public:
    Help1(Picture coinLeft, Picture coinRight, Picture arrow);
    void advanceTime(double seconds) override;
};

// Two gems of different colours: no match, no move up.
class Help2 : public HelpAnimation {
public:
    Help2(Picture red, Picture blue, Picture arrow, Picture cross);
    void advanceTime(double seconds) override { advanceArrows(seconds); }
};

// Two stones sliding to and fro.
class Help3 : public HelpAnimation {
public:
    Help3(Picture stoneLeft, Picture stoneRight);
    void advanceTime(double seconds) override;

private:
    int mDirLeft = 1, mDirRight = -1;
};

// A gem riding a horizontal lift.
class Help4 : public HelpAnimation {
public:
    Help4(Picture gem, Picture lift);
    void advanceTime(double seconds) override;

private:
    int mDir = 1;
};

// A gem riding a vertical lift.
class Help5 : public HelpAnimation {
public:
    Help5(Picture gem, Picture lift);
    void advanceTime(double seconds) override;

private:
    int mDir = 1;
};

// A gem passing a teleport.
class Help6 : public HelpAnimation {
public:
    Help6(Picture gem, Picture entrance, Picture exit);
    void advanceTime(double seconds) override;
    void dispose() override;

private:
    void slide(double fromX);
    void onSlideEnd();
    std::shared_ptr<engine::animation::Tween> mTween;
    bool mFading = false;
};

// A falling explosive that blasts gems: the bomb, or a dynamite.
class HelpBlast : public HelpAnimation {
public:
    // pictures: the falling piece, the explosion, then the gems.
    HelpBlast(std::vector<Picture> pictures, std::vector<std::pair<double, double>> gemPositions, double pieceX,
              double explosionX, double explosionY, double fall, bool absoluteFall, double pause);
    void advanceTime(double seconds) override;
    void dispose() override;

    bool counting() const { return mCounting; }
    int falls() const { return mFalls; }

private:
    void startFall(double fromY);
    void onFallEnd();
    Picture mPiece;
    std::shared_ptr<engine::display::OFrameAnimation> mExplosion;
    std::vector<Picture> mGems;
    std::vector<std::shared_ptr<engine::display::OFrameAnimation>> mGemExplosions;
    std::shared_ptr<engine::animation::Tween> mTween;
    double mPieceX, mFall, mPause;
    bool mAbsolute;
    bool mBlasting = false, mCounting = false;
    double mCounted = 0;
    int mFalls = 0;
};

class Help7 : public HelpBlast {
public:
    Help7(Picture bomb, Picture explosion, Picture red, Picture blue, Picture green, Picture yellow, Picture purple);
};

class Help8 : public HelpBlast {
public:
    Help8(Picture dynamite, Picture explosion, Picture blue, Picture yellow);
};

class Help9 : public HelpBlast {
public:
    Help9(Picture dynamite, Picture explosion, Picture red, Picture green);
};

}  // namespace game::windows::help
