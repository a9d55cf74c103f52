/*
 * Assembles frames, panels and backgrounds by mirroring a few art pieces, and hands out shared
 * buttons and the loading icon. The art images serve as stencils: a helper moves and flips the
 * source, place() adds a copy in that pose to the new sprite, and Keep puts the source back when
 * the helper returns. getDuet() mirrors a piece once, getQuartet() both ways, and trio() lays a
 * row of corner, centre and mirrored corner. The shift arguments are added to the joints, so
 * negative ones make neighbours overlap. Since the sources are shared and changed in place, two
 * builds must not run at the same time.
 */
#include "gui/GuiMaker.h"

#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/errors/OError.h"
#include "game/edition/PlatformSpecific.h"
#include "game/libraries/OLCommon.h"

namespace gui {

using engine::core::OApplication;
using engine::display::OButton;

namespace {

// Puts the source back as it was after a composition step.
class Keep {
public:
    // Remembers only position and scale; any other property changed on the source would stay
    // changed. It also comes back when an exception leaves the helper.
    explicit Keep(GuiMaker::Image& i) : mImage(i), mX(i.prX()), mY(i.prY()), mSx(i.scaleX()), mSy(i.scaleY()) {}
    ~Keep() {
        mImage.setScaleX(mSx);
        mImage.setScaleY(mSy);
        mImage.setPrX(mX);
        mImage.setPrY(mY);
    }

private:
    GuiMaker::Image& mImage;
    double mX, mY, mSx, mSy;
};

// The absolute value keeps the layout sums valid for a mirrored source too.
double widthOf(const GuiMaker::Image& i) { return std::abs(i.prWidth()); }
double heightOf(const GuiMaker::Image& i) { return std::abs(i.prHeight()); }

// A new image on the source's texture with its current scale and design position.
void place(GuiMaker::Sprite& into, const GuiMaker::Image& source) {
    // Only the copy becomes a child, so the source can be posed again for the next piece.
    auto copy = source.clone();
    copy->setScaleX(source.scaleX());
    copy->setScaleY(source.scaleY());
    copy->setPrX(source.prX());
    copy->setPrY(source.prY());
    copy->setSmoothing(source.smoothing());
    copy->setVisible(true);
    into.addChild(copy);
}

void trio(GuiMaker::Sprite& into, GuiMaker::Image& corner, GuiMaker::Image& centre, double x, double y, bool flipY,
          int s) {
    Keep keepCorner(corner), keepCentre(centre);
    // Measured before the scales are set to 1 or -1, so the sums fit sources that come in at unit
    // scale.
    const double wc = widthOf(corner), hc = heightOf(corner), wm = widthOf(centre);
    corner.setScaleX(1);
    centre.setScaleX(1);
    corner.setScaleY(flipY ? -1 : 1);
    centre.setScaleY(flipY ? -1 : 1);
    // A flipped piece is drawn upward from its position, so it starts one height lower to cover
    // the same band. The corner's height serves for the centre as well, so both need the same
    // height to line up.
    const double row = flipY ? y + hc : y;
    corner.setPrY(row);
    centre.setPrY(row);
    corner.setPrX(x);
    place(into, corner);
    const double mx = x + wc + s;
    centre.setPrX(mx);
    place(into, centre);
    corner.setScaleX(-1);
    // A mirrored corner extends to the left of its position, so this is the row's right edge. With
    // x 0, corner 100, centre 50 and s -2, the centre starts at 98 and the edge lies at 244.
    corner.setPrX(mx + wm + wc + 2 * s);
    place(into, corner);
}

std::shared_ptr<GuiMaker::Sprite> at(std::shared_ptr<GuiMaker::Sprite> sprite, double x, double y) {
    sprite->setPrX(x);
    sprite->setPrY(y);
    return sprite;
}

}  // namespace

// Everything is static, so creating an instance is refused.
GuiMaker::GuiMaker() { throw engine::OError("Abstract class Error"); }

// Returns the application's own image, not a copy; whoever poses it must restore it. A missing
// application, an unknown id, an entry of another type and an object that is not an image all end
// in the same exception.
GuiMaker::Image& GuiMaker::piece(const std::string& id) {
    auto* app = OApplication::instanse();
    if (app) {
        auto it = app->res().find(id);
        if (it != app->res().end())
            if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&it->second))
                if (auto* image = dynamic_cast<Image*>(d->get())) return *image;
    }
    throw engine::OError("[GuiMaker] Нет ресурса " + id);
}

