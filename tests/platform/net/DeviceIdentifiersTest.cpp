#include "platform/net/DeviceIdentifiers.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"

namespace {

class DeviceIdentifiersTest : public ::testing::Test {
  protected:
    void SetUp() override { saved = DeviceIdentifiers::interfaceName(); }
    void TearDown() override {
        DeviceIdentifiers::setInterfaceName(saved);
        NetworkInterfaces::setListing(nullptr);
    }
    std::string saved;
};

// A link-level entry with its hardware address.
NetworkInterface link(const char* name, std::vector<unsigned char> hardware, bool up = true,
                      bool loopback = false) {
    NetworkInterface e;
    e.name = name;
    e.family = AF_PACKET;
    e.up = up;
    e.loopback = loopback;
    e.hardwareAddress = std::move(hardware);
    return e;
}

NetworkInterface entry(const char* name, int family, const char* address, bool up) {
    NetworkInterface e;
    e.name = name;
    e.family = family;
    e.address = address;
    e.up = up;
    return e;
}

TEST_F(DeviceIdentifiersTest, IPv4FilterKeepsOneUpAddressPerInterfaceInSystemOrder) {
    struct Case {
        const char* what;
        std::vector<NetworkInterface> entries;
        std::vector<std::string> addresses;
    };
    // The filter compares an entry's name, without any alias suffix such as ":1", with the
    // interface taken last and not with all earlier ones. So eth0, eth0:1, eth0 gives one address,
    // while eth0, eth1, eth0 gives three.
    const Case cases[] = {
        {"loopback and one interface",
         {entry("lo", AF_INET, "127.0.0.1", true), entry("eth0", AF_INET, "10.0.0.5", true)},
         {"127.0.0.1", "10.0.0.5"}},
        {"only IPv4 entries count",
         {entry("lo", AF_PACKET, "", true), entry("eth0", AF_PACKET, "", true),
          entry("lo", AF_INET, "127.0.0.1", true), entry("eth0", AF_INET6, "fe80::1", true),
          entry("eth0", AF_INET, "10.0.0.5", true)},
         {"127.0.0.1", "10.0.0.5"}},
        {"an alias or a second address of the interface taken last is skipped",
         {entry("eth0", AF_INET, "10.0.0.5", true), entry("eth0:1", AF_INET, "10.0.0.6", true),
          entry("eth0", AF_INET, "10.0.0.7", true), entry("wlan0", AF_INET, "192.168.1.2", true)},
         {"10.0.0.5", "192.168.1.2"}},
        {"an interface that is down gives nothing, and its aliases neither",
         {entry("lo", AF_INET, "127.0.0.1", true), entry("wlan0", AF_INET, "192.168.1.2", false),
          entry("wlan0:0", AF_INET, "192.168.1.3", true)},
         {"127.0.0.1"}},
        {"other families between do not reset the name taken last",
         {entry("eth0", AF_INET, "10.0.0.5", true), entry("eth0", AF_INET6, "fe80::1", true),
          entry("eth0", AF_INET, "10.0.0.6", true)},
         {"10.0.0.5"}},
        {"the same name again after another interface is taken again",
         {entry("eth0", AF_INET, "10.0.0.5", true), entry("eth1", AF_INET, "10.0.1.5", true),
          entry("eth0", AF_INET, "10.0.0.6", true)},
         {"10.0.0.5", "10.0.1.5", "10.0.0.6"}},
        {"loopback only", {entry("lo", AF_INET, "127.0.0.1", true)}, {"127.0.0.1"}},
        {"nothing listed", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceIdentifiers::upIPv4Addresses(c.entries), c.addresses) << c.what;
}

// Relies on the host having its loopback interface up and listed first.
TEST_F(DeviceIdentifiersTest, SystemListHoldsTheLoopbackAddressFirst) {
    auto addresses = DeviceIdentifiers::ipv4Addresses();
    ASSERT_TRUE(addresses.has_value());
    ASSERT_FALSE(addresses->empty());
    EXPECT_EQ(addresses->front(), "127.0.0.1");
}

TEST_F(DeviceIdentifiersTest, HardwareAddressIsTwelveUpperCaseDigitsInAddressOrder) {
    EXPECT_EQ(DeviceIdentifiers::formatHardwareAddress({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}),
              "0A1B2C3D4E5F");
    // Small bytes keep their leading zero, so the text is twelve digits long whatever the values.
    EXPECT_EQ(DeviceIdentifiers::formatHardwareAddress({0, 0, 0, 0, 0, 0xff}), "0000000000FF");
}

TEST_F(DeviceIdentifiersTest, MacAddressFromTheListedInterfaces) {
    using Bytes = std::vector<unsigned char>;
    const Bytes a = {0x02, 0x42, 0xac, 0x11, 0x00, 0x02}, b = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
    const Bytes zeros(6, 0);
    struct Case {
        const char* what;
        std::optional<std::vector<NetworkInterface>> entries;
        std::string name, identifier;
    };
    const Case cases[] = {
        {"the interfaces cannot be listed", std::nullopt, "", "sysctl mgmtInfoBase failure"},
        {"none", std::vector<NetworkInterface>{}, "", "if_nametoindex failure"},
        {"loopback only", std::vector{link("lo", zeros, true, true)}, "", "if_nametoindex failure"},
        {"one", std::vector{link("lo", zeros, true, true), link("eth0", a)}, "", "0242AC110002"},
        {"several: the first usable in the system's order",
         std::vector{link("lo", zeros, true, true), link("eth1", b, false), link("tun0", {}),
                     entry("eth2", AF_INET, "10.0.0.5", true), link("wlan0", a), link("eth0", b)},
         "", "0242AC110002"},
        {"several: en0 where it is usable", std::vector{link("eth0", a), link("en0", b)}, "",
         "525400123456"},
        {"several: en0 down is passed over", std::vector{link("en0", b, false), link("eth0", a)},
         "", "0242AC110002"},
        {"a named one", std::vector{link("eth0", a), link("eth1", b)}, "eth1", "525400123456"},
        {"a named one that is down or loopback is used as named",
         std::vector{link("lo", zeros, true, true), link("eth1", b, false)}, "lo", "000000000000"},
        {"a named one missing", std::vector{link("eth0", a)}, "en0", "if_nametoindex failure"},
        {"a named one without a 6-byte address", std::vector{link("tun0", {}), link("eth0", a)},
         "tun0", "sysctl msgBuffer failure"},
    };
    for (const auto& c : cases) {
        NetworkInterfaces::setListing([&c] { return c.entries; });
        DeviceIdentifiers::setInterfaceName(c.name);
        EXPECT_EQ(DeviceIdentifiers::macAddress(), c.identifier) << c.what;
    }
}

TEST_F(DeviceIdentifiersTest, ByDefaultThisMachinesFirstUsableInterfaceIdentifiesIt) {
    EXPECT_EQ(DeviceIdentifiers::interfaceName(), "");
    const std::string identifier = DeviceIdentifiers::macAddress();
    auto entries = NetworkInterfaces::list();
    ASSERT_TRUE(entries);
    const bool usable = std::ranges::any_of(*entries, [](const NetworkInterface& e) {
        return e.family == AF_PACKET && e.up && !e.loopback && e.hardwareAddress.size() == 6;
    });
    if (!usable) GTEST_SKIP() << "this machine has no interface with a hardware address";
    ASSERT_EQ(identifier.size(), 12u) << identifier;
    EXPECT_TRUE(std::ranges::all_of(identifier, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    })) << identifier;
}

TEST_F(DeviceIdentifiersTest, MacAddressOfTheNamedInterfaceOrTheFailureText) {
    DeviceIdentifiers::setInterfaceName("qwjds-none0");
    EXPECT_EQ(DeviceIdentifiers::macAddress(), "if_nametoindex failure");
    DeviceIdentifiers::setInterfaceName("lo");
    EXPECT_EQ(DeviceIdentifiers::macAddress(), "000000000000");
}

TEST_F(DeviceIdentifiersTest, MacAddressMatchesWhatTheSystemReportsForEachInterface) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& item : fs::directory_iterator("/sys/class/net")) {
        auto text = Files::read(item.path() / "address");
        // Six bytes; longer and shorter link addresses identify no device.
        if (!text || text->size() < 17 || (text->size() > 17 && (*text)[17] == ':')) continue;
        std::string expected;
        for (char c : text->substr(0, 17))
            if (c != ':')
                expected += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        DeviceIdentifiers::setInterfaceName(item.path().filename().string());
        EXPECT_EQ(DeviceIdentifiers::macAddress(), expected) << item.path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
