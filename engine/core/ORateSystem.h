#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine::core {

// The prompt that asks the player to rate the game in the store.
class ORateSystem {
public:
    // The answer: 0 declined, 1 went to rate, 2 later, -1 no dialog possible.
    using OnHide = std::function<void(int answer)>;

    ORateSystem(std::string gameStoreId, std::string gameName,
                std::optional<std::string> rateUrlPattern = std::nullopt);
    virtual ~ORateSystem() = default;
    ORateSystem(const ORateSystem&) = delete;
    ORateSystem& operator=(const ORateSystem&) = delete;

    const std::string& gameStoreId() const { return mGameStoreId; }
    const std::string& gameName() const { return mGameName; }

    // Engine-internal: shows the prompt and answers once through onHide. The
    // base shows nothing and answers -1 at once, so the caller is never left
    // waiting.
    virtual void showDialog(OnHide onHide);

    // Engine-internal: called when the prompt has opened the store page.
    void setOnUrlOpened(std::function<void()> handler) { mOnUrlOpened = std::move(handler); }

protected:
    void urlOpened() {
        if (auto handler = mOnUrlOpened) handler();
    }

    std::function<void()> mOnUrlOpened;
    std::string mGameStoreId;
    std::string mGameName;
};

}  // namespace engine::core
