#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/native/Context.h"
#include "platform/native/ExtensionError.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"

using platform::amf::Value;
using platform::native::Context;
using platform::native::ExtensionError;
using platform::native::FunctionSide;
using platform::native::Registry;
using platform::native::StatusEvent;

namespace {

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        side = std::make_shared<FunctionSide>();
        side->on("echo", [](const FunctionSide::Args& args) { return args.empty() ? Value() : args[0]; })
            .on("fail", [](const FunctionSide::Args&) -> Value { throw std::runtime_error("boom"); });
        Registry::install("test.ext", [this](const std::string& type) -> std::shared_ptr<platform::native::NativeSide> {
            lastType = type;
            return type == "refused" ? nullptr : side;
        });
    }
    void TearDown() override {
        Registry::restoreDefaults();
        Context::pollEvents();
    }

    std::shared_ptr<FunctionSide> side;
    std::string lastType;
};

TEST_F(ContextTest, CreatesContextsOfInstalledSidesOnly) {
    EXPECT_FALSE(Context::create("no.such.extension", ""));
    EXPECT_FALSE(Context::create("test.ext", "refused"));
    auto ctx = Context::create("test.ext", "net");
    ASSERT_TRUE(ctx);
    EXPECT_EQ(lastType, "net");
    EXPECT_EQ(ctx->extensionId(), "test.ext");
    // The desktop sides are there by default.
    EXPECT_TRUE(Context::create("com.corvantis.extension.openUDID", ""));
    EXPECT_TRUE(Context::create("com.corvantis.extension.NetworkInfo", "net"));
    Registry::remove("com.corvantis.extension.openUDID");
    EXPECT_FALSE(Context::create("com.corvantis.extension.openUDID", ""));
}

TEST_F(ContextTest, CallsAndTheirFailures) {
    auto ctx = Context::create("test.ext", "");
    EXPECT_EQ(ctx->call("echo", {Value("hi")}), Value("hi"));
    EXPECT_THROW(ctx->call("missing"), ExtensionError);
    try {
        ctx->call("fail");
        FAIL();
    } catch (const ExtensionError& e) {
        EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
    }
    ctx->dispose();
    EXPECT_TRUE(ctx->isDisposed());
    EXPECT_THROW(ctx->call("echo"), ExtensionError);
}

TEST_F(ContextTest, StatusEventsWaitForTheLoop) {
    auto ctx = Context::create("test.ext", "");
    std::vector<std::string> heard;
    ctx->addStatusListener([&](const StatusEvent& e) {
        heard.push_back(e.code + "/" + e.level);
        // Reported while delivering: waits for the next delivery.
        if (e.code == "first") side->emitStatus("late", "x");
    });
    side->emitStatus("first", "status");
    side->emitStatus("second", "error");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Context::pollEvents(), 2u);
    EXPECT_EQ(heard, (std::vector<std::string>{"first/status", "second/error"}));
    EXPECT_EQ(Context::pendingEvents(), 1u);
    EXPECT_EQ(Context::pollEvents(), 1u);
    EXPECT_EQ(heard.back(), "late/x");
}

TEST_F(ContextTest, DisposedOrDroppedContextsHearNothing) {
    auto ctx = Context::create("test.ext", "");
    int heard = 0;
    const auto id = ctx->addStatusListener([&](const StatusEvent&) { ++heard; });
    side->emitStatus("a", "");
    ctx->removeStatusListener(id);
    Context::pollEvents();
    EXPECT_EQ(heard, 0);

    ctx->addStatusListener([&](const StatusEvent&) { ++heard; });
    side->emitStatus("b", "");
    ctx->dispose();
    EXPECT_EQ(Context::pollEvents(), 0u);

    auto other = Context::create("test.ext", "");
    other->addStatusListener([&](const StatusEvent&) { ++heard; });
    side->emitStatus("c", "");
    other.reset();
    EXPECT_EQ(Context::pollEvents(), 0u);
    EXPECT_EQ(heard, 0);
}

}  // namespace
