/*
 * Works out whether the machine has a network by looking for a default route in the kernel's route
 * tables, and tells observers when the answer changes. Every status question goes through probed,
 * where a network cut outranks an injected probe and that outranks the real tables. While the
 * notifier runs, netlink messages and injected changes both lead to check, which compares the
 * fresh status with lastStatus_ and posts on a difference. The hardware address lookup stands
 * apart and shares none of that state.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/route.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/foundation/NotificationCenter.h"

namespace pf::net {

namespace {

bool isUsableRoute(const std::string& iface, unsigned long flags) {
    // A reject route can match every destination and still carry no traffic, so being up is not
    // enough.
    return iface != "lo" && (flags & RTF_UP) && !(flags & RTF_REJECT);
}

// IPv4: "Iface Destination Gateway Flags RefCnt Use Metric Mask ..." in hex, one route a line.
bool hasDefaultRouteV4(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, dest, gateway, mask;
        unsigned long flags = 0;
        int refcnt = 0, use = 0, metric = 0;
        // Only the flags are read as hex: "0003" gives 3, up and via a gateway. A line with a
        // missing or malformed field is skipped and the next one is tried.
        if (!(fields >> iface >> dest >> gateway >> std::hex >> flags >> std::dec >> refcnt >> use >> metric >> mask))
            continue;
        if (dest == "00000000" && mask == "00000000" && isUsableRoute(iface, flags)) return true;
    }
    return false;
}

// IPv6: "dest prefixlen src srcprefixlen nexthop metric refcnt use flags iface".
bool hasDefaultRouteV6(const std::string& path) {
    std::ifstream in(path);
    std::string dest, prefix, src, srcPrefix, nextHop, metric, refcnt, use, flagsHex, iface;
    while (in >> dest >> prefix >> src >> srcPrefix >> nextHop >> metric >> refcnt >> use >> flagsHex >> iface) {
        unsigned long flags = std::strtoul(flagsHex.c_str(), nullptr, 16);
        // The address is 32 hex digits without colons and the prefix length is hex too, so "::/0"
        // reads as 32 zeros and "00".
        if (dest == std::string(32, '0') && prefix == "00" && isUsableRoute(iface, flags)) return true;
    }
    return false;
}

}  // namespace

Reachability& Reachability::shared() {
    static Reachability instance;
    return instance;
}

int Reachability::probeRoutes(const std::string& ipv4Routes, const std::string& ipv6Routes) {
    return hasDefaultRouteV4(ipv4Routes) || hasDefaultRouteV6(ipv6Routes) ? ReachableViaWiFi : NotReachable;
}

int Reachability::currentReachabilityStatus() {
    int status = probed();
    if (notifying_ && status != lastStatus_) {
        // Stored before posting, so an observer that asks for the status again does not set off a
        // second notification for the same change.
        lastStatus_ = status;
        NotificationCenter::defaultCenter().postOnMain(kChangedNotification, this);
    }
    return status;
}

int Reachability::probed() const {
    if (cut_) return NotReachable;
    return probe_ ? probe_() : probeRoutes();
}

void Reachability::check() { currentReachabilityStatus(); }

bool Reachability::startNotifier() {
    if (notifying_) return false;
    notifying_ = true;
    // The status at the start is the baseline, so starting posts nothing and the first real change
    // does.
    lastStatus_ = probed();
    openNetlink();
    return true;
}

void Reachability::stopNotifier() {
    notifying_ = false;
    closeNetlink();
}

void Reachability::openNetlink() {
    // The socket must be non-blocking, or the loop that empties it would hang the run loop once no
    // message is left.
    int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return;  // no netlink here: changes are then seen when the status is asked
    sockaddr_nl addr{};
    addr.nl_family = AF_NETLINK;
    addr.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return;
    }
    netlinkFd_ = fd;
    RunLoop::main().watchFd(fd, POLLIN, [this, fd](short) {
        char buffer[8192];
        // The messages are only a wake-up call: their content is dropped, a burst of them leads to
        // one check, and the route tables give the answer.
        while (recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
        check();
    });
}

void Reachability::closeNetlink() {
    if (netlinkFd_ < 0) return;
    // Unwatch before closing, since the kernel may hand the same descriptor number to the next
    // file opened.
    RunLoop::main().unwatchFd(netlinkFd_);
    close(netlinkFd_);
    netlinkFd_ = -1;
}

void Reachability::setStatusForTests(std::optional<int> status) {
    // The value is copied into the probe; nullptr makes the probe empty, which sends probed back
    // to the route tables.
    if (status) setProbe([s = *status] { return s; });
    else setProbe(nullptr);
}

void Reachability::setNetworkCut(bool cut) {
    cut_ = cut;
    check();
}

void Reachability::setProbe(Probe probe) {
    probe_ = std::move(probe);
    check();
}

std::optional<std::string> Reachability::linkLayerAddress() { return linkLayerAddress(interfaceName_); }

std::optional<std::string> Reachability::linkLayerAddress(const std::string& interfaceName) {
    return addressProbe_ ? addressProbe_(interfaceName) : probeLinkLayerAddress(interfaceName);
}

std::optional<std::string> Reachability::probeLinkLayerAddress(const std::string& interfaceName) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface appears once per address, and ifa_addr may be null; the AF_PACKET entry is
        // the one that holds the hardware address.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || interfaceName != a->ifa_name) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (ll->sll_halen != 6) continue;
        // Six pairs of digits, five colons and the terminating zero make 18.
        char text[18];
        std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", ll->sll_addr[0], ll->sll_addr[1],
                      ll->sll_addr[2], ll->sll_addr[3], ll->sll_addr[4], ll->sll_addr[5]);
        found = text;
    }
    freeifaddrs(list);
    return found;
}

void Reachability::resetForTests() {
    // Stopping first closes the socket and turns posting off; the fields are then set directly,
    // without a check.
    stopNotifier();
    cut_ = false;
    probe_ = nullptr;
    addressProbe_ = nullptr;
    interfaceName_ = "en0";
    dataNetworkType_ = 0;
    lastStatus_ = NotReachable;
}

}  // namespace pf::net
