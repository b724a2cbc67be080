/*
 * Keeps unsent watch time in memory by account and owner, and mirrors each account as one JSON
 * list in the secure store. Owners are bare addresses used as keys and are never written, so
 * whatever a new process reads back belongs to the null owner. Holders replace their list through
 * keep, give it up through abandon, and take over unowned intervals through adopt. Only keep leads
 * to a write, since the other two change who holds an interval and not what is held.
 */
#include "app/player/model/UnsentWatchTime.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/Value.h"

namespace {

std::unique_ptr<UnsentWatchTime>& unsentInstance() {
    static std::unique_ptr<UnsentWatchTime> shared;
    return shared;
}

// A field of another type counts as absent, so text in place of a number is not converted.
std::optional<std::int64_t> storedNumber(const pf::Value& item, const char* name) {
    const pf::Value* field = item.get(name);
    return field && field->isNumber() ? std::optional<std::int64_t>(field->toInt()) : std::nullopt;
}

// Absent ids are left out rather than written as 0, so storedInterval reads them back as absent.
pf::Value storedItem(const WatchedInterval& interval) {
    pf::Value item = pf::Value::object({{"start", interval.startSecond}, {"end", interval.endSecond}});
    if (interval.videoId) item.set("videoId", pf::Value(*interval.videoId));
    for (const auto& [name, number] : {std::pair{"courseId", interval.courseId}, std::pair{"catalogId", interval.catalogId},
                                       std::pair{"unitId", interval.unitId}})
        if (number) item.set(name, pf::Value(*number));
    return item;
}

// An item this client did not write (no seconds) is no watch time.
std::optional<WatchedInterval> storedInterval(const pf::Value& item) {
    const auto start = storedNumber(item, "start"), end = storedNumber(item, "end");
    if (!start || !end) return std::nullopt;
    WatchedInterval interval{.startSecond = *start, .endSecond = *end};
    if (const pf::Value* video = item.get("videoId"); video && video->text()) interval.videoId = *video->text();
    interval.courseId = storedNumber(item, "courseId");
    interval.catalogId = storedNumber(item, "catalogId");
    interval.unitId = storedNumber(item, "unitId");
    return interval;
}

}  // namespace

UnsentWatchTime& UnsentWatchTime::shared() {
    if (!unsentInstance()) unsentInstance() = std::make_unique<UnsentWatchTime>();
    return *unsentInstance();
}

// The next shared() starts with no accounts or owners in memory and reads the store again, much as
// a new process would.
void UnsentWatchTime::resetForTests() { unsentInstance().reset(); }

std::string UnsentWatchTime::storeKey(const std::string& account) {
    return pf::md5Upper(pf::format("UnsentWatchTime&%@", account));
}

// Read once per process: what the store holds then was left by an earlier run.
UnsentWatchTime::Owners& UnsentWatchTime::account(const std::string& name) {
    auto found = accounts_.find(name);
    if (found != accounts_.end()) return found->second;
    // The entry is made before the store is read, so an account with missing or unreadable text
    // also counts as read and is not looked up again.
    Owners& owners = accounts_[name];
    const auto text = pf::SecureStore::standard().readText(storeKey(name));
    const auto json = text ? pf::parseJson(*text) : std::nullopt;
    if (json && json->listValue())
        for (const pf::Value& item : *json->listValue())
            if (auto interval = storedInterval(item)) owners[nullptr].push_back(*interval);
    return owners;
}

bool UnsentWatchTime::write(const std::string& name) {
    // The lists of all owners are joined into one, because the account has a single key; writing
    // one owner's list alone would erase the others'.
    pf::ValueList all;
    for (const auto& [owner, intervals] : account(name))
        for (const auto& interval : intervals) all.push_back(storedItem(interval));
    auto& store = pf::SecureStore::standard();
    // An account with nothing left has its key removed instead of keeping an empty list.
    const bool written = all.empty() ? store.remove(storeKey(name))
                                     : store.writeText(storeKey(name), pf::writeJson(pf::Value(std::move(all))));
    // A failed write is remembered by account, so that keep tries again even when the intervals
    // have not changed.
    if (written)
        unwritten_.erase(name);
    else
        unwritten_.insert(name);
    return written;
}

bool UnsentWatchTime::keep(const void* owner, Intervals intervals) {
    const std::string current = lastLoginAccountText();
    // Held under another account before a switch: it leaves that account's list.
    for (auto& [name, owners] : accounts_)
        if (name != current && owners.erase(owner)) write(name);
    // Looked up only after the loop, because it may add an account to the map being walked. The
    // writes inside the loop look up names that are already there.
    Owners& owners = account(current);
    // An owner without an entry matches an empty list; contains is asked first because the index
    // operator would create an entry. Keeping 0 to 30 twice writes once, unless the first write
    // failed.
    const bool same = owners.contains(owner) ? owners[owner] == intervals : intervals.empty();
    if (same && !unwritten_.contains(current)) return true;
    if (intervals.empty())
        owners.erase(owner);
    else
        owners[owner] = std::move(intervals);
    return write(current);
}

UnsentWatchTime::Intervals UnsentWatchTime::adopt(const void* owner) {
    Owners& owners = account(lastLoginAccountText());
    auto unowned = owners.find(nullptr);
    if (unowned == owners.end()) return {};
    // Moved out before the null entry is erased, then copied to the new owner, so the caller gets
    // just the newly taken intervals. They are appended, which preserves what the owner already
    // held.
    Intervals taken = std::move(unowned->second);
    owners.erase(unowned);
    Intervals& held = owners[owner];
    held.insert(held.end(), taken.begin(), taken.end());
    return taken;
}

void UnsentWatchTime::abandon(const void* owner) {
    // Every loaded account is searched, since the owner may have kept intervals before the
    // signed-in account changed.
    for (auto& [name, owners] : accounts_) {
        auto held = owners.find(owner);
        if (held == owners.end()) continue;
        Intervals& unowned = owners[nullptr];
        unowned.insert(unowned.end(), held->second.begin(), held->second.end());
        // The intervals were copied to the null owner first, so erasing the entry loses none and a
        // later adopt can find them.
        owners.erase(owner);
        if (unowned.empty()) owners.erase(nullptr);
    }
}
