/*
 * Maps classes to SQLite tables: each class has a table under its own name, a column per stored
 * field, and a rowid as the record's identity. Reads, writes and deletes call prepareTable before
 * they touch a table, and that call opens the database on first need and adds missing columns. A
 * row id of 0 marks a record with no row, so save inserts it and stores the new id, while remove
 * sets the id back to 0. One shared store owns the connection and the list of tables already
 * prepared.
 */
#include "platform/framework/ActiveRecord.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"

namespace pf::fw {

namespace {

// Returns the holder itself, not the store, so that shared() can fill it and resetForTests() can
// empty it.
std::unique_ptr<RecordStore>& instance() {
    static std::unique_ptr<RecordStore> store;
    return store;
}

// The SQLite type of a stored kind; nothing for kinds that are not stored.
std::optional<std::string> columnType(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
        case FieldKind::Int64:
        case FieldKind::PlainInt:
        case FieldKind::PlainBool: return "INTEGER";
        case FieldKind::Double: return "REAL";
        case FieldKind::Text: return "TEXT";
        default: return std::nullopt;
    }
}

// The order of this list ties SQL to fields: select and save both pair fields[i] with position i +
// 1.
std::vector<const FieldInfo*> storedFields(const ClassInfo& cls) {
    std::vector<const FieldInfo*> fields;
    for (const FieldInfo* f : cls.allFields())
        if (columnType(f->kind)) fields.push_back(f);
    return fields;
}

// Names cannot be bound as parameters, so they are quoted into the SQL with inner quotes doubled:
// a"b becomes "a""b".
std::string sqlName(std::string_view name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Owns one prepared statement. Copying is disabled because two owners would finalize the same
// handle.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            pf::DebugSink::writeLine("cannot prepare: " + std::string(sqlite3_errmsg(db)));
            s = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s != nullptr; }
};

// Parameter indexes start at 1. A missing object, an object without a value and a null value all
// become SQL NULL.
void bindValue(sqlite3_stmt* s, int index, const std::optional<Object>& object) {
    const pf::Value* v = object ? object->value() : nullptr;
    if (!v || v->isNull()) {
        sqlite3_bind_null(s, index);
    } else if (v->kind() == pf::Value::Kind::Text) {
        std::string text = v->toText();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is gone before the statement is
        // stepped.
        sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else if (v->kind() == pf::Value::Kind::Double) {
        sqlite3_bind_double(s, index, v->toDouble());
    } else {
        sqlite3_bind_int64(s, index, v->toInt());
    }
}

// Goes by the type stored in this row, not the declared column type. NULL and blobs give an empty
// result.
std::optional<Object> columnValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: return Object(pf::Value(static_cast<std::int64_t>(sqlite3_column_int64(s, column))));
        case SQLITE_FLOAT: return Object(pf::Value(sqlite3_column_double(s, column)));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            return Object(pf::Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))));
        }
        default: return std::nullopt;
    }
}

bool exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return true;
    pf::DebugSink::writeLine(std::string("cannot run a statement: ") + (error ? error : "?"));
    sqlite3_free(error);
    return false;
}

}  // namespace

RecordStore& RecordStore::shared() {
    auto& store = instance();
    if (!store) store.reset(new RecordStore());
    return *store;
}

// Closes the connection and forgets the prepared tables. References obtained earlier from shared()
// dangle afterwards.
void RecordStore::resetForTests() { instance().reset(); }

RecordStore::~RecordStore() { sqlite3_close(db_); }

sqlite3* RecordStore::db() {
    if (db_) return db_;
    std::error_code ec;
    std::filesystem::create_directories(AppPaths::library(), ec);
    auto path = (AppPaths::library() / kFileName).string();
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        pf::DebugSink::writeLine("cannot open the record file");
        // SQLite usually hands back a handle even when opening fails, so it must be closed.
        // Clearing db_ lets the next call try again.
        sqlite3_close(db_);
        db_ = nullptr;
        return nullptr;
    }
    // A write-ahead log keeps each transaction whole without a full sync at every commit.
    exec(db_, "PRAGMA journal_mode=WAL");
    exec(db_, "PRAGMA synchronous=NORMAL");
    return db_;
}

// Only adds to the schema: columns whose field has left the class stay, and rows that predate a
// new column read NULL there.
bool RecordStore::prepareTable(const ClassInfo& cls) {
    if (std::find(prepared_.begin(), prepared_.end(), cls.name()) != prepared_.end()) return true;
    sqlite3* database = db();
    if (!database) return false;
    // AUTOINCREMENT ids start at 1 and are not reused, which leaves 0 free to mean unsaved.
    if (!exec(database, "CREATE TABLE IF NOT EXISTS " + sqlName(cls.name()) + " (rowid INTEGER PRIMARY KEY AUTOINCREMENT)"))
        return false;
    std::set<std::string> existing;
    Statement info(database, "PRAGMA table_info(" + sqlName(cls.name()) + ")");
    while (info && sqlite3_step(info.s) == SQLITE_ROW)
        existing.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 1)));
    for (const FieldInfo* f : storedFields(cls))
        if (!existing.contains(f->name) &&
            !exec(database, "ALTER TABLE " + sqlName(cls.name()) + " ADD COLUMN " + sqlName(f->name) + " " + *columnType(f->kind)))
            return false;
    // Recorded only after every column exists, so a failure halfway is retried on the next call.
    prepared_.push_back(cls.name());
    return true;
}

