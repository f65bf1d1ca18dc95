/*
 * Turns the linked list getifaddrs() returns into value entries, one per address, so an interface
 * with several addresses appears several times under one name. When a replacement listing is set,
 * list() asks that instead of the system. The replacement is the one piece of shared state, and
 * the mutex covers both its change and its reading.
 */
#include "platform/net/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex listingMutex;
NetworkInterfaces::Listing replacement;

std::string numericAddress(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (!address) return {};
    if (address->sa_family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) ? text : "";
    }
    if (address->sa_family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        return inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text) ? text : "";
    }
    return {};
}

NetworkInterface entryOf(const ifaddrs& item) {
    NetworkInterface entry;
    entry.name = item.ifa_name ? item.ifa_name : "";
    // An item can come without an address; it is still listed, with AF_UNSPEC and an empty address
    // text.
    entry.family = item.ifa_addr ? item.ifa_addr->sa_family : AF_UNSPEC;
    entry.address = numericAddress(item.ifa_addr);
    entry.up = (item.ifa_flags & IFF_UP) != 0;
    entry.loopback = (item.ifa_flags & IFF_LOOPBACK) != 0;
    if (entry.family == AF_PACKET) {
        auto* link = reinterpret_cast<const sockaddr_ll*>(item.ifa_addr);
        // The reported length is cut to the size of sll_addr, so the copy never reads past that
        // array.
        const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
        entry.hardwareAddress.assign(link->sll_addr, link->sll_addr + length);
    }
    return entry;
}

std::optional<std::vector<NetworkInterface>> systemList() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return std::nullopt;
    std::vector<NetworkInterface> entries;
    for (ifaddrs* item = first; item; item = item->ifa_next) entries.push_back(entryOf(*item));
    freeifaddrs(first);
    return entries;
}

}  // namespace

std::optional<std::vector<NetworkInterface>> NetworkInterfaces::list() {
    Listing listing;
    {
        // Copied under the lock but called after its release: a listing that itself calls
        // setListing() does not deadlock.
        std::lock_guard lock(listingMutex);
        listing = replacement;
    }
    return listing ? listing() : systemList();
}

void NetworkInterfaces::setListing(Listing listing) {
    std::lock_guard lock(listingMutex);
    replacement = std::move(listing);
}
