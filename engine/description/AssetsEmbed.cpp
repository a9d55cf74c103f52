/*
 * Serves three documents compiled into the program as string constants: one XML text describing a
 * landscape and a portrait screen, and one SVG text for each orientation. The texts are tied
 * together by plain strings: a `url` in the XML repeats the path under which an SVG is listed, and
 * an `mc` repeats the `id` of a group inside it. Renaming a path or a group therefore has to be
 * done on both sides. The constants stay private to this file, and callers reach them through one
 * shared list that is built on first use.
 */
#include "engine/description/AssetsEmbed.h"

namespace engine::description {

namespace {

// The raw literal opens directly with the XML declaration because XML allows nothing before it,
// not even a line break. The text must not contain a closing parenthesis followed by a double
// quote, which would end the literal early. Positions fit the drawings: in `OMoreGames` the panel
// at x 23 is 250 wide and reaches 273, while the play button at x 39 is 232 wide and ends at 271.
// The button's label starts at x 87, clear of the round symbol, whose circle ends at 48 + 28 = 76.
constexpr std::string_view kDefaultScreens = R"(<?xml version="1.0" encoding="utf-8"?>
<application>
  <screen name="OMoreGames" isolated="1" absolutePath="1">
    <res type="image" id="bg" url="graphics/moregames.svg" mc="bg" fullScr="1" touchable="1"/>
    <res type="image" id="panel" url="graphics/moregames.svg" mc="panel" x="23" y="70" shader="mgss"/>
    <res type="image" id="icon" url="../icons/256.png" x="88" y="98" shader="mgss"/>
    <res type="text" id="header" x="31" y="235" w="223" h="154" size="28" color="ffffff" b="1" font="Arial" halign="center" valign="center"/>
    <res type="image" id="logo" url="graphics/moregames.svg" mc="logo" x="457" y="571"/>
    <res type="image" id="dot" url="graphics/moregames.svg" mc="dot" visible="0" shader="mgss"/>
    <res type="image" id="dotActive" url="graphics/moregames.svg" mc="dotActive" visible="0" shader="mgss"/>
    <res type="image" id="cornerSmall" url="graphics/moregames.svg" mc="cornerSmall" visible="0"/>
    <res type="image" id="cornerBig" url="graphics/moregames.svg" mc="cornerBig" visible="0"/>
    <res type="image" id="borderHorizontal" url="graphics/moregames.svg" mc="borderHorizontal" visible="0"/>
    <res type="button" id="play" x="39" y="402" shader="mgss">
      <up absolutePath="1" url="graphics/moregames.svg" mc="playUp"/>
      <text strId="strPlay" x="87" y="12" w="125" h="67" halign="center" valign="center" size="30" b="1" color="033A63" font="Arial Unicode MS Regular"/>
    </res>
    <res type="button" id="close" x="814" y="0"><up absolutePath="1" url="graphics/moregames.svg" mc="close"/></res>
  </screen>
  <screen name="OMoreGamesVertical" isolated="1" absolutePath="1">
    <res type="image" id="bg" url="graphics/moregames_portrait.svg" mc="bg" fullScr="1" touchable="1"/>
    <res type="image" id="panel" url="graphics/moregames_portrait.svg" mc="panel" x="23" y="583" shader="mgss"/>
    <res type="image" id="icon" url="../icons/256.png" x="127" y="610" shader="mgss"/>
    <res type="text" id="header" x="33" y="770" w="307" h="71" size="28" color="ffffff" b="1" font="Arial" halign="center" valign="center"/>
    <res type="image" id="dot" url="graphics/moregames_portrait.svg" mc="dot" visible="0" shader="mgss"/>
    <res type="image" id="dotActive" url="graphics/moregames_portrait.svg" mc="dotActive" visible="0" shader="mgss"/>
    <res type="image" id="cornerSmall" url="graphics/moregames_portrait.svg" mc="cornerSmall" visible="0"/>
    <res type="image" id="cornerBig" url="graphics/moregames_portrait.svg" mc="cornerBig" visible="0"/>
    <res type="image" id="borderHorizontal" url="graphics/moregames_portrait.svg" mc="borderHorizontal" visible="0"/>
    <res type="button" id="play" x="352" y="670" shader="mgss">
      <up absolutePath="1" url="graphics/moregames_portrait.svg" mc="playUp"/>
      <text strId="strPlay" x="87" y="12" w="125" h="67" halign="center" valign="center" size="30" b="1" color="033A63" font="Arial Unicode MS Regular"/>
    </res>
    <res type="button" id="close" x="596" y="0"><up absolutePath="1" url="graphics/moregames_portrait.svg" mc="close"/></res>
  </screen>
</application>
)";

// Shared symbols of both documents.
#define KESTRUNE_MOREGAMES_SYMBOLS \
  "<defs>" \
  "<linearGradient id='wood' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#C8894B'/><stop offset='1' stop-color='#7A4A23'/></linearGradient>" \
  "<linearGradient id='gold' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#FFE08A'/><stop offset='0.5' stop-color='#FFC83D'/><stop offset='1' stop-color='#E89B0C'/></linearGradient>" \
  "<linearGradient id='parch' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#FBE9C4'/><stop offset='1' stop-color='#F2D49B'/></linearGradient>" \
  "<linearGradient id='coral' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#F27A62'/><stop offset='1' stop-color='#C63D28'/></linearGradient>" \
  "</defs>" \
  "<g id='dot'><circle cx='14' cy='14' r='12' fill='#7A4A23' fill-opacity='0.55'/><circle cx='14' cy='14' r='7' fill='#F2D49B'/></g>" \
  "<g id='dotActive'><circle cx='14' cy='14' r='13' fill='url(#gold)' stroke='#7A4A23' stroke-width='2'/><circle cx='11' cy='10' r='4' fill='#FFFFFF' fill-opacity='0.7'/></g>" \
  "<g id='cornerSmall'><path d='M0 0H64V16H16V64H0Z' fill='url(#gold)'/><path d='M4 4H60V10H10V60H4Z' fill='#FFE9A8'/><circle cx='22' cy='22' r='6' fill='#E89B0C'/></g>" \
  "<g id='cornerBig'><path d='M0 0H128V128H112V16H0Z' fill='url(#gold)'/><path d='M4 4H124V124H118V10H4Z' fill='#FFE9A8'/><circle cx='98' cy='30' r='14' fill='url(#coral)' stroke='#7A4A23' stroke-width='3'/><circle cx='94' cy='25' r='4' fill='#FFFFFF' fill-opacity='0.7'/></g>" \
  "<g id='borderHorizontal'><rect width='200' height='10' fill='url(#gold)'/><rect y='2' width='200' height='3' fill='#FFE9A8'/></g>" \
  "<g id='playUp'><rect x='0' y='6' width='232' height='86' rx='26' fill='#2E7D32'/><rect x='0' y='0' width='232' height='86' rx='26' fill='url(#gold)' stroke='#7A4A23' stroke-width='3'/><rect x='10' y='8' width='212' height='24' rx='12' fill='#FFFFFF' fill-opacity='0.35'/><circle cx='48' cy='43' r='28' fill='#4FB443' stroke='#2E7D32' stroke-width='3'/><path d='M40 28L64 43L40 58Z' fill='#FFFFFF'/></g>" \
  "<g id='close'><circle cx='22' cy='24' r='20' fill='#7A4A23' fill-opacity='0.35'/><circle cx='22' cy='22' r='20' fill='url(#coral)' stroke='#FFFFFF' stroke-width='3'/><path d='M14 14L30 30M30 14L14 30' stroke='#FFFFFF' stroke-width='5' stroke-linecap='round'/></g>"

// Adjacent literals and the symbols macro are joined into one text at compile time, which works
// only because the macro expands to bare string literals. SVG attributes use single quotes so that
// nothing needs escaping. The groups are drawn from their own origin and would pile up if the
// document were shown whole; the screens name them one by one. `sea` is defined here rather than
// in the macro because its middle stop differs between the documents, while `panel` and `logo`
// take `wood`, `parch` and `gold` from the macro. `logo` exists only in this document.
constexpr std::string_view kLandscape = "<svg xmlns='http://www.w3.org/2000/svg' width='960' height='640' viewBox='0 0 960 640'>"
  "<defs><linearGradient id='sea' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#BFE8F7'/><stop offset='0.55' stop-color='#3FA9E0'/><stop offset='1' stop-color='#1B6FA8'/></linearGradient></defs>"
  KESTRUNE_MOREGAMES_SYMBOLS
  "<g id='bg'><rect width='960' height='640' fill='url(#sea)'/><path d='M0 590Q240 540 480 585T960 580V640H0Z' fill='#F2D49B'/><ellipse cx='180' cy='90' rx='90' ry='24' fill='#FFFFFF' fill-opacity='0.6'/><ellipse cx='760' cy='60' rx='70' ry='20' fill='#FFFFFF' fill-opacity='0.5'/></g>"
  "<g id='panel'><rect x='0' y='8' width='250' height='470' rx='28' fill='#3B2410' fill-opacity='0.35'/><rect width='250' height='470' rx='28' fill='url(#wood)' stroke='#5A3518' stroke-width='4'/><rect x='14' y='14' width='222' height='442' rx='20' fill='url(#parch)'/><path d='M14 120H236M14 240H236M14 360H236' stroke='#C8894B' stroke-opacity='0.35' stroke-width='3'/></g>"
  "<g id='logo'><rect width='260' height='56' rx='28' fill='url(#wood)' stroke='#5A3518' stroke-width='3'/><circle cx='34' cy='28' r='16' fill='url(#gold)'/><rect x='60' y='20' width='180' height='16' rx='8' fill='#F2D49B'/></g>"
  "</svg>";

// The portrait counterpart has the same shared symbols but no `logo`, and `OMoreGamesVertical`
// asks for none; adding one to that screen needs a group here first. The dark plate inside `panel`
// is the backing of the header text, so the two must move together: the plate starts at y 183 and
// is 76 high, which with the panel at y 583 gives 766 to 842, and the header at y 770 with height
// 71 covers 770 to 841.
constexpr std::string_view kPortrait = "<svg xmlns='http://www.w3.org/2000/svg' width='640' height='960' viewBox='0 0 640 960'>"
  "<defs><linearGradient id='sea' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#BFE8F7'/><stop offset='0.45' stop-color='#2A86C0'/><stop offset='1' stop-color='#1B6FA8'/></linearGradient></defs>"
  KESTRUNE_MOREGAMES_SYMBOLS
  "<g id='bg'><rect width='640' height='960' fill='url(#sea)'/><path d='M0 880Q160 840 320 870T640 860V960H0Z' fill='#F2D49B'/><path d='M0 905Q200 880 400 900T640 895V960H0Z' fill='#E8C27E'/></g>"
  "<g id='panel'><rect x='0' y='8' width='594' height='310' rx='30' fill='#3B2410' fill-opacity='0.35'/><rect width='594' height='310' rx='30' fill='url(#wood)' stroke='#5A3518' stroke-width='4'/><rect x='14' y='14' width='566' height='282' rx='22' fill='url(#parch)'/><rect x='22' y='183' width='308' height='76' rx='18' fill='#7A4A23' fill-opacity='0.85'/></g>"
  "</svg>";

#undef KESTRUNE_MOREGAMES_SYMBOLS

}  // namespace

// The `source` strings are the lookup keys: both SVG paths must stay letter for letter what the
// screens write in `url`. The icon the screens name, `../icons/256.png`, is not among the entries.
const std::vector<AssetsEmbed::Entry>& AssetsEmbed::entries() {
    // The list is constructed during the first call, and the language guarantees that this happens
    // once even when threads race for it. Path and type are copied into strings, but `content` is
    // only a view of a literal; literals live as long as the program, so the views cannot dangle.
    // An entry made from a temporary string would break that.
    static const std::vector<Entry> list = {
        {"global/res-default.xml", MIME_BYTES, kDefaultScreens},
        {"graphics/moregames.svg", MIME_BYTES, kLandscape},
        {"graphics/moregames_portrait.svg", MIME_BYTES, kPortrait},
    };
    // The same list is returned on each call, so a caller may keep the reference instead of
    // copying the entries.
    return list;
}

}  // namespace engine::description
