/*
 * Times an application's start-up from its resource description to the call of its init, once from
 * the XML and once with a tree cache file beside it. A generated description and its small data
 * files go into a temporary application folder, and one untimed run over them yields the tree from
 * which the cache is made. Both benchmarks share that fixture and differ in whether the cache file
 * is present. Time inside a run is virtual: the loop moves the clock itself and runs the timers
 * that are due, so no run sleeps.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include <pugixml.hpp>

#include "engine/core/OApplication.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/description/AssetsData.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/TreeCache.h"
#include "engine/localize/OLocalizer.h"
#include "engine/gui/Resourse.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

using engine::description::OResourseManager;
using engine::description::TreeCache;

namespace {

class BenchApp : public engine::core::OApplication {
    O_CLASS(bench, BenchApp)
public:
    void init() override { ++inits; }
    // The id matches the settings resource at the root of the generated description. run() checks
    // that it holds a document, so a start-up that reaches init without its data counts as failed.
    engine::gui::Resourse<pugi::xml_document> settings{this, "settings"};
    // A count rather than a flag, so that run() can also reject a second init.
    int inits = 0;
};

// 40 screens of 20 resources each (800 in all), of the kinds and nesting the
// game's description has, and an application with its data files.
std::string description() {
    std::string xml = R"(<application w="640" h="960" imgFolder="graphics" locFolder="localized" sndFolder="sounds"
        dimensions="1x,2x~hd">
    <default><res type="text" size="14" font="Arial Unicode MS" color="ffffff" touchable="0" border="0"/></default>
    <res type="xml" id="settings" url="global/settings.xml"/>
    <res type="json" id="levels" url="global/levels.json"/>
)";
    // A screen's 20 resources are 5 rounds of image, text and rect (15), 2 buttons, and one each
    // of sprite, movie and image/vector. The res elements nested in the last kinds are not in that
    // figure.
    for (int s = 0; s < 40; ++s) {
        const std::string n = std::to_string(s);
        xml += "  <screen name=\"game.windows.OWScreen" + n + "\" w=\"" + std::to_string(400 + s) + "\" h=\"600\">\n";
        xml += "    <default><res type=\"image\" smoothing=\"bilinear\"/></default>\n";
        for (int r = 0; r < 5; ++r) {
            const std::string id = n + "_" + std::to_string(r);
            xml += "    <res type=\"image\" id=\"img" + id + "\" url=\"screen" + n + ".svg\" mc=\"symbol" +
                   std::to_string(r) + "\" x=\"" + std::to_string(10 * r) + "\" y=\"20\"/>\n";
            xml += "    <res type=\"text\" id=\"txt" + id + "\" strId=\"strText" + id + "\" w=\"200\" h=\"40\"/>\n";
            // The round number becomes a digit of the colour: r = 3 gives ff0030. This stays six
            // digits long while r is below 10.
            xml += "    <res type=\"rect\" id=\"rect" + id + "\" w=\"30\" h=\"30\" r=\"8\" color=\"ff00" +
                   std::to_string(r) + "0\"/>\n";
        }
        for (int r = 0; r < 2; ++r) {
            const std::string id = n + "_" + std::to_string(r);
            xml += "    <res type=\"button\" id=\"btn" + id + "\" x=\"100\" y=\"500\"><up url=\"screen" + n +
                   ".svg\" mc=\"btnUp\"/><down url=\"screen" + n + ".svg\" mc=\"btnDown\"/><text strId=\"strBtn\"/>"
                   "</res>\n";
        }
        xml += "    <res type=\"sprite\" id=\"panel" + n + "\"><res type=\"image\" id=\"icon" + n +
               "\" url=\"icons.svg\" mc=\"icon\"/><res type=\"text\" id=\"label" + n + "\" strId=\"strLabel\"/></res>\n";
        xml += "    <res type=\"movie\" id=\"anim" + n + "\" url=\"screen" + n + ".svg\" mc=\"anim\" fps=\"24\"/>\n";
        xml += "    <res type=\"image/vector\" id=\"stars" + n + "\"><res url=\"icons.svg\" mc=\"star\"/>"
               "<res url=\"icons.svg\" mc=\"star\" x=\"40\"/></res>\n";
        xml += "  </screen>\n";
    }
    return xml + "</application>\n";
}

class StartUp {
public:
    StartUp() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        mApp = ::mkdtemp(tmpl.data());
        std::filesystem::create_directories(mApp / "global");
        // The data files below must keep the names that the description's url attributes give,
        // since the run loads them from there.
        write("global/res.xml", description());
        write("global/settings.xml", "<settings lives=\"5\"/>");
        write("global/levels.json", R"({"levels": [1, 2, 3]})");
        ::setenv("KESTRUNE_APP_DIR", mApp.c_str(), 1);
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::init<engine::core::OFileSystemRuntime>();
        // From here on timers wait in mQueue and fire when run() moves mClock on. The destructor
        // uninstalls the queue before the member is destroyed.
        engine::core::OTimer::install(&mQueue);
        engine::localize::OLocalizer::complete();
        OResourseManager::version = OResourseManager::VERSION_2;
        // The tree cache of this description.
        run();
        // Relies on run() disposing the manager at its start and not at its end: the tree of the
        // run just made is still there to be read. No cache file has been written yet, so that
        // tree came from the XML.
        auto tree = OResourseManager::instance().getTree();
        tree.describeType = OResourseManager::instance().getDescribeTypeHelper();
        // description() has no random part, so this second call gives the same bytes as res.xml,
        // and the source passed to the cache belongs to the file on disk.
        const std::string xml = description();
        const auto bytes = TreeCache::write(
            tree, TreeCache::sourceOf(std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size())));
        // Kept in memory so that useCache can put the file back without another run.
        mCache.assign(bytes.begin(), bytes.end());
    }
    ~StartUp() {
        OResourseManager::dispose();
        engine::description::AssetsData::dispose();
        engine::core::OTimer::install(nullptr);
        engine::core::OFileSystem::reset();
        std::error_code ec;
        std::filesystem::remove_all(mApp, ec);
    }

    // Switches between the two ways of starting by the presence of res.dat alone. Removing a file
    // that is not there is no error, so turning the cache off twice does no harm.
    void useCache(bool on) {
        std::error_code ec;
        if (on)
            write("global/res.dat", mCache);
        else
            std::filesystem::remove(mApp / "global/res.dat", ec);
    }

    // Start-up to the application's init; false when it never comes.
    bool run() {
        // Clearing at the start makes every run begin with an empty manager, whatever the run
        // before it left behind.
        OResourseManager::dispose();
        engine::core::OLoaderInfo::reset();
        std::shared_ptr<BenchApp> app;
        pugi::xml_document node;
        node.append_child("res").append_attribute("url").set_value("global/res.xml");
        OResourseManager::instance().startUp(BenchApp::className(), node.document_element(), {}, nullptr,
                                             [&] { app = engine::gui::OWindow::create<BenchApp>(); });
        // Up to 1000 turns of one virtual millisecond. The callback given to startUp fills in app,
        // so app may still be null for some turns and gets no frames until it exists.
        for (int i = 0; i < 1000 && !(app && app->inits); ++i) {
            mClock->advance(1);
            mQueue.runDue();
            if (app) app->onInternalEnterFrame();
        }
        // Read before dispose() below, while the application still holds its settings.
        const bool done = app && app->inits == 1 && app->settings.get();
        if (app) app->dispose();
        return done;
    }

private:
    // Binary mode keeps the cache bytes unchanged. The stream does not create folders, so global
    // has to exist before the first call.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(mApp / name, std::ios::binary) << bytes;
    }

    std::filesystem::path mApp;
    // Must stay declared before mQueue, which is constructed from it.
    std::shared_ptr<platform::runtime::VirtualClock> mClock = std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::TimerQueue mQueue{mClock};
    std::string mCache;
};

// Built on first use, so the cost of the fixture is met only when one of these benchmarks runs,
// and then once for both.
StartUp& startUp() {
    static StartUp s;
    return s;
}

void BM_StartUpFromXml(benchmark::State& state) {
    // Also builds the fixture if this is its first use, which keeps that work out of the timed
    // loop.
    startUp().useCache(false);
    for (auto _ : state)
        if (!startUp().run()) state.SkipWithError("start-up did not reach init");
}
BENCHMARK(BM_StartUpFromXml)->Unit(benchmark::kMillisecond);

void BM_StartUpFromTreeCache(benchmark::State& state) {
    startUp().useCache(true);
    for (auto _ : state)
        if (!startUp().run()) state.SkipWithError("start-up did not reach init");
    // Leaves the shared folder without the cache file, as the constructor did.
    startUp().useCache(false);
}
BENCHMARK(BM_StartUpFromTreeCache)->Unit(benchmark::kMillisecond);

}  // namespace
