/*
 * Waits for the localiser by timer, then generates the font's glyphs in a single step. The build
 * ends in one of two flags, done or error, and either one releases the window that waits for it.
 * The character set and size are worked out only at generation, when the localiser's texts are
 * complete.
 */
#include "engine/description/resourse/ResourseBitmapFont.h"

#include <cmath>
#include <exception>

#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/localize/OLocalizer.h"
#include "engine/textures/BitmapFontGenerator.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

using localize::OLocalizer;

// A node of another kind makes the cast null, which build turns into an error.
ResourseBitmapFont::ResourseBitmapFont(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResourseAbstract(node, preload, autoPrepare), mFont(std::dynamic_pointer_cast<format::NodeBitmapFont>(node)) {}

void ResourseBitmapFont::build() {
    if (!mFont) {
        mError = true;
        return;
    }
    if (mFont->skip || WindowTextures::current().isWindowCached(mFont->screenName)) {
        mDone = true;
        return;
    }
    // This counter is separate from the base's own. Both start at 0 here and rise once per tick,
    // so both reach 9999 on the same tick: the base stops the timer, then onTimer records the
    // failure.
    mTicks = 0;
    startTimer(1);
}

void ResourseBitmapFont::onTimer() {
    if (!mFont) {
        stopTimer();
        return;
    }
    if (!OLocalizer::isComplete()) {
        // The timer gives up after its last tick; so does the font.
        if (++mTicks >= TIMER_TICKS) {
            utils::Log::e("Шрифт с id: " + id() + " не был создан: локализация не завершилась.");
            mError = true;
        }
        return;
    }
    stopTimer();
    mDone = true;
    generate();
}

std::string ResourseBitmapFont::characterSet() const {
    if (!mFont) return {};
    if (!mFont->charactersLocalizer) return mFont->characters;
    std::vector<std::string> languages;
    if (mFont->language && !mFont->language->empty()) {
        // With "en" known and "xx" not, {"en", "xx"} passes on {"en"}.
        for (const auto& lang : *mFont->language)
            if (OLocalizer::getLanguage(lang)) languages.push_back(lang);
        // Only languages the localiser does not know: no texts to add.
        if (languages.empty()) return OLocalizer::getUniqueCharsFromLangs({}, mFont->characters, mFont->charCase);
    }
    return OLocalizer::getUniqueCharsFromLangs(*mFont->charactersLocalizer, mFont->characters, mFont->charCase,
                                               languages);
}

int ResourseBitmapFont::fontSize() const {
    if (!mFont) return 0;
    const double scale = core::OApplication::scale();
    const double maxSide = core::OConfiguration::MAX_TEXTURE_SIZE();
    // Size 15 at scale 0.5 gives 7. Size 20 at scale 2 gives 40 if textures may exceed 2048, else
    // it stays 20.
    if (scale < 1 || (scale > 1 && maxSide > 2048)) return static_cast<int>(std::floor(mFont->size * scale));
    return mFont->size;
}

void ResourseBitmapFont::generate() {
    // Runs inside a timer tick, so an exception is turned into mError here instead of leaving
    // through the timer.
    try {
        textures::BitmapFontGenerator::fromString(mFont->screenName, characterSet(), mFont->fontName, fontSize(),
                                                  mFont->bold, mFont->italic, mFont->marginX,
                                                  mFont->shader.value_or(std::string()), mFont->customId,
                                                  mFont->charColor);
    } catch (const std::exception& e) {
        utils::Log::e("Шрифт с id: " + id() + " не был создан: " + e.what());
        mError = true;
    }
}

}  // namespace engine::description::resourse
