/*
 * Checks how a list of network interfaces is turned into a status, first with made-up lists and
 * then with those of the machine. A forced status overrides the real one until it is cleared.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <vector>

namespace {

class ReachabilityTest : public ::testing::Test {
  protected:
    // The forced status is static and would otherwise leak into later tests, even after a failed
    // check.
    void TearDown() override { Reachability::force(std::nullopt); }
};

NetworkInterface entry(const char* name, int family, bool up, bool loopback = false) {
    NetworkInterface e;
    e.name = name;
    e.family = family;
    e.up = up;
    e.loopback = loopback;
    return e;
}

TEST_F(ReachabilityTest, WiFiWhenAnInterfaceOtherThanLoopbackIsUpWithAnAddress) {
    using S = Reachability::Status;
    struct Case {
        const char* what;
        std::vector<NetworkInterface> interfaces;
        S status;
    };
    // An interface counts when it is up, is not loopback and has an IPv4 or IPv6 address; an
    // AF_PACKET entry describes just the link.
    const Case cases[] = {
        {"nothing", {}, S::None},
        {"loopback only", {entry("lo", AF_INET, true, true)}, S::None},
        {"interface up", {entry("lo", AF_INET, true, true), entry("eth0", AF_INET, true)}, S::WiFi},
        {"IPv6 only", {entry("wlan0", AF_INET6, true)}, S::WiFi},
        {"interface down", {entry("eth0", AF_INET, false)}, S::None},
        {"link without address", {entry("eth0", AF_PACKET, true)}, S::None},
    };
    for (const auto& c : cases) EXPECT_EQ(Reachability::statusOf(c.interfaces), c.status) << c.what;
}

TEST_F(ReachabilityTest, ForcedStatusWinsUntilClearedAndEachQuestionIsAskedAfresh) {
    auto interfaces = NetworkInterfaces::list();
    ASSERT_TRUE(interfaces.has_value());
    Reachability::force(Reachability::Status::None);
    EXPECT_EQ(Reachability::currentStatus(), Reachability::Status::None);
    Reachability::force(Reachability::Status::Cellular);
    EXPECT_EQ(Reachability::currentStatus(), Reachability::Status::Cellular);
    Reachability::force(std::nullopt);
    // The machine's interfaces are not known beforehand, so the expected status is computed from
    // the list read above.
    EXPECT_EQ(Reachability::currentStatus(), Reachability::statusOf(*interfaces));
}

}  // namespace
