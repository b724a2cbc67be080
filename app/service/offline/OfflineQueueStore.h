#pragma once
// How the offline queue keeps its two lists (the queue and the failed list) in the protected
// store: each list is a journal of changes under its own key, so that a save writes only what
// changed since the last one (an answered head leaves as one small record) instead of the whole
// remaining list. A journal is rewritten as one snapshot at a load when it holds more records
// than entries, and during a run, at a change that adds, once it holds several times more, which
// keeps the work linear in the changes (a change that only drops never rewrites: drop records
// stay fewer than the additions before them).
//
// Kill safety: each record lands whole or not at all. A request that moves between the lists is
// first added to the list it goes to and only then dropped from the one it leaves, so a kill in
// between leaves it in both; a load counts such a request as failed only, which is where both
// moves (a failure, a merge of the failed list behind the queue) would have left it after the
// next load's merge. Additions are synced to the disk at once, drops are not: a drop lost to a
// power cut only sends an answered request once more.
//
// A write that fails (a full disk) leaves the list as it stood, and the list it was to be
// followed by unwritten; the next save writes the list whole. A journal that does not open is
// not written at all, so that its records read again under their own key.
//
// The stored entries never hold an access token (each is written tokenless).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/service/offline/OfflineDataObject.h"

class OfflineQueueStore {
public:
    using Records = std::vector<std::shared_ptr<OfflineDataObject>>;
    struct Lists {
        std::optional<Records> queue;   // nothing when none is stored
        std::optional<Records> failed;  // nothing when none is stored
    };

    Lists load(const std::string& queueKey, const std::string& failedKey);
    // An absent list leaves its stored value unchanged. False when a list could not be written
    // (a full disk, a journal that does not open): what it did not write, a later save writes.
    bool save(const std::string& queueKey, const std::optional<Records>& queue, const std::string& failedKey,
              const std::optional<Records>& failed);

private:
    struct Entry {
        std::shared_ptr<OfflineDataObject> record;
        std::uint64_t id = 0;
    };
    // One list as its journal holds it.
    struct Stored {
        std::string key;
        // `entries` is what the journal under `key` reads as; while it cannot be read, nothing is
        // written to it, and the next save reads it again.
        bool known = false;
        bool writeWhole = false;  // a write to the journal failed: the next save writes it whole
        std::vector<Entry> entries;
        std::size_t journalRecords = 0;
    };
    // What a save writes to one list: the first `drop` entries go, `push` come behind the rest;
    // `snapshot` when the journal is rewritten instead.
    struct Change {
        Stored* list = nullptr;
        std::size_t drop = 0;
        std::vector<Entry> push;
        bool snapshot = false;
        std::vector<Entry> all;  // the whole list, for a snapshot
        bool empty() const { return !snapshot && drop == 0 && push.empty(); }
    };

    Stored read(const std::string& key);
    Stored migrated(const std::string& key);
    static bool isStored(const Stored& stored);
    bool rewrite(Stored& stored);
    Change changeOf(Stored& stored, const std::string& key, const Records& now);
    static bool takesFrom(const Change& change, const Stored& from);
    bool write(Change& change);
    static bool failedWrite(Stored& stored);
    std::uint64_t idFor(const std::shared_ptr<OfflineDataObject>& record);
    void hold(const Entry& entry);
    void release(const Entry& entry);

    Stored queue_;
    Stored failed_;
    // The id of every request one of the lists holds, and in how many of them it stands.
    struct Held {
        std::uint64_t id = 0;
        int lists = 0;
    };
    std::unordered_map<const OfflineDataObject*, Held> held_;
    std::uint64_t nextId_ = 1;
};
