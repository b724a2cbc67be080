#include "platform/foundation/ProtectedStore.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include <mutex>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

// Item file: "PFPS", a version byte, then the sealed form (nonce, cipher text, tag).
constexpr std::string_view itemMagic = "PFPS";
// Journal file: "PFPJ", a version byte, then records, each a 4-byte big-endian length and the
// sealed form of the record.
constexpr std::string_view journalMagic = "PFPJ";
constexpr std::size_t journalHeader = 5;
constexpr std::size_t lengthBytes = 4;
constexpr char formatVersion = 1;
constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

std::shared_ptr<SecureStore>& standardSecureStore() {
    static std::shared_ptr<SecureStore> store;
    return store;
}

// Creation is guarded so a first use from two threads makes one store.
std::mutex& standardSecureStoreMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string_view asText(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

Bytes asBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string journalStart() {
    std::string start(journalMagic);
    start.push_back(formatVersion);
    return start;
}

void appendFrame(std::string& out, const Bytes& sealed) {
    const auto n = static_cast<std::uint32_t>(sealed.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((n >> shift) & 0xFF));
    out.append(asText(sealed));
}

std::uint32_t frameLength(std::string_view at) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < lengthBytes; ++i) n = (n << 8) | static_cast<unsigned char>(at[i]);
    return n;
}

}  // namespace

std::optional<std::string> SecureStore::readText(std::string_view item) {
    auto bytes = read(item);
    if (!bytes) return std::nullopt;
    return std::string(asText(*bytes));
}

bool SecureStore::writeText(std::string_view item, std::string_view text) { return write(item, asBytes(text)); }

SecureStore& SecureStore::standard() {
    std::lock_guard lock(standardSecureStoreMutex());
    auto& store = standardSecureStore();
    if (!store) store = std::make_shared<ProtectedStore>(AppPaths::library() / "Protected");
    return *store;
}

void SecureStore::setStandardForTests(std::shared_ptr<SecureStore> store) { standardSecureStore() = std::move(store); }

void SecureStore::resetForTests() { standardSecureStore().reset(); }

ProtectedStore::ProtectedStore(fs::path folder) : folder_(std::move(folder)), watch_(folder_) {
    FileManager::removeTemporaryLeftovers(folder_);
    FileManager::removeTemporaryLeftovers(journalFolder());
}

fs::path ProtectedStore::fileFor(std::string_view item) const { return folder_ / (safeFileName(item) + ".item"); }

bool ProtectedStore::prepareFolder() const {
    if (!FileManager::createFolder(folder_)) return false;
    return ::chmod(folder_.c_str(), folderMode) == 0;
}

// A folder removed under the store is made again, its key file written back from the key in
// hand, so that what is written from then on still opens after a restart.
bool ProtectedStore::folderStands() const {
    if (FileManager::isFolder(folder_)) return true;
    std::lock_guard lock(keyMutex_);
    if (!prepareFolder()) return false;
    return !key_ || FileManager::writeAtomically(folder_ / "store.key", asText(*key_), fileMode).ok;
}

// Held throughout: two threads that found no key would each make one, and items sealed under the
// key whose file lost the race would never open again.
const Bytes* ProtectedStore::key() {
    std::lock_guard lock(keyMutex_);
    if (!key_ && prepareFolder()) key_ = readOrMakeKey();
    return key_ ? &*key_ : nullptr;
}

std::optional<Bytes> ProtectedStore::readOrMakeKey() const {
    const fs::path keyFile = folder_ / "store.key";
    std::error_code why;
    auto stored = FileManager::read(keyFile, why);
    if (stored && stored->size() == AesGcm::keySize) return asBytes(*stored);
    // A key file that cannot be read now (no descriptor left, an I/O error) may read later: a new
    // key written over it would leave everything sealed under it unopened for good.
    if (!stored && why != std::errc::no_such_file_or_directory) return std::nullopt;
    // A missing or damaged key file: a new key, under which older items no longer open.
    Bytes fresh = secureRandomBytes(AesGcm::keySize);
    if (!FileManager::writeAtomically(keyFile, asText(fresh), fileMode)) return std::nullopt;
    return fresh;
}

namespace {

// A file whose last change lies at least this far back is trusted to be unchanged while its
// identity stays: changes within one step of the file system's clock keep the same times.
constexpr std::int64_t kSettledNs = 2'000'000'000;

std::int64_t nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::int64_t nowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

}  // namespace

std::optional<Bytes> ProtectedStore::read(std::string_view item) {
    std::lock_guard lock(openedMutex_);
    auto named = itemFiles_.find(item);
    if (named == itemFiles_.end()) {
        named = itemFiles_.emplace(std::string(item), fileFor(item)).first;
        itemsByFileName_.emplace(named->second.filename().string(), item);
    }
    FolderWatch::Changes changes = watch_.take();
    forgetChanged(changes);
    return changes.watching ? readWatched(item, named->second) : readChecked(item, named->second);
}

