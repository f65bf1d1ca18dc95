/*
 * Answers from a forced status if one is set, and otherwise from a fresh listing of the
 * interfaces. The mutex guards the forced status alone and is released before the system is asked.
 */
#include "platform/net/Reachability.h"

#include <sys/socket.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex forcedMutex;
std::optional<Reachability::Status> forced;

bool carriesTraffic(const NetworkInterface& entry) {
    bool ip = entry.family == AF_INET || entry.family == AF_INET6;
    return ip && entry.up && !entry.loopback;
}

}  // namespace

Reachability::Status Reachability::currentStatus() {
    {
        std::lock_guard lock(forcedMutex);
        if (forced) return *forced;
    }
    auto interfaces = NetworkInterfaces::list();
    // A failed listing counts as no connection, just like an empty one.
    return interfaces ? statusOf(*interfaces) : Status::None;
}

Reachability::Status Reachability::statusOf(const std::vector<NetworkInterface>& interfaces) {
    return std::any_of(interfaces.begin(), interfaces.end(), carriesTraffic) ? Status::WiFi
                                                                             : Status::None;
}

void Reachability::force(std::optional<Status> status) {
    std::lock_guard lock(forcedMutex);
    forced = status;
}
