/*
 * Fills the OShader registry with one shared instance of each text effect under a string name.
 * Other code depends on these names and not on the classes, so renaming an entry breaks its
 * lookups.
 */
#include "gui/shaders/TextShaders.h"

#include <memory>

#include "engine/shader/OShader.h"
#include "gui/shaders/ShaderBorder.h"
#include "gui/shaders/ShaderTextDarkBraun.h"
#include "gui/shaders/ShaderTextGlowBlue.h"
#include "gui/shaders/ShaderTextLevels.h"
#include "gui/shaders/ShaderTextMap.h"
#include "gui/shaders/ShaderTextResults.h"
#include "gui/shaders/ShaderTextShop1.h"
#include "gui/shaders/ShaderTextShop2.h"
#include "gui/shaders/ShaderTextShop3.h"
#include "gui/shaders/ShaderTextShopTittle.h"
#include "gui/shaders/ShaderTextSolutions.h"

namespace gui::shaders {

void TextShaders::registerAll() {
    using engine::shader::OShader;
    // The final true asks for an existing entry of the same name to be replaced.
    OShader::registerType("border", std::make_shared<ShaderBorder>(), true);
    OShader::registerType("levelText", std::make_shared<ShaderTextLevels>(), true);
    OShader::registerType("shopTittle", std::make_shared<ShaderTextShopTittle>(), true);
    // The three shopArial names differ in kind: this one is a glow, the next two are shadows.
    OShader::registerType("shopArial", std::make_shared<ShaderTextShop1>(), true);
    OShader::registerType("shopArial2", std::make_shared<ShaderTextShop2>(), true);
    OShader::registerType("shopArial3", std::make_shared<ShaderTextShop3>(), true);
    OShader::registerType("mapArial", std::make_shared<ShaderTextMap>(), true);
    OShader::registerType("shaderResults", std::make_shared<ShaderTextResults>(), true);
    OShader::registerType("shaderTextBlue", std::make_shared<ShaderTextGlowBlue>(), true);
    // Easily confused with textDarkBraun below, which is a separate, dark red glow.
    OShader::registerType("shaderTextBraun", std::make_shared<ShaderTextSolutions>(), true);
    OShader::registerType("textDarkBraun", std::make_shared<ShaderTextDarkBraun>(), true);
}

}  // namespace gui::shaders
