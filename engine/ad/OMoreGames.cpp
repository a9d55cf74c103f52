/*
 * Builds and runs the window that advertises other games: a featured screenshot, a strip of
 * captioned icons split into pages, page dots and a frame. init takes the games from the set
 * source or else from OAdController, loads their pictures through the shadow shader and lays the
 * parts out at mWindowScale. After that the touch handlers share the anchor, the last scroll
 * position and the tap and tracking flags: a drag moves the strip through setScroll, its release
 * picks a page for showPage, and a tap ends in open. The listeners and the page tween hold a raw
 * pointer to the window, so dispose has to detach them.
 */
#include "engine/ad/OMoreGames.h"

#include <algorithm>
#include <cmath>

#include "engine/OEngine.h"
#include "engine/animation/IAnimatable.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/core/OApplication.h"
#include "engine/display/DisplayHost.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/description/AssetsData.h"
#include "engine/description/format/NodeAbstract.h"
#include "engine/events/OTouchEvent.h"
#include "engine/utils/Log.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/runtime/DeviceInfo.h"

namespace engine::ad {

using display::OImage;
using display::OSprite;
using display::OTextField;
using events::OEvent;
using events::OTouchEvent;
using platform::display::Point;
using platform::display::Rectangle;

namespace {

// Created on first use and kept for the whole run, so a source can be set before a window exists.
// An empty member makes init ask OAdController instead.
OMoreGames::Source& source() {
    static OMoreGames::Source s;
    return s;
}
std::function<void(const std::string&)>& urlOpener() {
    static std::function<void(const std::string&)> f;
    return f;
}

constexpr double PI = 3.14159265358979323846;

// The angle is 90 degrees written in radians. Only the distance differs between callers: 4 for the
// header, 3 for the icon captions.
std::shared_ptr<platform::display::DropShadowFilter> textShadow(double distance) {
    return std::make_shared<platform::display::DropShadowFilter>(distance, 90 * PI / 180, 0x14, 0.6, 4, 4, 1);
}

// Moves the scroll position of the strip over the page time, on the internal juggler.
class PageTween : public animation::IAnimatable {
public:
    PageTween(double from, double to, std::function<void(double)> step)
        : mFrom(from), mTo(to), mStep(std::move(step)),
          mEase(animation::Transitions::getTransition(animation::Transitions::EASE_OUT)) {}
    // Elapsed time is capped at PAGE_TIME, so a long frame cannot push the ratio past 1. Without
    // an easing function the motion is linear. A finished tween stays in mTween but does nothing
    // more until stopTween drops it.
    void advanceTime(double time) override {
        if (mDone) return;
        mElapsed = std::min(OMoreGames::PAGE_TIME, mElapsed + time);
        const double r = mElapsed / OMoreGames::PAGE_TIME;
        mStep(mFrom + (mTo - mFrom) * (mEase ? mEase(r) : r));
        if (mElapsed >= OMoreGames::PAGE_TIME) mDone = true;
    }

private:
    double mFrom, mTo;
    std::function<void(double)> mStep;
    animation::TransitionFunc mEase;
    double mElapsed = 0;
    bool mDone = false;
};

}  // namespace

// The shader argument is ignored: the settings come from the shadow member, so each picture gets
// the same shadow.
shader::BitmapDataInfo OMoreGamesShaderShadow::apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData,
                                                     const OShader&,
                                                     const std::optional<Rectangle>& sourseRect) const {
    return shadow.apply(bitmapData, shadow, sourseRect);
}

void OMoreGames::setSource(Source s) { source() = std::move(s); }
void OMoreGames::setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener() = std::move(opener); }

std::string OMoreGames::aspectRatio() {
    const auto& vp = core::OApplication::viewPort();
    // A square stage counts as portrait.
    return vp.stageWidth() > vp.stageHeight() ? ASPECT_RATIO_LANDSCAPE : ASPECT_RATIO_PORTRAIT;
}

