#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One address of a network interface, as the system lists them.
struct NetworkInterface {
    std::string name;
    int family = 0;       // AF_INET, AF_INET6, AF_PACKET, ...
    std::string address;  // numeric form for IPv4 and IPv6, empty otherwise
    bool up = false;
    bool loopback = false;
    std::vector<unsigned char> hardwareAddress;  // link-level entries (AF_PACKET) only
};

// The system's interface addresses, in the system's order.
class NetworkInterfaces {
  public:
    using Listing = std::function<std::optional<std::vector<NetworkInterface>>()>;

    // Nothing when the system cannot list them.
    static std::optional<std::vector<NetworkInterface>> list();
    // Replaces the system's list (tests); an empty listing restores it.
    static void setListing(Listing listing);
};
