/*
 * Covers two ways of identifying the device: the IPv4 addresses of its interfaces and the hardware
 * address of one named interface. The address filter is tested on made-up lists, so its rules do
 * not depend on the machine, and then once on the real list. Hardware addresses are compared with
 * what Linux publishes under /sys/class/net. The chosen interface name is shared static state,
 * which the fixture saves and puts back around each test.
 */
#include "platform/net/DeviceIdentifiers.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"

namespace {

class DeviceIdentifiersTest : public ::testing::Test {
  protected:
    void SetUp() override { saved = DeviceIdentifiers::interfaceName(); }
    void TearDown() override { DeviceIdentifiers::setInterfaceName(saved); }
    std::string saved;
};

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

TEST_F(DeviceIdentifiersTest, MacAddressOfTheNamedInterfaceOrTheFailureText) {
    // Expects the default name, so it must come before the first change. An unknown interface
    // yields a failure text in place of an address, and callers get no other signal. Loopback does
    // exist, so its all-zero address is a normal result.
    EXPECT_EQ(DeviceIdentifiers::interfaceName(), "en0");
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
        // Six bytes in text form take 17 characters, 12 digits and 5 colons. Interfaces with a
        // shorter address or none are passed over; of a longer one, and of the newline at the end,
        // nothing past the 17th character is used.
        if (!text || text->size() < 17) continue;
        std::string expected;
        // The cast matters because toupper is undefined for negative values other than EOF, and
        // char may be signed.
        for (char c : text->substr(0, 17))
            if (c != ':')
                expected += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        DeviceIdentifiers::setInterfaceName(item.path().filename().string());
        EXPECT_EQ(DeviceIdentifiers::macAddress(), expected) << item.path();
        ++checked;
    }
    // Without this the test would pass on a machine where every interface was skipped.
    EXPECT_GT(checked, 0);
}

}  // namespace
