#pragma once
// Active records: registered classes (ActiveObject.h) whose declared fields are kept in SQLite,
// one table per class named after it, one column per field. A table is made on first use and gains
// a column when its class gains a field; whole numbers and flags are INTEGER, doubles REAL, texts
// TEXT (fields of other kinds are not stored). Values are bound, never spliced into a statement.
//
// One database file under Library, opened on first use, with a write-ahead log; every save is its
// own transaction, so an interrupted one leaves the old row or the new one. Rows come back in insertion order. Main thread
// only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/ActiveObject.h"

struct sqlite3;

namespace pf::fw {

class ActiveRecord : public ActiveObject {
    PF_ACTIVE_OBJECT(ActiveRecord, ActiveObject)
public:
    std::int64_t rowId() const { return rowId_; }
    bool isChanged() const { return changed_; }
    void markChanged() { changed_ = true; }

private:
    friend class RecordStore;
    std::int64_t rowId_ = 0;  // 0: no row yet
    bool changed_ = false;
};

class RecordStore {
public:
    static RecordStore& shared();
    // Closes the database so that the next use opens the file under the current Library.
    static void resetForTests();
    static constexpr const char* kFileName = "ActiveRecords.sqlite";

    // The first row (in insertion order) whose column holds the value; nullptr for none or for
    // a column the class does not declare.
    ActiveObjectPtr findFirst(const ClassInfo& cls, std::string_view column, const pf::Value& value);
    std::vector<ActiveObjectPtr> fetchAll(const ClassInfo& cls);
    // Inserts a new record, updates a stored one; a record not marked changed is left alone.
    // False (the stored row as it was) when the database refuses.
    bool save(ActiveRecord& record);
    bool remove(ActiveRecord& record);

    template <class T>
    std::shared_ptr<T> findFirst(std::string_view column, const pf::Value& value) {
        return std::dynamic_pointer_cast<T>(findFirst(T::staticClass(), column, value));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> fetchAll() {
        std::vector<std::shared_ptr<T>> records;
        for (auto& r : fetchAll(T::staticClass()))
            if (auto t = std::dynamic_pointer_cast<T>(r)) records.push_back(std::move(t));
        return records;
    }

    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

private:
    RecordStore() = default;
    sqlite3* db();
    bool prepareTable(const ClassInfo& cls);
    std::vector<ActiveObjectPtr> select(const ClassInfo& cls, const std::string& where, const pf::Value* value,
                                        bool firstOnly);

    sqlite3* db_ = nullptr;
    std::vector<std::string> prepared_;  // tables checked against their classes
};

}  // namespace pf::fw