namespace {
// The screen of the orientation; the effect goes first, the screen's pictures use it.
std::string screenName() {
    // This runs while the argument of the OWindow constructor is being evaluated, which is what
    // puts the registration ahead of the base class.
    shader::OShader::registerType(OMoreGamesShaderShadow::NAME, std::make_shared<OMoreGamesShaderShadow>(), false);
    return OMoreGames::aspectRatio() == OMoreGames::ASPECT_RATIO_LANDSCAPE ? "OMoreGames" : "OMoreGamesVertical";
}
}  // namespace

OMoreGames::OMoreGames(const std::string&) : gui::OWindow(screenName()) {
    // Must use the same test as screenName, or the numbers would belong to the other screen. The
    // string argument is not used.
    const bool landscape = aspectRatio() == ASPECT_RATIO_LANDSCAPE;
    mLayout = landscape ? Layout{1024, 768, 335, 81, 335, 429, 640, 88, 98}
                        : Layout{768, 1024, 50, 55, 50, 404, 628, 127, 610};
}

OMoreGames::~OMoreGames() = default;

std::shared_ptr<gui::OWindow> OMoreGames::make(const std::string& gameName) {
    return gui::OWindow::create<OMoreGames>(gameName);
}

double OMoreGames::pageScrollX(int page, int numberOfPages, int entries) {
    // Full pages start at whole multiples of the page width. A short last page is pulled back so
    // that it ends with the last icon: if a page held 4 icons, 10 entries would put page 2 at (8 +
    // 2 - 4) = 6 steps, showing entries 6 to 9. A lone short page gives a negative scroll, which
    // moves its icons to the right end of the strip.
    if (page < numberOfPages - 1 || entries % iPageLength == 0) return (STRIP_WIDTH + iIconIndent) * page;
    return (iPageLength * page + entries % iPageLength - iPageLength) * ICON_STEP;
}

template <class T>
std::shared_ptr<T> OMoreGames::copyOf(const std::string& id) {
    std::any res = createRes(id);
    // The pointer form of any_cast yields null instead of throwing, and the dynamic cast yields
    // null for another display type, so callers test the result before using it.
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&res))
        return std::dynamic_pointer_cast<T>(*d);
    return nullptr;
}

std::optional<shader::BitmapDataInfo> OMoreGames::loadPicture(const std::string& url, const char* failure) {
    std::optional<platform::display::Bitmap> bitmap;
    const std::string& prefix = description::format::NodeAbstract::URL_APPLICATION;
    const auto at = url.find(prefix);
    // The prefix may stand anywhere in the address; what follows it is the asset path. An asset
    // that is absent or not a byte array leaves the bitmap empty and does not fall back to
    // Bitmap::load.
    if (description::AssetsData::isSupported() && at != std::string::npos) {
        const std::string path = url.substr(at + prefix.size());
        if (description::AssetsData::isAsset(path)) {
            auto bytes = description::AssetsData::getAsset(path, {}, core::OFileSystem::DATATYPE_BYTEARRAY);
            if (bytes.isByteArray()) {
                const auto& b = bytes.asByteArray();
                bitmap = platform::display::Bitmap::loadFromMemory(b.data(), b.size());
            }
        }
    } else if (!url.empty()) {
        bitmap = platform::display::Bitmap::load(url);
    }
    // Missing assets, failed loads and empty addresses meet here: the address is logged and the
    // caller gets no picture.
    if (!bitmap) {
        utils::Log::e(std::string(failure) + url);
        return std::nullopt;
    }
    auto shared = std::make_shared<platform::display::Bitmap>(std::move(*bitmap));
    return shader::OShader::applyShader(shared, OMoreGamesShaderShadow::NAME);
}

