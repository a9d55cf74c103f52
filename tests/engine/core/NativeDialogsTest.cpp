/*
 * Tests the native alert and mail composer paths without real dialogs. For alerts, a show call
 * reaches the side shared with the fixture, a press on that side answers the dialog, and polling
 * the context brings the event to the listener or callback that opened it. For mail, MailTo ends
 * either in a mailto address given to the recorded URL opener or in a call to a function side the
 * test installs. Much of the state is static, so the fixture sets it up and clears it around each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ONativeAlert.h"
#include "engine/core/ONativeAlertAndroid.h"
#include "engine/core/SystemInfo.h"
#include "engine/events/Listener.h"
#include "extension/com/corvantis/extension/MailTo/MailTo.h"
#include "extension/com/corvantis/extension/MailTo/MailToEvent.h"
#include "extension/com/corvantis/extension/NativeAlert.h"
#include "extension/com/corvantis/extension/NativeAlertEvent.h"
#include "platform/amf/Value.h"
#include "platform/native/Context.h"
#include "platform/native/NativeSide.h"
#include "platform/native/Registry.h"
#include "platform/native/desktop/MailToSide.h"
#include "platform/native/desktop/NativeAlertSide.h"
#include "platform/runtime/DeviceInfo.h"

using engine::core::ONativeAlert;
using engine::core::ONativeAlertAndroid;
using extension::com::corvantis::extension::NativeAlert;
using extension::com::corvantis::extension::NativeAlertEvent;
using extension::com::corvantis::extension::MailTo::MailTo;
using extension::com::corvantis::extension::MailTo::MailToEvent;
using platform::native::desktop::MailToSide;
using platform::native::desktop::NativeAlertSide;
using platform::runtime::DeviceInfo;

namespace {

class NativeDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The OS text decides how button indices are read and whether alerts are supported; under
        // Linux the indices count from zero.
        DeviceInfo::setOsText("Linux 6.1.0");
        DeviceInfo::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return openWorks;
        });
        // A context another test left would answer from that test's side.
        NativeAlert::dispose();
        side = std::make_shared<NativeAlertSide>();
        // The factory hands out the same side each time, so the test can inspect and press what
        // the code under test shows.
        platform::native::Registry::install(NativeAlert::EXTENSION_ID, [this](const std::string&) { return side; });
        ONativeAlert::init<ONativeAlertAndroid>();
    }
    void TearDown() override {
        ONativeAlert::reset();
        NativeAlert::dispose();
        MailTo::reset();
        platform::native::Registry::restoreDefaults();
        // Drains events still queued, so that they do not reach the next test.
        platform::native::Context::pollEvents();
        DeviceInfo::resetOverrides();
        engine::core::SystemInfo::reset();
    }
    // Presses a button of the shown dialog and polls, so its callback has run on return. A failed
    // assertion ends only this helper, not the calling test.
    void press(int index) {
        ASSERT_TRUE(side->press(index)) << index;
        platform::native::Context::pollEvents();
    }

    std::shared_ptr<NativeAlertSide> side;
    std::vector<std::string> opened;
    bool openWorks = true;
};

TEST_F(NativeDialogsTest, AlertsShownAtOnceWaitInTurnAndEachAnswersItsOwnOpener) {
    std::vector<std::string> heard;
    ONativeAlert::showAlertYESNO("Quit?", "Leave the island?", [&] { heard.push_back("quit yes"); },
                                 [&] { heard.push_back("quit no"); });
    ONativeAlert::showAlertOK("No connection", "Try again later.", [&] { heard.push_back("ok"); });
    ONativeAlert::showAlertCLOSE("Offline", "Sign in later.", [&] { heard.push_back("close"); });
    ASSERT_TRUE(side->shown());
    EXPECT_EQ(side->shown()->title, "Quit?");
    EXPECT_EQ(side->shown()->labels, (std::vector<std::string>{"OK", ONativeAlertAndroid::NO_LABEL}));
    EXPECT_EQ(side->queued(), 2u);

    // Index 1 is the second label, so only the "no" callback of the first dialog runs; the two
    // waiting dialogs must not hear this answer.
    press(1);
    EXPECT_EQ(heard, std::vector<std::string>{"quit no"});
    ASSERT_TRUE(side->shown());
    EXPECT_EQ(side->shown()->title, "No connection") << "the next dialog comes up";
    EXPECT_EQ(side->shown()->labels, std::vector<std::string>{"OK"});
    EXPECT_FALSE(side->press(1)) << "a button the dialog does not have";
    press(0);
    ASSERT_TRUE(side->shown());
    EXPECT_EQ(side->shown()->labels, std::vector<std::string>{"Close"});
    press(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"quit no", "ok", "close"}));
    EXPECT_FALSE(side->shown());
    EXPECT_EQ(NativeAlert::waiting(), 0u);
}

TEST_F(NativeDialogsTest, WindowsCountsButtonsFromOneAndFieldsKeepWhatEmptyArgumentsLeave) {
    std::vector<std::string> indices;
    auto alert = NativeAlert::show("Message", "Title", "Yes", "No,Later",
                                   engine::events::Listener(this, "close", [&](engine::events::OEvent& e) {
                                       indices.push_back(dynamic_cast<NativeAlertEvent&>(e).index());
                                   }));
    ASSERT_TRUE(alert);
    ASSERT_TRUE(side->shown());
    // The last text argument is a comma-separated list: "No,Later" adds two buttons after "Yes".
    EXPECT_EQ(side->shown()->labels, (std::vector<std::string>{"Yes", "No", "Later"}));
    press(2);
    // Empty arguments leave the alert's fields as they were, so the same title, message and three
    // labels come up again.
    alert->showAlert("", "", "", "");
    ASSERT_TRUE(side->shown());
    EXPECT_EQ(side->shown()->title, "Title");
    EXPECT_EQ(side->shown()->message, "Message");
    EXPECT_EQ(side->shown()->labels, (std::vector<std::string>{"Yes", "No", "Later"}));
    // Set before the press, because the index depends on the OS: the 1 pressed next reads as "0",
    // while the 2 pressed under Linux stayed "2".
    DeviceInfo::setOsText("Windows 10");
    press(1);  // the Windows side would say 1 for the first button
    EXPECT_EQ(indices, (std::vector<std::string>{"2", "0"}));
    for (auto [os, supported] : {std::pair{"iPhone OS 7", true}, {"Windows 10", true}, {"Linux 6.1", true},
                                 {"Mac OS 10.9", false}}) {
        DeviceInfo::setOsText(os);
        EXPECT_EQ(NativeAlert::isSupported(), supported) << os;
        EXPECT_EQ(ONativeAlert::isSupported(), supported) << os;
    }
}

TEST_F(NativeDialogsTest, WithoutTheExtensionNothingShowsAndNoCallbackComes) {
    NativeAlert::dispose();
    // With the context disposed and the factory gone, a show call finds no side: it shows nothing
    // and leaves no opener waiting.
    platform::native::Registry::remove(NativeAlert::EXTENSION_ID);
    bool called = false;
    ONativeAlert::showAlertOK("t", "m", [&] { called = true; });
    platform::native::Context::pollEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(NativeAlert::waiting(), 0u);
}

TEST_F(NativeDialogsTest, TheMailComposerIsAPercentEncodedMailtoAddressOpenedByTheRuntime) {
    std::vector<std::string> results;
    MailTo::addEventListener(MailToEvent::MAIL_COMPOSER_EVENT,
                             engine::events::Listener(this, "mail", [&](engine::events::OEvent& e) {
                                 results.push_back(dynamic_cast<MailToEvent&>(e).composeResult().value_or("-"));
                             }));
    // The "; " between recipients becomes a comma. Subject and body are encoded byte by byte in
    // UTF-8: ü gives %C3%BC, a line break %0A, and a space %20 rather than a plus sign.
    MailTo::mailTo("Kestrune log: ü & more", "line 1\nline 2 = 100% ?#", "dev@example.test; b+c@example.test");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "mailto:dev@example.test,b+c@example.test?subject=Kestrune%20log%3A%20%C3%BC%20%26%20more"
              "&body=line%201%0Aline%202%20%3D%20100%25%20%3F%23");
    platform::native::Context::pollEvents();
    // Opening a mailto address gives no word back on whether the mail was sent, so the last result
    // is unknown.
    EXPECT_EQ(results, (std::vector<std::string>{"WILL_SHOW_MAIL_COMPOSER", "WILL_HIDE_MAIL_COMPOSER",
                                                 "MAIL_UNKNOWN"}));
    // Nothing in the recipients can add headers or another address.
    EXPECT_EQ(MailToSide::mailtoUrl("s", "b", "a@x.test?cc=evil@y.test&bcc=z"),
              "mailto:a@x.test%3Fcc%3Devil@y.test%26bcc%3Dz?subject=s&body=b");
}

TEST_F(NativeDialogsTest, MailWithAPicturePassesFiveArgumentsAndAFailingCallReportsFailed) {
    // This side replaces the desktop one and keeps the arguments of its last call, so their order
    // and types can be checked.
    auto scripted = std::make_shared<platform::native::FunctionSide>();
    std::vector<platform::amf::Value> args;
    bool fail = false;
    scripted->on("sendMail", [&](const platform::native::NativeSide::Args& a) {
        args = a;
        if (fail) throw std::runtime_error("no composer");
        return platform::amf::Value();
    });
    platform::native::Registry::install(MailTo::EXTENSION_ID, [&](const std::string&) { return scripted; });
    std::vector<std::string> types;
    MailTo::addEventListener(MailToEvent::MAIL_RESULT_FAILED, engine::events::Listener(this, "failed", [&](engine::events::OEvent& e) {
                                 types.push_back(e.type());
                                 EXPECT_FALSE(dynamic_cast<MailToEvent&>(e).composeResult());
                             }));
    // The false and the picture arrive at indices 3 and 4. Without a picture the list has four
    // entries.
    MailTo::mailTo("s", "b", "r@example.test", platform::amf::Value::byteArray({1, 2, 3}), false);
    ASSERT_EQ(args.size(), 5u);
    EXPECT_TRUE(args[3].isBool());
    EXPECT_FALSE(args[3].asBool());
    EXPECT_TRUE(args[4].isByteArray());
    MailTo::mailTo("s", "b", "r@example.test");
    EXPECT_EQ(args.size(), 4u);
    EXPECT_TRUE(args[3].asBool()) << "HTML by default";
    // The exception thrown by the side must not escape mailTo; it turns into one failure event,
    // heard before the call returns. The two earlier calls raised none.
    fail = true;
    MailTo::mailTo("s", "b", "r@example.test");
    EXPECT_EQ(types, std::vector<std::string>{"MAIL_FAILED"});
}

}  // namespace
