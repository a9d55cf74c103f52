/*
 * Opens the game's screens and pop-ups at three stage sizes and in two language pairs, and checks
 * that their elements show whole. screens() ties a name to a function that brings the screen up
 * and checks it; cases() crosses that table with the sizes and pairs, and the parameterised test
 * builds a fresh Layout for each case. The functions record faults in the Layout instead of
 * asserting, so one run lists all it found and report() fails the test at the end. Measuring needs
 * a still picture, so the helpers wait for animations, loading and text changes before they check.
 */
#include "LayoutFixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "../shell/OnlineGame.h"
#include "game/data/LevelsResults.h"
#include "game/data/ProgressService.h"
#include "game/windows/OWResults.h"
#include "game/data/OGameInfo.h"
#include "game/map/MapData.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWHelp.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWLogin.h"
#include "game/map/OLevel.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWSettings.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWShop.h"
#include "game/windows/OWTutorial.h"
#include "game/windows/OWUnlockPack.h"

using namespace layout_test;
using game::windows::OWAlerts;
using game::windows::OWLogin;
using game::windows::OWMap;
using game::windows::OWSettings;
using game::windows::OWShop;
using game::windows::OWHelp;
using game::windows::OWLevel;
using game::windows::OWPause;
using game::windows::OWTutorial;
using game::windows::OWUnlockPack;

