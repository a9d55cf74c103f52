#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/localize/ILocalizable.h"
#include "engine/localize/OLanguage.h"
#include "engine/localize/OText.h"

namespace engine::localize {

// The registry of languages and texts. All static.
class OLocalizer {
public:
    OLocalizer() = delete;

    // The text of `id` in the current language, else in the default language.
    // Never null: a miss gives the one shared empty text, carrying the missed id.
    static std::shared_ptr<OText> getString(const std::string& id);

    // The current language's id, "" when none is current.
    static std::string language();
    // Applies the language of `id` (the default one when `id` is unknown): the
    // id goes to the save store's language entry, which makes it current and relabels.
    static void setLanguage(const std::string& id);

    // A copy of the registered languages, in registration order.
    static std::vector<std::shared_ptr<OLanguage>> supportLanguages();
    static std::shared_ptr<OLanguage> getLanguageById(const std::string& id);

    // Engine-internal.

    // Registers a language unless its id is registered already. Either node may be null.
    static void addLanguage(const std::string& id, const std::string& name, pugi::xml_node xml,
                            pugi::xml_node xmlCommon = {});
    static void setDafaultLanguage(const std::string& id);
    static std::string languageInit();
    static void setLanguageInit(const std::string& id);
    // Makes a registered language current and relabels; unknown ids change nothing.
    static void setLanguageInternal(const std::string& id);
    static void complete();
    static bool isComplete();
    static void registerObject(ILocalizable* obj);
    // Removes the first entry of `obj`.
    static void unregisterObject(ILocalizable* obj);
    static std::shared_ptr<OLanguage> getLanguage(const std::string& id);
    // The text to show: the found text, else the id itself; charCase "upper" or "lower".
    static std::string getStringForDisplay(const std::string& textId, const std::string& charCase = "");
    // The distinct characters (in order of first occurrence) of `merge` and of the
    // texts of `localized` ("*" first: every text) in `languageList` (empty: all).
    static std::string getUniqueCharsFromLangs(const std::vector<std::string>& localized, const std::string& merge,
                                               const std::string& charCase = "",
                                               const std::vector<std::string>& languageList = {});
    // Relabels every registered object, then tells the application; only once it is ready.
    static void update();
    static void dispose();
    static void print();

    // The application's side: whether it is ready, and its onChangeLanguage hook.
    static void setApplicationHooks(std::function<bool()> isReady,
                                    std::function<void(const std::string&)> onChangeLanguage);
    // The save store's language entry: stores the id, saves, and calls setLanguageInternal.
    // Without one, applying a language calls setLanguageInternal directly.
    static void setLanguageStore(std::function<void(const std::string&)> store);
    // The developer switch for the log lines about missing texts.
    static void setLogMissingTexts(bool on);

    // Within the package: forgets every entry of an object that is going away.
    static void forgetObject(ILocalizable* obj);

private:
    static void apply(const std::shared_ptr<OLanguage>& lang);
};

}  // namespace engine::localize