// What the watch reports changed is opened again at its next read; the others need no look at
// their files, as no change to them can go unreported.
void ProtectedStore::forgetChanged(const FolderWatch::Changes& changes) {
    if (changes.all) opened_.clear();
    for (const std::string& name : changes.names)
        if (auto item = itemsByFileName_.find(name); item != itemsByFileName_.end()) opened_.erase(item->second);
}

std::optional<Bytes> ProtectedStore::readWatched(std::string_view item, const fs::path& file) {
    if (auto it = opened_.find(item); it != opened_.end()) return it->second.plain;
    auto plain = open(file, item);
    if (plain) opened_[std::string(item)] = Opened{{}, *plain};
    return plain;
}

std::optional<Bytes> ProtectedStore::readChecked(std::string_view item, const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        opened_.erase(std::string(item));
        return std::nullopt;
    }
    Opened::FileIdentity identity{static_cast<std::uint64_t>(info.st_ino), static_cast<std::uint64_t>(info.st_size),
                                  nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
    if (auto it = opened_.find(item); it != opened_.end() && it->second.identity == identity) return it->second.plain;
    opened_.erase(std::string(item));
    auto plain = open(file, item);
    bool settled = std::max(identity.modifiedNs, identity.changedNs) + kSettledNs < nowNs();
    if (plain && settled) opened_[std::string(item)] = Opened{identity, *plain};
    return plain;
}

std::optional<Bytes> ProtectedStore::open(const fs::path& file, std::string_view item) {
    auto stored = FileManager::read(file);
    if (!stored) return std::nullopt;
    const Bytes* k = key();
    if (!k) return std::nullopt;
    const std::size_t header = itemMagic.size() + 1;
    std::optional<Bytes> plain;
    if (stored->size() > header && stored->starts_with(itemMagic) && (*stored)[itemMagic.size()] == formatVersion)
        plain = AesGcm::open(*k, asBytes(std::string_view(*stored).substr(header)), item);
    if (!plain) DebugSink::writeLine("protected store: an item did not open and counts as absent");
    return plain;
}

bool ProtectedStore::write(std::string_view item, const Bytes& bytes) {
    forget(item);
    const Bytes* k = key();
    if (!k) return false;
    auto sealed = AesGcm::seal(*k, asText(bytes), item);
    if (!sealed) return false;
    std::string file(itemMagic);
    file.push_back(formatVersion);
    file.append(asText(*sealed));
    return folderStands() && FileManager::writeAtomically(fileFor(item), file, fileMode).ok;
}

void ProtectedStore::forget(std::string_view item) {
    std::lock_guard lock(openedMutex_);
    opened_.erase(std::string(item));
}

bool ProtectedStore::remove(std::string_view item) {
    forget(item);
    const fs::path file = fileFor(item);
    return !FileManager::exists(file) || FileManager::remove(file).ok;
}

// Journals keep a folder of their own, out of the watch's sight: the watch tells the item cache
// what changed, and a queue appends to its journal after every answer.
fs::path ProtectedStore::journalFolder() const { return folder_ / "journals"; }

fs::path ProtectedStore::journalFor(std::string_view item) const {
    return journalFolder() / (safeFileName(item) + ".journal");
}

// The journal's file, its folder made; a journal kept beside the items, where earlier versions
// kept them, moves in first.
std::optional<fs::path> ProtectedStore::preparedJournal(std::string_view item) const {
    const fs::path folder = journalFolder();
    if (!folderStands() || !FileManager::createFolder(folder)) return std::nullopt;
    // Narrowed only when wider: a change of mode is a change the item watch would hear of.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return std::nullopt;
    if ((info.st_mode & 07777) != folderMode && ::chmod(folder.c_str(), folderMode) != 0) return std::nullopt;
    fs::path file = journalFor(item);
    const fs::path earlier = folder_ / file.filename();
    // A move that fails because another thread moved it first leaves the journal in place too.
    if (!FileManager::exists(file) && FileManager::exists(earlier) && !FileManager::move(earlier, file) &&
        !FileManager::exists(file))
        return std::nullopt;
    return file;
}

