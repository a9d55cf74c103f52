// Libraries opened when first needed: the names tried in turn, a library
// that is not there, and a program that starts without the vector painter,
// the HTTP library, the mixer and the font renderer until it draws, sends,
// sounds or writes.
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/display/DeviceFonts.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/LateLibrary.h"
#include "platform/vector/Document.h"

namespace {

using platform::runtime::LateLibrary;

int findLoaded(dl_phdr_info* info, size_t, void* name) {
    return info->dlpi_name && std::string(info->dlpi_name).find(static_cast<const char*>(name)) != std::string::npos;
}

bool loaded(const char* name) { return dl_iterate_phdr(&findLoaded, const_cast<char*>(name)) != 0; }

TEST(LateLibrary, OpensTheFirstNameThatOpensAndFindsItsEntryPoints) {
    LateLibrary library({"libkestrune-not-there.so.9", "libz.so.1"});
    ASSERT_TRUE(library.open()) << library.error();
    EXPECT_NE(library.find("zlibVersion"), nullptr);
    EXPECT_EQ(library.find("kestrune_no_such_entry"), nullptr);
}

TEST(LateLibrary, ALibraryThatIsNotThereSaysWhyAndFindsNothing) {
    LateLibrary library({"libkestrune-not-there.so.9"});
    EXPECT_FALSE(library.open());
    EXPECT_NE(library.error().find("libkestrune-not-there.so.9"), std::string::npos) << library.error();
    EXPECT_EQ(library.find("zlibVersion"), nullptr);
    EXPECT_FALSE(library.open()) << "asked again, it stays closed";
}

// In a process of its own, started afresh: nothing else there has drawn or sent yet.
TEST(LateLibrary, ThePainterAndTheHttpLibraryOpenOnlyWhenFirstUsed) {
    if (!KESTRUNE_LATE_LIBRARIES) GTEST_SKIP() << "this build links its libraries";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int fault = 0;
            // The game makes its client at start-up.
            auto& client = platform::net::HttpClient::shared();
            if (loaded("librsvg") || loaded("libcurl")) fault |= 1;
            auto document = platform::vector::Document::load(
                "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect id='box' width='4' height='4'/></svg>");
            if (loaded("librsvg")) fault |= 2;
            if (document->symbol("box")->bounds().width != 4 || !loaded("librsvg")) fault |= 4;
            if (loaded("libcurl")) fault |= 8;
            platform::net::Request request;
            request.url = "https://127.0.0.1:1/";
            client.send(request, [](platform::net::Response) {});
            if (!loaded("libcurl")) fault |= 16;
            std::_Exit(fault);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(LateLibrary, TheMixerAndTheFontRendererOpenOnlyWhenFirstUsed) {
    if (!KESTRUNE_LATE_LIBRARIES) GTEST_SKIP() << "this build links its libraries";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int fault = 0;
            if (loaded("libSDL2_mixer") || loaded("libSDL2_ttf")) fault |= 1;
            // The first sound opens the audio, and the mixer with it.
            if (!platform::audio::Audio::backend() || !loaded("libSDL2_mixer")) fault |= 2;
            if (loaded("libSDL2_ttf")) fault |= 4;
            if (!platform::display::DeviceFonts::get("DejaVu Sans", 12, false, false) || !loaded("libSDL2_ttf"))
                fault |= 8;
            std::_Exit(fault);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
