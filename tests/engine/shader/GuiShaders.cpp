// The game's presets live in the game library, which this test program does
// not link; their sources are compiled in here.
#include "gui/shaders/ShaderBorder.cpp"
#include "gui/shaders/ShaderTextDarkBraun.cpp"
#include "gui/shaders/ShaderTextGlowBlue.cpp"
#include "gui/shaders/ShaderTextLevels.cpp"
#include "gui/shaders/ShaderTextMap.cpp"
#include "gui/shaders/ShaderTextResults.cpp"
#include "gui/shaders/ShaderTextShop1.cpp"
#include "gui/shaders/ShaderTextShop2.cpp"
#include "gui/shaders/ShaderTextShop3.cpp"
#include "gui/shaders/ShaderTextShopTittle.cpp"
#include "gui/shaders/ShaderTextSolutions.cpp"
#include "gui/shaders/TextShaders.cpp"
