#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/native/Context.h"
#include "platform/native/desktop/OpenUDIDSide.h"

using platform::amf::Value;
using platform::native::desktop::OpenUDIDSide;

namespace {

class OpenUDIDSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* b = std::getenv("KESTRUNE_HOME")) before = b;
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrune-udid-XXXXXX").string();
        home = ::mkdtemp(tmpl.data());
        ::setenv("KESTRUNE_HOME", home.c_str(), 1);
    }
    void TearDown() override {
        if (before.empty())
            ::unsetenv("KESTRUNE_HOME");
        else
            ::setenv("KESTRUNE_HOME", before.c_str(), 1);
        std::filesystem::remove_all(home);
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path home;
    std::string before;
};

TEST_F(OpenUDIDSideTest, IdIsMadeOnceAndKeptInTheStorageFolder) {
    auto ctx = platform::native::Context::create(OpenUDIDSide::EXTENSION_ID, "");
    ASSERT_TRUE(ctx);
    const Value id = ctx->call("getOpenUDID");
    ASSERT_TRUE(id.isString());
    EXPECT_TRUE(OpenUDIDSide::isValidId(id.asString())) << id.asString();
    const auto file = home / "storage" / OpenUDIDSide::FILE_NAME;
    EXPECT_EQ(read(file), id.asString());
    EXPECT_EQ((std::filesystem::status(file).permissions() & std::filesystem::perms::others_read),
              std::filesystem::perms::none);

    // Another side (a later run) reads the same id.
    EXPECT_EQ(OpenUDIDSide().openUDID(), id.asString());
    // Another installation has another id.
    const auto elsewhere = home / "elsewhere";
    EXPECT_NE(OpenUDIDSide(elsewhere).openUDID(), id.asString());
}

TEST_F(OpenUDIDSideTest, DamagedIdFileIsReplaced) {
    const auto folder = home / "f";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / OpenUDIDSide::FILE_NAME) << "not-an-id";
    const std::string id = OpenUDIDSide(folder).openUDID();
    EXPECT_TRUE(OpenUDIDSide::isValidId(id));
    EXPECT_EQ(read(folder / OpenUDIDSide::FILE_NAME), id);
}

TEST_F(OpenUDIDSideTest, NoHardwareIds) {
    OpenUDIDSide side(home / "g");
    EXPECT_EQ(side.call("getIMEI", {}), Value(std::string()));
    EXPECT_TRUE(side.call("getSerial", {}).isNull());
    EXPECT_ANY_THROW(side.call("getMac", {}));
}

}  // namespace
