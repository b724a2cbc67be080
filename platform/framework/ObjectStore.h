#pragma once
// Records kept in the user-defaults store as JSON text, one entry per (record class, key). The
// entry's storage key is "<CLASS>_<KEY>" upper-cased with ".", "-" and "/" turned into "_"; each
// class also has a default entry without a key ("<CLASS>"). Every save and removal is written
// through to the file at once, but inside a `Batch`, where the batch's saves are written together
// as it ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

namespace pf::fw {

class ObjectStore {
public:
    using Key = std::optional<std::string_view>;  // nullopt: the class's default entry

    // Over pf::UserDefaults::standard() (looked up at each call, so a relaunch is followed).
    static ObjectStore& shared();
    ObjectStore() = default;
    // Over a given store (tests); it must outlive the object store.
    explicit ObjectStore(pf::UserDefaults& defaults) : defaults_(&defaults) {}

    static std::string storageKey(std::string_view className, Key key = std::nullopt);

    void save(const ActiveObject& record, Key key = std::nullopt);
    // A list keeps its first kMaxListRecords records: a cache is there to show at once what was
    // seen last, and every save writes the whole store, so a server that sends a hundred thousand
    // rows must not make each later save of the process cost seconds.
    static constexpr std::size_t kMaxListRecords = 10000;
    void saveList(const ClassInfo& cls, const std::vector<ActiveObjectPtr>& records, Key key = std::nullopt);
    // Any JSON value (a dictionary of records' JSON, for example) under the class's entry.
    void saveValue(const ClassInfo& cls, const pf::Value& value, Key key = std::nullopt);

    // The stored record (the first of a stored list) as an instance of the class; nullptr when
    // nothing is stored or the text does not read.
    ActiveObjectPtr load(const ClassInfo& cls, Key key = std::nullopt) const;
    // The stored list (a stored single record gives a list of one); nothing when none is stored.
    std::optional<std::vector<ActiveObjectPtr>> loadList(const ClassInfo& cls, Key key = std::nullopt) const;
    std::optional<pf::Value> loadValue(const ClassInfo& cls, Key key = std::nullopt) const;

    template <class T>
    std::shared_ptr<T> load(Key key = std::nullopt) const {
        return std::dynamic_pointer_cast<T>(load(T::staticClass(), key));
    }

    bool contains(const ClassInfo& cls, Key key = std::nullopt) const;
    void remove(const ClassInfo& cls, Key key = std::nullopt);

    // Saves made while one lives are written once, as the last one ends: a model that keeps one
    // entry per group of an answer rewrites the file once, not once a group.
    class Batch {
    public:
        explicit Batch(ObjectStore& store) : store_(store) { ++store_.batches_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ObjectStore& store_;
    };

private:
    pf::UserDefaults& defaults() const;
    void write(const std::string& storageKey, const pf::Value& value);

    pf::UserDefaults* defaults_ = nullptr;
    int batches_ = 0;
};

}  // namespace pf::fw