namespace {

// Searches the window layer from its last child, the frontmost, backwards. With two windows of one
// type open, the one in front is returned; null if there is none.
template <class T>
T* top(Layout& l) {
    auto* layer = l.game.app()->layerWindow();
    for (int i = layer->numChildren() - 1; i >= 0; --i)
        if (auto* w = dynamic_cast<T*>(layer->getChildAt(i).get())) return w;
    return nullptr;
}

// Returns null if the window did not come up within the wait. Callers hand that on to
// Layout::check, which records it as a fault.
template <class T, class... A>
T* open(Layout& l, A&&... args) {
    l.game.app()->openWindow<T>(std::forward<A>(args)...);
    // Bounds taken during the opening animation would be those of a moving window, so being
    // initialised is not enough.
    l.game.until([&] { return top<T>(l) && top<T>(l)->inited() && !l.game.app()->isAnimateWindow<T>(); }, 300, 100);
    // The loading window would otherwise still lie over the screen that is to be checked.
    l.game.until([&] { return !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading"); }, 100, 100);
    l.game.frames(4);
    return top<T>(l);
}

// The frames after the switch let windows that are already open take on the new texts; the map and
// the settings stay open across languages.
void language(Layout& l, const std::string& id) {
    engine::localize::OLocalizer::setLanguage(id);
    l.game.frames(2);
}

// Each screen: what to open and check, in every language.
struct Screen {
    std::string name;
    std::function<void(Layout&)> run;
    bool inEveryLanguage = true;  // else in the first pair only
    bool online = false;          // signed in to the loopback social network
};

// The start window is already up after boot, so it is looked up, not opened. If it is missing,
// clouds stays empty and check reports that the screen did not open.
void startScreen(Layout& l) {
    for (const auto& lang : l.languages) {
        language(l, lang);
        l.game.frames(4);
        auto* start = top<OWLogin>(l);
        // The clouds drift across and off the screen.
        std::vector<const platform::display::DisplayObject*> clouds;
        if (start)
            for (const auto& c : start->clouds()) clouds.push_back(c.get());
        l.check("start", start, clouds);
    }
}

// The map's level numbers that show.
int levelNumbers(platform::display::DisplayObject* o) {
    // A hidden container hides its children too, so its whole subtree counts as nothing.
    if (!o || !o->visible()) return 0;
    // A field counts as one number however many digits it has: "12" adds 1, "Pack 1" adds 0. The
    // test for empty text is needed because all_of is true for an empty range.
    if (auto* t = dynamic_cast<platform::display::TextField*>(o))
        return !t->text().empty() && std::all_of(t->text().begin(), t->text().end(), ::isdigit);
    int n = 0;
    if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(o))
        for (int i = 0; i < c->numChildren(); ++i) n += levelNumbers(c->getChildAt(i).get());
    return n;
}

// Where the camera stands, the map fills the screen, and the current marker
// and the markers next to it show whole, below the top bar and clear of the
// bottom buttons.
void markersInView(Layout& l, OWMap* map, const std::string& screen) {
    if (!map || !map->currentMarker()) return l.fault(screen, "current marker", "shown", "none");
    auto& stage = l.stage();
    const double W = stage.stageWidth(), H = stage.stageHeight();
    // The map's own corners are carried over to stage coordinates, so the camera's position and
    // zoom are part of the result.
    const auto toStage = map->mapLayer()->getTransformationMatrix(&stage);
    const auto from = toStage.transform(0, 0), to = toStage.transform(map->contentSize().x, map->contentSize().y);
    // Two pixels of slack allow for rounding. On a stage 640 wide, a right edge at 638 passes and
    // one at 637 is a fault.
    if (from.x > 2 || from.y > 2 || to.x < W - 2 || to.y < H - 2)
        l.fault(screen, "map", "fills the screen",
                "the map covers " + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) + " to " +
                    std::to_string(int(to.x)) + "," + std::to_string(int(to.y)));
    // The head-up display: a bar along the top, buttons along the bottom.
    double barBottom = 0;
    std::vector<platform::display::DisplayObject*> hud;
    for (int c = 0; c < map->numChildren(); ++c) {
        auto* o = map->getChildAt(c).get();
        // What remains after leaving out the map, its background and hidden children is taken as
        // the head-up display, so a new child of the map window is checked against the markers
        // without a change here.
        if (o == map->mapLayer() || o == map->bg.get().get() || !o->visible()) continue;
        hud.push_back(o);
        const auto b = o->getBounds(&stage);
        // Elements that start in the upper half form the top bar, and its lower edge is the lowest
        // of theirs: boxes ending at 80 and 110 give 110. Buttons in the lower half are left to
        // the overlap check.
        if (b.y < H / 2) barBottom = std::max(barBottom, b.bottom());
    }
    const auto& markers = map->levels();
    const auto at = std::find_if(markers.begin(), markers.end(),
                                 [&](const auto& m) { return m.get() == map->currentMarker(); }) - markers.begin();
    // Covers the current marker and one on each side, cut at the ends of the list: index 4 gives 3
    // to 5, index 0 gives 0 and 1. The type is signed so that 0 - 1 is -1 and not a huge number.
    for (auto i = std::max<std::ptrdiff_t>(0, at - 1); i <= at + 1 && i < std::ssize(markers); ++i) {
        auto& marker = *markers[i];
        if (!marker.visible()) continue;
        auto box = marker.getBounds(&stage);
        // The number can reach beyond its marker, so the box grows to take in the drawn text,
        // brought from the label's coordinates to the stage's.
        if (auto* label = marker.label(); label && !label->text().empty())
            box = box.united(label->getTransformationMatrix(&stage).transformBounds(label->textBounds()));
        const std::string name = "pack " + std::to_string(marker.packId) + " slot " + std::to_string(marker.levelId);
        // The top edge is missing here on purpose of the next check: barBottom is at least 0, so a
        // marker cut at the top fails there.
        if (box.x < -2 || box.right() > W + 2 || box.bottom() > H + 2)
            l.fault(screen, name, "inside the stage", "it is cut by the screen's edge");
        if (box.y < barBottom - 2) l.fault(screen, name, "below the top bar", "it reaches into the bar");
        for (auto* o : hud) {
            const auto over = box.intersection(o->getBounds(&stage));
            // Both sides of the overlap must reach 2 pixels, so boxes that merely touch or share a
            // hairline pass.
            if (over.width >= 2 && over.height >= 2)
                l.fault(screen, name, "clear of the head-up display", "under " + o->name());
        }
    }
}

// The level numbers stand on their markers' faces: no solid ink of a number lies
// on art it does not stand out from, such as a closed marker's padlock.
void numbersRead(Layout& l, OWMap* map, const std::string& where) {
    if (!map) return;
    auto& stage = l.stage();
    std::vector<platform::display::TextField*> numbers;
    // Only labels that show are collected, which is why they can all simply be made visible again
    // after the second capture.
    for (const auto& m : map->levels())
        if (auto* t = m->label(); m->visible() && t && t->visible() && !t->text().empty()) numbers.push_back(t);
    const auto shown = stage.capture();
    for (auto* t : numbers) t->setVisible(false);
    // Nothing may move between the two captures, as they are compared pixel by pixel; no frame is
    // run in between.
    const auto bare = stage.capture();
    for (auto* t : numbers) t->setVisible(true);
    if (shown.empty() || bare.empty()) return l.fault(where, "stage", "renders", "no render");
    auto seen = [](const platform::display::Bitmap& b, int x, int y) { return b.getPixelPremultiplied(x, y) | 0xFF000000u; };
    // Compares the three colour channels one by one and allows a difference of 24 in each: 0x40
    // and 0x58 are near, 0x40 and 0x59 are not.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift <= 16; shift += 8)
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) return false;
        return true;
    };
    for (auto* t : numbers) {
        const auto box = t->getTransformationMatrix(&stage).transformBounds(t->textBounds());
        // The box is rounded outwards to whole pixels and cut to the picture, so a label partly
        // off the stage does not lead to reads outside the bitmap.
        const int x0 = std::max(0, int(box.x)), y0 = std::max(0, int(box.y));
        const int x1 = std::min(shown.width(), int(box.right()) + 1), y1 = std::min(shown.height(), int(box.bottom()) + 1);
        int solid = 0, poor = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto ink = seen(shown, x, y);
                // Only pixels close to the text's full colour count. Blended edge pixels are a mix
                // of ink and art and would blur the result.
                if (!near(ink, t->color() | 0xFF000000u)) continue;
                ++solid;
                // The comparison yields 0 or 1, so poor counts the solid pixels whose contrast
                // with the bare art is below 2.
                poor += kestrune::test::contrastRatio(ink, seen(bare, x, y)) < 2;
            }
        // A fault needs at least 20 solid pixels and more than 4 percent of them poor. With 100
        // solid pixels, 4 poor ones pass (100 is not above 100) and 5 do not (125 is).
        if (solid >= 20 && poor * 25 > solid)
            l.fault(where, "text '" + t->text() + "'", "stands clear of its marker's art",
                    std::to_string(poor) + " of " + std::to_string(solid) + " pixels of its ink on art of its own shade");
    }
}

