#pragma once
// Watch time merged while offline, kept on the device from the moment it is merged until its
// report is answered or waits in the offline queue, so that a kill or a crash loses no more than
// the interval still open. Each account's intervals are one item of the protected store (under
// the upper-case MD5 of "UnsentWatchTime&<account>"), rewritten whole and atomically at every
// change, since the list stays short (a screen's merged intervals and the reports on their way).
//
// An owner (a player screen, the sender of what is left over) keeps its intervals here under its
// own address. What an earlier run of the client stored, and what an owner let go unsent, belongs
// to no one until an owner adopts it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct WatchedInterval {
    std::optional<std::string> videoId;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> unitId;
    std::int64_t startSecond = 0;
    std::int64_t endSecond = 0;
    friend bool operator==(const WatchedInterval&, const WatchedInterval&) = default;
};

class UnsentWatchTime {
public:
    using Intervals = std::vector<WatchedInterval>;

    static UnsentWatchTime& shared();
    // Forgets what the process knows, as a new process would (tests only).
    static void resetForTests();

    // What `owner` holds unsent now, for the account signed in, in place of what it held; false
    // when it could not be stored (it stays known here and goes with the next write).
    bool keep(const void* owner, Intervals intervals);
    // What no one holds for the account signed in, given to `owner` (added to what it keeps).
    Intervals adopt(const void* owner);
    // `owner` goes: what it still holds belongs to no one, and stays stored.
    void abandon(const void* owner);

    static std::string storeKey(const std::string& account);

private:
    using Owners = std::map<const void*, Intervals>;  // the unowned under nullptr
    Owners& account(const std::string& name);
    bool write(const std::string& name);

    std::map<std::string, Owners> accounts_;
    std::set<std::string> unwritten_;  // accounts whose last write failed: the next keep writes again
};
