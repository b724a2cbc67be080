/*
 * Describes the fields of record classes at run time, and uses that to fill records from JSON,
 * write them back, copy them and reach their fields by name. assignJson looks up each key through
 * a KeyCursor and hands the value to the accessors of the fields that take it; nested records go
 * back through ClassInfo::fromJson. JSON arrives as a Value to copy, a Value to move from or a
 * simdjson node, and a rule changed on one route must be changed on the others. A class must
 * declare its fields before its first lookup, which is built once and kept.
 */
#include "platform/framework/ActiveObject.h"

#include <cstdint>
#include <cstring>

#include "platform/foundation/JsonDocument.h"

namespace pf::fw {

namespace {

// Keys are mostly short: up to 16 bytes they are told apart by two overlapping loads of each,
// without a call to memcmp.
bool sameKey(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    // memcpy rather than a pointer cast, because a key's bytes may start at any address.
    auto load8 = [](const char* p) { std::uint64_t v; std::memcpy(&v, p, 8); return v; };
    auto load4 = [](const char* p) { std::uint32_t v; std::memcpy(&v, p, 4); return v; };
    const char *x = a.data(), *y = b.data();
    if (n > 16) return std::memcmp(x, y, n) == 0;
    // For 11 bytes the loads cover 0 to 7 and 3 to 10: together the whole key, and nothing past
    // its end. The 4-byte pair does the same for shorter keys, 0 to 3 and 1 to 4 for a key of 5.
    if (n >= 8) return load8(x) == load8(y) && load8(x + n - 8) == load8(y + n - 8);
    if (n >= 4) return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
    for (std::size_t i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

Object copyObject(const Object& o);


// A field that keeps the JSON as it stands takes the value itself when it may be moved.
std::optional<Object> movedForField(const FieldInfo& f, pf::Value& v) {
    // An answer of nullopt means v was not touched, so assignMember and assignNode can still pass
    // it to assignField.
    switch (f.kind) {
    case FieldKind::Object: return Object(std::move(v));
    case FieldKind::MutableList:
        if (auto* list = v.listValue()) return Object(detail::valuesOf(std::move(*list)));
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The Object a JSON value becomes in a field of the given kind; nothing leaves the field empty.
// Number and text fields are filled straight from the value (FieldInfo::readJson), list fields
// from a JSON list in place (FieldInfo::freshList).
std::optional<Object> fromJsonForField(const FieldInfo& f, const ClassInfo& cls, const pf::Value& v) {
    switch (f.kind) {
    case FieldKind::Dictionary: {
        if (!v.isObject()) return std::nullopt;
        const ClassInfo* element = cls.elementClassFor(f.name);
        // Without an element class the dictionary keeps the JSON object as it is; with one it
        // holds the record built from it.
        if (!element) return Object(v);
        if (auto record = element->fromJson(v)) return Object(std::move(record));
        return std::nullopt;
    }
    case FieldKind::Entity: {
        auto record = f.entityClass ? f.entityClass().fromJson(v) : nullptr;
        if (!record) return std::nullopt;
        return Object(std::move(record));
    }
    case FieldKind::Object: return Object(v);
    case FieldKind::MutableList:
        // Real lists do not come this way when the field has freshList: assignField gives them to
        // fillListField first.
        if (v.isObject()) return Object(ObjectList{});
        return std::nullopt;
    // For a list field, what arrives here is not a list. Number and text fields with readJson were
    // served before this switch.
    case FieldKind::List:
    case FieldKind::Int:
    case FieldKind::Int64:
    case FieldKind::Double:
    case FieldKind::Text:
    case FieldKind::PlainInt:
    case FieldKind::PlainBool: return std::nullopt;
    }
    return std::nullopt;
}

Object copyObject(const Object& o) { return o.deepCopy(); }

// A JSON list goes straight into a list field: its values, or the records of the field's element
// class that build from them.
void fillListField(ActiveObject& record, const FieldInfo& f, const ClassInfo& cls, const pf::ValueList& list) {
    // Only a plain list turns its items into records; a mutable list keeps them as values even if
    // an element class is named for it.
    const ClassInfo* element = f.kind == FieldKind::List ? cls.elementClassFor(f.name) : nullptr;
    ObjectList& out = f.freshList(record);
    out.reserve(list.size());
    for (const auto& item : list) {
        // Items that build no record are dropped, so the field can end up shorter than the JSON
        // list: an object, a 5 and another object give two records.
        if (!element) out.emplace_back(item);
        else if (auto built = element->fromJson(item)) out.emplace_back(std::move(built));
    }
}

void assignField(ActiveObject& record, const FieldInfo& f, const ClassInfo& cls, const pf::Value& v) {
    // The order matters: readJson knows the coercion rules of numbers and texts, a list is filled
    // in place, and only the rest takes the detour through an Object. If fromJsonForField gives
    // none, set is not called and the field keeps what it held.
    if (f.readJson) return f.readJson(record, v);
    if (const pf::ValueList* list = v.listValue(); list && f.freshList) return fillListField(record, f, cls, *list);
    if (auto o = fromJsonForField(f, cls, v)) f.set(record, std::move(o));
}

// A key that several fields take gives each but the last a copy.
void assignMember(ActiveObject& record, const ClassInfo& cls, const std::vector<const FieldInfo*>& fields, pf::Value&& v) {
    // The copies must come first, since the last field may empty v. The list has at least one
    // field, because lookup() adds one to each name it records; with exactly one, this loop does
    // nothing.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) assignField(record, *fields[i], cls, v);
    const FieldInfo& last = *fields.back();
    if (last.takeJson) return last.takeJson(record, std::move(v));
    if (std::optional<Object> o = movedForField(last, v)) last.set(record, std::move(o));
    else assignField(record, last, cls, v);
}

// A list item that stays a value; a text, the most common, is made in its place.
void appendValue(ObjectList& out, pf::JsonNode item) {
    std::string_view text;
    if (item.get(text) == simdjson::SUCCESS) out.emplace_back(std::in_place, text);
    else out.emplace_back(pf::jsonValue(item));
}

// fillListField from a list node: records of the element class are built from their nodes.
void fillListField(ActiveObject& record, const FieldInfo& f, const ClassInfo& cls, simdjson::dom::array list,
                   const JsonDocumentPtr& document) {
    const ClassInfo* element = f.kind == FieldKind::List ? cls.elementClassFor(f.name) : nullptr;
    ObjectList& out = f.freshList(record);
    out.reserve(list.size());
    for (pf::JsonNode item : list) {
        // The document goes down with each node, so that a deferred list inside a nested record
        // can hold on to it.
        if (!element) appendValue(out, item);
        else if (auto built = element->fromJson(item, document)) out.emplace_back(std::move(built));
    }
}

// A record or dictionary field from an object node, as fromJsonForField makes it from its Value.
void assignRecordNode(ActiveObject& record, const FieldInfo& f, const ClassInfo& cls, pf::JsonNode node,
                      const JsonDocumentPtr& document) {
    // Anything but an object leaves the field as it was, null included.
    if (!node.is_object()) return;
    const ClassInfo* element = f.kind == FieldKind::Dictionary ? cls.elementClassFor(f.name)
                               : f.entityClass                 ? &f.entityClass()
                                                               : nullptr;
    if (!element) {
        // A dictionary with no element class still has a use for the plain JSON; a record field
        // without a class does not and is left alone.
        if (f.kind == FieldKind::Dictionary) f.set(record, Object(pf::jsonValue(node)));
        return;
    }
    if (auto built = element->fromJson(node, document)) f.set(record, Object(std::move(built)));
}

// The names of a class that an object's keys have given so far: a bit each, kept in place for
// classes of up to 64 names.
class TakenNames {
public:
    explicit TakenNames(std::size_t names) {
        // With exactly 64 names the highest index is 63, which still fits the shift in take. An
        // empty more_ is also the sign that the bits are in use.
        if (names > 64) more_.resize(names);
    }
    // False when the name was given before.
    bool take(std::size_t name) {
        // The assignment in the second half marks the name and yields true, so the first call for
        // a name answers true and later ones false.
        if (!more_.empty()) return !more_[name] && (more_[name] = true);
        const std::uint64_t bit = std::uint64_t{1} << name;
        if (bits_ & bit) return false;
        bits_ |= bit;
        return true;
    }

private:
    std::uint64_t bits_ = 0;
    std::vector<bool> more_;
};

// One member's node into the one field that takes its key, as assignMember moves its Value in.
void assignNode(ActiveObject& record, const FieldInfo& f, const ClassInfo& cls, pf::JsonNode node,
                const JsonDocumentPtr& document) {
    // Deferring is tried before filling, as a deferred list field offers both. An array for a
    // field of another kind falls through and is treated like any other value.
    if (node.is_array()) {
        if (f.deferJson) return f.deferJson(record, document, node);
        if (f.freshList) return fillListField(record, f, cls, node.get_array().value_unsafe(), document);
    }
    if (f.readNode) return f.readNode(record, node);
    if (f.kind == FieldKind::Entity || f.kind == FieldKind::Dictionary) return assignRecordNode(record, f, cls, node, document);
    // Left over are fields that keep JSON as it stands, and values whose shape does not suit the
    // field. They need a real Value, which is ours to move from.
    pf::Value v = pf::jsonValue(node);
    if (std::optional<Object> o = movedForField(f, v)) f.set(record, std::move(o));
    else assignField(record, f, cls, v);
}

}  // namespace

// ---- Object ----

pf::Value Object::toJson() const {
    if (const auto* v = value()) return *v;
    if (const auto* l = list()) {
        pf::ValueList out;
        out.reserve(l->size());
        for (const auto& item : *l) out.push_back(item.toJson());
        return pf::Value(std::move(out));
    }
    // A record pointer that is null is written as a JSON null.
    auto record = entity();
    return record ? record->toJson() : pf::Value();
}

Object Object::deepCopy() const {
    if (const auto* l = list()) {
        ObjectList out;
        out.reserve(l->size());
        for (const auto& item : *l) out.push_back(copyObject(item));
        return Object(std::move(out));
    }
    // Values and null record pointers fall through to the last line, where copying the Object
    // itself is enough. A record must be copied explicitly, or both Objects would share it.
    if (auto record = entity()) return Object(record->copy());
    return *this;
}

// ---- DeferredList ----

struct DeferredList::Pending {
    // The node only points into the parsed document, so the document has to be held for as long as
    // the node is.
    JsonDocumentPtr document;
    pf::JsonNode list;
};

const std::optional<MutableList>& DeferredList::get() const {
    // Turns the node into the list once and then lets go of the document; later reads return list_
    // directly. This changes mutable members in a const method, so even two readers need outside
    // locking.
    if (pending_) {
        pf::Value made = pf::jsonValue(pending_->list);
        // listValue() is dereferenced unchecked: defer must be given an array node, as assignNode
        // does.
        list_ = MutableList(detail::valuesOf(std::move(*made.listValue())));
        pending_.reset();
    }
    return list_;
}

std::optional<MutableList>& DeferredList::replace() {
    // defer emptied list_ when it set pending_, so a caller that replaces an unread list gets an
    // empty optional to fill.
    pending_.reset();
    return list_;
}

std::size_t DeferredList::size() const {
    if (pending_) return pf::jsonCount(pending_->list.get_array().value_unsafe());
    return list_ ? list_->size() : 0;
}

void DeferredList::defer(JsonDocumentPtr document, const simdjson::dom::element& list) {
    list_.reset();
    // A plain copy of the DeferredList shares this Pending, and each copy makes its own list when
    // it is read.
    pending_ = std::make_shared<const Pending>(Pending{std::move(document), list});
}

std::string_view fieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Int: return "int";
    case FieldKind::Int64: return "int64";
    case FieldKind::Double: return "double";
    case FieldKind::Text: return "text";
    case FieldKind::List: return "list";
    case FieldKind::Dictionary: return "dictionary";
    case FieldKind::Entity: return "entity";
    case FieldKind::Object: return "object";
    case FieldKind::MutableList: return "mutable list";
    case FieldKind::PlainInt: return "plain int";
    case FieldKind::PlainBool: return "plain bool";
    }
    return "?";
}

// ---- ClassInfo ----

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, Factory factory)
    : name_(std::move(name)), base_(base), factory_(std::move(factory)) {}

std::vector<const ClassInfo*> ClassInfo::chain() const {
    std::vector<const ClassInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base_) out.push_back(c);
    return out;
}

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
    // Comparing addresses is enough for registered classes, since the registry keeps one ClassInfo
    // per name.
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

bool ClassInfo::isKindOf(std::string_view className) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c->name_ == className) return true;
    return false;
}