// The steps depend on each other. The window scale must be known before the frame, screenshot and
// strip are placed, the featured game before the list is trimmed, and mGames must be final before
// buildStrip, which works by index. Children added later lie above earlier ones.
void OMoreGames::init() {
    const auto& vp = core::OApplication::viewPort();
    // 1.
    if (mbg) mbg->setSmoothing("none");
    // 2.
    mOwnIcon = mIcon.get();
    // When the screen supplies no icon, a white square with the same shadow takes its place, so
    // the sizing below has an object to work on.
    if (!mOwnIcon) {
        auto white = std::make_shared<platform::display::Bitmap>(150, 150, 0xFFFFFFFF);
        mOwnIcon = std::make_shared<OImage>(*shader::OShader::applyShader(white, OMoreGamesShaderShadow::NAME).bitmapData);
        mOwnIcon->setPrX(mLayout.iconX);
        mOwnIcon->setPrY(mLayout.iconY);
        addChild(mOwnIcon);
    }
    mOwnIcon->setWidth(150 * display::DisplayHost::scale());
    mOwnIcon->setHeight(150 * display::DisplayHost::scale());
    // 3.
    if (mHeader) {
        mHeader->setFilter(textShadow(4));
        mHeader->setText(core::OConfiguration::prGameName());
    }
    // 4.
    if (mClose) {
        // Moves the button right and up by the view port's offsets, from the design area towards
        // the top right corner of the stage.
        mClose->setX(mClose->x() + vp.globalX());
        mClose->setY(mClose->y() - vp.globalY());
    }
    // 5.
    mWindowScale = std::min(vp.stageWidth() / mLayout.width, vp.stageHeight() / mLayout.height);
    // Written as a negation so that NaN is caught as well as zero and negative values; the touch
    // code divides by this scale.
    if (!(mWindowScale > 0)) mWindowScale = 1;
    // 6.
    mPages = std::make_shared<OSprite>();
    addChild(mPages);
    mImageContainer = std::make_shared<OSprite>();
    mImageContainer->setClipRect(Rectangle{0, 0, STRIP_WIDTH, STRIP_HEIGHT});
    // 7.
    buildFrame();
    // 8.
    if (source().featured) mScreenGame = source().featured();
    else if (auto* ad = OAdController::instanse()) mScreenGame = ad->getGameDataRandom();
    if (mScreenGame) {
        if (auto picture = loadPicture(mScreenGame->data["screen"], "ERROR: Ошибка загрузки изображения: "))
            showScreen(*picture);
    }
    // 9.
    std::optional<std::vector<OAdController::Game>> list;
    if (source().list) list = source().list();
    else if (auto* ad = OAdController::instanse()) list = ad->getGameListRandom();
    if (list && !list->empty()) {
        // operator[] adds an empty entry for a missing key, so games without an icon key and games
        // with an empty address are both dropped.
        std::erase_if(*list, [](OAdController::Game& g) { return g.data["icon"].empty(); });
        // The featured game is left out of the strip only when more than one page of games
        // remains. One game over a full page thus becomes exactly a full page, and a shorter list
        // keeps all its entries.
        if (list->size() > static_cast<std::size_t>(iPageLength) && mScreenGame)
            if (auto it = std::find_if(list->begin(), list->end(),
                                       [&](const OAdController::Game& g) { return g.id == mScreenGame->id; });
                it != list->end())
                list->erase(it);
        mGames = *list;
        // Division rounded up: with 4 icons to a page, 9 games would give (9 + 3) / 4 = 3 pages.
        mNumberOfPages = static_cast<int>((mGames.size() + iPageLength - 1) / iPageLength);
        std::vector<Loaded> loaded;
        for (auto& g : mGames) {
            const std::string url = g.data["icon"];
            if (auto picture = loadPicture(url, "ERROR: Ошибка загрузки иконки: ")) loaded.push_back({url, *picture});
        }
        // All or nothing: one icon that fails to load leaves the strip unbuilt, and onBegin then
        // ignores touches.
        if (loaded.size() == mGames.size()) buildStrip(std::move(loaded));
    }
    // 10.
    showPage(0, false);
    // The listeners sit on the window, not on the strip, so a drag can leave the strip and still
    // be followed. onBegin therefore checks the touched area itself.
    addEventListener(OTouchEvent::TOUCH_BEGIN, events::Listener(this, "mgBegin", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onBegin(*t);
                     }));
    addEventListener(OTouchEvent::TOUCH_MOVE, events::Listener(this, "mgMove", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onMove(*t);
                     }));
    addEventListener(OTouchEvent::TOUCH_END, events::Listener(this, "mgEnd", [this](OEvent& e) {
                         if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onEnd(*t);
                     }));
}