std::shared_ptr<GuiMaker::Sprite> GuiMaker::getDuet(Image& image, double x, double y, bool flipY, int shift) {
    auto sprite = std::make_shared<Sprite>();
    Keep keep(image);
    const double w = widthOf(image), h = heightOf(image);
    // Multiplies the current scale instead of setting it, so unlike getQuartet() a scaled source
    // keeps its size.
    if (flipY) image.setScaleY(image.scaleY() * -1);
    image.setPrY(flipY ? h : 0);
    image.setPrX(0);
    place(*sprite, image);
    image.setScaleX(image.scaleX() * -1);
    // The right edge of the mirrored half. The fixed 2 makes the halves overlap even at shift 0:
    // for w 300 and shift -40 the right half spans 258 to 558.
    image.setPrX(2 * w + shift - 2);
    place(*sprite, image);
    return at(sprite, x, y);
}

std::shared_ptr<GuiMaker::Sprite> GuiMaker::getQuartet(Image& image, double x, double y, int shiftX, int shiftY,
                                                       double scale) {
    auto sprite = std::make_shared<Sprite>();
    Keep keep(image);
    // Sizes are taken at the source's current scale, but the quarters are drawn at unit scale, so
    // the source should come in at unit scale.
    const double w = widthOf(image), h = heightOf(image);
    struct Quarter {
        // Mirrored quarters are placed by their outer edge: with w 100 and shiftX -2 the right
        // ones span 98 to 198.
        double sx, sy, x, y;
    } quarters[] = {{1, 1, 0, 0},
                    {-1, 1, 2 * w + shiftX, 0},
                    {-1, -1, 2 * w + shiftX, 2 * h + shiftY},
                    {1, -1, 0, 2 * h + shiftY}};
    for (const Quarter& q : quarters) {
        image.setScaleX(q.sx);
        image.setScaleY(q.sy);
        image.setPrX(q.x);
        image.setPrY(q.y);
        place(*sprite, image);
    }
    sprite->setScaleX(scale);
    sprite->setScaleY(scale);
    return at(sprite, x, y);
}

std::shared_ptr<GuiMaker::Sprite> GuiMaker::getPopupBg(int type) {
    if (type < 0 || type > 5) throw engine::OError("Unknown type");
    struct Band {
        bool middle;
        double y;
        bool flip;
    };
    // Bands are drawn from top to bottom, each over the one before. The bottom band is the top art
    // flipped, so no separate art is needed for it.
    std::vector<Band> bands;
    int shift = -2;
    switch (type) {
        case POPUP_BG_SHORT: bands = {{false, 0, false}, {false, 161, true}}; break;
        case POPUP_BG_MEDIUM:
            // The shift enters the row's width three times, so -13 instead of -2 makes the frame
            // 33 units narrower, matching 647 against 680 in getPopupBgSize().
            shift = -13;
            bands = {{false, 0, false}, {true, 330, false}, {false, 354, true}};
            break;
        case POPUP_BG_MEDIUM_PLUS:
        case POPUP_BG_MEDIUM_PLUS_SETTINGS: bands = {{false, 0, false}, {true, 330, false}, {false, 354, true}}; break;
        case POPUP_BG_MEDIUM_PLUS_LONG:
            bands = {{false, 0, false}, {true, 330, false}, {true, 420, false}, {false, 434, true}};
            break;
        case POPUP_BG_LONG:
            bands = {{false, 0, false}, {true, 329, false}, {true, 483, false}, {false, 637, true}};
            break;
    }
    auto sprite = std::make_shared<Sprite>();
    for (const Band& b : bands) {
        if (b.middle)
            trio(*sprite, piece("popup_bg_ml"), piece("popup_bg_mc"), 0, b.y, b.flip, shift);
        else
            trio(*sprite, piece("popup_bg_tl"), piece("popup_bg_tc"), 0, b.y, b.flip, shift);
    }
    // Looked up for every type, so a missing panel throws even for frames that show none.
    Image& panel = piece("popup_panel");
    switch (type) {
        case POPUP_BG_MEDIUM: sprite->addChild(getDuet(panel, 33, 535, false, -40)); break;
        case POPUP_BG_MEDIUM_PLUS: sprite->addChild(getDuet(panel, 33, 535, false, 0)); break;
        case POPUP_BG_MEDIUM_PLUS_LONG: sprite->addChild(getDuet(panel, 33, 615, false, 0)); break;
        case POPUP_BG_MEDIUM_PLUS_SETTINGS:
            sprite->addChild(getDuet(panel, 33, 535, false, 0));
            sprite->addChild(getDuet(panel, 33, 30, true, 0));
            break;
        default: break;
    }
    return sprite;
}

