#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/objects/RepeatTimer.h"

namespace engine::display {
class OButton;
}

namespace game::objects {

// A timed boost that makes every undo free while it runs. Its length comes
// from its store row; it runs on the wall clock from the purchase date, so it
// goes on while the game is closed, and clears its saved bought flag when it
// ends. A button bound to it shows the time left.
class OTimedUndo {
public:
    static inline const std::string TYPE_TIMEDUNDO1 = "2h_undo";
    static inline const std::string TYPE_TIMEDUNDO2 = "24h_undo";

    // Takes the length from the store catalogue and goes on with a boost
    // bought before, or ends one that ran out meanwhile.
    explicit OTimedUndo(std::string type);
    ~OTimedUndo();
    OTimedUndo(const OTimedUndo&) = delete;
    OTimedUndo& operator=(const OTimedUndo&) = delete;

    // A boost was paid for (the caller has set the bought flag): it runs for
    // its full length from now, or, while it still runs, that much longer.
    void makeBuy(const std::string& type);
    // Shows the time left on the button, now and every second. A button bound
    // for the first time gets a font 10 design units smaller.
    void makeText(std::shared_ptr<engine::display::OButton> textBtn);
    // Forgets the button; its text stays.
    void removeTimeText();

    const std::string& type() const { return mType; }
    // Minutes.
    double updateTime() const { return mUpdateTime; }
    // Whole minutes since the purchase at the last tick.
    double deltaTime() const { return mDeltaTime; }
    // Milliseconds since 1970.
    double purchaseDate() const { return mDate; }
    const std::shared_ptr<RepeatTimer>& timer() const { return mTimer; }

    // "1h", "59m", "45s": the largest whole unit of the time left; none when
    // less than a second is left.
    static std::optional<std::string> remainingText(double seconds);

private:
    double remainingSeconds() const;
    void startCountdown(double seconds);
    void onTick(const RepeatTimer* timer);
    void onComplete(const RepeatTimer* timer);
    void end();
    void showTime();

    std::string mType;
    double mUpdateTime = 0;
    double mDeltaTime = 0;
    double mDate = 0;
    std::shared_ptr<RepeatTimer> mTimer;
    std::weak_ptr<engine::display::OButton> mButton;
    // Buttons whose font was made smaller.
    std::vector<std::weak_ptr<engine::display::OButton>> mShrunk;
};

}  // namespace game::objects
