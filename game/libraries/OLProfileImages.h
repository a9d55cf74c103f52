#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/OImage.h"
#include "game/libraries/OLibrary.h"

namespace engine::social {
class OSocialUser;
}
namespace engine::description::resourse {
class FileLoader;
}
namespace platform::display {
class Bitmap;
class Texture;
}  // namespace platform::display

namespace game::libraries {

// The friends' profile pictures. The first friends that have the game and a
// picture address come through the window build (kept in proportion inside
// 96 x 96 units); the rest, and later extra lists, load one at a time and are
// stretched to a square of 96 units.
class OLProfileImages : public OLibrary {
    O_CLASS(game::libraries, OLProfileImages)
public:
    using User = std::shared_ptr<engine::social::OSocialUser>;
    using Callback = engine::utils::Callback;

    static constexpr double SIDE = 96;
    static constexpr int LIMIT = 100;

    // params[0]: the friends (a list of social users or friends), params[1]: the completion.
    explicit OLProfileImages(std::string window = {}, Args params = {});
    ~OLProfileImages() override;
    static std::shared_ptr<OLProfileImages> make(const Args& args) { return makeLibrary<OLProfileImages>(args); }

    void init() override;
    void dispose() override;

    // A new image on the friend's picture; null when none is held.
    std::shared_ptr<engine::display::OImage> getImage(const std::string& userId);
    // Loads, one at a time, the pictures the list's friends still lack, then calls back.
    template <class List>
    void loadExtra(const List& list, Callback callback) {
        std::vector<User> users(list.begin(), list.end());
        loadExtraUsers(users, std::move(callback));
    }
    void loadExtraUsers(const std::vector<User>& list, Callback callback);
    // Cancels an extra load; its callback is forgotten.
    void clearExtra();

    // Friends built with the window and friends waiting to load one by one.
    int builtCount() const { return mBuiltCount; }
    std::size_t queued() const { return mQueue.size(); }

    static bool qualifies(const engine::social::OSocialUser& user);
    // Fetches one picture and draws it, stretched and smoothed, over a white square of
    // `side` design units. `done` gets it, or null with `loaded` false when the
    // download failed and true when the bytes were no picture. Dropping the handle
    // stops the download.
    using PictureDone = std::function<void(std::shared_ptr<platform::display::Texture> picture, bool loaded)>;
    static std::shared_ptr<void> fetchPicture(const std::string& url, double side, PictureDone done);

private:
    void loadNext();
    void onLoaded(const std::string& userId, std::shared_ptr<platform::display::Texture> picture, bool loaded);
    bool holds(const std::string& userId) const;

    std::deque<User> mQueue;
    Callback mCompleteCallback;
    Callback mExtraCallback;
    bool mFirstLoad = false;
    int mBuiltCount = 0;
    std::map<std::string, std::shared_ptr<platform::display::Texture>> mLoaded;
    std::shared_ptr<void> mTransfer;
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

}  // namespace game::libraries
