/*
 * Walks the list from getifaddrs, which has one entry per interface and address, and merges
 * entries of the same name into one Interface. Link-level entries supply the hardware address, and
 * IPv4 and IPv6 entries each add an Address. A datagram socket is opened only to ask for MTUs.
 */
#include "platform/native/desktop/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <bit>
#include <cstring>

namespace platform::native::desktop {

namespace {

// A null address, another family or a failed conversion gives an empty string.
std::string addressText(const sockaddr* sa) {
    if (!sa) return {};
    char buf[INET6_ADDRSTRLEN] = {};
    if (sa->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
        if (inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) return buf;
    } else if (sa->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
        if (inet_ntop(AF_INET6, &in6->sin6_addr, buf, sizeof buf)) return buf;
    }
    return {};
}

int prefixOf(const sockaddr* mask) {
    if (!mask) return -1;
    const unsigned char* bytes = nullptr;
    std::size_t n = 0;
    if (mask->sa_family == AF_INET) {
        bytes = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in*>(mask)->sin_addr);
        n = 4;
    } else if (mask->sa_family == AF_INET6) {
        bytes = reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in6*>(mask)->sin6_addr);
        n = 16;
    } else {
        return -1;
    }
    int bits = 0;
    for (std::size_t i = 0; i < n; ++i) bits += std::popcount(static_cast<unsigned>(bytes[i]));
    return bits;
}

// The caller must have checked for AF_PACKET, since the cast relies on it. The bound of 8 is the
// size of sll_addr.
std::string hardwareText(const sockaddr* sa) {
    const auto* ll = reinterpret_cast<const sockaddr_ll*>(sa);
    if (ll->sll_halen == 0) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < ll->sll_halen && i < 8; ++i) {
        if (i) out += ':';
        out += hex[ll->sll_addr[i] >> 4];
        out += hex[ll->sll_addr[i] & 15];
    }
    // A loopback device reports all zeros.
    return out.find_first_not_of("0:") == std::string::npos ? std::string() : out;
}

int mtuOf(int sock, const std::string& name) {
    // The name needs room for its closing zero, which the zeroed request supplies.
    if (sock < 0 || name.size() >= IFNAMSIZ) return -1;
    ifreq req{};
    std::memcpy(req.ifr_name, name.c_str(), name.size());
    if (::ioctl(sock, SIOCGIFMTU, &req) != 0) return -1;
    return req.ifr_mtu;
}

}  // namespace

std::vector<NetworkInterfaces::Interface> NetworkInterfaces::list() {
    std::vector<Interface> out;
    ifaddrs* head = nullptr;
    if (::getifaddrs(&head) != 0) return out;
    // If this fails the walk goes on, and each mtu stays -1.
    const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The reference points into the vector and holds only until the next push_back, so each pass
    // fetches its own. Flags and MTU come from the first entry of a name.
    auto entryOf = [&](const std::string& name, unsigned flags) -> Interface& {
        for (auto& i : out)
            if (i.name == name) return i;
        Interface i;
        i.name = name;
        i.displayName = name;
        i.loopback = (flags & IFF_LOOPBACK) != 0;
        i.active = (flags & IFF_UP) && (flags & IFF_RUNNING) && !i.loopback;
        i.mtu = mtuOf(sock, name);
        out.push_back(std::move(i));
        return out.back();
    };
    for (ifaddrs* a = head; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        Interface& entry = entryOf(a->ifa_name, a->ifa_flags);
        // An entry without an address has still registered its interface above.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family == AF_PACKET) {
            entry.hardwareAddress = hardwareText(a->ifa_addr);
        } else if (family == AF_INET || family == AF_INET6) {
            Address addr;
            addr.address = addressText(a->ifa_addr);
            addr.prefixLength = prefixOf(a->ifa_netmask);
            addr.ipVersion = family == AF_INET ? "IPV4" : "IPV6";
            // The broadcast address shares its storage with a point-to-point peer's address, so
            // the flag decides whether it may be read as one.
            if (family == AF_INET && (a->ifa_flags & IFF_BROADCAST)) addr.broadcast = addressText(a->ifa_broadaddr);
            entry.addresses.push_back(std::move(addr));
        }
    }
    if (sock >= 0) ::close(sock);
    ::freeifaddrs(head);
    return out;
}

}  // namespace platform::native::desktop
