/*
 * Exercises the shared reachability object with probes supplied by the tests instead of the
 * machine's real network state. Status changes are pushed in by hand, the main run loop is then
 * turned explicitly, and the notification centre's record shows what was posted. These three
 * objects are process-wide, so the fixture resets them before and after each test. The static
 * probes are checked separately, against route table fixtures and the loopback device.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::net;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        NotificationCenter::defaultCenter().resetForTests();
        reach.resetForTests();
    }
    // Probes installed by a test capture locals of its body by reference. Those locals are gone by
    // now, so no such probe may be called from here on.
    void TearDown() override {
        reach.resetForTests();
        NotificationCenter::defaultCenter().resetForTests();
        RunLoop::main().resetForTests();
    }

    // Counts from the start of the record, so the numbers expected in a test are running totals.
    // It also checks that each counted note names the shared object as its sender.
    std::size_t changes() const {
        std::size_t n = 0;
        for (const auto& note : NotificationCenter::defaultCenter().recorded())
            if (note.name == "NetworkReachabilityChangedNotification") {
                // A non-fatal check, because gtest's fatal assertions need a function that returns
                // void.
                EXPECT_EQ(note.object, &reach);
                ++n;
            }
        return n;
    }

    Reachability& reach = Reachability::shared();
};

TEST_F(ReachabilityTest, StatusIsAskedAfreshAtEveryCall) {
    int calls = 0;
    int status = ReachableViaWiFi;
    reach.setProbe([&] {
        ++calls;
        return status;
    });
    // Restarts the count so that a call made while installing the probe, if there is one, does not
    // enter the total below.
    calls = 0;
    EXPECT_EQ(reach.currentReachabilityStatus(), ReachableViaWiFi);
    status = ReachableViaWWAN;
    EXPECT_EQ(reach.currentReachabilityStatus(), ReachableViaWWAN);
    EXPECT_TRUE(reach.isReachable());
    EXPECT_FALSE(reach.isReachableViaWiFi());
    status = NotReachable;
    EXPECT_FALSE(reach.isReachable());
    // Two status queries, two isReachable calls and one isReachableViaWiFi call make five, so each
    // asked the probe once and nothing was cached.
    EXPECT_EQ(calls, 5);
}

TEST_F(ReachabilityTest, EveryChangePostsOnTheMainLoopOnceNotifying) {
    reach.setStatusForTests(ReachableViaWiFi);
    reach.setStatusForTests(NotReachable);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes(), 0u) << "nothing is posted before startNotifier";

    EXPECT_TRUE(reach.startNotifier());
    // Notifying is already on, so the second start reports false.
    EXPECT_FALSE(reach.startNotifier());
    reach.setStatusForTests(ReachableViaWWAN);
    EXPECT_EQ(changes(), 0u) << "posted on the loop, not inside the change";
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes(), 1u);

    reach.setStatusForTests(ReachableViaWWAN);
    reach.currentReachabilityStatus();
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes(), 1u) << "the same status is no change";

    // Both changes happen before the loop turns, yet they are not merged into one: 1 earlier post
    // + 2 = 3.
    reach.setStatusForTests(ReachableViaWiFi);
    reach.setStatusForTests(NotReachable);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes(), 3u);

    reach.stopNotifier();
    // NotReachable to WiFi is a real change, so the unchanged total shows that stopping took
    // effect.
    reach.setStatusForTests(ReachableViaWiFi);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(changes(), 3u);
}

// A usable default route in either table is enough: the fourth case has none for IPv4 but one for
// IPv6 and counts as reachable. A file that cannot be found counts as having no route, not as an
// error.
TEST_F(ReachabilityTest, RouteProbeNeedsAnUpDefaultRouteOffLoopback) {
    auto f = [](const char* name) { return tc::test::fixture(std::string("net/") + name).string(); };
    struct Case {
        const char* v4;
        const char* v6;
        int status;
    } cases[] = {
        {"route_default_eth0", "ipv6_route_unreachable", ReachableViaWiFi},
        {"route_local_only", "ipv6_route_unreachable", NotReachable},
        {"route_default_down", "ipv6_route_unreachable", NotReachable},
        {"route_local_only", "ipv6_route_default", ReachableViaWiFi},
        {"missing_file", "missing_file", NotReachable},
    };
    for (const auto& c : cases) EXPECT_EQ(Reachability::probeRoutes(f(c.v4), f(c.v6)), c.status) << c.v4 << ' ' << c.v6;
}

TEST_F(ReachabilityTest, LinkLayerAddressOfTheNamedInterface) {
    EXPECT_EQ(reach.interfaceName(), "en0");
    std::vector<std::string> asked;
    reach.setAddressProbe([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        if (name == "wlan0") return "02:42:AC:11:00:02";
        return std::nullopt;
    });
    EXPECT_FALSE(reach.linkLayerAddress());
    reach.setInterfaceName("wlan0");
    EXPECT_EQ(reach.linkLayerAddress(), "02:42:AC:11:00:02");
    // The probe was asked once per query, with the interface name in force at that moment.
    EXPECT_EQ(asked, (std::vector<std::string>{"en0", "wlan0"}));
    // The loopback device has an all-zero hardware address; a made-up name has none.
    EXPECT_EQ(Reachability::probeLinkLayerAddress("lo"), "00:00:00:00:00:00");
    EXPECT_FALSE(Reachability::probeLinkLayerAddress("no-such-if0"));
}

TEST_F(ReachabilityTest, DataNetworkTypeIsSettable) {
    EXPECT_EQ(reach.dataNetworkType(), 0);
    reach.setDataNetworkType(1);
    EXPECT_EQ(reach.dataNetworkType(), 1);
}

}  // namespace
