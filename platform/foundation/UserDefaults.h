#pragma once
// The user-defaults store: typed property-list values under text keys, kept in one file.
// `synchronize` writes at once; any other change is written at the end of the current run-loop
// turn and at exit. Every write replaces the file atomically, so a crash leaves the old values or
// the new ones. The file holds the KeyedArchive byte form of one object.
// Only a missing file starts an empty store. A file that cannot be read (no descriptor left, an
// I/O error, no permission) is never written over: the store reads it again at each later use,
// keeps the changes made meanwhile in memory, and `synchronize` answers false, until a read
// succeeds and those changes are laid over what the file holds. A file that does not decode is
// moved aside, whole, to "<name>.damaged" (or "<name>.damaged-2", -3, ... beside an earlier one),
// and the store starts empty from there.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace pf {

class UserDefaults {
public:
    // The standard store: Library/Preferences/standard.defaults under the app root.
    static UserDefaults& standard();
    // A relaunch of the process on the same file: the standard store is written as at exit
    // (or, after a crash, dropped unwritten, as a killed process leaves it) and read again.
    enum class Exit { Clean, Crash };
    static UserDefaults& relaunchStandardForTests(Exit exit = Exit::Clean);
    // Drops the standard store and deletes its file.
    static void resetForTests();

    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();  // writes pending changes
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Setting null removes the key, as the platform's store holds no null entries. Texts and keys
    // that are not valid UTF-8 are stored with U+FFFD in place of the invalid bytes. A value that
    // nests lists and objects kMaxValueNesting deep or more is refused and the key keeps what it held.
    void set(std::string_view key, Value value);
    void remove(std::string_view key);

    std::optional<Value> object(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;  // texts, and numbers as text
    std::int64_t integer(std::string_view key) const;  // from numbers and texts ("0", "1"); absent 0
    double doubleValue(std::string_view key) const;
    bool boolean(std::string_view key) const;  // from numbers and texts; absent false
    std::optional<Date> date(std::string_view key) const;
    std::optional<Bytes> data(std::string_view key) const;
    std::optional<ValueList> array(std::string_view key) const;
    std::optional<ValueObject> dictionary(std::string_view key) const;
    const ValueObject& all() const;

    // Writes now; false (and the old file kept) when the write failed or the file could not be read.
    bool synchronize();
    bool hasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }

private:
    // Reads the file unless it has been read; false while it cannot be.
    bool ensureLoaded() const;
    void load() const;
    bool moveDamagedAside() const;
    // Takes what the file holds, with the changes made while it could not be read laid over it.
    void adopt(ValueObject stored) const;
    void reportOnce(std::string failure) const;
    const Value* find(std::string_view key) const;
    void scheduleFlush();
    // Leaves the file as it is and forgets what was not yet written (a crash).
    void abandon();

    std::filesystem::path file_;
    // Mutable because any use, reads included, tries again to read a file that could not be read.
    mutable ValueObject values_;
    mutable bool loaded_ = false;
    // Keys removed before the file was read, to be removed from what it holds.
    mutable std::vector<std::string> removedUnread_;
    // The last failure logged, so that retries of a file that keeps failing log it once.
    mutable std::string failure_;
    bool dirty_ = false;
    RunLoop::TaskId flushTask_ = 0;
};

}  // namespace pf
