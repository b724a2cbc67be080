#include "app/service/offline/OfflineQueueStore.h"

#include <algorithm>
#include <unordered_set>

#include "platform/foundation/ProtectedStore.h"

namespace {

// A journal is rewritten, at a change that adds, once it holds this many times more records than
// its list has entries (and more than a few): often enough to stay small, seldom enough that the
// sync of a rewrite does not weigh on the additions.
constexpr std::size_t kRecordsPerEntry = 4;
constexpr std::size_t kSmallJournal = 256;

pf::Bytes bytesOf(const pf::Value& value) {
    std::string text = pf::writeJson(value);
    return pf::Bytes(text.begin(), text.end());
}

std::optional<pf::Value> valueOf(const pf::Bytes& bytes) {
    return pf::parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

OfflineQueueStore::Stored OfflineQueueStore::read(const std::string& key) {
    auto& store = pf::SecureStore::standard();
    auto journal = store.readJournal(key);
    // Kept as it is, unknown, to be read again at the next save: it may read under its own key.
    if (!journal) return Stored{.key = key, .known = false};
    Stored stored{.key = key, .known = true};
    // Every entry was written from a request, so every entry reads back as one.
    auto add = [&stored](const pf::Value& item) {
        const pf::Value* entry = item.get("entry");
        const pf::Value* id = item.get("id");
        auto record = entry ? pf::fw::fromJson<OfflineDataObject>(*entry) : nullptr;
        if (record) stored.entries.push_back({std::move(record), id ? static_cast<std::uint64_t>(id->toInt()) : 0});
    };
    if (journal->empty()) return migrated(key);
    for (const pf::Bytes& bytes : *journal) {
        auto record = valueOf(bytes);
        if (!record) continue;
        ++stored.journalRecords;
        if (const pf::Value* all = record->get("snapshot"); all && all->listValue()) {
            stored.entries.clear();
            for (const pf::Value& item : *all->listValue()) add(item);
            continue;
        }
        std::size_t drop = record->get("drop") ? static_cast<std::size_t>(record->get("drop")->toInt()) : 0;
        stored.entries.erase(stored.entries.begin(),
                             stored.entries.begin() + static_cast<std::ptrdiff_t>(std::min(drop, stored.entries.size())));
        if (const pf::Value* push = record->get("push"); push && push->listValue())
            for (const pf::Value& item : *push->listValue()) add(item);
    }
    return stored;
}

// A list that an older build stored as one item becomes a journal, and the item goes once the
// journal is written.
OfflineQueueStore::Stored OfflineQueueStore::migrated(const std::string& key) {
    Stored stored{.key = key, .known = true};
    auto& store = pf::SecureStore::standard();
    auto text = store.readText(key);
    auto json = text ? pf::parseJson(*text) : std::nullopt;
    if (!json || !json->isList()) return stored;
    for (const pf::Value& item : *json->listValue())
        if (auto record = pf::fw::fromJson<OfflineDataObject>(item)) stored.entries.push_back({record, nextId_++});
    // Until then the list is taken over again at each save, and nothing else goes to its journal,
    // which the next load would read instead of the item.
    if (rewrite(stored))
        store.remove(key);
    else
        stored.known = false;
    return stored;
}

OfflineQueueStore::Lists OfflineQueueStore::load(const std::string& queueKey, const std::string& failedKey) {
    held_.clear();
    queue_ = read(queueKey);
    failed_ = read(failedKey);
    for (const auto* list : {&queue_, &failed_})
        for (const Entry& entry : list->entries) {
            hold(entry);
            nextId_ = std::max(nextId_, entry.id + 1);
        }
    for (auto* list : {&queue_, &failed_})
        if (list->journalRecords > list->entries.size() + 1) rewrite(*list);
    std::unordered_set<std::uint64_t> failedIds;
    Lists lists;
    if (isStored(failed_)) {
        lists.failed.emplace();
        for (const Entry& entry : failed_.entries) {
            failedIds.insert(entry.id);
            lists.failed->push_back(entry.record);
        }
    }
    if (isStored(queue_)) {
        lists.queue.emplace();
        for (const Entry& entry : queue_.entries)
            if (!failedIds.contains(entry.id)) lists.queue->push_back(entry.record);
    }
    return lists;
}

// A list stands when its journal holds records, or when an older build's item holds it and could
// not be taken over yet.
bool OfflineQueueStore::isStored(const Stored& stored) { return stored.journalRecords > 0 || !stored.entries.empty(); }

bool OfflineQueueStore::rewrite(Stored& stored) {
    Change change;
    change.list = &stored;
    change.snapshot = true;
    change.all = stored.entries;
    return write(change);
}

bool OfflineQueueStore::save(const std::string& queueKey, const std::optional<Records>& queue,
                             const std::string& failedKey, const std::optional<Records>& failed) {
    Change toQueue = queue ? changeOf(queue_, queueKey, *queue) : Change{};
    Change toFailed = failed ? changeOf(failed_, failedKey, *failed) : Change{};
    // The list a request moves to is written before the list it leaves, and the one it leaves
    // only once that write stood: after a failure both lists hold what they held.
    if (takesFrom(toQueue, failed_)) return write(toQueue) && write(toFailed);
    return write(toFailed) && write(toQueue);
}

// Whether the change adds to its list a request that `from` holds, told by the ids: whether the
// change is a push or a snapshot, which either list's may be (a long journal, a failed write).
bool OfflineQueueStore::takesFrom(const Change& change, const Stored& from) {
    const std::vector<Entry>& comes = change.snapshot ? change.all : change.push;
    if (comes.empty() || from.entries.empty()) return false;
    std::unordered_set<std::uint64_t> had, held;
    for (const Entry& entry : change.list->entries) had.insert(entry.id);
    for (const Entry& entry : from.entries) held.insert(entry.id);
    return std::any_of(comes.begin(), comes.end(),
                       [&](const Entry& entry) { return !had.contains(entry.id) && held.contains(entry.id); });
}

OfflineQueueStore::Change OfflineQueueStore::changeOf(Stored& stored, const std::string& key, const Records& now) {
    if (!stored.known || stored.key != key) {
        // Another account's lists, or none read yet: start from what that key holds.
        for (const Entry& entry : stored.entries) release(entry);
        stored = read(key);
        for (const Entry& entry : stored.entries) hold(entry);
    }
    Change change;
    change.list = &stored;
    const auto& old = stored.entries;
    // The common changes: heads answered or moved away, requests added behind.
    std::size_t drop = old.size();
    if (!now.empty())
        for (std::size_t i = 0; i < old.size(); ++i)
            if (old[i].record == now.front()) {
                drop = i;
                break;
            }
    std::size_t kept = old.size() - drop;
    bool follows = now.size() >= kept && std::equal(old.begin() + static_cast<std::ptrdiff_t>(drop), old.end(),
                                                    now.begin(), [](const Entry& e, const auto& r) { return e.record == r; });
    // A change that only drops heads never rewrites: each drop record takes at least one entry
    // that an earlier record added, so such records stay fewer than the additions before them, and
    // a replay of answers costs no sync at all.
    bool onlyDrops = follows && now.size() == kept;
    bool longJournal = !onlyDrops && stored.journalRecords > kRecordsPerEntry * now.size() + kSmallJournal;
    if (!follows || longJournal || stored.writeWhole) {
        change.snapshot = true;
        for (const auto& record : now) change.all.push_back({record, idFor(record)});
        return change;
    }
    change.drop = drop;
    for (std::size_t i = kept; i < now.size(); ++i) change.push.push_back({now[i], idFor(now[i])});
    return change;
}

std::uint64_t OfflineQueueStore::idFor(const std::shared_ptr<OfflineDataObject>& record) {
    auto it = held_.find(record.get());
    return it != held_.end() ? it->second.id : nextId_++;
}

void OfflineQueueStore::hold(const Entry& entry) {
    Held& held = held_[entry.record.get()];
    held.id = entry.id;
    ++held.lists;
}

void OfflineQueueStore::release(const Entry& entry) {
    auto it = held_.find(entry.record.get());
    if (it != held_.end() && --it->second.lists <= 0) held_.erase(it);
}

bool OfflineQueueStore::write(Change& change) {
    if (!change.list) return true;
    Stored& stored = *change.list;
    // A journal that did not read takes no records: written under this key, behind records under
    // another, they would keep it from reading under either.
    if (!stored.known) return false;
    if (change.empty()) return true;
    auto& store = pf::SecureStore::standard();
    auto itemOf = [](const Entry& entry) {
        return pf::Value::object({{"id", static_cast<std::int64_t>(entry.id)},
                                  {"entry", entry.record->withoutAccessToken()->toJson()}});
    };
    if (change.snapshot) {
        pf::ValueList all;
        for (const Entry& entry : change.all) all.push_back(itemOf(entry));
        if (!store.replaceJournal(stored.key, {bytesOf(pf::Value::object({{"snapshot", pf::Value(std::move(all))}}))}))
            return failedWrite(stored);
        stored.journalRecords = 1;
        stored.writeWhole = false;
        // Held before the old entries are released, so that a request moving in keeps its id.
        for (const Entry& entry : change.all) hold(entry);
        for (const Entry& entry : stored.entries) release(entry);
        stored.entries = std::move(change.all);
        return true;
    }
    pf::ValueList push;
    for (const Entry& entry : change.push) push.push_back(itemOf(entry));
    pf::Value record = pf::Value::object(
        {{"drop", static_cast<std::int64_t>(change.drop)}, {"push", pf::Value(std::move(push))}});
    if (!store.appendToJournal(stored.key, bytesOf(record), !change.push.empty())) return failedWrite(stored);
    ++stored.journalRecords;
    for (const Entry& entry : change.push) hold(entry);
    auto dropped = stored.entries.begin() + static_cast<std::ptrdiff_t>(change.drop);
    std::for_each(stored.entries.begin(), dropped, [this](const Entry& entry) { release(entry); });
    stored.entries.erase(stored.entries.begin(), dropped);
    stored.entries.insert(stored.entries.end(), change.push.begin(), change.push.end());
    return true;
}

// What a failed write left in the journal is not known (the old records, or more), so the next
// save writes the list whole; its entries stay as they were, and with them the ids of its
// requests, by which a load tells a request that stands in both lists.
bool OfflineQueueStore::failedWrite(Stored& stored) {
    stored.writeWhole = true;
    return false;
}