// Asked for every record built: once made, the lookup is read without call_once's own set-up.
const ClassInfo::Lookup& ClassInfo::lookup() const {
    // Pairs with the release store at the end of the build: a thread that reads true here also
    // sees the finished lookup_. Others go to call_once, which lets one thread build while the
    // rest wait.
    if (lookupMade_.load(std::memory_order_acquire)) return lookup_;
    std::call_once(lookupOnce_, [this] {
        auto classes = chain();
        // Root first, so inherited fields come before a class's own and a redeclared name keeps
        // the place of its first declaration. With A and B in the base and C and A in the class,
        // all has four entries but named has A, B, C, and A lists the base's field, then the
        // class's.
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            for (const auto& f : (*it)->fields_) {
                lookup_.all.push_back(&f);
                auto [slot, added] = lookup_.byName.try_emplace(f.name, lookup_.named.size());
                if (added) lookup_.named.push_back({f.name, {}});
                lookup_.named[slot->second].fields.push_back(&f);
            }
        for (const ClassInfo* c : classes)
            for (const auto& [field, hook] : c->elementHooks_) {
                // classes runs from this class to the root, and try_emplace leaves an existing
                // slot alone, so the nearest hook wins. It also builds the slot in place, which
                // its atomic member requires.
                auto [slot, added] = lookup_.elements.try_emplace(field);
                if (added) slot->second.hook = &hook;
            }
        lookupMade_.store(true, std::memory_order_release);
    });
    return lookup_;
}

