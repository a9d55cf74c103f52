// Writes the atlas cache of every described screen, at every scale its
// dimensions list names, with the engine's windows snapshot, and the splash
// logo's pictures:
//   atlas_cache <application folder> <output folder>
// The folders go to <output folder>/textures/<screen>@<scale>x[~hd]. Without
// a GPU context nothing is written and the game builds its atlases itself.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "app/LogoPictures.h"
#include "engine/core/OApplication.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/format/NodeBones.h"
#include "engine/description/resourse/ResourseBitmapFont.h"
#include "engine/description/resourse/ResourseBonesGpu.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/develop/Developer.h"
#include "engine/gui/OWindow.h"
#include "engine/localize/OLocalizer.h"
#include "engine/textures/LibraryWindowTextures.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "engine/utils/Crc32.h"
#include "game/Kestrune.h"
#include "platform/display/Framework.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"
#include "platform/vector/Document.h"

namespace fs = std::filesystem;
using engine::description::OResourseManager;
using engine::develop::Developer;

namespace {

// The splash logo at every scale it is drawn ahead, into <out>/textures.
bool writeLogo(const fs::path& app, const fs::path& out) {
    // Stream buffer iterators leave the stream's state alone, so the check below catches a file
    // that did not open. An empty file passes it and goes on to the loader.
    std::ifstream in(app / app::LogoPictures::DOCUMENT, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "atlas_cache: %s: not read\n", app::LogoPictures::DOCUMENT);
        return false;
    }
    try {
        auto document = platform::vector::Document::load(bytes);
        // The checksum covers the document's source bytes, so every scale is written with the same
        // value.
        const std::uint32_t crc = engine::utils::crc32Of(bytes.data(), bytes.size());
        for (double scale : app::LogoPictures::scales()) {
            std::string error;
            // The first failure ends the whole job; pictures of earlier scales stay in the output
            // folder.
            if (!app::LogoPictures::write(*document, crc, scale, out / app::LogoPictures::folder(scale), error)) {
                std::fprintf(stderr, "atlas_cache: %s\n", error.c_str());
                return false;
            }
        }
    } catch (const std::exception& e) {
        // An exception from loading or writing becomes a message and a false result, which main
        // turns into exit code 1.
        std::fprintf(stderr, "atlas_cache: %s: %s\n", app::LogoPictures::DOCUMENT, e.what());
        return false;
    }
    return true;
}

// Reads come from the real application folder, while storage, documents and cache point into the
// work folder. main collects the finished atlases from that cache folder and deletes the work
// folder at the end.
class ToolFileSystem : public engine::core::OFileSystemRuntime {
public:
    ToolFileSystem(const fs::path& app, const fs::path& work) {
        mFolders[DIR_APPLICATION] = app;
        mFolders[DIR_STORAGE] = work / "storage";
        mFolders[DIR_DOCUMENTS] = work / "documents";
        mFolders[DIR_CACHE] = work / "cache";
    }
};

// Drives the engine without waiting for real time: timers run on a virtual clock that moves only
// when run() steps it.
struct Loop {
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    platform::runtime::TimerQueue queue{clock};

    template <class Done>
    bool run(Done done, int maxSteps = 600000) {
        // The condition is tested before each step, so one that already holds costs nothing. A
        // step moves the clock, then runs the timers that came due, then gives each snapshot
        // window its frame.
        for (int i = 0; i < maxSteps; ++i) {
            if (done()) return true;
            clock->advance(1);
            queue.runDue();
            for (const auto& window : Developer::snapshotWindows())
                if (window) window->onInternalEnterFrame();
        }
        // Tested once more, so a condition met by the very last step still counts as success.
        return done();
    }
};

}  // namespace

