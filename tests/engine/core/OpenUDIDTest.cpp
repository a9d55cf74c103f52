#include <gtest/gtest.h>

#include "extension/OpenUDID.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"

using extension::OpenUDID;
using platform::amf::Value;
using platform::native::FunctionSide;
using platform::native::Registry;

namespace {

class OpenUDIDTest : public ::testing::Test {
protected:
    void SetUp() override {
        side = std::make_shared<FunctionSide>();
        Registry::install(OpenUDID::EXTENSION_ID, [this](const std::string&) { return side; });
        OpenUDID::reset();
    }
    void TearDown() override {
        OpenUDID::reset();
        Registry::restoreDefaults();
    }
    std::shared_ptr<FunctionSide> side;
};

TEST_F(OpenUDIDTest, KindsMapToTheirCalls) {
    Value imei("");
    side->on("getOpenUDID", [](auto&) { return Value("open-id"); })
        .on("getSerial", [](auto&) { return Value(12345); })
        .on("getIMEI", [&](auto&) { return imei; });
    EXPECT_EQ(OpenUDID::getUDID(), "open-id");
    EXPECT_EQ(OpenUDID::getUDID(OpenUDID::SERIAL), "12345");
    EXPECT_EQ(OpenUDID::getUDID(OpenUDID::IMEI), "");
    EXPECT_EQ(OpenUDID::getUDID(OpenUDID::AUTO), "open-id");  // empty IMEI
    imei = Value::null();
    EXPECT_EQ(OpenUDID::getUDID(OpenUDID::AUTO), "open-id");
    imei = Value("490154203237518");
    EXPECT_EQ(OpenUDID::getUDID(OpenUDID::AUTO), "490154203237518");
    EXPECT_FALSE(OpenUDID::getUDID(7));
}

TEST_F(OpenUDIDTest, FailingCallsGiveNone) {
    side->on("getOpenUDID", [](auto&) -> Value { throw std::runtime_error("native crash"); });
    EXPECT_FALSE(OpenUDID::getUDID(OpenUDID::OPEN));
    EXPECT_FALSE(OpenUDID::getUDID(OpenUDID::IMEI));  // not a function of the side
}

TEST_F(OpenUDIDTest, NoContextThrows) {
    Registry::remove(OpenUDID::EXTENSION_ID);
    OpenUDID::reset();
    try {
        OpenUDID::getUDID();
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed creating UDID Extension Context.");
    }
    EXPECT_ANY_THROW(OpenUDID());
}

}  // namespace
