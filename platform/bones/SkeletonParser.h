#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bones/SkeletonData.h"

namespace platform::bones {

// Reads a skeleton file:
//
//   <skeleton name="chest" frameRate="24">
//     <armature name="chest">
//       <bone name="base" x="0" y="0" rotation="0" scaleX="1" scaleY="1"/>
//       <bone name="lid" parent="base" y="-40"/>
//       <slot name="lidSkin" bone="lid" region="chest_lid" z="1" pivotX="32" pivotY="10"/>
//       <animation name="open" duration="24" loop="1" fadeInTime="0.1">
//         <frame duration="12"/>
//         <frame duration="12" event="opened" sound="chest_open"/>
//         <timeline bone="lid">
//           <frame duration="12" tween="easeOut"/>
//           <frame duration="12" rotation="-60" zOffset="2" visible="true" event="up"/>
//         </timeline>
//       </animation>
//     </armature>
//   </skeleton>
//
// Angles are degrees; durations are frames (1 when absent); timeline frames
// are offsets from the bone's rest transform. Every value is checked against
// its range and the file against size limits; a damaged file gives null and
// the reason.
class SkeletonParser {
public:
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr std::size_t kMaxArmatures = 64;
    static constexpr std::size_t kMaxBones = 512;
    static constexpr std::size_t kMaxSlots = 512;
    static constexpr std::size_t kMaxAnimations = 512;
    // Key frames in the whole file.
    static constexpr std::size_t kMaxFrames = 200000;
    static constexpr std::size_t kMaxNameLength = 256;
    static constexpr double kMaxFrameRate = 1000;
    // Frames, for one key frame and for one animation.
    static constexpr double kMaxDuration = 1e6;
    static constexpr double kMaxCoordinate = 1e7;
    static constexpr double kMaxScale = 1e4;
    static constexpr double kMaxDegrees = 1e6;
    static constexpr double kMaxSeconds = 1e4;
    static constexpr int kMaxLoop = 1000000;

    static std::shared_ptr<SkeletonData> parse(std::string_view xml, std::string* error = nullptr);
    // A document or its <skeleton> element.
    static std::shared_ptr<SkeletonData> parse(const pugi::xml_node& node, std::string* error = nullptr);
};

}  // namespace platform::bones
