/*
 * Gathers friends' pictures by two routes and hands them out by user id. The constructor turns the
 * first qualifying friends into image resources of the window and queues the rest; init() then
 * calls the completion or starts the queue. loadNext(), fetchPicture() and onLoaded() form a loop
 * that handles one download at a time and keeps the textures in mLoaded until the queue is empty
 * and the callback runs. getImage() looks in mLoaded first, then in the window's resources.
 */
#include "game/libraries/OLProfileImages.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "engine/core/OApplication.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/description/resourse/FileLoader.h"
#include "engine/social/OSocialFriend.h"
#include "engine/social/OSocialUser.h"
#include "engine/utils/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Texture.h"

namespace game::libraries {

using engine::description::resourse::FileLoader;
using engine::utils::Log;
using platform::display::Bitmap;

namespace {

// any_cast matches the exact stored type, so a list of friends needs its own branch and is
// converted element by element. A value of another type gives an empty list.
std::vector<OLProfileImages::User> usersOf(const std::any& value) {
    std::vector<OLProfileImages::User> out;
    if (auto* friends = std::any_cast<std::vector<std::shared_ptr<engine::social::OSocialFriend>>>(&value))
        out.assign(friends->begin(), friends->end());
    else if (auto* users = std::any_cast<std::vector<OLProfileImages::User>>(&value))
        out = *users;
    return out;
}

// The picture stretched over a white square of `side` pixels, sampled bilinearly.
Bitmap squareOf(const Bitmap& src, int side) {
    Bitmap out(side, side, 0xFFFFFFFF);
    if (src.empty() || side <= 0) return out;
    const double sx = static_cast<double>(src.width()) / side, sy = static_cast<double>(src.height()) / side;
    for (int y = 0; y < side; ++y) {
        // Maps pixel centres to source positions. Going from 192 rows to 96, sy is 2 and y = 0
        // gives 0.5, an even mix of rows 0 and 1. When enlarging, the first value can fall below
        // 0, hence the clamp.
        const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, src.height() - 1.0);
        // On the last source row y1 equals y0, so no row past the end is read.
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, src.height() - 1);
        const double ty = fy - y0;
        for (int x = 0; x < side; ++x) {
            const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, src.width() - 1.0);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, src.width() - 1);
            const double tx = fx - x0;
            double c[4] = {0, 0, 0, 0};
            const std::pair<const std::uint8_t*, double> taps[4] = {{src.pixel(x0, y0), (1 - tx) * (1 - ty)},
                                                                     {src.pixel(x1, y0), tx * (1 - ty)},
                                                                     {src.pixel(x0, y1), (1 - tx) * ty},
                                                                     {src.pixel(x1, y1), tx * ty}};
            for (const auto& [p, w] : taps)
                for (int k = 0; k < 4; ++k) c[k] += p[k] * w;
            // Stored premultiplied: over opaque white, each colour gains the uncovered share.
            std::uint8_t* d = out.pixel(x, y);
            const double a = c[3];
            // A colour of 64 with alpha 128 becomes 64 + 127 = 191. The cap keeps the value within
            // a byte.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::lround(std::min(255.0, c[k] + (255 - a))));
            d[3] = 255;
        }
    }
    return out;
}

}  // namespace

// Users that pass can have their id and address dereferenced without another test, which the rest
// of the class relies on.
bool OLProfileImages::qualifies(const engine::social::OSocialUser& user) {
    return user.appInstalled && user.profileImageURL && !user.profileImageURL->empty() && user.user_id &&
           !user.user_id->empty();
}

// params is copied to the base, not moved, because the body still reads it.
OLProfileImages::OLProfileImages(std::string window, Args params) : OLibrary(std::move(window), params) {
    // mFirstLoad stays false on this path, so init() calls nothing back.
    if (params.empty()) {
        Log::d("Параметры должны состоять из вектора друзей");
        return;
    }
    mFirstLoad = true;
    if (params.size() > 1)
        if (auto* c = std::any_cast<Callback>(&params[1])) mCompleteCallback = *c;
    int count = 0;
    // A friend the library's description already holds (from an earlier library) is replaced, not added twice.
    const auto screen = engine::description::OResourseManager::instance().getScreenNode(qualifiedClassName());
    // Catches a friend listed twice in this call; the screen node catches those from before.
    std::set<std::string> filed;
    for (const auto& user : usersOf(params[0])) {
        if (!user || !qualifies(*user)) continue;
        if (count <= LIMIT) {
            pugi::xml_document doc;
            auto node = doc.append_child("res");
            node.append_attribute("type") = "image";
            // The user id doubles as the resource id, which lets holds() and getImage() look it up
            // in res().
            node.append_attribute("id") = user->user_id->c_str();
            node.append_attribute("url") = user->profileImageURL->c_str();
            node.append_attribute("mw") = SIDE;
            node.append_attribute("mh") = SIDE;
            const bool held = filed.count(*user->user_id) || (screen && screen->getResNode(*user->user_id));
            addRes(node, held ? *user->user_id : std::string());
            filed.insert(*user->user_id);
            ++count;
        } else {
            mQueue.push_back(user);
        }
    }
    mBuiltCount = count;
}

