/*
 * Shows the splash logo and moves it through a small state machine, one step per frame.
 * addedToStage() builds a white and a colour logo, each behind a mask, and registers onFrame().
 * While loading, the masks slide so that colour replaces white; then startFall() and stepFall()
 * drop the letters, or firstRun() goes straight to the end state. end() releases everything once
 * the end state has lasted into a further frame and the engine reports itself ready. Pictures come
 * from LogoPictures where it has them, otherwise from the vector document.
 */
#include "app/Preloader.h"

#include "app/LogoPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/OEngine.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/description/resourse/FileLoader.h"
#include "engine/events/Listener.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/media/OSoundManager.h"
#include "engine/notification/ONotificationSystem.h"
#include "engine/utils/Log.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "extension/com/corvantis/extension/NativeAlertEvent.h"
#include "game/Kestrune.h"
#include "game/SConfig.h"
#include "game/data/OGameInfo.h"
#include "platform/display/NativeBitmap.h"
#include "platform/runtime/Runtime.h"
#include "platform/vector/Document.h"
#include "platform/vector/VectorError.h"

namespace app {

using game::Kestrune;
using platform::display::NativeBitmap;
using platform::display::NativeSprite;
using platform::display::Rectangle;

namespace {

// The element drawn at `scale` pixels per unit, as a native picture in its parent's units.
std::shared_ptr<NativeBitmap> pictureOf(const platform::vector::Symbol& symbol, double scale) {
    auto raster = symbol.rasterize(scale);
    auto picture = std::make_shared<NativeBitmap>(std::make_shared<platform::display::Bitmap>(std::move(raster.bitmap)),
                                                  true);
    // Only the bitmap was moved out of raster, so its bounds can still be read here.
    picture->setX(raster.bounds.x);
    picture->setY(raster.bounds.y);
    picture->setScaleX(1 / scale);
    picture->setScaleY(1 / scale);
    picture->setMouseEnabled(false);
    return picture;
}

std::string text(const std::string& id) { return engine::localize::OLocalizer::getString(id)->str(); }

}  // namespace

void MaskedSprite::setMask(std::optional<Rectangle> mask) {
    // The overlay is drawn again only for a mask that moved.
    if (mask == mMask) return;
    mMask = mask;
    markChanged();
}

// The clip is set between save and restore because cairo would otherwise keep it for whatever is
// drawn next. Without a mask the content is drawn directly.
void MaskedSprite::drawContent(cairo_t* cr) const {
    if (!mMask) {
        NativeSprite::drawContent(cr);
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, mMask->x, mMask->y, mMask->width, mMask->height);
    cairo_clip(cr);
    NativeSprite::drawContent(cr);
    cairo_restore(cr);
}

Preloader::Preloader() { setMouseEnabled(false); }

// The frame callback captures this, so it has to go if the splash is destroyed before end() has
// run. The runtime must still exist at that point.
Preloader::~Preloader() {
    if (mRuntime && mFrameListener) mRuntime->removeListener(mFrameListener);
}

void Preloader::addedToStage(platform::runtime::Runtime& runtime, double appStartMs) {
    // A second call does nothing, which prevents a second logo and a second listener. The stage
    // size is read only once here, so the splash keeps its layout if the stage changes later.
    if (mRuntime) return;
    mRuntime = &runtime;
    mStartMs = appStartMs;
    mScreenWidth = runtime.stageWidth();
    mScreenHeight = runtime.stageHeight();
    buildLogo();
    mFrameListener = runtime.addFrameListener([this] { onFrame(); });
}

double Preloader::nowMs() const { return mRuntime ? mRuntime->clock()->nowMs() - mStartMs : 0; }

double Preloader::progress() const {
    // Reads 0 until the first onFrame() has finished and while there is no engine, so neither the
    // wipe nor the end test can pass that early.
    if (!mLoaderLookedUp || !engine::OEngine::instanse()) return 0;
    return engine::core::OLoaderInfo::percentLoaded();
}

void Preloader::buildLogo() {
    mBackground = std::make_shared<NativeSprite>();
    mBackground->fillRect({0, 0, static_cast<double>(mScreenWidth), static_cast<double>(mScreenHeight)}, 0xFFFFFF);
    mBackground->setMouseEnabled(false);
    addChild(mBackground);

    mWhite = std::make_shared<MaskedSprite>();
    mColor = std::make_shared<MaskedSprite>();
    // The logo is laid out for a width of 800 units, so a 1200-pixel screen gives 1.5.
    // logoPicture() draws at the same ratio, and the two must stay equal for the pictures to come
    // out pixel for pixel.
    const double logoScale = mScreenWidth / 800.0;
    std::shared_ptr<platform::vector::Document> document;
    // If the document cannot be read or parsed, both mDocument and mPictures stay empty. The
    // splash then runs its states with empty logos over the white background.
    try {
        if (auto bytes = engine::description::resourse::FileLoader::readBytes(LogoPictures::DOCUMENT)) {
            document = platform::vector::Document::load(bytes->data(), bytes->size());
            mPictures = LogoPictures::open(bytes->data(), bytes->size(), logoScale);
        }
    } catch (const std::exception& e) {
        engine::utils::Log::e(std::string("Не удалось загрузить логотип: ") + e.what());
    }
    mDocument = document;
    try {
        // Whole pictures for the wipe; the colour logo comes apart into letters only when they fall.
        if (auto white = logoPicture("LWhite")) mWhite->addChild(white);
        if (auto color = logoPicture("LColor")) mColor->addChild(color);
    } catch (const std::exception& e) {
        // Without the document, splitLetters() returns early and no further vector drawing is
        // tried; pictures drawn ahead can still be used.
        mDocument.reset();
        engine::utils::Log::e(std::string("Не удалось нарисовать логотип: ") + e.what());
    }
    for (auto& logo : {mWhite, mColor}) {
        logo->setMouseEnabled(false);
        logo->setScaleX(logoScale);
        logo->setScaleY(logoScale);
        logo->setX(mScreenWidth >> 1);
        logo->setY(mScreenHeight >> 1);
        addChild(logo);
    }
    mWhite->setMask(Rectangle{MASK_LEFT, MASK_TOP, MASK_WIDTH, MASK_HEIGHT});
    // Starts the colour mask wholly outside the white one: its right edge is at -500 - 235 + 467 =
    // -268, left of the white mask's edge at -235. The first loading frame moves it up to the
    // seam.
    mColor->setMask(Rectangle{-500 + MASK_LEFT, MASK_TOP, MASK_WIDTH, MASK_HEIGHT});
    mState = ST_SHOW_WHITE;
}

void Preloader::onFrame() {
    if (mEnded) return;
    switch (mState) {
        case ST_SHOW_WHITE:
            // The application's own file is always whole on this runtime.
            mState = ST_LOADING;
            mWipeStart = nowMs();
            break;
        case ST_LOADING: {
            // Counts from the application's start, not from mWipeStart, so time spent before the
            // splash appeared already moves the wipe.
            const double t = nowMs() / WIPE_MS;
            const double p = progress();
            // The slower of time and loading leads. At 1500 ms with loading complete, w is 0.5 and
            // the offset 225; with loading at 0.2 it would be 90.
            const double w = std::min({t, p, 1.0});
            mOffset = static_cast<int>(450 * std::max(0.0, w));
            mWhite->setMask(Rectangle{mOffset + MASK_LEFT, MASK_TOP, MASK_WIDTH, MASK_HEIGHT});
            // 467 is the mask width, so the colour mask ends exactly where the white one begins.
            // At offset 225 that seam lies at x = -10, with colour to its left and white to its
            // right.
            mColor->setMask(Rectangle{mOffset - 467 + MASK_LEFT, MASK_TOP, MASK_WIDTH, MASK_HEIGHT});
            // This phase lasts at least WIPE_MS from its own start, so the finished colour logo
            // may stand still for a while before the next state.
            if (p >= 1 && nowMs() - mWipeStart >= WIPE_MS) {
                if (Kestrune::info && Kestrune::info->getIsIntroShowed())
                    startFall();
                else
                    firstRun();
            }
            break;
        }
        case ST_REMOVE:
            stepFall();
            break;
        case ST_END:
            // Set one frame after the state became ST_END, so end() cannot run in the same frame
            // as the last animation step.
            mLoadingFinished = true;
            break;
        default:
            break;
    }
    mLoaderLookedUp = true;
    if (mState == ST_END && mLoadingFinished && progress() >= 1 && game::SConfig::appCompleteInit) end();
}

std::shared_ptr<NativeBitmap> Preloader::logoPicture(const std::string& path) const {
    // A picture missing from the cache, or one that fails to decode, falls through to the vector
    // art.
    if (mPictures)
        if (auto cached = mPictures->picture(path)) return cached;
    if (!mDocument) return nullptr;
    auto symbol = LogoPictures::element(*mDocument, path);
    return symbol ? pictureOf(*symbol, mScreenWidth / 800.0) : nullptr;
}

void Preloader::splitLetters() {
    if (!mDocument || !mColor) return;
    try {
        auto color = mDocument->symbol("LColor");
        if (!color) return;
        std::vector<std::shared_ptr<NativeSprite>> groups;
        for (int g = 0; g < color->numChildren(); ++g) {
            auto groupSymbol = color->childAt(g);
            if (!groupSymbol) continue;
            auto group = std::make_shared<NativeSprite>();
            // The letters are placed in their group's units, so the group's sprite has to carry
            // the group's own offset.
            const auto m = groupSymbol->transform();
            group->setX(m.tx);
            group->setY(m.ty);
            group->setMouseEnabled(false);
            for (int i = 0; i < groupSymbol->numChildren(); ++i)
                if (auto letter = logoPicture("LColor/" + std::to_string(g) + "/" + std::to_string(i)))
                    group->addChild(letter);
            groups.push_back(group);
        }
        // The whole picture goes only after every group has been built, so an exception above
        // leaves the colour logo on screen. mGroups then stays empty and the fall ends at its
        // first step.
        mColor->removeChildren();
        for (auto& group : groups) {
            mColor->addChild(group);
            // Groups after the second are shown but not listed, so they get no counters and do not
            // fall.
            if (mGroups.size() < 2) mGroups.push_back(group);
        }
    } catch (const std::exception& e) {
        engine::utils::Log::e(std::string("Не удалось нарисовать логотип: ") + e.what());
    }
}

void Preloader::startFall() {
    mState = ST_REMOVE;
    if (mWhite && mWhite->parent()) mWhite->parent()->removeChild(mWhite.get());
    mColor->setMask(std::nullopt);
    splitLetters();
    auto& random = Kestrune::random();
    mCounters.assign(mGroups.size(), {});
    const int secondCount = mGroups.size() > 1 ? mGroups[1]->numChildren() : 0;
    for (std::size_t g = 0; g < mGroups.size(); ++g) {
        const int n = mGroups[g]->numChildren();
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
        // An empty group must skip this, since a distribution from 0 to -1 is undefined. The swaps
        // only reorder the numbers, so the letters of a group keep distinct delays.
        if (n > 0) {
            std::uniform_int_distribution<int> pick(0, n - 1);
            for (int pass = 0; pass < 3; ++pass)
                for (int i = 0; i < n; ++i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(pick(random))]);
        }
        // The second group falls first. With 4 letters in group 0 and 3 in group 1, group 1 gets
        // counters 0 to -2 and group 0 gets -3 to -6, in shuffled order.
        const int base = g == 0 ? secondCount : 0;
        auto& counters = mCounters[g];
        counters.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) counters[static_cast<std::size_t>(i)] = -(base + order[static_cast<std::size_t>(i)]);
    }
}

