/*
 * Reads two kinds of identifier from the network interfaces: the hardware address of one
 * configured interface, and the IPv4 addresses of those that are up. The configured name is the
 * only shared state and is guarded by nameMutex. macAddress works on a copy of it and returns a
 * fixed text when a step fails, while ipv4Addresses filters the list that NetworkInterfaces
 * supplies.
 */
#include "platform/net/DeviceIdentifiers.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex nameMutex;
std::string configuredName = "en0";

constexpr const char* noInterface = "if_nametoindex failure";
constexpr const char* unreadable = "sysctl msgBuffer failure";

std::optional<std::array<unsigned char, 6>> readHardwareAddress(const std::string& name) {
    // The name must leave room for a terminating zero in ifr_name. The request is zeroed before
    // the copy, so that terminator is already in place.
    if (name.size() >= IFNAMSIZ) return std::nullopt;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    ifreq request{};
    std::memcpy(request.ifr_name, name.c_str(), name.size());
    bool ok = ioctl(fd, SIOCGIFHWADDR, &request) == 0;
    close(fd);
    if (!ok) return std::nullopt;
    std::array<unsigned char, 6> bytes{};
    std::memcpy(bytes.data(), request.ifr_hwaddr.sa_data, bytes.size());
    return bytes;
}

// Interface names are compared as the system holds them: at most 16 bytes.
std::string baseName(const std::string& name) {
    // Without a colon find gives npos, and min turns that into IFNAMSIZ. "eth0:1" becomes "eth0".
    return name.substr(0, std::min(name.find(':'), size_t{IFNAMSIZ}));
}

}  // namespace

void DeviceIdentifiers::setInterfaceName(std::string name) {
    std::lock_guard lock(nameMutex);
    configuredName = std::move(name);
}

std::string DeviceIdentifiers::interfaceName() {
    std::lock_guard lock(nameMutex);
    return configuredName;
}

std::string DeviceIdentifiers::macAddress() {
    std::string name = interfaceName();
    if (if_nametoindex(name.c_str()) == 0) return noInterface;
    auto bytes = readHardwareAddress(name);
    return bytes ? formatHardwareAddress(*bytes) : unreadable;
}

std::string DeviceIdentifiers::formatHardwareAddress(const std::array<unsigned char, 6>& bytes) {
    // Twelve digits and the terminating zero.
    char text[13];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5]);
    return text;
}

std::optional<std::vector<std::string>> DeviceIdentifiers::ipv4Addresses() {
    auto entries = NetworkInterfaces::list();
    if (!entries) return std::nullopt;
    return upIPv4Addresses(*entries);
}

std::vector<std::string> DeviceIdentifiers::upIPv4Addresses(
    const std::vector<NetworkInterface>& entries) {
    std::vector<std::string> addresses;
    std::optional<std::string> taken;
    for (const auto& entry : entries) {
        if (entry.family != AF_INET) continue;
        std::string name = baseName(entry.name);
        if (taken && *taken == name) continue;
        // Remembered even when the entry is down, so a down "eth0" also hides an "eth0:1" right
        // after it. Only the last name is held: with eth0, lo, eth0 the third entry is considered
        // again.
        taken = name;
        if (entry.up) addresses.push_back(entry.address);
    }
    return addresses;
}
