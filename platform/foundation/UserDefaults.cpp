/*
 * Keeps the whole store in memory as one object and writes it back as a whole. Each access first
 * goes through ensureLoaded, which retries the read until adopt has merged the file with changes
 * made in the meantime; until then no write is allowed. Changes set dirty_ and queue one run-loop
 * task that calls synchronize, and the destructor writes whatever is still pending. The mutex
 * covers only the creation of the standard store; the store's own methods take no lock.
 */
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ValueWalk.h"

namespace pf {
namespace {

std::unique_ptr<UserDefaults>& standardStore() {
    static std::unique_ptr<UserDefaults> store;
    return store;
}

// Creation is guarded so a first use from two threads makes one store.
std::mutex& standardMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path standardFile() { return AppPaths::library() / "Preferences" / "standard.defaults"; }

// Finds whether a value holds more lists and objects inside one another than `limit`.
struct NestingProbe {
    // A value whose deepest container sits at exactly the limit passes; one level more makes
    // stopped() true. Depths count from 0, so a list inside a list gives a deepest of 2.
    std::size_t limit;
    std::size_t deepest = 0;
    bool stopped() const { return deepest > limit; }
    void open(const Value&, std::size_t depth) { deepest = std::max(deepest, depth + 1); }
    void element(const Value&, std::size_t, const std::string*, std::size_t) {}
    void scalar(const Value&) {}
    void close(const Value&, std::size_t) {}
};

// The file is one object holding every value, so a value may nest one level less than the
// archive reads back.
bool nestsTooDeepToStore(const Value& value) {
    NestingProbe probe{kMaxValueNesting - 1};
    walkValue(value, probe);
    return probe.stopped();
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    std::lock_guard lock(standardMutex());
    auto& store = standardStore();
    if (!store) store = std::make_unique<UserDefaults>(standardFile());
    return *store;
}

// Resetting the pointer runs the destructor, which is what writes pending changes on a clean exit;
// abandon clears dirty_ first for a crash. References obtained earlier from standard() dangle
// afterwards. The mutex is not held here because standard() locks it, and std::mutex is not
// recursive.
UserDefaults& UserDefaults::relaunchStandardForTests(Exit exit) {
    auto& store = standardStore();
    if (store && exit == Exit::Crash) store->abandon();
    store.reset();
    return standard();
}

void UserDefaults::resetForTests() {
    auto& store = standardStore();
    // Abandoning first keeps the destructor from writing a file that is about to be deleted.
    if (store) store->abandon();
    store.reset();
    std::error_code ec;
    std::filesystem::remove(standardFile(), ec);
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {
    // Touch the loop first so it outlives this store at exit, when the destructor cancels its task.
    RunLoop::main();
    load();
}

UserDefaults::~UserDefaults() {
    if (dirty_) synchronize();
    // The queued task captures this, so it must not outlive the store.
    RunLoop::main().cancel(flushTask_);
}

bool UserDefaults::ensureLoaded() const {
    if (!loaded_) load();
    return loaded_;
}

// Ends in one of two states: adopt has run and loaded_ is true, or loaded_ stays false and the
// next use tries again. Only a missing file, a decoded object or a damaged file successfully moved
// away leads to adopt.
void UserDefaults::load() const {
    FileManager::removeTemporaryLeftovers(file_.parent_path(), file_.filename().string());
    std::error_code error;
    auto bytes = FileManager::read(file_, error);
    if (!bytes) {
        if (error == std::errc::no_such_file_or_directory) return adopt({});
        return reportOnce("user defaults: cannot read " + file_.string() + " (" + error.message() +
                          "); changes stay in memory until it reads");
    }
    // The archive must hold an object at the top; any other decoded value is treated as damage.
    if (auto stored = decodeArchivedValue(*bytes); stored && stored->isObject())
        return adopt(std::move(*stored->objectValue()));
    if (moveDamagedAside()) adopt({});
}

// The bytes are kept for whoever can still recover something from them; a store that wrote over
// them would lose every key at once.
bool UserDefaults::moveDamagedAside() const {
    std::string error;
    auto aside = FileManager::moveAside(file_, "damaged", error);
    if (!aside) {
        reportOnce("user defaults: " + file_.string() + " does not decode and cannot be moved aside (" + error +
                   "); it is left as it is and changes stay in memory");
        return false;
    }
    DebugSink::writeLine("user defaults: " + file_.string() + " does not decode; kept as " + aside->string() +
                         ", the store starts empty");
    return true;
}

void UserDefaults::adopt(ValueObject stored) const {
    // Removals come before the sets, so a key that was removed and then set again keeps its new
    // value. With {a: 1, b: 2} in the file, removing a and then setting it to 3 gives {a: 3, b:
    // 2}.
    for (const std::string& key : removedUnread_) stored.remove(key);
    for (auto& [key, value] : values_) stored.set(key, std::move(value));
    values_ = std::move(stored);
    removedUnread_.clear();
    failure_.clear();
    loaded_ = true;
}

void UserDefaults::reportOnce(std::string failure) const {
    // A failing load runs again on each access, so an unchanged message is dropped here; a
    // different one is logged.
    if (failure == failure_) return;
    DebugSink::writeLine(failure);
    failure_ = std::move(failure);
}

const ValueObject& UserDefaults::all() const {
    ensureLoaded();
    return values_;
}

const Value* UserDefaults::find(std::string_view key) const {
    // The result is ignored on purpose: while the file cannot be read, lookups answer from the
    // changes held in memory. The pointer leads into values_, which a later load or change may
    // replace, so it is for immediate use.
    ensureLoaded();
    return values_.find(key);
}

void UserDefaults::set(std::string_view key, Value value) {
    if (value.isNull()) {
        remove(key);
        return;
    }
    // Written, it would make the whole file unreadable and lose every other key with it.
    if (nestsTooDeepToStore(value)) {
        DebugSink::writeLine("user defaults: the value for " + std::string(key) +
                             " nests too deep to be stored; the key keeps what it held");
        return;
    }
    // A failed read does not stop the change; it stays in values_ until adopt lays it over the
    // file's contents.
    ensureLoaded();
    values_.set(std::string(key), std::move(value));
    scheduleFlush();
}

void UserDefaults::remove(std::string_view key) {
    if (ensureLoaded()) {
        // Removing an absent key changes nothing, so it causes no write.
        if (values_.remove(key)) scheduleFlush();
        return;
    }
    // The unread file may hold the key.
    values_.remove(key);
    // Taking the key out of values_ is not enough, since adopt would bring it back from the file;
    // this list makes adopt drop it there too.
    removedUnread_.emplace_back(key);
    scheduleFlush();
}

void UserDefaults::scheduleFlush() {
    dirty_ = true;
    RunLoop& loop = RunLoop::main();
    // Changes made while a task is waiting share its single write. dirty_ is set before this
    // return, so the waiting task sees them.
    if (loop.isScheduled(flushTask_)) return;
    flushTask_ = loop.schedule(0, [this] {
        // An explicit synchronize may have written everything before the task runs.
        if (dirty_) synchronize();
    }, RunLoopMode::Common);
}

bool UserDefaults::synchronize() {
    // Writing before the file reads would replace every key it holds with the few set since.
    if (!ensureLoaded()) return false;
    if (FileResult folder = FileManager::createFolder(file_.parent_path()); !folder) return false;
    Bytes bytes = encodeArchivedValue(Value(values_));
    // Mode 0600 lets only the file's owner read and write it.
    FileResult written = FileManager::writeAtomically(
        file_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0600);
    // After a failed write dirty_ stays set, so a later flush or the destructor tries again.
    if (written) dirty_ = false;
    return written.ok;
}

// Both steps are needed: clearing dirty_ keeps the destructor from writing, and cancelling stops
// the queued task. The values in memory stay.
void UserDefaults::abandon() {
    dirty_ = false;
    RunLoop::main().cancel(flushTask_);
}

std::optional<Value> UserDefaults::object(std::string_view key) const {
    const Value* v = find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

// Texts are returned as they are and numbers are converted; any other kind counts as absent.
std::optional<std::string> UserDefaults::string(std::string_view key) const {
    const Value* v = find(key);
    if (!v) return std::nullopt;
    if (v->isText()) return *v->text();
    if (v->isInt() || v->isDouble()) return v->toText();
    return std::nullopt;
}

std::int64_t UserDefaults::integer(std::string_view key) const {
    const Value* v = find(key);
    return v ? v->toInt() : 0;
}

double UserDefaults::doubleValue(std::string_view key) const {
    const Value* v = find(key);
    return v ? v->toDouble() : 0;
}

bool UserDefaults::boolean(std::string_view key) const {
    const Value* v = find(key);
    // The kind is checked before the conversion, so a list, object or data value reads as false
    // whatever it holds.
    return v && (v->isNumber() || v->isText()) && v->toBool();
}

std::optional<Date> UserDefaults::date(std::string_view key) const {
    const Value* v = find(key);
    return v ? v->date() : std::nullopt;
}

std::optional<Bytes> UserDefaults::data(std::string_view key) const {
    const Value* v = find(key);
    // Nothing is converted here or in the two getters below: a value of another kind gives
    // nullopt, and a match is returned as a copy that later changes to the store do not affect.
    return v && v->isData() ? std::optional<Bytes>(*v->data()) : std::nullopt;
}

std::optional<ValueList> UserDefaults::array(std::string_view key) const {
    const Value* v = find(key);
    return v && v->isList() ? std::optional<ValueList>(*v->listValue()) : std::nullopt;
}

std::optional<ValueObject> UserDefaults::dictionary(std::string_view key) const {
    const Value* v = find(key);
    return v && v->isObject() ? std::optional<ValueObject>(*v->objectValue()) : std::nullopt;
}

}  // namespace pf