void Preloader::stepFall() {
    bool over = true;
    if (mColor && mColor->visible()) {
        for (std::size_t g = 0; g < mGroups.size(); ++g)
            for (int i = 0; i < mGroups[g]->numChildren(); ++i) {
                auto letter = mGroups[g]->getChildAt(i);
                int& c = mCounters[g][static_cast<std::size_t>(i)];
                // The counter is first a delay and then a speed. From 0, the first step only
                // raises it to 1, and the following ones move the letter by 2, 3, 4 and so on.
                const bool moving = c > 0;
                ++c;
                if (moving) letter->setY(letter->y() + c);
                if (letter->y() < mScreenHeight) over = false;
            }
    }
    // One letter above the limit keeps the state. With no groups, or with the logo hidden, the
    // fall is over at once.
    if (over) mState = ST_END;
}

void Preloader::firstRun() {
    // Once this flag is set, onFrame() chooses the fall instead of this path.
    if (Kestrune::info) Kestrune::info->setIsIntroShowed(true);
    endIntro();
}

void Preloader::endIntro() {
    mState = ST_END;
    auto& info = Kestrune::info;
    if (Kestrune::pushNotificationService && info && info->prCheckAllowNotification()) {
        using extension::com::corvantis::extension::NativeAlert;
        using extension::com::corvantis::extension::NativeAlertEvent;
        NativeAlert::show(text("strNotifactionMess"), text("strGameName"), text("strNotifactionMessAllow"),
                          text("strNotifactionMessNotAllow"),
                          engine::events::Listener(this, "notifications", [](engine::events::OEvent& e) {
                              auto* closed = dynamic_cast<const NativeAlertEvent*>(&e);
                              auto& info = Kestrune::info;
                              if (!info) return;
                              info->setPrCheckAllowNotification(false);
                              // Any index but "0", or an event of another type, is stored as a
                              // refusal. The question counts as asked only here, once it has been
                              // answered.
                              info->setPrAllowNotification(closed && closed->index() == "0");
                          }));
    }
    engine::media::OSoundManager::musicPlay({"music"});
}

void Preloader::end() {
    mEnded = true;
    if (mRuntime && mFrameListener) mRuntime->removeListener(mFrameListener);
    // Zeroed so that the destructor does not remove the listener a second time.
    mFrameListener = 0;
    game::SConfig::isCompletePreloader = true;
    mWhite.reset();
    mColor.reset();
    mBackground.reset();
    mGroups.clear();
    mDocument.reset();
    mPictures.reset();
    // The child list holds its own shared references, so resetting the members alone would not
    // free the sprites.
    removeChildren();
}

}  // namespace app
