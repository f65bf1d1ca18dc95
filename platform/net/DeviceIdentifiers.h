#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/NetworkInterfaces.h"

// The identifiers the client reads off the device's network interfaces.
class DeviceIdentifiers {
  public:
    // The interface whose hardware address identifies the device. Empty (the default) means
    // the first interface that is up, not loopback and has a 6-byte hardware address, in the
    // system's order, "en0" where it is one.
    static void setInterfaceName(std::string name);
    static std::string interfaceName();

    // The hardware address as 12 upper-case hexadecimal digits; when it cannot be read, the
    // failure text ("sysctl mgmtInfoBase failure" when the interfaces cannot be listed,
    // "if_nametoindex failure" for no such interface, "sysctl msgBuffer failure" when it has
    // no 6-byte address), which then stands in for the address.
    static std::string macAddress();
    static std::string formatHardwareAddress(const std::array<unsigned char, 6>& bytes);

    // The IPv4 addresses of the interfaces that are up, one per interface in the system's
    // order; nothing when the interfaces cannot be listed.
    static std::optional<std::vector<std::string>> ipv4Addresses();
    // From the system's list: IPv4 entries only, a name cut at its first ":" (an alias), an
    // entry skipped when its name equals the one taken last, the address kept when it is up.
    static std::vector<std::string> upIPv4Addresses(const std::vector<NetworkInterface>& entries);
};
