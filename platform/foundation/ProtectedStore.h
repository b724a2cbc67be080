#pragma once
// Stores for secrets (records that hold tokens, keychain passwords). ProtectedStore keeps one file
// per item in an owner-only folder, sealed with AES-256-GCM under a key of its own key file; it
// guards against other users and casual reading of the files, not against someone holding the
// account. InMemorySecureStore is the fake for unit tests. Neither ever touches the user-defaults
// file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/FolderWatch.h"
#include "platform/foundation/Value.h"

namespace pf {

class SecureStore {
public:
    virtual ~SecureStore() = default;
    // An item that is missing or cannot be opened is absent.
    virtual std::optional<Bytes> read(std::string_view item) = 0;
    virtual bool write(std::string_view item, const Bytes& bytes) = 0;
    virtual bool remove(std::string_view item) = 0;

    std::optional<std::string> readText(std::string_view item);
    bool writeText(std::string_view item, std::string_view text);

    // Journals: an item kept as a sequence of records, each sealed on its own, so that adding one
    // costs what that record costs however long the journal is. A process killed in mid-append
    // leaves the journal with or without that record: a torn last record is cut off when the
    // journal is next read. Appends reach the disk at once only when `durable`. A journal that
    // cannot be read now (an I/O error, no key at hand) reads as nothing, unlike a missing one,
    // which has no records; it is left as it is, for the caller to keep rather than write over.
    // One that does not open (a whole record sealed under another key file, or damaged) is moved
    // aside whole, to "<journal>.unreadable", and reads as a journal without records.
    virtual std::optional<std::vector<Bytes>> readJournal(std::string_view item) = 0;
    virtual bool appendToJournal(std::string_view item, const Bytes& record, bool durable) = 0;
    // Replaces the whole journal in one atomic, durable step (an empty list leaves none).
    virtual bool replaceJournal(std::string_view item, const std::vector<Bytes>& records) = 0;

    // The process-wide store of records that hold tokens: a ProtectedStore in Library/Protected
    // under the app root, unless a test put a fake in its place.
    static SecureStore& standard();
    static void setStandardForTests(std::shared_ptr<SecureStore> store);
    static void resetForTests();
};

class ProtectedStore final : public SecureStore {
public:
    // The folder is created 0700 (and narrowed to 0700 when it exists); the key lives in the
    // 0600 file "store.key" inside it, apart from the item files, and is made on first use.
    // Journals live in its 0700 folder "journals".
    explicit ProtectedStore(std::filesystem::path folder);

    std::optional<Bytes> read(std::string_view item) override;
    bool write(std::string_view item, const Bytes& bytes) override;
    bool remove(std::string_view item) override;
    std::optional<std::vector<Bytes>> readJournal(std::string_view item) override;
    bool appendToJournal(std::string_view item, const Bytes& record, bool durable) override;
    bool replaceJournal(std::string_view item, const std::vector<Bytes>& records) override;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileFor(std::string_view item) const;
    std::filesystem::path journalFor(std::string_view item) const;

private:
    bool prepareFolder() const;
    bool folderStands() const;
    std::filesystem::path journalFolder() const;
    std::optional<std::filesystem::path> preparedJournal(std::string_view item) const;
    // Closes the journal kept open when it is this item's.
    void forgetKeptJournal(std::string_view item);
    std::optional<Bytes> open(const std::filesystem::path& file, std::string_view item);
    void forget(std::string_view item);
    // The key, read or made once (the same for every thread); nothing when the folder cannot hold
    // it. Once there, it stays where it is for the store's life.
    const Bytes* key();
    std::optional<Bytes> readOrMakeKey() const;

    std::filesystem::path folder_;
    mutable std::mutex keyMutex_;  // guards key_ and the key file
    std::optional<Bytes> key_;
    // Items as last opened (the token record is read for every request), handed out again until
    // the folder's watch reports a change to their file. Where no watch stands, they are handed
    // out while the file keeps its identity and was already older than the file system's
    // timestamp step when it was opened, so that no change to it can go unseen.
    struct Opened {
        struct FileIdentity {
            std::uint64_t inode = 0, size = 0;
            std::int64_t modifiedNs = 0, changedNs = 0;
            friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
        } identity;
        Bytes plain;
    };
    std::optional<Bytes> readWatched(std::string_view item, const std::filesystem::path& file);
    std::optional<Bytes> readChecked(std::string_view item, const std::filesystem::path& file);
    void forgetChanged(const FolderWatch::Changes& changes);

    std::mutex openedMutex_;
    FolderWatch watch_;
    std::map<std::string, Opened, std::less<>> opened_;
    std::map<std::string, std::filesystem::path, std::less<>> itemFiles_;  // made once per item read
    std::map<std::string, std::string, std::less<>> itemsByFileName_;       // the same, the other way
    // The journal last appended to, kept open: a queue appends to one journal after every answer.
    struct KeptJournal {
        KeptJournal(std::string name, std::filesystem::path path) : item(std::move(name)), file(std::move(path)) {}
        std::string item;
        AppendingFile file;
    };
    std::mutex journalMutex_;
    std::optional<KeptJournal> journal_;
};

class InMemorySecureStore final : public SecureStore {
public:
    std::optional<Bytes> read(std::string_view item) override;
    bool write(std::string_view item, const Bytes& bytes) override;
    bool remove(std::string_view item) override;
    std::optional<std::vector<Bytes>> readJournal(std::string_view item) override;
    bool appendToJournal(std::string_view item, const Bytes& record, bool durable) override;
    bool replaceJournal(std::string_view item, const std::vector<Bytes>& records) override;
    const std::map<std::string, Bytes, std::less<>>& items() const { return items_; }

private:
    std::map<std::string, Bytes, std::less<>> items_;
    std::map<std::string, std::vector<Bytes>, std::less<>> journals_;
};

}  // namespace pf