// The map scrolls under its head-up display. The drifting clouds pass over
// everything by design: a moment's overlap is no fault of the layout.
void checkMap(Layout& l, const std::string& where, OWMap* map) {
    auto* clouds = map ? map->cloudsLayer() : nullptr;
    // The earlier state is kept so that clouds which were hidden before the check are not switched
    // on after it.
    const bool shown = clouds && clouds->visible();
    if (clouds) clouds->setVisible(false);
    // The map layer is larger than the stage and scrolls beneath the buttons, so it is allowed
    // both to leave the stage and to pass under other elements. With no map, check stops at the
    // null root and the null entries are not used.
    l.check(where, map, {map ? map->mapLayer() : nullptr}, {}, {}, nullptr, {}, {map ? map->mapLayer() : nullptr});
    numbersRead(l, map, where);
    if (clouds) clouds->setVisible(shown);
}

void mapScreen(Layout& l) {
    // Fewer lives than the most: the countdown shows.
    game::data::OGameInfo::current()->setPrLife(2);
    auto* map = open<OWMap>(l);
    // The count right after opening is the measure for the languages that follow: a switch must
    // not lose any number.
    const int numbers = map ? levelNumbers(map->mapLayer()) : 0;
    if (numbers == 0) l.fault("map", "level numbers", "shown", "none on the map");
    markersInView(l, map, "map");
    for (const auto& lang : l.languages) {
        language(l, lang);
        l.game.frames(4);
        checkMap(l, "map", map);
        if (map && levelNumbers(map->mapLayer()) != numbers)
            l.fault("map", "level numbers", "shown",
                    std::to_string(levelNumbers(map->mapLayer())) + " of " + std::to_string(numbers));
        // The back key asks whether to quit, in words.
        l.game.app()->onKeyDown(Kestrune::KEY_BACK);
        // The dialog is the platform's, not a window of the game, so events are polled before
        // asking whether it is shown.
        platform::native::Context::pollEvents();
        const auto question = l.game.nativeAlerts->shown();
        if (!question || question->message.empty())
            l.fault("map", "quit question", "shows its question", question ? "no message" : "no dialog");
        if (question) {
            // The question is answered, and the answer delivered by another poll, so that no
            // dialog is left when the next language begins.
            l.game.nativeAlerts->press(1);
            platform::native::Context::pollEvents();
            l.game.frames(2);
        }
    }
}

