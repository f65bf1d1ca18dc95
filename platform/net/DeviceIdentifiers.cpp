#include "platform/net/DeviceIdentifiers.h"

#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

std::mutex nameMutex;
std::string configuredName;

constexpr const char* noList = "sysctl mgmtInfoBase failure";
constexpr const char* noInterface = "if_nametoindex failure";
constexpr const char* unreadable = "sysctl msgBuffer failure";

bool isLink(const NetworkInterface& entry) {
    return entry.family == AF_PACKET;
}

bool hasSixByteAddress(const NetworkInterface& entry) {
    return entry.hardwareAddress.size() == 6;
}

bool identifiesDevice(const NetworkInterface& entry) {
    return isLink(entry) && entry.up && !entry.loopback && hasSixByteAddress(entry);
}

// The phone's interface where it exists, else the first one that can identify the device.
const NetworkInterface* firstIdentifying(const std::vector<NetworkInterface>& entries) {
    auto usable = std::ranges::find_if(entries, identifiesDevice);
    auto phone = std::ranges::find_if(
        entries, [](const auto& entry) { return entry.name == "en0" && identifiesDevice(entry); });
    if (phone != entries.end()) return &*phone;
    return usable != entries.end() ? &*usable : nullptr;
}

const NetworkInterface* named(const std::vector<NetworkInterface>& entries,
                              const std::string& name) {
    auto found = std::ranges::find_if(
        entries, [&](const auto& entry) { return isLink(entry) && entry.name == name; });
    return found != entries.end() ? &*found : nullptr;
}

std::string formatted(const NetworkInterface& entry) {
    if (!hasSixByteAddress(entry)) return unreadable;
    std::array<unsigned char, 6> bytes{};
    std::ranges::copy(entry.hardwareAddress, bytes.begin());
    return DeviceIdentifiers::formatHardwareAddress(bytes);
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
    auto entries = NetworkInterfaces::list();
    if (!entries) return noList;
    const std::string name = interfaceName();
    const NetworkInterface* entry =
        name.empty() ? firstIdentifying(*entries) : named(*entries, name);
    return entry ? formatted(*entry) : noInterface;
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