void OMoreGames::buildFrame() {
    const auto& vp = core::OApplication::viewPort();
    // The stage edges in the window's own coordinates: the frame follows the stage, not the design
    // area, so the view port's offset is taken off.
    const double left = -vp.globalX(), top = -vp.globalY();
    const double right = vp.stageWidth() - vp.globalX(), bottom = vp.stageHeight() - vp.globalY();
    const double scale = mWindowScale / core::OApplication::scale();
    // Multiplies the scale a piece already has and passes null through, so a missing resource only
    // leaves its part of the frame out.
    auto place = [&](const std::shared_ptr<OImage>& piece) {
        if (!piece) return piece;
        piece->setSmoothing("none");
        piece->setScaleX(piece->scaleX() * scale);
        piece->setScaleY(piece->scaleY() * scale);
        piece->setVisible(true);
        return piece;
    };
    auto small1 = place(mCornerSmall.get());
    auto small2 = place(copyOf<OImage>("cornerSmall"));
    auto small3 = place(copyOf<OImage>("cornerSmall"));
    auto big = place(copyOf<OImage>("cornerBig"));
    auto edgeTop = place(mBorderHorizontal.get());
    auto edgeBottom = place(copyOf<OImage>("borderHorizontal"));
    auto edgeLeft = place(copyOf<OImage>("borderHorizontal"));
    auto edgeRight = place(copyOf<OImage>("borderHorizontal"));
    if (small1) small1->setX(left), small1->setY(top);
    // A negative scale mirrors a piece about its origin. This corner therefore grows upwards from
    // the bottom edge, and the next one also leftwards from the right edge.
    if (small2) small2->setScaleY(-small2->scaleY()), small2->setX(left), small2->setY(bottom);
    if (small3)
        small3->setScaleX(-small3->scaleX()), small3->setScaleY(-small3->scaleY()), small3->setX(right),
            small3->setY(bottom);
    if (big) big->setX(right - big->width()), big->setY(top);
    // The thickness is read before the edges are stretched. A piece turned a quarter lies to the
    // left of its origin, so the left edge starts at left + thick to cover that band, while the
    // right edge starts at right itself.
    const double thick = edgeTop ? edgeTop->height() : 0;
    if (edgeTop) edgeTop->setX(left), edgeTop->setY(top), edgeTop->setWidth(vp.stageWidth());
    if (edgeBottom) edgeBottom->setX(left), edgeBottom->setY(bottom - thick), edgeBottom->setWidth(vp.stageWidth());
    // The side edges are the horizontal edge turned a quarter.
    if (edgeLeft) edgeLeft->setWidth(vp.stageHeight()), edgeLeft->setRotation(PI / 2), edgeLeft->setX(left + thick),
        edgeLeft->setY(top);
    if (edgeRight) edgeRight->setWidth(vp.stageHeight()), edgeRight->setRotation(PI / 2), edgeRight->setX(right),
        edgeRight->setY(top);
    for (const auto& piece : {small1, small2, small3, big, edgeTop, edgeBottom, edgeLeft, edgeRight})
        if (piece) {
            addChild(piece);
            mFrame.push_back(piece);
        }
    // Added after the frame so that no frame piece covers the button.
    if (mClose) addChild(mClose.get());
}

void OMoreGames::showScreen(const shader::BitmapDataInfo& picture) {
    mScreen = std::make_shared<OImage>(*picture.bitmapData);
    const double w = std::floor(SCREEN_WIDTH * mWindowScale), h = std::floor(SCREEN_HEIGHT * mWindowScale);
    // rect.x and rect.y are the offsets the shadow adds, negative for a margin. A 216 wide bitmap
    // with rect.x of -8 holds a 200 wide picture; in a 400 wide box kx is 2 and the bitmap starts
    // 16 to the left of the box, so the picture itself fills it.
    const double sx = picture.bitmapData->width() + picture.rect.x * 2;
    const double sy = picture.bitmapData->height() + picture.rect.y * 2;
    // The shadow's margin stays outside the screenshot's box.
    const double kx = sx > 0 ? w / sx : 1, ky = sy > 0 ? h / sy : 1;
    mScreen->setScaleX(kx);
    mScreen->setScaleY(ky);
    mScreen->setX(mLayout.screenX * mWindowScale + picture.rect.x * kx);
    mScreen->setY(mLayout.screenY * mWindowScale + picture.rect.y * ky);
    addChild(mScreen);
    mScreen->addEventListener(OTouchEvent::TOUCH_BEGIN, events::Listener(this, "mgScreenBegin", [this](OEvent& e) {
                                  if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onScreenBegin(*t);
                              }));
    mScreen->addEventListener(OTouchEvent::TOUCH_END, events::Listener(this, "mgScreenEnd", [this](OEvent& e) {
                                  if (auto* t = dynamic_cast<OTouchEvent*>(&e)) onScreenEnd(*t);
                              }));
}