// The map at later points of the road: its first view, and where the camera
// glides to when the avatar walks to a newly opened level.
void mapProgress(Layout& l) {
    auto* info = game::data::OGameInfo::current();
    auto* levels = game::map::levelsResults();
    // Records a win in the slot, then an empty result for the slot after it, and makes that one
    // the next level. Slot 6, the chest, is recorded with no time and with 0 where other slots get
    // 2.
    auto win = [&](int pack, int slot) {
        levels->levelDone(pack, slot, true, 5000, false, slot == 6 ? game::data::LevelsResults::NO_TIME : 40, false,
                          slot == 6 ? 0 : 2, 0);
        levels->levelDone(pack, slot + 1, true, 0, false, game::data::LevelsResults::NO_TIME, false, 0, 0);
        info->setNextLevel(pack, slot + 1);
    };
    auto look = [&](const std::string& where) {
        auto* map = open<OWMap>(l);
        // markersInView judges where the camera stands, so both the walk and the glide must be
        // over first.
        l.game.until([&] { return map && !map->avatarWalking() && !map->cameraMoving(); }, 400);
        l.game.frames(4);
        markersInView(l, map, where);
        checkMap(l, where, map);
    };
    // Pack 1 up to slot 4 won: the first view of slot 5.
    for (int slot = 1; slot <= 4; ++slot) win(1, slot);
    look("map slot 5");
    // Slot 5 won: the avatar walks from slot 5 to slot 6, the chest, and on past it.
    win(1, 5);
    // Set before the map is opened, since look() opens it and then waits for the walk to end.
    levels->setIsFirstPlay(1, 6, true);
    look("map walk to slot 6");
    // Three wins without opening the map in between, so the map next opens with slot 9 as the next
    // level.
    for (int slot = 6; slot <= 8; ++slot) win(1, slot);
    levels->setIsFirstPlay(1, 9, true);
    look("map walk to slot 9");
}

// A won level's results, signed in, with the friends' weekly top from the
// network; over them nothing of the screen before shows.
void results(Layout& l) {
    // The friends' part needs a signed-in player, so without one the case ends here with a single
    // fault.
    if (!shell_test::signIn(l.game)) return l.fault("results", "sign-in", "signs in", "it did not");
    auto* info = game::data::OGameInfo::current();
    info->setCurrentPack(1);
    info->setCurrentLevel(1);
    // The win is recorded before the window opens, with the same pack and level as set above, so
    // that there is a result to show.
    game::data::ProgressService::levelWon(1, 1, 8000, false, 40, false, 3, 70);
    for (const auto& lang : l.languages) {
        language(l, lang);
        l.game.app()->openWindow<game::windows::OWResults>();
        game::windows::OWResults* r = nullptr;
        // The window's content comes partly from the network, so this waits for the data and the
        // reveal as well, not just for the opening animation that open<T> watches.
        shell_test::waitFor(l.game, [&] {
            r = top<game::windows::OWResults>(l);
            return r && r->revealed() && r->ready() &&
                   !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading");
        });
        l.game.frames(90);  // the counters end
        // The bands are allowed to reach beyond the stage; a missing window gives an empty list
        // and is reported by check.
        l.check("results", r, r ? r->bands() : std::vector<const platform::display::DisplayObject*>{});
        // Invite and Message stand wholly on the friends' panel, not across its edge.
        auto* panel = r ? r->friendsPanel() : nullptr;
        // A button that is missing or hidden is passed over, so this checks where the buttons
        // stand, not that they are there.
        for (auto* b : {r ? r->inviteButton() : nullptr, r ? r->messageButton() : nullptr}) {
            if (!panel || !b || !b->visible()) continue;
            const auto box = b->getBounds(&l.stage()), frame = panel->getBounds(&l.stage());
            if (box.x < frame.x - 2 || box.y < frame.y - 2 || box.right() > frame.right() + 2 ||
                box.bottom() > frame.bottom() + 2)
                l.fault("results", b == r->inviteButton() ? "btnInvite" : "btnMessage", "inside the friends' panel",
                        "it crosses the panel's edge");
        }
    }
}

