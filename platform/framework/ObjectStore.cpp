/*
 * Turns records into JSON text under a key built from the class name, and reads them back through
 * the same key. The save methods end in write(), which synchronizes at once unless a Batch is
 * open. The record loaders go through loadValue() and let the class rebuild its instances.
 */
#include "platform/framework/ObjectStore.h"

#include <algorithm>
#include <cctype>

namespace pf::fw {

ObjectStore& ObjectStore::shared() {
    static ObjectStore store;
    return store;
}

pf::UserDefaults& ObjectStore::defaults() const { return defaults_ ? *defaults_ : pf::UserDefaults::standard(); }

// Class "pf.User" with key "a-1" gives "PF_USER_A_1". Keys that differ just in case or in these
// separators share an entry, while an empty key still adds "_" and so differs from no key.
std::string ObjectStore::storageKey(std::string_view className, Key key) {
    std::string out(className);
    if (key) {
        out += '_';
        out += *key;
    }
    for (char& c : out) {
        if (c == '.' || c == '-' || c == '/')
            c = '_';
        else
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

void ObjectStore::write(const std::string& key, const pf::Value& value) {
    auto& store = defaults();
    store.set(key, pf::Value(pf::writeJson(value)));
    if (batches_ == 0) store.synchronize();
}

ObjectStore::Batch::~Batch() {
    // Batches may nest: the count reaches zero at the outermost one, which does the single
    // synchronize.
    if (--store_.batches_ == 0) store_.defaults().synchronize();
}

void ObjectStore::save(const ActiveObject& record, Key key) { write(storageKey(record.className(), key), record.toJson()); }

void ObjectStore::saveList(const ClassInfo& cls, const std::vector<ActiveObjectPtr>& records, Key key) {
    pf::ValueList list;
    list.reserve(std::min(records.size(), kMaxListRecords));
    for (const auto& r : records) {
        // The cap counts stored records, so null pointers skipped below don't use it up.
        if (list.size() == kMaxListRecords) break;
        if (r) list.push_back(r->toJson());
    }
    write(storageKey(cls.name(), key), pf::Value(std::move(list)));
}

void ObjectStore::saveValue(const ClassInfo& cls, const pf::Value& value, Key key) {
    write(storageKey(cls.name(), key), value);
}

std::optional<pf::Value> ObjectStore::loadValue(const ClassInfo& cls, Key key) const {
    auto text = defaults().string(storageKey(cls.name(), key));
    if (!text) return std::nullopt;
    return pf::parseJson(*text);
}

ActiveObjectPtr ObjectStore::load(const ClassInfo& cls, Key key) const {
    auto value = loadValue(cls, key);
    if (!value) return nullptr;
    if (const auto* list = value->listValue()) {
        // Items the class can't read are passed over, so the result may come from later in the
        // list.
        for (const auto& item : *list)
            if (auto record = cls.fromJson(item)) return record;
        return nullptr;
    }
    return cls.fromJson(*value);
}

std::optional<std::vector<ActiveObjectPtr>> ObjectStore::loadList(const ClassInfo& cls, Key key) const {
    auto value = loadValue(cls, key);
    // No value gives nullopt, whereas a stored empty list gives an empty vector.
    if (!value) return std::nullopt;
    std::vector<ActiveObjectPtr> out;
    if (const auto* list = value->listValue()) {
        for (const auto& item : *list)
            if (auto record = cls.fromJson(item)) out.push_back(std::move(record));
    } else if (auto record = cls.fromJson(*value)) {
        out.push_back(std::move(record));
    }
    return out;
}

bool ObjectStore::contains(const ClassInfo& cls, Key key) const {
    // Asks just whether an entry exists; its text isn't parsed.
    return defaults().object(storageKey(cls.name(), key)).has_value();
}

void ObjectStore::remove(const ClassInfo& cls, Key key) {
    auto& store = defaults();
    store.remove(storageKey(cls.name(), key));
    store.synchronize();
}

}  // namespace pf::fw