// Exit codes: 2 for wrong arguments, 1 when a screen, a copy or the logo fails, and 0 for success
// or when there is no GPU context.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: atlas_cache <application folder> <output folder>\n");
        return 2;
    }
    const fs::path app = fs::absolute(argv[1]);
    const fs::path out = fs::absolute(argv[2]);
    std::error_code ec;
    const fs::path work = out / ".atlas-cache-work";
    // Old results go before the GPU is tried, so a run without one leaves no outdated atlases
    // behind, and screens that are no longer described do not linger.
    fs::remove_all(work, ec);
    fs::remove_all(out / "textures", ec);
    fs::create_directories(work, ec);

    // The hint has to be set before the renderer is created, as SDL reads it then.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        // The window is never shown; it exists only to carry the GL context, and the renderer must
        // be able to draw into textures.
        window = SDL_CreateWindow("atlas_cache", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        std::fprintf(stderr, "atlas_cache: no GPU context (%s); no cache written\n", SDL_GetError());
        SDL_Quit();
        return 0;
    }

    int written = 0;
    {
        // Declared first in this block, so it is destroyed last, after the framework and the
        // textures object. The engine's timers point at its queue until they are uninstalled
        // below.
        Loop loop;
        engine::core::OTimer::install(&loop.queue);
        engine::core::OFileSystem::init(std::make_unique<ToolFileSystem>(app, work));
        auto framework = std::make_unique<platform::display::Framework>(nullptr, renderer);
        engine::textures::LibraryWindowTextures textures;
        engine::description::resourse::WindowTextures::install(&textures);
        // Both types are registered before startUp() is given the description.
        OResourseManager::registerType(
            engine::description::SupportType::of<engine::description::format::NodeBitmapFont,
                                                 engine::description::resourse::ResourseBitmapFont>("bitmap_font", ""));
        OResourseManager::registerType(
            engine::description::SupportType::of<engine::description::format::NodeBones,
                                                 engine::description::resourse::ResourseBonesGpu>(
                engine::description::SupportType::BONES, "engine.display.OBones"));
        OResourseManager::version = OResourseManager::VERSION_2;
        engine::localize::OLocalizer::complete();
        engine::core::OApplication::setViewPort(engine::core::ViewPort(0, 0, 640, 960));
        Developer::enabled = true;
        // Screens build from their sources while the manager starts.
        Developer::saveTexturesToDisc = true;

        pugi::xml_document description;
        // A one-node description built in memory, <res url="global/res.xml"/>, is what startUp()
        // gets; it names the file that holds the real one.
        description.append_child("res").append_attribute("url") = "global/res.xml";
        bool started = false;
        // The application's own atlases go under the game's application window.
        OResourseManager::instance().startUp(game::Kestrune::className(), description.document_element(), {},
                                             nullptr, [&] { started = true; });
        // startUp() reports through its callback, so the loop turns until the flag is set or
        // 100000 steps have passed.
        if (!loop.run([&] { return started; }, 100000)) {
            std::fprintf(stderr, "atlas_cache: the resource description did not load\n");
            return 1;
        }

        // Screens by the entries of their dimensions lists.
        std::map<std::string, std::vector<std::string>> byDimension;
        // A screen with two dimensions stands in two lists and is built once for each; ids without
        // a node in the tree are skipped.
        auto& tree = OResourseManager::instance().getTree();
        for (const std::string& id : OResourseManager::getScreensId())
            if (auto node = tree.get(id))
                for (const std::string& d : node->dimensions) byDimension[d].push_back(id);

        for (const auto& [dimension, screens] : byDimension) {
            // The folder helpers parse a folder name's ending, so an entry such as 2x~hd is passed
            // as @2x~hd.
            const std::string name = "@" + dimension;
            Developer::snapshotSettings =
                engine::develop::SnapshotSettings(engine::textures::WindowData::getFolderScale(name),
                                                  engine::textures::WindowData::getFolderIsHD(name), false, true,
                                                  engine::develop::SnapshotSettings::TYPE_PNG, screens);
            // The settings for this dimension are in place before the rescale and the snapshot
            // check; the loop then turns until the run is done.
            engine::core::OApplication::rescale(640, 960);
            Developer::checkSnapshots();
            if (!loop.run([] { return Developer::isSnapshotDone(); })) {
                std::fprintf(stderr, "atlas_cache: the screens of %s did not finish\n", dimension.c_str());
                return 1;
            }
            // A run can be done and still have failed, so the error text is looked at separately.
            if (!Developer::snapshotError().empty()) {
                std::fprintf(stderr, "atlas_cache: %s: %s\n", dimension.c_str(), Developer::snapshotError().c_str());
                return 1;
            }
            // Each run empties its folder: keep what it wrote.
            const fs::path made = work / "cache" / "textures";
            // A run that made no textures folder is passed over, not treated as an error.
            if (!fs::exists(made)) continue;
            for (const auto& entry : fs::directory_iterator(made)) {
                fs::create_directories(out / "textures", ec);
                fs::copy(entry.path(), out / "textures" / entry.path().filename(),
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
                // The copy sets ec anew, so a failure to create the target folder shows here
                // through the copy that then fails.
                if (ec) {
                    std::fprintf(stderr, "atlas_cache: %s\n", ec.message().c_str());
                    return 1;
                }
                // Counts the copied entries of all runs; the logo's folders are not included.
                ++written;
            }
        }
        Developer::saveTexturesToDisc = false;
        if (!writeLogo(app, out)) return 1;
        // The installed pointer refers to a local object, so it is cleared before that object
        // goes. The manager and the texture library are disposed while the framework and renderer
        // still exist, and the timers and file system go last.
        engine::description::resourse::WindowTextures::install(nullptr);
        OResourseManager::dispose();
        engine::textures::TextureLibrary::dispose();
        framework->dispose();
        engine::core::OTimer::install(nullptr);
        engine::core::OFileSystem::reset();
    }
    // Runs that stop early with an error leave this folder, and the next run into the same output
    // clears it at its start.
    fs::remove_all(work, ec);
    // The renderer outlives the block above because the framework draws through it; the window
    // goes after its renderer.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("atlas_cache: %d folders\n", written);
    return 0;
}