// Whether some shown text of the subtree reads `wanted`.
bool shows(platform::display::DisplayObject* o, const std::string& wanted) {
    if (!o || !o->visible()) return false;
    if (auto* t = dynamic_cast<platform::display::TextField*>(o)) return t->text() == wanted;
    if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (shows(c->getChildAt(i).get(), wanted)) return true;
    return false;
}

// Opened once; the language changes while it is open, as with its arrows.
void settings(Layout& l) {
    auto* s = open<OWSettings>(l);
    for (const auto& lang : l.languages) {
        language(l, lang);
        // A button over a panel lies inside it.
        std::vector<kestrune::test::LayoutPanel> panels;
        if (s)
            for (auto* p : s->panels()) panels.push_back({p});
        l.check("settings", s, {}, {}, panels);
        // A player who never signed in is offered the sign-in.
        if (s && (shows(s, text("strLogout")) || !shows(s, text("strLoginFb"))))
            l.fault("settings", "login button", "offers the sign-in", "it does not read '" + text("strLoginFb") + "'");
    }
}

void store(Layout& l, const std::string& page) {
    for (const auto& lang : l.languages) {
        language(l, lang);
        auto* s = open<OWShop>(l, page);
        l.check("store " + page, s);
        // Disposed before the next round, or the wait in open<T> could be met by the old window
        // instead of the new one.
        if (s) s->dispose();
        l.game.frames(2);
    }
}

void alert(Layout& l, const std::string& type) {
    for (const auto& lang : l.languages) {
        language(l, lang);
        // This value is shared by the whole program, so it is cleared first; otherwise the text
        // set for one alert type would carry over to a later one.
        Kestrune::requestConfirmType.clear();
        if (type == OWAlerts::PURCHASE_CONFIRMATION) Kestrune::requestConfirmType = "coins";
        if (type == OWAlerts::FAIL_PURCHASE) Kestrune::requestConfirmType = "not enaugh coins";
        l.game.app()->openWindow<OWAlerts>(type, engine::utils::Callback{}, 1);
        // Waits for the alert's content too, which open<T> does not look at: a frame without its
        // buttons would pass the check with nothing in it.
        l.game.until([&] {
            auto* a = top<OWAlerts>(l);
            return a && a->contentBuilt() && !l.game.app()->isAnimateWindow<OWAlerts>();
        }, 300, 100);
        l.game.frames(4);
        auto* a = top<OWAlerts>(l);
        // Every button of an alert lies inside its frame.
        std::vector<kestrune::test::LayoutPanel> frame;
        // An alert without a background gets no panel, and its buttons are then checked against
        // the stage alone.
        if (a && a->background) frame.push_back({a->background.get(), true});
        l.check("alert " + type, a, {}, {}, frame);
        if (a) a->dispose();
        l.game.frames(2);
    }
}

// A pop-up opened in each language, checked and closed.
template <class T, class... A>
void popUp(Layout& l, const std::string& name, A... args) {
    for (const auto& lang : l.languages) {
        language(l, lang);
        auto* w = open<T>(l, args...);
        l.check(name, w);
        if (w) w->dispose();
        l.game.frames(2);
    }
}

// GoogleTest allows no spaces or punctuation in names, so such characters are dropped and the
// letter after them is raised: "buy_solutions1" becomes "BuySolutions1".
std::string caseName(std::string s) {
    std::string out;
    bool up = true;
    for (char c : s) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            up = true;
            continue;
        }
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