namespace {

// A journal file's records and how many of its bytes they fill: all but what an append cut short
// (a header or a length field begun and not ended, a record running past the end of the file).
struct JournalRecords {
    std::vector<Bytes> records;
    std::size_t whole = 0;
};

// Nothing when the file is no journal of this key: a header that is not a journal's, or a whole
// record that does not open (sealed under another key, or damaged).
std::optional<JournalRecords> openJournal(std::string_view bytes, const Bytes& key, std::string_view item) {
    JournalRecords opened;
    if (bytes.size() < journalHeader) return opened;
    if (!bytes.starts_with(journalStart())) return std::nullopt;
    opened.whole = journalHeader;
    std::string_view rest = bytes.substr(journalHeader);
    while (rest.size() >= lengthBytes && rest.size() - lengthBytes >= frameLength(rest)) {
        const std::size_t n = frameLength(rest);
        auto plain = AesGcm::open(key, asBytes(rest.substr(lengthBytes, n)), item);
        if (!plain) return std::nullopt;
        opened.records.push_back(std::move(*plain));
        opened.whole += lengthBytes + n;
        rest.remove_prefix(lengthBytes + n);
    }
    return opened;
}

// A journal that does not open (sealed under another key file, damaged) is kept whole beside its
// place and the list starts again empty: left in place, it would keep every later record of the
// list from being written.
std::optional<std::vector<Bytes>> journalMovedAside(const fs::path& file) {
    std::string error;
    auto aside = FileManager::moveAside(file, "unreadable", error);
    if (!aside) {
        DebugSink::writeLine("protected store: a journal did not open and could not be moved aside (" + error + ")");
        return std::nullopt;
    }
    DebugSink::writeLine("protected store: a journal did not open; kept as " + aside->filename().string());
    return std::vector<Bytes>{};
}

}  // namespace

std::optional<std::vector<Bytes>> ProtectedStore::readJournal(std::string_view item) {
    const auto file = preparedJournal(item);
    if (!file) return std::nullopt;
    auto stored = FileManager::read(*file);
    if (!stored && !FileManager::exists(*file)) return std::vector<Bytes>{};
    const Bytes* k = key();
    // Not read now (no descriptor left, an I/O error, no key at hand): left as it is, to be read
    // again later.
    if (!stored || !k) {
        DebugSink::writeLine("protected store: a journal could not be read now and was left as it is");
        return std::nullopt;
    }
    auto opened = openJournal(*stored, *k, item);
    if (!opened) {
        // The kept descriptor would follow the file to its new name and the next records with it.
        forgetKeptJournal(item);
        return journalMovedAside(*file);
    }
    // What an append cut short goes, so that later appends stay readable.
    if (opened->whole < stored->size()) {
        DebugSink::writeLine("protected store: a journal ended in a torn record, which was cut off");
        FileManager::truncate(*file, opened->whole);
    }
    return std::move(opened->records);
}

bool ProtectedStore::appendToJournal(std::string_view item, const Bytes& record, bool durable) {
    const Bytes* k = key();
    if (!k) return false;
    auto sealed = AesGcm::seal(*k, asText(record), item);
    if (!sealed) return false;
    std::string frame;
    appendFrame(frame, *sealed);
    std::lock_guard lock(journalMutex_);
    // After a failed append the journal is prepared once more: its folder may have been removed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!journal_ || journal_->item != item) {
            const auto file = preparedJournal(item);
            if (!file) return false;
            journal_.emplace(std::string(item), *file);
        }
        // A journal whose header itself was torn starts again.
        if (journal_->file.append(frame, fileMode, durable, journalStart()).ok) return true;
        journal_.reset();
    }
    return false;
}

void ProtectedStore::forgetKeptJournal(std::string_view item) {
    std::lock_guard lock(journalMutex_);
    if (journal_ && journal_->item == item) journal_.reset();
}

bool ProtectedStore::replaceJournal(std::string_view item, const std::vector<Bytes>& records) {
    forgetKeptJournal(item);
    const auto prepared = preparedJournal(item);
    if (!prepared) return false;
    const fs::path& file = *prepared;
    if (records.empty()) return !FileManager::exists(file) || FileManager::remove(file).ok;
    const Bytes* k = key();
    if (!k) return false;
    std::string bytes = journalStart();
    for (const Bytes& record : records) {
        auto sealed = AesGcm::seal(*k, asText(record), item);
        if (!sealed) return false;
        appendFrame(bytes, *sealed);
    }
    return FileManager::writeAtomically(file, bytes, fileMode).ok;
}

std::optional<Bytes> InMemorySecureStore::read(std::string_view item) {
    auto it = items_.find(item);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

bool InMemorySecureStore::write(std::string_view item, const Bytes& bytes) {
    items_.insert_or_assign(std::string(item), bytes);
    return true;
}

bool InMemorySecureStore::remove(std::string_view item) {
    if (auto it = items_.find(item); it != items_.end()) items_.erase(it);
    return true;
}

std::optional<std::vector<Bytes>> InMemorySecureStore::readJournal(std::string_view item) {
    auto it = journals_.find(item);
    return it == journals_.end() ? std::vector<Bytes>{} : it->second;
}

bool InMemorySecureStore::appendToJournal(std::string_view item, const Bytes& record, bool) {
    auto it = journals_.find(item);
    if (it == journals_.end()) it = journals_.emplace(std::string(item), std::vector<Bytes>{}).first;
    it->second.push_back(record);
    return true;
}

bool InMemorySecureStore::replaceJournal(std::string_view item, const std::vector<Bytes>& records) {
    if (records.empty()) {
        if (auto it = journals_.find(item); it != journals_.end()) journals_.erase(it);
        return true;
    }
    journals_.insert_or_assign(std::string(item), records);
    return true;
}

}  // namespace pf
