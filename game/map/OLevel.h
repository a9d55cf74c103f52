#pragma once
#include <memory>
#include <string>

#include "engine/utils/Circle.h"
#include "game/objects/OSpriteSilent.h"
#include "platform/amf/Value.h"

namespace engine::display {
class OFrameAnimation;
class OTextField;
}  // namespace engine::display

namespace game::map {

// One slot of a pack on the map: a level with its number label, or the
// pack's bonus chest with its clock. Holds its hit circle in map design units.
class OLevel : public objects::OSpriteSilent {
    O_CLASS(game::map, OLevel)
public:
    // The art becomes a child; the label stays where the map put it.
    OLevel(int levelId, int packId, engine::utils::Circle circle,
           std::shared_ptr<engine::display::OFrameAnimation> resContainer,
           std::shared_ptr<engine::display::OTextField> levelLabel, bool bonusLevel);

    static constexpr std::uint32_t LOCKED_TINT = 0x666666;

    int levelId;
    int packId;
    engine::utils::Circle circle;
    bool isBonusLevel;
    bool isBonusLevelLock = true;
    int levelNumID = 0;
    bool reInitLevelStatus = false;

    void setLevelNumTxt(const std::string& text);
    void refreshLabelText();
    void disable(bool type = true);
    void setStatus(int status);
    // A level marker showing its closed look.
    bool showsLock() const;
    void setChestStatus(bool isLock);
    void reInitStatus();
    void dispose() override;

    engine::display::OFrameAnimation* art() const { return mArt.get(); }
    engine::display::OTextField* label() const { return mLabel.get(); }
    const std::string& labelText() const { return mLabelText; }

private:
    int stars() const;
    void tint(std::uint32_t color);

    platform::amf::Value mResult;
    std::shared_ptr<engine::display::OFrameAnimation> mArt;
    std::shared_ptr<engine::display::OTextField> mLabel;
    std::string mLabelText;
};

}  // namespace game::map
