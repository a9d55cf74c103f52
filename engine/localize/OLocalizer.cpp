/*
 * Holds the process-wide language state and relabels registered objects when the language changes.
 * Languages are added first, then a default is chosen by id; setLanguage resolves the request and
 * passes it to the store hook or straight to setLanguageInternal, which switches and runs update.
 * Lookups go to the current language, then the default, then a shared placeholder, so callers
 * never get null.
 */
#include "engine/localize/OLocalizer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "engine/localize/CharCase.h"
#include "engine/utils/Log.h"

namespace engine::localize {

namespace {

struct State {
    std::vector<std::shared_ptr<OLanguage>> languages;
    std::shared_ptr<OLanguage> defaultLanguage;
    std::shared_ptr<OLanguage> currentLanguage;
    std::string languageInit;
    // Not owned: an object has to leave this list before it is destroyed, which the ILocalizable
    // destructor sees to.
    std::vector<ILocalizable*> objects;
    // Bumped on every unregistration, so a relabel pass notices objects that went away.
    std::uint64_t removals = 0;
    bool complete = false;
    std::shared_ptr<OText> empty = std::make_shared<OText>();
    std::function<bool()> isReady;
    std::function<void(const std::string&)> onChangeLanguage;
    std::function<void(const std::string&)> store;
    bool logMissing = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::shared_ptr<OText> OLocalizer::getString(const std::string& id) {
    auto& s = state();
    // Without a current language the default is not consulted either, and each lookup ends at the
    // placeholder.
    if (s.currentLanguage) {
        auto text = s.currentLanguage->getString(id);
        if (!text && s.defaultLanguage) text = s.defaultLanguage->getString(id);
        if (text) return text;
    }
    if (s.logMissing) utils::Log::i("[OLocalizer] Не найдена строка с id=" + id);
    // One object serves every miss, so this call also reaches callers still holding it from an
    // earlier miss.
    s.empty->setId(id);
    return s.empty;
}

std::string OLocalizer::language() {
    auto& s = state();
    return s.currentLanguage ? s.currentLanguage->id() : std::string();
}

void OLocalizer::setLanguage(const std::string& id) {
    auto& s = state();
    auto lang = getLanguage(id);
    if (!lang) {
        utils::Log::e("[OLocalizer] Язык " + id + " не был найден.");
        lang = s.defaultLanguage;
        if (!lang) {
            utils::Log::e("[OLocalizer] Не был найден язык по умолчанию.");
            return;
        }
    }
    apply(lang);
}

void OLocalizer::apply(const std::shared_ptr<OLanguage>& lang) {
    // Copied so that the function stays alive if it replaces the store while running. With a store
    // set, this method does not switch the language itself; that happens once setLanguageInternal
    // is called.
    auto store = state().store;
    if (store) store(lang->id());
    else setLanguageInternal(lang->id());
}

std::vector<std::shared_ptr<OLanguage>> OLocalizer::supportLanguages() { return state().languages; }

std::shared_ptr<OLanguage> OLocalizer::getLanguageById(const std::string& id) { return getLanguage(id); }

std::shared_ptr<OLanguage> OLocalizer::getLanguage(const std::string& id) {
    for (const auto& lang : state().languages)
        if (lang->id() == id) return lang;
    return nullptr;
}

void OLocalizer::addLanguage(const std::string& id, const std::string& name, pugi::xml_node xml,
                             pugi::xml_node xmlCommon) {
    // The first language added under an id wins; a later one is ignored, texts included.
    if (getLanguage(id)) return;
    state().languages.push_back(std::make_shared<OLanguage>(id, name, xml, xmlCommon));
}

// The id is looked up at once, so the language must have been added before. An unknown id clears
// the default.
void OLocalizer::setDafaultLanguage(const std::string& id) { state().defaultLanguage = getLanguage(id); }

std::string OLocalizer::languageInit() { return state().languageInit; }

void OLocalizer::setLanguageInit(const std::string& id) { state().languageInit = id; }

void OLocalizer::setLanguageInternal(const std::string& id) {
    auto lang = getLanguage(id);
    // Unlike setLanguage, an unknown id is dropped without a log line or a fall back to the
    // default.
    if (!lang) return;
    state().currentLanguage = lang;
    update();
}

void OLocalizer::complete() { state().complete = true; }

bool OLocalizer::isComplete() { return state().complete; }

// Repeats are not filtered: an object registered twice is updated twice per pass and takes two
// unregisterObject calls to remove.
void OLocalizer::registerObject(ILocalizable* obj) {
    if (obj) state().objects.push_back(obj);
}

void OLocalizer::unregisterObject(ILocalizable* obj) {
    auto& s = state();
    auto it = std::find(s.objects.begin(), s.objects.end(), obj);
    if (it == s.objects.end()) return;
    s.objects.erase(it);
    ++s.removals;
}

// Removes every registration of the object, where unregisterObject removes one, because the
// destructor must leave no pointer behind.
void OLocalizer::forgetObject(ILocalizable* obj) {
    auto& s = state();
    auto end = std::remove(s.objects.begin(), s.objects.end(), obj);
    if (end == s.objects.end()) return;
    s.objects.erase(end, s.objects.end());
    ++s.removals;
}

std::string OLocalizer::getStringForDisplay(const std::string& textId, const std::string& charCase) {
    auto text = getString(textId);
    // An entry with empty text shows its id instead, and the case is applied to that too: "btn_ok"
    // with "upper" shows as "BTN_OK".
    return CharCase::apply(text->str().empty() ? textId : text->str(), charCase);
}

std::string OLocalizer::getUniqueCharsFromLangs(const std::vector<std::string>& localized, const std::string& merge,
                                                const std::string& charCase,
                                                const std::vector<std::string>& languageList) {
    auto& s = state();
    std::string all = merge;
    if (!localized.empty() && !s.languages.empty()) {
        std::vector<std::shared_ptr<OLanguage>> langs;
        if (languageList.empty()) {
            langs = s.languages;
        } else {
            for (const auto& id : languageList)
                if (auto lang = getLanguage(id)) langs.push_back(lang);
        }
        for (const auto& lang : langs) {
            // Only a first element of "*" selects all ids of the language. Each text is then
            // looked up in that language alone, with no fallback to the default.
            std::vector<std::string> ids = localized.front() == "*" ? lang->getSupportedId() : localized;
            for (const auto& id : ids) {
                auto text = lang->getString(id);
                if (!text) continue;
                // Filtering single bytes is enough, since newline and tab never occur inside a
                // multi-byte UTF-8 sequence.
                for (char c : text->str())
                    if (c != '\n' && c != '\t') all += c;
            }
        }
    }
    // The case is applied before duplicates are dropped: "Aa" with "upper" becomes "AA" and then
    // yields one "A". The result keeps the order of first appearance, with the characters of merge
    // in front.
    all = CharCase::apply(all, charCase);
    std::string out;
    std::unordered_set<char32_t> seen;
    for (char32_t c : CharCase::decode(all))
        if (seen.insert(c).second) CharCase::append(out, c);
    return out;
}

void OLocalizer::update() {
    auto& s = state();
    // With no hook set or a hook that says no, the language has already switched but nothing is
    // relabelled or reported.
    if (!s.isReady || !s.isReady()) return;
    // Objects may register or go away while they relabel: walk a copy and skip
    // those no longer registered.
    std::vector<ILocalizable*> pass = s.objects;
    std::uint64_t removals = s.removals;
    for (ILocalizable* obj : pass) {
        // The counter spares the linear search until something unregisters during the pass; from
        // then on each remaining object is looked up before it is touched.
        if (s.removals != removals && std::find(s.objects.begin(), s.objects.end(), obj) == s.objects.end()) continue;
        obj->update();
    }
    // language() is read after the pass, so the hook gets the language in force then, even if an
    // object's update changed it.
    if (s.onChangeLanguage) s.onChangeLanguage(language());
}

void OLocalizer::dispose() {
    auto& s = state();
    s.languages.clear();
    s.defaultLanguage.reset();
    s.currentLanguage.reset();
    s.objects.clear();
    // Lets an update pass that is still running notice the emptied list and skip its remaining
    // objects.
    ++s.removals;
    s.languageInit.clear();
    s.complete = false;
}

void OLocalizer::print() {
    auto& s = state();
    utils::Log::s(" Поддерживаемые языки: ");
    if (s.languages.empty()) {
        utils::Log::s("   отсутствует");
        return;
    }
    for (const auto& lang : s.languages)
        utils::Log::s("   " + CharCase::upper(lang->id()) + " - " + CharCase::upper(lang->name()));
}

// Both hooks, like the store and the logging switch, survive dispose. Passing an empty isReady
// turns relabelling off.
void OLocalizer::setApplicationHooks(std::function<bool()> isReady,
                                     std::function<void(const std::string&)> onChangeLanguage) {
    auto& s = state();
    s.isReady = std::move(isReady);
    s.onChangeLanguage = std::move(onChangeLanguage);
}

void OLocalizer::setLanguageStore(std::function<void(const std::string&)> store) { state().store = std::move(store); }

void OLocalizer::setLogMissingTexts(bool on) { state().logMissing = on; }

}  // namespace engine::localize
