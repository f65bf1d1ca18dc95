#pragma once

#include <optional>
#include <vector>

#include "platform/net/NetworkInterfaces.h"

// Whether the Internet is reachable now, asked fresh each time; nothing is observed over time.
class Reachability {
  public:
    enum class Status { None, WiFi, Cellular };

    static Status currentStatus();
    // The status the interfaces give: Wi-Fi when an interface other than loopback is up with
    // an IP address. There is no cellular interface on this system.
    static Status statusOf(const std::vector<NetworkInterface>& interfaces);
    // A forced status wins over the system's (a setting, tests); nullopt goes back to it.
    static void force(std::optional<Status> status);
};
