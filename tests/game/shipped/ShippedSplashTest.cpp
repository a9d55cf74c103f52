// The splash from the shipped application folder: its logo comes from the
// pictures drawn ahead, stands where the vector art stands and looks the
// same at phone and tablet sizes; a damaged or stale picture set falls back
// to the vector art with a log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../start/SplashRun.h"
#include "PictureDifference.h"
#include "engine/core/StartState.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NativeBitmap.h"
#include "support/LogLines.h"

namespace {

namespace fs = std::filesystem;
using app::Preloader;
using platform::display::Bitmap;
using platform::display::Rectangle;
using splash_test::SplashRun;

const std::string kSources = KESTRUNE_TEST_APP_DIR_SOURCES;
const std::string kShipped = KESTRUNE_TEST_APP_DIR_SHIPPED;

bool noCache() { return !fs::exists(kShipped + "/.atlas-cache"); }

// Copied out of one run before its game is destroyed. With `fall` only the letter groups are in
// logos and whiteWidth stays 0, as the whole logos are not measured then.
struct Seen {
    bool drawnAhead = false;
    std::vector<Rectangle> logos;  // the white logo, the colour one, then each letter group
    int whiteWidth = 0;            // pixels of the white logo's picture
    Bitmap picture;
    std::string log;
};

// Looks only at the logo's first child. The result is 0 when there is no logo, no child, a child
// of another type or no bitmap behind it, so 0 means "no picture" and never a real width.
int pictureWidth(platform::display::NativeSprite* logo) {
    if (!logo || logo->numChildren() == 0) return 0;
    auto* picture = dynamic_cast<platform::display::NativeBitmap*>(logo->getChildAt(0).get());
    return picture && picture->bitmap() ? picture->bitmap()->width() : 0;
}

// The splash of a first run (the wipe) or, with `fall`, of a later run once its letters come apart.
Seen splashFrom(const std::string& app, int w, int h, bool fall = false) {
    engine::core::StartState::restore();
    setenv("KESTRUNE_APP_DIR", app.c_str(), 1);
    TestHome home;
    // A first run is driven until the preloader is marked complete and is then destroyed at the
    // end of this block. The run below shares the same TestHome and so counts as a later one, in
    // which the letters fall.
    if (fall) {
        SplashRun first(w, h);
        EXPECT_TRUE(first.until([] { return game::SConfig::isCompletePreloader; }));
    }
    // Created after the first run and before the judged one: it leaves out the lines of the first
    // and catches those the second logs while it boots.
    kestrune::test::LogLines log;
    SplashRun run(w, h);
    Seen seen;
    auto* splash = run.splash();
    const bool there = run.until([&] {
        // The wipe is judged in the loading state, the fall in the remove state. Both folders are
        // stopped at the same state, which is what makes their bounds and pictures comparable.
        return fall ? splash->state() == Preloader::ST_REMOVE : splash->state() == Preloader::ST_LOADING;
    });
    EXPECT_TRUE(there) << app;
    // Returns with no logos, which expectSameLogo() turns into a failure: either the counts differ
    // or, if both runs failed, the check for an empty list stops it.
    if (!there) return seen;
    seen.drawnAhead = splash->logoDrawnAhead();
    if (!fall) {
        seen.logos = {splash->whiteLogo()->getBounds(nullptr), splash->colorLogo()->getBounds(nullptr)};
        seen.whiteWidth = pictureWidth(splash->whiteLogo());
    }
    for (const auto& group : splash->groups()) seen.logos.push_back(group->getBounds(nullptr));
    // Picture and log are copied here because run, and the stage with it, ends with this function.
    seen.picture = run.entry->engine()->framework()->stage().capture();
    seen.log = log.all();
    return seen;
}

// The assertions leave only this function, so a caller goes on after a failure here; the `where`
// text tells which case it was.
void expectSameLogo(const Seen& shipped, const Seen& sources, const std::string& where) {
    ASSERT_EQ(shipped.logos.size(), sources.logos.size()) << where;
    ASSERT_FALSE(sources.logos.empty()) << where;
    Rectangle all = sources.logos[0];
    for (std::size_t i = 0; i < shipped.logos.size(); ++i) {
        const Rectangle& a = shipped.logos[i];
        const Rectangle& b = sources.logos[i];
        // Each edge is judged by itself, so the errors may add up in the size: a logo from 100 to
        // 300 in the vector art may stand from 98.5 to 301.5, three pixels wider.
        EXPECT_TRUE(std::abs(a.x - b.x) <= 1.5 && std::abs(a.y - b.y) <= 1.5 && std::abs(a.right() - b.right()) <= 1.5 &&
                    std::abs(a.bottom() - b.bottom()) <= 1.5)
            << where << ": logo " << i << " at " << a.x << "," << a.y << " " << a.width << "x" << a.height
            << ", the vector art's at " << b.x << "," << b.y << " " << b.width << "x" << b.height;
        // Grows by the vector art's rectangles only, so a misplaced shipped logo cannot shift the
        // area that is compared.
        all = all.united(b);
    }
    // The logo's own pixels, where a wrong picture would show.
    const int x = std::max(0, int(all.x)), y = std::max(0, int(all.y));
    // Both pictures are cut with the same rectangle. Judging the cut and not the whole screen
    // keeps a wrong logo from being thinned out: 200 far pixels in a 100x100 cut are 2 percent and
    // fail, while over 640x960 they would be 0.03 percent and pass.
    const auto d = kestrune::test::difference(
        shipped.picture.copyRect(x, y, int(all.width) + 1, int(all.height) + 1),
        sources.picture.copyRect(x, y, int(all.width) + 1, int(all.height) + 1));
    EXPECT_LT(d.mean, kestrune::test::kMeanLimit) << where << ": far apart " << d.far;
    EXPECT_LT(d.far, kestrune::test::kFarLimit) << where << ": mean " << d.mean;
}

struct Size {
    int w, h;
};

class ShippedSplash : public ::testing::TestWithParam<Size> {
protected:
    void TearDown() override {
        setenv("KESTRUNE_APP_DIR", kSources.c_str(), 1);
        engine::core::StartState::restore();
    }
};

TEST_P(ShippedSplash, TheLogoIsDrawnAheadAndStandsAndLooksAsTheVectorArtDoes) {
    if (noCache()) GTEST_SKIP() << "this build makes no atlas cache";
    const Size s = GetParam();
    const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h);
    const Seen shipped = splashFrom(kShipped, s.w, s.h);
    const Seen sources = splashFrom(kSources, s.w, s.h);
    EXPECT_TRUE(shipped.drawnAhead) << where << "\n" << shipped.log;
    EXPECT_FALSE(sources.drawnAhead);
    // The shipped picture may be wider than the one made for this screen, as it is then scaled
    // down. A narrower one would have to be stretched and would look soft.
    EXPECT_GE(shipped.whiteWidth, sources.whiteWidth) << "a picture drawn ahead is only ever made smaller";
    expectSameLogo(shipped, sources, where);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ShippedSplash,
                         ::testing::Values(Size{320, 480}, Size{640, 960}, Size{1080, 1920}, Size{1536, 2048}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Borrows TearDown for tests that run once. They are written with TEST_F and have no parameter, so
// GetParam() must not be called in them.
class ShippedSplashOnce : public ShippedSplash {};

TEST_F(ShippedSplashOnce, TheFallingLettersAreDrawnAheadToo) {
    if (noCache()) GTEST_SKIP() << "this build makes no atlas cache";
    const Seen shipped = splashFrom(kShipped, 640, 960, true);
    const Seen sources = splashFrom(kSources, 640, 960, true);
    EXPECT_TRUE(shipped.drawnAhead);
    EXPECT_EQ(shipped.logos.size(), 2u) << "two letter groups";
    expectSameLogo(shipped, sources, "falling letters");
    // drawnAhead alone would not show a single picture that failed to load: the flag stays true in
    // that case, as "a cut picture" below expects. The log is searched for this reason.
    EXPECT_EQ(shipped.log.find("кэш логотипа"), std::string::npos) << shipped.log;
}

// The shipped folder again, its files hard links beside it, with its own
// copy of the pictures a 640 wide screen uses, damaged one way.
struct DamagedFolder {
    explicit DamagedFolder(const std::function<void(const fs::path&)>& damage) {
        // The folder is made beside the shipped one because hard links cannot cross file systems.
        // mkdtemp writes the final name over the X's, so it needs this writable string and not a
        // literal.
        std::string tmpl = (fs::path(kShipped).parent_path() / "splash-damaged-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        const fs::path own = "textures/splash@1x";
        for (const auto& entry : fs::recursive_directory_iterator(kShipped)) {
            const fs::path relative = fs::relative(entry.path(), kShipped);
            // Leaves the picture set and the files directly in it out of the linking. A hard link
            // shares its bytes with the shipped file, so damaging a linked picture would damage
            // the shipped folder itself.
            if (relative == own || relative.parent_path() == own) continue;
            // The iterator reports a folder before its contents, so the parent exists by the time
            // a file in it is linked.
            if (entry.is_directory())
                fs::create_directories(root / relative);
            else
                fs::create_hard_link(entry.path(), root / relative);
        }
        fs::copy(fs::path(kShipped) / own, root / own, fs::copy_options::recursive);
        damage(root / own);
    }
    ~DamagedFolder() {
        // The error_code form keeps a failed clean-up from throwing out of the destructor.
        // Removing the links leaves the shipped files in place.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST_F(ShippedSplashOnce, ADamagedOrStalePictureSetFallsBackToTheVectorArtWithALogLine) {
    if (noCache()) GTEST_SKIP() << "this build makes no atlas cache";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        bool drawnAhead;  // the set is taken, only the damaged picture is drawn again
        const char* line;
    };
    const std::vector<Case> cases = {
        {"a cut picture", [](const fs::path& f) { fs::resize_file(f / "0.png", 40); }, true,
         "Не удалось загрузить кэш логотипа"},
        {"an index of another document",
         [](const fs::path& f) {
             std::ifstream in(f / "logo.xml");
             std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
             // Adding 5 steps over crc=" to the first character of the value, and the replacement
             // ends before the closing quote: crc="777" becomes crc="12345". The file has been
             // read completely before writeFile truncates it.
             const auto at = xml.find("crc=\"") + 5;
             xml.replace(at, xml.find('"', at) - at, "12345");
             writeFile(f / "logo.xml", xml);
         },
         false, "Кэш логотипа нарисован с другого документа"},
        {"a broken index", [](const fs::path& f) { writeFile(f / "logo.xml", "<logo crc="); }, false,
         "Кэш логотипа повреждён"},
    };
    // The vector art's run is the same for all cases, so it is made once and compared with each of
    // them.
    const Seen sources = splashFrom(kSources, 640, 960);
    for (const Case& c : cases) {
        // Must outlive splashFrom(), which boots from it; it is removed before the next case makes
        // its own.
        DamagedFolder folder(c.damage);
        const Seen seen = splashFrom(folder.root.string(), 640, 960);
        EXPECT_EQ(seen.drawnAhead, c.drawnAhead) << c.name;
        EXPECT_NE(seen.log.find(c.line), std::string::npos) << c.name << ":\n" << seen.log;
        // Equality, where the undamaged set only has to be at least as wide: this shows that the
        // white logo was really redrawn, also in the case that keeps the rest of the set.
        EXPECT_EQ(seen.whiteWidth, sources.whiteWidth) << c.name << ": the white logo is drawn from its vector art";
        expectSameLogo(seen, sources, c.name);
    }
}

}  // namespace
