#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/description/format/NodeAbstract.h"

namespace engine::description::format {

// A sound group (the <res> element) or one of its <snd> entries.
class NodeSound : public NodeAbstract {
    O_CLASS(engine::description::format, NodeSound)

public:
    static inline const std::string SND_TYPE_SOUND = "sound";
    static inline const std::string SND_TYPE_MUSIC = "music";

    // Fade time of music, in milliseconds.
    std::int32_t fadingTime = 2000;
    std::string id;
    std::string url;
    // Qualified name of a sound class, used when there is no url.
    std::optional<std::string> cl;
    double volume = 1;
    double panning = 0;
    bool loop = false;
    std::string sndType = SND_TYPE_SOUND;
    std::string mode = "media";
    std::vector<std::shared_ptr<NodeSound>> sounds;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;

private:
    void readGroup(pugi::xml_node xml);
    void readEntry(pugi::xml_node xml);
};

}  // namespace engine::description::format