void OMoreGames::buildStrip(std::vector<Loaded> loaded) {
    // In strip order: an icon belongs to the last entry whose address its load contains.
    std::vector<std::optional<shader::BitmapDataInfo>> ordered(mGames.size());
    for (auto& l : loaded) {
        int owner = -1;
        for (std::size_t i = 0; i < mGames.size(); ++i)
            if (l.url.find(mGames[i].data["icon"]) != std::string::npos) owner = static_cast<int>(i);
        if (owner >= 0 && !ordered[owner]) ordered[owner] = l.picture;
    }
    for (std::size_t i = 0; i < mGames.size(); ++i) {
        // An entry without a picture leaves its slot empty and the others do not close up, because
        // onEnd finds the game from the slot number.
        if (!ordered[i]) continue;
        auto icon = std::make_shared<OImage>(*ordered[i]->bitmapData);
        const auto& bmp = *ordered[i]->bitmapData;
        // The same margin arithmetic as in showScreen, but in layout units: the container carries
        // the window scale for its children.
        const double ix = bmp.width() + ordered[i]->rect.x * 2, iy = bmp.height() + ordered[i]->rect.y * 2;
        const double kx = ix > 0 ? ICON_SIZE / ix : 1, ky = iy > 0 ? ICON_SIZE / iy : 1;
        icon->setScaleX(kx);
        icon->setScaleY(ky);
        icon->setX(ICON_STEP * i + ordered[i]->rect.x * kx);
        icon->setY(ordered[i]->rect.y * ky);
        mImageContainer->addChild(icon);
        mMiniIcons.push_back(icon);
        mMiniIconsId.push_back(mGames[i].id);

        // The strip is in layout units; a text field counts in design units.
        const double ds = display::DisplayHost::scale();
        auto caption = std::make_shared<OTextField>(ICON_SIZE / ds, ICON_SIZE / 2 / ds, mGames[i].data["small_caption"]);
        caption->setFontName("Arial");
        // 26 layout units keep the caption at least 22 design units tall.
        caption->setFontSize(26 / ds);
        caption->setColor(0xFFFFFF);
        caption->setBold(true);
        caption->setHAlign("center");
        caption->setFilter(textShadow(3));
        caption->setX(ICON_STEP * i);
        caption->setY(ICON_SIZE + intentTextFromIcon);
        mImageContainer->addChild(caption);
    }
    mImageContainer->setX(mLayout.containerX * mWindowScale);
    mImageContainer->setY(mLayout.containerY * mWindowScale);
    mImageContainer->setScaleX(mWindowScale);
    mImageContainer->setScaleY(mWindowScale);
    addChild(mImageContainer);
    // Comes after the last icon and caption. Scrolling later changes only the container's clip and
    // position, not its children.
    mImageContainer->flatten();
    mStripBuilt = true;
}

void OMoreGames::setScroll(double x) {
    // With containerX 88, scale 2 and x 200 the strip goes to (88 - 200) * 2 = -224, and the left
    // edge of the clip shows at -224 + 400 = 176, just where it is at scroll 0.
    mScrollRectX = x;
    if (mImageContainer) mImageContainer->setClipRect(Rectangle{x, 0, STRIP_WIDTH, STRIP_HEIGHT});
    // The clip moves the visible window; the strip moves the other way so the window stays put.
    if (mImageContainer) mImageContainer->setX((mLayout.containerX - x) * mWindowScale);
}

void OMoreGames::stopTween() {
    if (mTween) {
        // The tween must leave the juggler before the pointer is dropped; otherwise it could go on
        // calling setScroll beside a drag or a newer tween.
        if (auto* j = OEngine::jugglerInternal()) j->remove(mTween);
        mTween.reset();
    }
}

