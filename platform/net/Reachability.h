#pragma once
// Network reachability: 0 none, 1 mobile data, 2 Wi-Fi, asked afresh at every call. Once the
// notifier runs, every change of status posts "NetworkReachabilityChangedNotification" on the main
// loop with the monitor as its object.
//
// The real probe counts a default route over a non-loopback interface (/proc/net/route) as Wi-Fi
// and no such route as none; mobile (1) comes only from an injected status. The notifier learns of
// route changes from a netlink socket watched on the run loop, and of injected changes at once.
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace pf::net {

enum NetworkStatus : int { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

class Reachability {
public:
    static constexpr const char* kChangedNotification = "NetworkReachabilityChangedNotification";
    using Probe = std::function<int()>;
    using AddressProbe = std::function<std::optional<std::string>(const std::string& interfaceName)>;

    static Reachability& shared();

    int currentReachabilityStatus();
    bool isReachable() { return currentReachabilityStatus() != NotReachable; }
    bool isReachableViaWiFi() { return currentReachabilityStatus() == ReachableViaWiFi; }

    // Starts watching for changes; answers false when already started.
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return notifying_; }

    // Tests: a fixed status (flip it at any moment), or a probe of their own; nullopt/empty
    // restores the real probe.
    void setStatusForTests(std::optional<int> status);
    void setProbe(Probe probe);

    // The device taken off the network and put back (a script's "network off"): while cut the
    // status answers none, whatever the probe says, and both HTTP clients fail each request sent.
    void setNetworkCut(bool cut);
    bool isNetworkCut() const { return cut_; }
    // The transport error text of a request sent while the network is cut.
    static constexpr const char* kNetworkCutText = "The Internet connection appears to be offline.";

    // The status bar's data-network generation (1 = 2G); 0 when unknown. Settable.
    int dataNetworkType() const { return dataNetworkType_; }
    void setDataNetworkType(int type) { dataNetworkType_ = type; }

    // Link-layer address of the named interface as upper-case "AA:BB:CC:DD:EE:FF", or nothing.
    std::optional<std::string> linkLayerAddress();
    std::optional<std::string> linkLayerAddress(const std::string& interfaceName);
    void setInterfaceName(std::string name) { interfaceName_ = std::move(name); }
    const std::string& interfaceName() const { return interfaceName_; }
    void setAddressProbe(AddressProbe probe) { addressProbe_ = std::move(probe); }

    void resetForTests();

    // The real probes, for the diagnostics and their own tests.
    static int probeRoutes(const std::string& ipv4Routes = "/proc/net/route",
                           const std::string& ipv6Routes = "/proc/net/ipv6_route");
    static std::optional<std::string> probeLinkLayerAddress(const std::string& interfaceName);

    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

private:
    Reachability() = default;
    int probed() const;
    // Re-probes and posts when the status moved since the last look.
    void check();
    void openNetlink();
    void closeNetlink();

    Probe probe_;
    AddressProbe addressProbe_;
    std::string interfaceName_ = "en0";
    int dataNetworkType_ = 0;
    bool notifying_ = false;
    int lastStatus_ = NotReachable;
    int netlinkFd_ = -1;
    // Read by the HTTP clients on whatever thread sends.
    std::atomic<bool> cut_ = false;
};

}  // namespace pf::net
