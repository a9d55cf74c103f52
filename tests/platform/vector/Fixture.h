#pragma once
#include <string_view>

namespace kestrune::test {

// Two symbols. "light" has three frames side by side, the third blurred;
// "word" holds two groups of letters, the second scaled, with a nested
// two-frame badge whose second frame lies below everything else.
inline constexpr std::string_view kTwoSymbols = R"SVG(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100" width="400" height="200">
  <defs>
    <filter id="soft" x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur stdDeviation="2"/>
    </filter>
  </defs>
  <g id="light" transform="translate(20 10)">
    <g class="frame"><rect x="0" y="0" width="20" height="20" fill="#ff0000"/></g>
    <g class="frame"><rect x="30" y="0" width="20" height="20" fill="#00ff00"/></g>
    <g class="frame"><rect x="60" y="0" width="20" height="20" fill="#0000ff" filter="url(#soft)"/></g>
  </g>
  <g id="word" transform="translate(10 50)">
    <desc>two groups of letters</desc>
    <g id="first">
      <rect x="0" y="0" width="8" height="20" fill="#ff00ff"/>
      <rect x="12" y="0" width="8" height="20" fill="#00ffff" transform="translate(0 5)"/>
    </g>
    <g transform="translate(30 0) scale(2)">
      <rect x="0" y="0" width="5" height="10" fill="#ffff00"/>
      <g>
        <g class="frame"><rect x="10" y="0" width="5" height="5" fill="#000000"/></g>
        <g class="frame"><rect x="10" y="20" width="5" height="5" fill="#ffffff"/></g>
      </g>
    </g>
  </g>
</svg>
)SVG";

}  // namespace kestrune::test