void OMoreGames::showPage(unsigned page, bool animated) {
    mCurrentPage = page;
    const double x = pageScrollX(static_cast<int>(page), mNumberOfPages, static_cast<int>(mGames.size()));
    stopTween();
    auto* juggler = OEngine::jugglerInternal();
    if (animated && juggler) {
        // Starts from the present scroll position, so a move that was cut short continues from
        // where it stopped. Without a juggler the strip jumps to the page instead.
        mTween = std::make_shared<PageTween>(mScrollRectX, x, [this](double v) { setScroll(v); });
        juggler->add(mTween);
    } else {
        setScroll(x);
    }
    drawDots();
}

void OMoreGames::drawDots() {
    if (!mPages) return;
    // The active dot is a different picture, so the row is rebuilt on each page change.
    mPages->removeChildren();
    for (int i = 0; i < mNumberOfPages; ++i) {
        auto dot = copyOf<OImage>(static_cast<unsigned>(i) == mCurrentPage ? "dotActive" : "dot");
        if (!dot) continue;
        dot->setVisible(true);
        dot->setWidth(DOT_SIZE * mWindowScale);
        dot->setHeight(DOT_SIZE * mWindowScale);
        dot->setX(pageIndicatorIntend * i * mWindowScale);
        mPages->addChild(dot);
    }
    // From the left of the first dot to the right of the last: with spacing 30 and dots of 10,
    // three pages give 30 * 2 + 10 = 70, and the row starts 35 left of the strip's middle.
    const double rowWidth = mNumberOfPages > 0 ? (pageIndicatorIntend * (mNumberOfPages - 1) + DOT_SIZE) : 0;
    mPages->setX((mLayout.containerX + STRIP_WIDTH / 2 - rowWidth / 2) * mWindowScale);
    mPages->setY(mLayout.dotsTop * mWindowScale);
    mPages->setVisible(mNumberOfPages >= 2);
}

// Scales the touch to global units and measures it from the window's origin. Callers still divide
// by mWindowScale to reach layout units.
Point OMoreGames::finger(const OTouchEvent& e) const {
    const double s = core::OApplication::scale();
    const auto origin = localToGlobal(Point{0, 0});
    return Point{e.stageX() * s - origin.x, e.stageY() * s - origin.y};
}

void OMoreGames::onBegin(OTouchEvent& e) {
    if (!mStripBuilt) return;
    const Point p = finger(e);
    const double x = p.x / mWindowScale - mLayout.containerX;
    const double y = p.y / mWindowScale - mLayout.containerY;
    // The touch area reaches containerOffsetY above and below the icons, but not past the sides of
    // the strip.
    if (x < 0 || x > STRIP_WIDTH || y < -containerOffsetY || y > ICON_SIZE + containerOffsetY) return;
    stopTween();
    // Chosen so that (mAnchor - p.x) / mWindowScale equals the current scroll. At scale 0.5, a
    // finger at 300 and scroll 100 give 350; moving to 250 then gives 100 / 0.5 = 200, so the
    // strip stays under the finger.
    mAnchor = p.x + mScrollRectX * mWindowScale;
    mLastX = static_cast<int>(mScrollRectX);
    mPossibleClick = true;
    mTracking = true;
}

void OMoreGames::onMove(OTouchEvent& e) {
    if (!mTracking) return;
    const Point p = finger(e);
    const double maxX = (static_cast<double>(mGames.size()) - 2) * ICON_STEP;
    // A drag may overshoot by two icon steps on the left and until two icons remain on the right;
    // showPage brings the strip back on release. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    const double value = std::clamp((mAnchor - p.x) / mWindowScale, -2 * ICON_STEP, std::max(-2 * ICON_STEP, maxX));
    // The first move past the threshold turns the tap into a drag. The anchor is taken again at
    // this point, so the strip starts from rest and does not jump by the distance already covered.
    if (mPossibleClick && std::abs(static_cast<int>(mLastX - value)) > iSensitivity) {
        mPossibleClick = false;
        mAnchor = p.x + mScrollRectX * mWindowScale;
        mLastX = static_cast<int>(mScrollRectX);
        return;
    }
    if (!mPossibleClick) setScroll(value);
}