OLProfileImages::~OLProfileImages() = default;

void OLProfileImages::init() {
    OLibrary::init();
    if (!mFirstLoad) return;
    if (!mQueue.empty()) {
        // The completion now waits for the queue: loadNext() calls it after the last picture.
        mExtraCallback = mCompleteCallback;
        mCompleteCallback = {};
        loadNext();
        return;
    }
    Callback done = std::move(mCompleteCallback);
    mCompleteCallback = {};
    if (done) done();
}

void OLProfileImages::dispose() {
    clearExtra();
    mCompleteCallback = {};
    mLoaded.clear();
    OLibrary::dispose();
}

bool OLProfileImages::holds(const std::string& userId) const {
    // A resource entry without a value does not count, so that friend can still be queued.
    if (mLoaded.count(userId)) return true;
    auto it = res().find(userId);
    return it != res().end() && it->second.has_value();
}

std::shared_ptr<engine::display::OImage> OLProfileImages::getImage(const std::string& userId) {
    // The new image shares the stored texture. This route comes before the inited() test, so it
    // does not depend on the window.
    if (auto it = mLoaded.find(userId); it != mLoaded.end() && it->second)
        return std::make_shared<engine::display::OImage>(it->second);
    if (isDisposed() || !inited()) return nullptr;
    auto it = res().find(userId);
    if (it == res().end() || !it->second.has_value()) return nullptr;
    std::any made = createRes(userId);
    // The any may hold either pointer type, and each has to be asked for exactly.
    if (auto* image = std::any_cast<std::shared_ptr<engine::display::OImage>>(&made)) return *image;
    if (auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made))
        return std::dynamic_pointer_cast<engine::display::OImage>(*object);
    return nullptr;
}

void OLProfileImages::loadExtraUsers(const std::vector<User>& list, Callback callback) {
    // Also drops friends still queued by the constructor, together with their completion.
    clearExtra();
    mExtraCallback = std::move(callback);
    for (const auto& user : list)
        if (user && qualifies(*user) && !holds(*user->user_id) &&
            std::none_of(mQueue.begin(), mQueue.end(), [&](const User& q) { return q->user_id == user->user_id; }))
            mQueue.push_back(user);
    // With nothing to load, the callback runs at once, before this call returns.
    loadNext();
}

void OLProfileImages::clearExtra() {
    mExtraCallback = {};
    mQueue.clear();
    mTransfer.reset();
}

void OLProfileImages::loadNext() {
    mTransfer.reset();
    if (mQueue.empty()) {
        // Moved out and cleared before the call, so a callback that starts another extra load does
        // not lose its new callback.
        Callback done = std::move(mExtraCallback);
        mExtraCallback = {};
        if (done) done();
        return;
    }
    const User head = mQueue.front();
    const std::string id = *head->user_id;
    // The handler captures a raw this; mLife dies with the object, so an expired pointer tells it
    // not to touch this.
    std::weak_ptr<int> life = mLife;
    mTransfer = fetchPicture(*head->profileImageURL, SIDE,
                             [this, life, id](std::shared_ptr<platform::display::Texture> picture, bool loaded) {
                                 if (life.expired()) return;
                                 onLoaded(id, std::move(picture), loaded);
                             });
}

std::shared_ptr<void> OLProfileImages::fetchPicture(const std::string& url, double side, PictureDone done) {
    return FileLoader::fetchRemote(url, [side, done = std::move(done)](std::shared_ptr<const platform::amf::ByteArray> bytes) {
        if (!bytes) {
            done(nullptr, false);
            return;
        }
        auto content = FileLoader::decodeImage(*bytes);
        std::shared_ptr<platform::display::Texture> texture;
        if (content && content->bitmap) {
            // At scale 2, a side of 96 units is drawn as 192 pixels.
            const double scale = engine::core::OApplication::scale() > 0 ? engine::core::OApplication::scale() : 1;
            texture = platform::display::Texture::fromBitmap(squareOf(*content->bitmap, static_cast<int>(side * scale)),
                                                             scale);
        }
        done(std::move(texture), true);
    });
}

void OLProfileImages::onLoaded(const std::string& userId, std::shared_ptr<platform::display::Texture> picture,
                               bool loaded) {
    if (!loaded)
        Log::d("[Profile-Error] Can't load profile image for user_id: " + userId + " error = 0");
    else if (picture)
        mLoaded[userId] = std::move(picture);
    else
        Log::d("[Profile-Error] Can't parse profile image for user_id: " + userId);
    // The finished friend leaves the queue even after a failure; otherwise loadNext() would fetch
    // the same picture again.
    if (!mQueue.empty() && mQueue.front()->user_id == userId) mQueue.pop_front();
    loadNext();
}

}  // namespace game::libraries