const std::vector<const FieldInfo*>& ClassInfo::allFields() const { return lookup().all; }

const std::vector<const FieldInfo*>* ClassInfo::fieldsNamed(std::string_view name) const {
    return KeyCursor(*this).fieldsNamed(name);
}

// Relaxed order is enough because firstFound is only a guess: a wrong start costs one hash lookup,
// not a wrong answer.
ClassInfo::KeyCursor::KeyCursor(const ClassInfo& cls)
    : lookup_(cls.lookup()), next_(lookup_.firstFound.load(std::memory_order_relaxed)) {}

std::size_t ClassInfo::KeyCursor::names() const { return lookup_.named.size(); }

const std::vector<const FieldInfo*>* ClassInfo::KeyCursor::fieldsNamed(std::string_view name) {
    const auto& named = lookup_.named;
    // Cleared by the first key even if no field takes it, so a later key is not recorded as the
    // place where objects start.
    const bool first = std::exchange(first_, false);
    // With names A, B, C and keys A, C: A is found at 0 and next_ becomes 1; C differs from B, so
    // the hash finds 2 and next_ becomes 3. The size check then guards the end.
    if (next_ < named.size() && sameKey(named[next_].name, name)) return &named[next_++].fields;
    auto it = lookup_.byName.find(name);
    // An unknown key leaves next_ where it was, so the following key is still tried at the
    // expected place. found() therefore means something only right after a hit.
    if (it == lookup_.byName.end()) return nullptr;
    if (first) lookup_.firstFound.store(it->second, std::memory_order_relaxed);
    next_ = it->second + 1;
    return &named[it->second].fields;
}