void OMoreGames::onEnd(OTouchEvent& e) {
    if (!mTracking) return;
    mTracking = false;
    if (!mPossibleClick) {
        int page = static_cast<int>(mCurrentPage);
        // mLastX had its fraction cut off, so a full unit is required: scroll 200.7 is stored as
        // 200 and does not count as a move forward. Anything less goes one page back, and both
        // ends are limited.
        if (mScrollRectX >= mLastX + 1) ++page;
        else if (page > 0) --page;
        page = std::min(page, std::max(0, mNumberOfPages - 1));
        showPage(static_cast<unsigned>(page));
        return;
    }
    const Point p = finger(e);
    const double dx = p.x - mLayout.containerX * mWindowScale;
    const double dy = p.y - mLayout.containerY * mWindowScale;
    // Whole icon steps from the start of the strip: at 250 units into the window, scroll 400 and a
    // step of 200, 650 / 200 gives slot 3, which is reported as position 4.
    const int slot = static_cast<int>(std::trunc((dx / mWindowScale + mScrollRectX) / ICON_STEP));
    if (slot >= 0 && slot < static_cast<int>(mGames.size()) && dy >= 0 && dy <= STRIP_HEIGHT * mWindowScale)
        open(mGames[slot], slot + 1);
    // onBegin may have stopped a page move halfway, so a tap too sends the strip back to its page.
    showPage(mCurrentPage);
}

void OMoreGames::onScreenBegin(OTouchEvent& e) {
    const double s = core::OApplication::scale();
    mScreenPoint = Point{e.stageX() * s, e.stageY() * s};
}

void OMoreGames::onScreenEnd(OTouchEvent& e) {
    const double s = core::OApplication::scale();
    if (!mScreenGame) return;
    // Counts as a tap only when the finger moved less than iSensitivity on both axes. Position 0
    // marks the featured game, as strip positions start at 1.
    if (std::abs(e.stageX() * s - mScreenPoint.x) < iSensitivity &&
        std::abs(e.stageY() * s - mScreenPoint.y) < iSensitivity)
        open(*mScreenGame, 0);
}

void OMoreGames::open(const OAdController::Game& game, int position) {
    const auto id = game.data.find("gameId");
    // The click is reported before the address is checked, so it counts even when nothing opens. A
    // missing gameId is sent as 0, and atoi also gives 0 for text that does not start with a
    // number.
    core::OStatisticSystem::clickBannerInMoregames(id == game.data.end() ? 0 : std::atoi(id->second.c_str()),
                                                    position);
    const auto url = game.data.find("url");
    // The address comes from list data, so only the kinds isOpenableUrl accepts reach the opener
    // or the device.
    if (url == game.data.end() || !OAdController::isOpenableUrl(url->second)) return;
    if (urlOpener()) urlOpener()(url->second);
    else platform::runtime::DeviceInfo::openUrl(url->second);
}

void OMoreGames::onTap(OTouchEvent& event) {
    const auto* target = event.target();
    if (!target) return;
    // Compares object identity, so only a touch whose target is the button itself closes the
    // window, not one on some child of it. Closing goes through OSupportSystem.
    if ((mPlay && target == mPlay.get().get()) || (mClose && target == mClose.get().get()))
        core::OSupportSystem::hideMoreGames();
}

// A second call returns at once. Listeners and tween go first because they call back into this
// window, the screenshot's listeners while mScreen still exists, and the base class is disposed
// last.
void OMoreGames::dispose() {
    if (isDisposed()) return;
    removeEventListeners(OTouchEvent::TOUCH_BEGIN);
    removeEventListeners(OTouchEvent::TOUCH_MOVE);
    removeEventListeners(OTouchEvent::TOUCH_END);
    if (mScreen) {
        mScreen->removeEventListeners(OTouchEvent::TOUCH_BEGIN);
        mScreen->removeEventListeners(OTouchEvent::TOUCH_END);
    }
    stopTween();
    mGames.clear();
    mMiniIcons.clear();
    mMiniIconsId.clear();
    mFrame.clear();
    mScreen.reset();
    mScreenGame.reset();
    mOwnIcon.reset();
    gui::OWindow::dispose();
}

}  // namespace engine::ad