GuiMaker::Point GuiMaker::getPopupBgSize(int type) {
    // Indexed by the POPUP_BG constants, so the order must follow their values.
    static const Point sizes[] = {{680, 495}, {647, 688}, {680, 688}, {680, 768}, {680, 974}};
    const double s = OApplication::scale();
    if (type < 0 || type > 4) return {0, 0};
    return {sizes[type].x * s, sizes[type].y * s};
}

std::shared_ptr<GuiMaker::Sprite> GuiMaker::getAlertBg(int type, bool withLabelBg, bool withPanel, double x,
                                                       double y) {
    const bool plus = type == ALERT_BG_PLUS;
    // The shift of -42 instead of -2 narrows the plain frame by 40 units, as 642 against 682 in
    // getAlertBgSize(). The panel below is shortened by the same 40.
    auto sprite = getQuartet(piece("alert_bg"), 0, 0, plus ? -2 : -42, -2);
    if (withPanel) sprite->addChild(getDuet(piece("alert_panel"), 32, 33, false, plus ? 0 : -40));
    if (withLabelBg) {
        // Uses the position the piece has in the application's description; no coordinates are
        // given here.
        place(*sprite, piece("alert_label_bg"));
    }
    return at(sprite, x, y);
}

GuiMaker::Point GuiMaker::getAlertBgSize(int type) {
    const double s = OApplication::scale();
    if (type == ALERT_BG_PLUS) return {682 * s, 262 * s};
    if (type == ALERT_BG) return {642 * s, 262 * s};
    return {0, 0};
}

std::shared_ptr<GuiMaker::Sprite> GuiMaker::getPopupItem(double x, double y) {
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(getDuet(piece("item"), 0, 0, false, 0));
    return at(sprite, x, y);
}

std::shared_ptr<OButton> GuiMaker::getPopupClose(double x, double y) {
    auto button = game::libraries::OLCommon::getElement<OButton>("btnClose");
    // The button may be null, and then null is returned, so callers must check.
    if (button) {
        button->setPrX(x);
        button->setPrY(y);
    }
    return button;
}

std::shared_ptr<OButton> GuiMaker::getFbLoginBtn() {
    return game::libraries::OLCommon::getElement<OButton>("btnLoginFb");
}

std::shared_ptr<platform::display::DisplayObject> GuiMaker::getLoadingIcon() {
    // Before the library exists there is no icon, and the caller gets null.
    if (!game::libraries::OLCommon::instance()) return nullptr;
    return game::libraries::OLCommon::getElementByID("loading_icon");
}

std::shared_ptr<GuiMaker::Sprite> GuiMaker::getFullscreenBg(Image& image) {
    auto sprite = getQuartet(image, 0, 0, -1, -1);
    const auto rect = game::edition::PlatformSpecific::getScrollRect();
    // The rectangle goes through the plain setters, not the design-unit ones. Width and height are
    // set separately, so the picture is stretched to fill it and its proportions may change.
    sprite->setX(rect.x);
    sprite->setY(rect.y);
    sprite->setWidth(rect.width);
    sprite->setHeight(rect.height);
    return sprite;
}

}  // namespace gui