// The nearest class's field of that name: fieldsNamed lists the root's first.
const FieldInfo* ClassInfo::field(std::string_view name) const {
    const auto* fields = fieldsNamed(name);
    return fields ? fields->back() : nullptr;
}

const ClassInfo* ClassInfo::elementClassFor(std::string_view field) const {
    const auto& elements = lookup().elements;
    auto it = elements.find(field);
    return it == elements.end() ? nullptr : it->second.resolve();
}

const ClassInfo* ClassInfo::ElementSlot::resolve() const {
    // Only a class that was found is kept. While the hook answers nullptr, each call asks again,
    // so a class registered later is still picked up.
    if (const ClassInfo* known = found.load(std::memory_order_acquire)) return known;
    const ClassInfo* named = (*hook)();
    if (named) found.store(named, std::memory_order_release);
    return named;
}

// A class without a factory gives nullptr, which the fromJson forms pass on.
ActiveObjectPtr ClassInfo::create() const { return factory_ ? factory_() : nullptr; }

ActiveObjectPtr ClassInfo::fromJson(const pf::Value& json) const {
    const auto* object = json.objectValue();
    if (!object) return nullptr;
    auto record = create();
    if (record) record->assignJson(*object);
    return record;
}

ActiveObjectPtr ClassInfo::fromJson(pf::Value&& json) const {
    auto* object = json.objectValue();
    if (!object) return nullptr;
    auto record = create();
    if (record) record->assignJson(std::move(*object));
    return record;
}

