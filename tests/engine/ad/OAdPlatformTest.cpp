/*
 * Feeds operating system texts into the static DeviceInfo override, checks which platform id
 * OAdPlatform derives from each, and checks that the class refuses construction.
 */
#include <gtest/gtest.h>

#include "engine/ad/OAdPlatform.h"
#include "engine/errors/AbstractClassError.h"
#include "platform/runtime/DeviceInfo.h"

using engine::ad::OAdPlatform;
using platform::runtime::DeviceInfo;

namespace {

TEST(OAdPlatformTest, ThePlatformIsReadOffTheOperatingSystemText) {
    // IPAD is the fallback: Windows, Mac and empty texts yield it, while an iPhone OS text is
    // decided by its model name.
    struct Case {
        const char* os;
        int id;
    } cases[] = {
        {"Linux 6.1.0-18-amd64", OAdPlatform::ANDROID}, {"iPhone OS 7.0 iPad3,1", OAdPlatform::IPAD},
        {"iPhone OS 7.0 iPhone5,2", OAdPlatform::IPHONE}, {"Windows 10", OAdPlatform::IPAD},
        {"Mac OS 10.9", OAdPlatform::IPAD},              {"", OAdPlatform::IPAD},
    };
    for (const auto& c : cases) {
        DeviceInfo::setOsText(c.os);
        EXPECT_EQ(OAdPlatform::definePlatform(), c.id) << c.os;
    }
    // The override is static, so it would outlast this test.
    DeviceInfo::resetOverrides();
    EXPECT_THROW(OAdPlatform(), engine::errors::AbstractClassError);
}

}  // namespace
