#include "engine/description/AssetsEmbed.h"

namespace engine::description {

namespace {

constexpr std::string_view kDefaultScreens = R"(<?xml version="1.0" encoding="utf-8"?>
<application>
  <screen name="OMoreGames" isolated="1" absolutePath="1" w="960" h="640">
    <res type="image" id="bg" url="graphics/moregames.svg" mc="bg" fullScr="1" touchable="1"/>
    <res type="image" id="panel" url="graphics/moregames.svg" mc="panel" x="60" y="50" shader="mgss"/>
    <res type="image" id="cornerLeft" url="graphics/moregames.svg" mc="corner" x="40" y="30"/>
    <res type="image" id="cornerRight" url="graphics/moregames.svg" mc="corner" x="880" y="30" scale="1"/>
    <res type="image" id="borderTop" url="graphics/moregames.svg" mc="border" x="120" y="40"/>
    <res type="image" id="borderBottom" url="graphics/moregames.svg" mc="border" x="120" y="580"/>
    <res type="image" id="icon" url="../icons/256.png" x="110" y="150" w="256" h="256"/>
    <res type="image" id="logo" url="graphics/moregames.svg" mc="logo" x="420" y="90" shader="mgss"/>
    <res type="text" id="header" x="420" y="170" w="460" h="60" size="34" color="ffffff" halign="left"/>
    <res type="image" id="dotOn" url="graphics/moregames.svg" mc="dotOn" x="440" y="520"/>
    <res type="image" id="dotOff" url="graphics/moregames.svg" mc="dotOff" x="470" y="520" hidden="1"/>
    <res type="button" id="play" x="560" y="420">
      <up absolutePath="1" url="graphics/moregames.svg" mc="playUp"/>
      <down absolutePath="1" url="graphics/moregames.svg" mc="playDown"/>
      <text strId="strPlay" size="32" color="ffffff" shader="mgss"/>
    </res>
    <res type="button" id="close" x="860" y="50">
      <up absolutePath="1" url="graphics/moregames.svg" mc="closeUp"/>
    </res>
  </screen>
  <screen name="OMoreGamesVertical" isolated="1" absolutePath="1" w="640" h="960">
    <res type="image" id="bg" url="graphics/moregames_portrait.svg" mc="bg" fullScr="1" touchable="1"/>
    <res type="image" id="panel" url="graphics/moregames_portrait.svg" mc="panel" x="40" y="80" shader="mgss"/>
    <res type="image" id="cornerLeft" url="graphics/moregames_portrait.svg" mc="corner" x="20" y="60"/>
    <res type="image" id="cornerRight" url="graphics/moregames_portrait.svg" mc="corner" x="560" y="60"/>
    <res type="image" id="borderTop" url="graphics/moregames_portrait.svg" mc="border" x="80" y="70"/>
    <res type="image" id="borderBottom" url="graphics/moregames_portrait.svg" mc="border" x="80" y="880"/>
    <res type="image" id="icon" url="../icons/256.png" x="192" y="170" w="256" h="256"/>
    <res type="text" id="header" x="60" y="460" w="520" h="60" size="34" color="ffffff"/>
    <res type="image" id="dotOn" url="graphics/moregames_portrait.svg" mc="dotOn" x="290" y="820"/>
    <res type="image" id="dotOff" url="graphics/moregames_portrait.svg" mc="dotOff" x="320" y="820" hidden="1"/>
    <res type="button" id="play" x="170" y="640">
      <up absolutePath="1" url="graphics/moregames_portrait.svg" mc="playUp"/>
      <down absolutePath="1" url="graphics/moregames_portrait.svg" mc="playDown"/>
      <text strId="strPlay" size="32" color="ffffff" shader="mgss"/>
    </res>
    <res type="button" id="close" x="560" y="90">
      <up absolutePath="1" url="graphics/moregames_portrait.svg" mc="closeUp"/>
    </res>
  </screen>
</application>
)";

// The symbols of a document are the direct children of <svg> with an id.
constexpr std::string_view kLandscape = R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="640" viewBox="0 0 960 640">
  <g id="bg"><rect width="960" height="640" fill="#000000" fill-opacity="0.6"/></g>
  <g id="panel"><rect width="840" height="540" rx="36" fill="#2b4a7a"/><rect x="12" y="12" width="816" height="516" rx="28" fill="#3d6aa8"/></g>
  <g id="corner"><path d="M0 0h40v12H12v28H0z" fill="#f2c94c"/></g>
  <g id="border"><rect width="720" height="8" rx="4" fill="#f2c94c"/></g>
  <g id="logo"><rect width="200" height="60" rx="12" fill="#f2994a"/><rect x="10" y="10" width="180" height="40" rx="8" fill="#f2c94c"/></g>
  <g id="dotOn"><circle cx="10" cy="10" r="10" fill="#ffffff"/></g>
  <g id="dotOff"><circle cx="10" cy="10" r="10" fill="#ffffff" fill-opacity="0.4"/></g>
  <g id="playUp"><rect width="300" height="96" rx="48" fill="#27ae60"/></g>
  <g id="playDown"><rect width="300" height="96" rx="48" fill="#1e8449"/></g>
  <g id="closeUp"><circle cx="30" cy="30" r="30" fill="#c0392b"/><path d="M18 18l24 24M42 18L18 42" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/></g>
</svg>
)";

constexpr std::string_view kPortrait = R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="960" viewBox="0 0 640 960">
  <g id="bg"><rect width="640" height="960" fill="#000000" fill-opacity="0.6"/></g>
  <g id="panel"><rect width="560" height="820" rx="36" fill="#2b4a7a"/><rect x="12" y="12" width="536" height="796" rx="28" fill="#3d6aa8"/></g>
  <g id="corner"><path d="M0 0h40v12H12v28H0z" fill="#f2c94c"/></g>
  <g id="border"><rect width="480" height="8" rx="4" fill="#f2c94c"/></g>
  <g id="dotOn"><circle cx="10" cy="10" r="10" fill="#ffffff"/></g>
  <g id="dotOff"><circle cx="10" cy="10" r="10" fill="#ffffff" fill-opacity="0.4"/></g>
  <g id="playUp"><rect width="300" height="96" rx="48" fill="#27ae60"/></g>
  <g id="playDown"><rect width="300" height="96" rx="48" fill="#1e8449"/></g>
  <g id="closeUp"><circle cx="30" cy="30" r="30" fill="#c0392b"/><path d="M18 18l24 24M42 18L18 42" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/></g>
</svg>
)";

}  // namespace

const std::vector<AssetsEmbed::Entry>& AssetsEmbed::entries() {
    static const std::vector<Entry> list = {
        {"global/res-default.xml", MIME_BYTES, kDefaultScreens},
        {"graphics/moregames.svg", MIME_BYTES, kLandscape},
        {"graphics/moregames_portrait.svg", MIME_BYTES, kPortrait},
    };
    return list;
}

}  // namespace engine::description