// An object that repeats a key a field takes reads as its Value, which keeps the key's last value.
ActiveObjectPtr ClassInfo::fromJson(const simdjson::dom::element& json, const JsonDocumentPtr& document) const {
    if (!json.is_object()) return nullptr;
    auto record = create();
    // The half-filled record is dropped here, and the Value form builds a new one from the start.
    if (record && !record->assignJson(json, document)) return fromJson(pf::jsonValue(json));
    return record;
}

// push_back can move the earlier fields in memory, while lookup_ holds pointers to them and views
// of their names; hence no additions once it is built.
void ClassInfo::addField(FieldInfo field) { fields_.push_back(std::move(field)); }

// A second hook for the same field of this class replaces the first.
void ClassInfo::setElementClass(std::string field, ElementHook hook) { elementHooks_[std::move(field)] = std::move(hook); }

// ---- ClassRegistry ----

ClassRegistry& ClassRegistry::shared() {
    // Made on the first call, so classes that register from static initialisers find it ready
    // whatever order the source files start in.
    static ClassRegistry registry;
    return registry;
}

const ClassInfo& ClassRegistry::define(std::unique_ptr<ClassInfo> info) {
    auto it = classes_.find(info->name());
    // The info passed in is destroyed when the name is taken, so callers must go on with the
    // returned reference and not with a pointer of their own.
    if (it != classes_.end()) return *it->second;
    // Copied so that the key does not depend on the object whose ownership moves in the same call.
    const std::string name = info->name();
    return *classes_.emplace(name, std::move(info)).first->second;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

ActiveObjectPtr ClassRegistry::create(std::string_view name) const {
    const ClassInfo* info = find(name);
    return info ? info->create() : nullptr;
}

bool ClassRegistry::isKindOf(std::string_view className, std::string_view baseName) const {
    const ClassInfo* info = find(className);
    return info && find(baseName) && info->isKindOf(baseName);
}

// ---- ActiveObject ----

namespace {
const FieldInfo* setterField(const ClassInfo& cls, std::string_view selector);
}

// The null base ends the loops that climb base_.
const ClassInfo& ActiveObject::staticClass() {
    static const ClassInfo& info =
        ClassRegistry::shared().define(std::make_unique<ClassInfo>("ActiveObject", nullptr, [] {
            return std::make_shared<ActiveObject>();
        }));
    return info;
}

std::optional<Object> ActiveObject::valueForKey(std::string_view key) const {
    const FieldInfo* f = classInfo().field(key);
    return f ? f->get(*this) : std::nullopt;
}

bool ActiveObject::setValueForKey(std::string_view key, const std::optional<Object>& value) {
    const FieldInfo* f = classInfo().field(key);
    return f && f->set(*this, value);
}

namespace {
const FieldInfo* setterField(const ClassInfo& cls, std::string_view selector) {
    // The shortest setter has 5 characters: "set", a letter and ":".
    if (selector.size() < 5 || !selector.starts_with("set") || !selector.ends_with(":")) return nullptr;
    // Drops 3 characters in front and 1 behind: "setTitle:" has 9, so 5 remain, "Title".
    std::string_view key = selector.substr(3, selector.size() - 4);
    for (const FieldInfo* f : cls.allFields()) {
        std::string expected = f->name;
        // Only a to z are raised; a name that starts with another character must match as it is.
        if (!expected.empty() && expected[0] >= 'a' && expected[0] <= 'z')
            expected[0] = static_cast<char>(expected[0] - 'a' + 'A');
        if (expected == key) return f;
    }
    return nullptr;
}
}  // namespace

bool ActiveObject::respondsToSetter(std::string_view selector) const {
    return setterField(classInfo(), selector) != nullptr;
}

bool ActiveObject::performSetter(std::string_view selector, const std::optional<Object>& value) {
    const FieldInfo* f = setterField(classInfo(), selector);
    return f && f->set(*this, value);
}

void ActiveObject::assignJson(const pf::ValueObject& json) {
    const ClassInfo& cls = classInfo();
    ClassInfo::KeyCursor cursor(cls);
    for (const auto& [key, v] : json) {
        const auto* fields = cursor.fieldsNamed(key);
        if (!fields) continue;
        for (const FieldInfo* f : *fields) assignField(*this, *f, cls, v);
    }
}

void ActiveObject::assignJson(pf::ValueObject&& json) {
    const ClassInfo& cls = classInfo();
    ClassInfo::KeyCursor cursor(cls);
    for (auto& [key, v] : json)
        if (const auto* fields = cursor.fieldsNamed(key)) assignMember(*this, cls, *fields, std::move(v));
}

bool ActiveObject::assignJson(const simdjson::dom::element& object, const JsonDocumentPtr& document) {
    simdjson::dom::object members;
    // A node that is not an object fills nothing and still answers true, because false is kept for
    // a repeated key and would send fromJson to its Value form.
    if (object.get(members) != simdjson::SUCCESS) return true;
    const ClassInfo& cls = classInfo();
    ClassInfo::KeyCursor cursor(cls);
    TakenNames taken(cursor.names());
    for (simdjson::dom::key_value_pair member : members) {
        const auto* fields = cursor.fieldsNamed(member.key);
        if (!fields) continue;
        // Checked before assigning, and only for keys that a field takes: {"Id":1,"Id":2} stops at
        // the second Id, while a repeated unknown key is passed over. found() is valid here since
        // the lookup just succeeded.
        if (!taken.take(cursor.found())) return false;
        // One field can read the node in place. Several need a Value, which assignMember copies to
        // all but the last.
        if (fields->size() == 1) assignNode(*this, *fields->front(), cls, member.value, document);
        else assignMember(*this, cls, *fields, pf::jsonValue(member.value));
    }
    return true;
}

pf::Value ActiveObject::toJson() const {
    pf::ValueObject out;
    for (const FieldInfo* f : classInfo().allFields())
        if (auto v = f->get(*this)) out.set(f->name, v->toJson());
    return pf::Value(std::move(out));
}

ActiveObjectPtr ActiveObject::copy() const {
    auto out = classInfo().create();
    if (!out) return nullptr;
    // A value read out of a field is a copy already; only records and lists are copied again.
    for (const FieldInfo* f : classInfo().allFields()) {
        auto v = f->get(*this);
        if (v && !v->isValue()) v = v->deepCopy();
        // Set even when v is empty, so a default that the constructor gave the new record is
        // cleared if the source field holds nothing.
        f->set(*out, std::move(v));
    }
    return out;
}

ActiveObjectPtr fromJson(std::string_view className, const pf::Value& json) {
    const ClassInfo* info = ClassRegistry::shared().find(className);
    return info ? info->fromJson(json) : nullptr;
}

namespace detail {

// The items are moved from, so the caller must not use the list's contents afterwards.
ObjectList valuesOf(pf::ValueList&& list) {
    ObjectList out;
    out.reserve(list.size());
    for (auto& item : list) out.emplace_back(std::move(item));
    return out;
}

}  // namespace detail
}  // namespace pf::fw
