#include <gtest/gtest.h>

#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/native/desktop/NetworkInfoSide.h"
#include "platform/native/desktop/NetworkInterfaces.h"

using platform::amf::Value;
using platform::native::desktop::NetworkInfoSide;
using platform::native::desktop::NetworkInterfaces;

namespace {

TEST(NetworkInfoSideTest, InterfacesComeAsTypedRecords) {
    NetworkInterfaces::Interface eth;
    eth.name = "eth0";
    eth.displayName = "eth0";
    eth.mtu = 1500;
    eth.active = true;
    eth.hardwareAddress = "02:42:ac:11:00:02";
    eth.addresses = {{"172.17.0.2", "172.17.255.255", 16, "IPV4"}, {"fe80::1", "", 64, "IPV6"}};
    NetworkInfoSide side([&] { return std::vector<NetworkInterfaces::Interface>{eth}; });

    const Value list = side.call("getInterfaces", {});
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.asArray().dense.size(), 1u);
    const Value& rec = list[std::size_t{0}];
    EXPECT_EQ(rec.asObject().className(), NetworkInfoSide::INTERFACE_CLASS);
    EXPECT_EQ(rec.asObject().traits().sealed,
              (std::vector<std::string>{"name", "displayName", "mtu", "active", "hardwareAddress", "addresses"}));
    EXPECT_EQ(rec["name"], Value("eth0"));
    EXPECT_EQ(rec["mtu"], Value(1500));
    EXPECT_EQ(rec["active"], Value(true));
    const Value& v6 = rec["addresses"][std::size_t{1}];
    EXPECT_EQ(v6.asObject().className(), NetworkInfoSide::ADDRESS_CLASS);
    EXPECT_EQ(v6["address"], Value("fe80::1"));
    EXPECT_EQ(v6["prefixLength"], Value(64));
    EXPECT_EQ(v6["ipVersion"], Value("IPV6"));
    EXPECT_ANY_THROW(side.call("getWifi", {}));
}

TEST(NetworkInfoSideTest, MachineListHasTheLoopbackInterface) {
    const auto list = NetworkInterfaces::list();
    const NetworkInterfaces::Interface* lo = nullptr;
    for (const auto& i : list)
        if (i.loopback) lo = &i;
    ASSERT_TRUE(lo) << "no loopback interface";
    EXPECT_FALSE(lo->active);  // loopback is no network connection
    EXPECT_GT(lo->mtu, 0);
    bool v4 = false;
    for (const auto& a : lo->addresses)
        if (a.address == "127.0.0.1") {
            v4 = true;
            EXPECT_EQ(a.prefixLength, 8);
            EXPECT_EQ(a.ipVersion, "IPV4");
        }
    EXPECT_TRUE(v4);
}

}  // namespace