const std::vector<Screen>& screens() {
    // Built once and not changed afterwards. The cases keep pointers to its elements, so the
    // vector must outlive them and must not grow.
    static const std::vector<Screen> all = [] {
        std::vector<Screen> s = {
            {"Start", startScreen},
            {"Map", mapScreen},
            {"MapProgress", mapProgress, false},
            {"Results", results, true, true},
            {"Settings", settings},
        };
        for (const std::string type : {OWPause::TYPE_PAUSE_MAIN, OWPause::TYPE_PAUSE_MATCH3, OWPause::TYPE_CONGRATULATION})
            s.push_back({"Pause" + caseName(type),
                         [type](Layout& l) { popUp<OWPause>(l, "pause " + type, type, engine::utils::Callback{}, 3); }});
        s.push_back({"LevelStart", [](Layout& l) { popUp<OWLevel>(l, "level start", 1, engine::utils::Callback{}); }});
        for (int bridge : {1, 4})
            s.push_back({"UnlockPack" + std::to_string(bridge),
                         [bridge](Layout& l) { popUp<OWUnlockPack>(l, "unlock pack", bridge); }});
        s.push_back({"Help", [](Layout& l) { popUp<OWHelp>(l, "help"); }});
        for (const std::string type : {OWTutorial::TYPE_STONES, OWTutorial::TYPE_LIFT_H, OWTutorial::TYPE_LIFT_V,
                                       OWTutorial::TYPE_DYNAMITE_V, OWTutorial::TYPE_DYNAMITE_H, OWTutorial::TYPE_BOMB,
                                       OWTutorial::TYPE_TELEPORT, OWTutorial::TYPE_STARS})
            s.push_back({"Tutorial" + caseName(type), [type](Layout& l) { popUp<OWTutorial>(l, type, type); }});
        for (const std::string page : {"buy_lives", "buy_coins", "buy_gems", "buy_solutions1", "buy_solutions2",
                                       "buy_solutions3", "buy_solutions4", "buy_undo"})
            s.push_back({"Store" + caseName(page), [page](Layout& l) { store(l, page); }});
        // The types come from the alert window's own list, so one added there gets its case
        // without a change here.
        for (const std::string& type : OWAlerts::types())
            s.push_back({"Alert" + caseName(type), [type](Layout& l) { alert(l, type); }});
        return s;
    }();
    return all;
}

// Faults of parts that other changes mend.
const std::vector<KnownFault> kKnownFaults = {
};

struct Case {
    // Points into the static table of screens(), so it stays valid for the whole run.
    const Screen* screen;
    Size size;
    std::vector<std::string> languages;
};

// The network is in place before the game boots and goes after it.
struct OnlineLayout : shell_test::OnlineNetwork, Layout {
    // Static because it is called for the first base, before the object itself exists.
    static shell_test::OnlineSetup setup() {
        shell_test::OnlineSetup s;
        s.friends = 6;
        return s;
    }
    explicit OnlineLayout(const Size& size) : shell_test::OnlineNetwork(setup()), Layout(size) {}
    // A destructor's body runs before those of the bases, so the social address is reset while
    // game and network are both still there.
    ~OnlineLayout() override { shell_test::pointSocialAt(nullptr); }
};

class LayoutCheck : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutCheck, EveryElementShowsWhole) {
    // The sanitizer and fuzz builds make no atlas cache: nothing ships from them.
    if (!std::filesystem::exists(std::string(KESTRUNE_TEST_APP_DIR_SHIPPED) + "/.atlas-cache"))
        GTEST_SKIP() << "this build makes no atlas cache";
    // Held through the base type; Layout's virtual destructor makes sure the online variant takes
    // its network down as well.
    std::unique_ptr<Layout> made = GetParam().screen->online ? std::make_unique<OnlineLayout>(GetParam().size)
                                                             : std::make_unique<Layout>(GetParam().size);
    Layout& l = *made;
    ASSERT_TRUE(l.game.booted);
    l.languages = GetParam().languages;
    // Set before the screen runs, because each fault is matched against this list at the moment it
    // is found.
    l.known = kKnownFaults;
    // The call is made for its side effect: it marks the log lines so far as seen, so that
    // start-up errors are not charged to other screens.
    if (GetParam().screen->name != "Start") l.newErrors();  // the start case checks the start-up's
    GetParam().screen->run(l);
    l.report();
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Screen& s : screens())
        for (const Size& size : kSizes)
            for (const auto& languages : kLanguagePairs)
                if (s.inEveryLanguage || &languages == &kLanguagePairs.front()) out.push_back({&s, size, languages});
    return out;
}

// Names read like "Map_640x960_en_de". They use the first two languages of a pair, so each pair
// needs at least two entries.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck, ::testing::ValuesIn(cases()), [](const auto& info) {
    return info.param.screen->name + "_" + std::to_string(info.param.size.w) + "x" +
           std::to_string(info.param.size.h) + "_" + info.param.languages[0] + "_" + info.param.languages[1];
});

}  // namespace