// The where text is spliced in unchanged, so it needs its leading space and must use ?1 for value.
// With fields a and b in class T, a findFirst on a runs SELECT rowid, "a", "b" FROM "T" WHERE "a"
// = ?1 ORDER BY rowid LIMIT 1.
std::vector<ActiveObjectPtr> RecordStore::select(const ClassInfo& cls, const std::string& where, const pf::Value* value,
                                                 bool firstOnly) {
    std::vector<ActiveObjectPtr> records;
    if (!prepareTable(cls)) return records;
    auto fields = storedFields(cls);
    std::string sql = "SELECT rowid";
    for (const FieldInfo* f : fields) sql += ", " + sqlName(f->name);
    sql += " FROM " + sqlName(cls.name()) + where + " ORDER BY rowid" + (firstOnly ? " LIMIT 1" : "");
    Statement st(db(), sql);
    if (!st) return records;
    if (value) bindValue(st.s, 1, Object(*value));
    while (sqlite3_step(st.s) == SQLITE_ROW) {
        auto object = cls.create();
        auto record = std::dynamic_pointer_cast<ActiveRecord>(object);
        if (!record) break;
        record->rowId_ = sqlite3_column_int64(st.s, 0);
        // Column 0 is the rowid, so field i is read from column i + 1.
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->set(*record, columnValue(st.s, static_cast<int>(i + 1)));
        records.push_back(std::move(object));
    }
    return records;
}

ActiveObjectPtr RecordStore::findFirst(const ClassInfo& cls, std::string_view column, const pf::Value& value) {
    const FieldInfo* f = cls.field(column);
    // Unknown columns are refused here because SQLite can read an unmatched double-quoted name as
    // a string literal instead of failing.
    if (!f || !columnType(f->kind)) return nullptr;
    // In SQL, = NULL is never true, so a null value finds no row.
    auto found = select(cls, " WHERE " + sqlName(column) + " = ?1", &value, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<ActiveObjectPtr> RecordStore::fetchAll(const ClassInfo& cls) { return select(cls, "", nullptr, false); }

bool RecordStore::save(ActiveRecord& record) {
    // A record without a row is written even when nothing in it changed.
    if (!record.changed_ && record.rowId_ != 0) return true;
    const ClassInfo& cls = record.classInfo();
    if (!prepareTable(cls)) return false;
    auto fields = storedFields(cls);
    std::string sql;
    if (record.rowId_ == 0) {
        sql = "INSERT INTO " + sqlName(cls.name()) + " (";
        std::string marks;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            sql += (i ? ", " : "") + sqlName(fields[i]->name);
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        // SQLite rejects an empty column list, hence DEFAULT VALUES. Two fields a and b give ("a",
        // "b") VALUES (?1, ?2).
        sql = fields.empty() ? "INSERT INTO " + sqlName(cls.name()) + " DEFAULT VALUES" : sql + ") VALUES (" + marks + ")";
    } else {
        sql = "UPDATE " + sqlName(cls.name()) + " SET ";
        for (std::size_t i = 0; i < fields.size(); ++i)
            sql += (i ? ", " : "") + sqlName(fields[i]->name) + " = ?" + std::to_string(i + 1);
        // The id takes the number after the last field, so with two fields it is ?3.
        sql += " WHERE rowid = ?" + std::to_string(fields.size() + 1);
        if (fields.empty()) return true;
    }
    sqlite3* database = db();
    // IMMEDIATE takes the write lock now, so a competing writer is met here rather than midway.
    if (!exec(database, "BEGIN IMMEDIATE")) return false;
    bool ok = false;
    {
        // The enclosing block finalizes the statement before COMMIT or ROLLBACK runs.
        Statement st(database, sql);
        if (st) {
            for (std::size_t i = 0; i < fields.size(); ++i) bindValue(st.s, static_cast<int>(i + 1), fields[i]->get(record));
            if (record.rowId_ != 0) sqlite3_bind_int64(st.s, static_cast<int>(fields.size() + 1), record.rowId_);
            ok = sqlite3_step(st.s) == SQLITE_DONE;
        }
    }
    if (!ok || !exec(database, "COMMIT")) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        exec(database, "ROLLBACK");
        return false;
    }
    // The record is updated only after the commit, so a failed save leaves its id and changed flag
    // ready for another attempt.
    if (record.rowId_ == 0) record.rowId_ = sqlite3_last_insert_rowid(database);
    record.changed_ = false;
    return true;
}

bool RecordStore::remove(ActiveRecord& record) {
    if (record.rowId_ == 0 || !prepareTable(record.classInfo())) return false;
    Statement st(db(), "DELETE FROM " + sqlName(record.classInfo().name()) + " WHERE rowid = ?1");
    if (!st) return false;
    sqlite3_bind_int64(st.s, 1, record.rowId_);
    bool ok = sqlite3_step(st.s) == SQLITE_DONE;
    // With the id cleared, a later save inserts the record again as a new row.
    if (ok) record.rowId_ = 0;
    return ok;
}

}  // namespace pf::fw

PF_DEFINE_CLASS(pf::fw::ActiveRecord)
