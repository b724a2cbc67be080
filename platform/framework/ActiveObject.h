#pragma once
// Active objects: records whose classes are registered by name, with declared fields that map to
// and from JSON by field name and declared kind.
//
// Declaring an entity:
//
//   class CourseEntity : public PrjDataEntity {
//       PF_ACTIVE_OBJECT(CourseEntity, PrjDataEntity)
//   public:
//       std::optional<std::int64_t> CourseId;     // number
//       std::optional<std::string> CourseTitle;   // text
//       std::optional<pf::fw::ObjectList> Modules; // plain list
//       PF_FIELDS(CourseId, CourseTitle, Modules)
//       static std::string convertPropertyClassFor_Modules() { return "ModuleEntity"; }
//   };
//   PF_REGISTER_CLASS(CourseEntity)
//
// and, in one source file (the header's own .cpp): PF_DEFINE_CLASS(CourseEntity).
//
// The field's C++ type gives its kind (see FieldKind). PF_REGISTER_CLASS, after the class in its
// header, registers it at start-up in every program that includes the header, so creating it from
// its name works even where no code names the type. PF_DEFINE_CLASS emits the class's description,
// its field accessors and its table of virtual functions once: left in the header they were
// compiled again in every file that includes it, which was half the build.
// The element class of a list or dictionary field is named by a static member
// `convertPropertyClassFor_<Field>` answering a class name (text) or a ClassInfo.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Value.h"

namespace simdjson::dom {
class element;
}
namespace pf {
class JsonDocument;
}

namespace pf::fw {

class ActiveObject;
class ClassInfo;
class Object;
using ActiveObjectPtr = std::shared_ptr<ActiveObject>;
using ObjectList = std::vector<Object>;

// A dynamic object as fields hold it: a JSON value (null included), a record, or a list of objects.
class Object {
public:
    Object() = default;  // the null marker
    Object(pf::Value value) : v_(std::move(value)) {}
    Object(ActiveObjectPtr entity) : v_(std::move(entity)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<ActiveObject, T>>>
    Object(std::shared_ptr<T> entity) : v_(ActiveObjectPtr(std::move(entity))) {}
    Object(ObjectList list) : v_(std::move(list)) {}
    // The value made where it stays, from what makes it.
    template <class... Made>
    explicit Object(std::in_place_t, Made&&... made) : v_(std::in_place_index<0>, std::forward<Made>(made)...) {}

    bool isValue() const { return v_.index() == 0; }
    bool isNull() const { return isValue() && std::get<0>(v_).isNull(); }
    bool isEntity() const { return v_.index() == 1; }
    bool isList() const { return v_.index() == 2; }

    const pf::Value* value() const { return std::get_if<pf::Value>(&v_); }
    pf::Value* value() { return std::get_if<pf::Value>(&v_); }
    ActiveObjectPtr entity() const { return isEntity() ? std::get<1>(v_) : nullptr; }
    template <class T>
    std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(entity()); }
    const ObjectList* list() const { return std::get_if<ObjectList>(&v_); }
    ObjectList* list() { return std::get_if<ObjectList>(&v_); }

    // Records become their JSON objects, lists their JSON lists.
    pf::Value toJson() const;
    // Records are copied field by field, recursively; values and lists by value.
    Object deepCopy() const;

private:
    std::variant<pf::Value, ActiveObjectPtr, ObjectList> v_;
};

// Distinct types so that a field's C++ type tells its kind.
struct MutableList : ObjectList {
    using ObjectList::ObjectList;
    MutableList() = default;
    explicit MutableList(ObjectList l) : ObjectList(std::move(l)) {}
};
struct Dictionary : Object {
    using Object::Object;
    Dictionary() = default;
    Dictionary(Object o) : Object(std::move(o)) {}
};

using JsonDocumentPtr = std::shared_ptr<const pf::JsonDocument>;

// A mutable list field (FieldKind::MutableList) that a record read from a kept document fills only
// when it is first read, so that an answer's long list becomes Values only if someone asks for it.
// Reading it is not safe from several threads at once.
class DeferredList {
public:
    // The list, made from the document on first read.
    const std::optional<MutableList>& get() const;
    // The list as it stands from now on: what was deferred is dropped.
    std::optional<MutableList>& replace();
    // Whether the field holds a list, and how long it is, without making it.
    bool has_value() const { return pending_ || list_.has_value(); }
    std::size_t size() const;
    // Keeps the document and its list node instead of the list.
    void defer(JsonDocumentPtr document, const simdjson::dom::element& list);

private:
    struct Pending;
    mutable std::optional<MutableList> list_;
    mutable std::shared_ptr<const Pending> pending_;
};

enum class FieldKind {
    Int,          // std::optional<int>: a number object
    Int64,        // std::optional<std::int64_t>
    Double,       // std::optional<double>
    Text,         // std::optional<std::string>
    List,         // std::optional<ObjectList>: plain list, elements may become records
    Dictionary,   // std::optional<Dictionary>: a JSON object, or one record of the element class
    Entity,       // std::shared_ptr<SomeRecord>
    Object,       // std::optional<Object>: any value, unchanged
    MutableList,  // std::optional<MutableList>: JSON list unchanged, an object gives an empty list
    PlainInt,     // int or std::int64_t: never filled from JSON
    PlainBool,    // bool: never filled from JSON
};

std::string_view fieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // The record class of an Entity field.
    const ClassInfo& (*entityClass)() = nullptr;
    // Absent when the field is empty; numbers and plain fields come as values.
    std::function<std::optional<Object>(const ActiveObject&)> get;
    // Stores a value of the field's kind, coercing values lightly (a number into a text field as
    // its text, a text into a number field as the number it spells); nullopt empties the field.
    // Answers false, leaving the field alone, when the value cannot be held. What it holds is
    // moved in from the argument.
    std::function<bool(ActiveObject&, std::optional<Object>)> set;
    // For the number and text kinds: fills the field straight from a JSON value by the mapping
    // rules (a number field takes numbers, texts that spell one and null as 0; a text field takes
    // anything but null, as its text). The second form may take the value's text. Other kinds go
    // through an Object and set.
    void (*readJson)(ActiveObject&, const pf::Value&) = nullptr;
    void (*takeJson)(ActiveObject&, pf::Value&&) = nullptr;
    // The same from a node of a kept document, by the same rules.
    void (*readNode)(ActiveObject&, const simdjson::dom::element&) = nullptr;
    // For the two list kinds: the field's list, emptied, for a JSON list to fill in place.
    ObjectList& (*freshList)(ActiveObject&) = nullptr;
    // For a deferred list: keeps a document's list node to be made into the list when first read.
    void (*deferJson)(ActiveObject&, JsonDocumentPtr, const simdjson::dom::element&) = nullptr;
};

class ClassInfo {
public:
    using Factory = std::function<ActiveObjectPtr()>;
    using ElementHook = std::function<const ClassInfo*()>;

    ClassInfo(std::string name, const ClassInfo* base, Factory factory);

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    // This class and its bases up to the root, this class first.
    std::vector<const ClassInfo*> chain() const;
    bool isSubclassOf(const ClassInfo& other) const;  // true for the class itself
    bool isKindOf(std::string_view className) const;

    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    // Fields of the root base first, each class's in declaration order.
    const std::vector<const FieldInfo*>& allFields() const;
    const FieldInfo* field(std::string_view name) const;  // own or inherited
    // The fields, own or inherited, that take the JSON key `name`; nullptr for none.
    const std::vector<const FieldInfo*>* fieldsNamed(std::string_view name) const;
    // fieldsNamed for the keys of one JSON object in turn (defined below).
    class KeyCursor;

    // The element class named for a field by this class or a base (the nearest wins).
    const ClassInfo* elementClassFor(std::string_view field) const;

    // A new instance; nullptr for a class that cannot be made (abstract).
    ActiveObjectPtr create() const;
    // Only a JSON object builds an instance. The second form moves the values into the fields.
    ActiveObjectPtr fromJson(const pf::Value& json) const;
    ActiveObjectPtr fromJson(pf::Value&& json) const;
    // The same from a node of a kept document (see ActiveObject::assignJson).
    ActiveObjectPtr fromJson(const simdjson::dom::element& json, const JsonDocumentPtr& document) const;

    // Registration (used by PF_FIELDS).
    void addField(FieldInfo field);
    void setElementClass(std::string field, ElementHook hook);

private:
    std::string name_;
    const ClassInfo* base_;
    Factory factory_;
    std::vector<FieldInfo> fields_;
    std::map<std::string, ElementHook, std::less<>> elementHooks_;

    // An element class is looked up by its name the first time it is asked for, and kept once
    // found: a class that only its name refers to registers on first use.
    struct ElementSlot {
        const ElementHook* hook = nullptr;
        mutable std::atomic<const ClassInfo*> found{nullptr};
        const ClassInfo* resolve() const;
    };
    // Built on first use, once the class and its bases have declared their fields; answers are
    // decoded on worker threads too.
    struct NamedFields {
        std::string_view name;
        std::vector<const FieldInfo*> fields;
    };
    struct Lookup {
        std::vector<const FieldInfo*> all;
        std::vector<NamedFields> named;  // by each name's first field, root class first
        std::unordered_map<std::string_view, std::size_t> byName;  // the index in `named`
        std::unordered_map<std::string_view, ElementSlot> elements;  // the nearest class's hook
        // Where the last object's first key was found: the next object's is tried there first.
        mutable std::atomic<std::size_t> firstFound{0};
    };
    const Lookup& lookup() const;
    mutable std::once_flag lookupOnce_;
    mutable std::atomic<bool> lookupMade_{false};
    mutable Lookup lookup_;

public:
    // The keys of a JSON object mostly come in the order the fields are declared, so the name
    // after the last one found is tried first, before any hashing; the objects of one answer
    // mostly start with the same key, so the first is tried where the last object's first was.
    class KeyCursor {
    public:
        explicit KeyCursor(const ClassInfo& cls);
        const std::vector<const FieldInfo*>* fieldsNamed(std::string_view name);
        // How many names the class's fields take, and the place among them of the one found last.
        std::size_t names() const;
        std::size_t found() const { return next_ - 1; }

    private:
        const Lookup& lookup_;
        std::size_t next_;
        bool first_ = true;
    };
};

class ClassRegistry {
public:
    static ClassRegistry& shared();
    // Registers a class once; a second definition under the same name keeps the first.
    const ClassInfo& define(std::unique_ptr<ClassInfo> info);
    const ClassInfo* find(std::string_view name) const;
    ActiveObjectPtr create(std::string_view name) const;
    // False when either name is unknown.
    bool isKindOf(std::string_view className, std::string_view baseName) const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
};

// The root of every registered class.
class ActiveObject : public std::enable_shared_from_this<ActiveObject> {
public:
    using pfFieldsOwner = void;
    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const { return staticClass(); }

    ActiveObject() = default;
    ActiveObject(const ActiveObject&) = default;
    ActiveObject& operator=(const ActiveObject&) = default;
    virtual ~ActiveObject() = default;

    const std::string& className() const { return classInfo().name(); }
    bool isKindOf(std::string_view className) const { return classInfo().isKindOf(className); }
    bool isKindOf(const ClassInfo& cls) const { return classInfo().isSubclassOf(cls); }

    // By key, the field's exact name. An unknown key gives nothing / false.
    std::optional<Object> valueForKey(std::string_view key) const;
    bool setValueForKey(std::string_view key, const std::optional<Object>& value);
    // Setters by name: a field F has the setter "set" + F with its first letter in upper case +
    // ":" ("setTitle:" for Title). Setting through a setter stores the value as given.
    bool respondsToSetter(std::string_view selector) const;
    bool performSetter(std::string_view selector, const std::optional<Object>& value);

    // Fills the declared fields from the JSON object's keys of exactly the same names.
    void assignJson(const pf::ValueObject& json);
    // The same, moving the values into the fields; `json` is left with emptied values.
    void assignJson(pf::ValueObject&& json);
    // The same from an object node of a kept document, as if from the Value it reads as: values
    // are read in place, records built straight from their nodes, and only what a field keeps as
    // JSON is made into Values (a deferred list keeps the document and its node). At a key that a
    // field takes a second time it stops and answers false, the record half filled: the Value
    // keeps only the key's last value (ClassInfo::fromJson then reads that instead).
    bool assignJson(const simdjson::dom::element& object, const JsonDocumentPtr& document);
    // Every declared field that holds something, bases first, in declaration order.
    pf::Value toJson() const;
    // A new instance of the same class with every field copied (records recursively).
    ActiveObjectPtr copy() const;
};

// Builds an instance of T (or of the class named) from JSON; nullptr unless the JSON is an object.
template <class T>
std::shared_ptr<T> fromJson(const pf::Value& json) {
    return std::dynamic_pointer_cast<T>(T::staticClass().fromJson(json));
}
ActiveObjectPtr fromJson(std::string_view className, const pf::Value& json);

namespace detail {

template <class M>
struct FieldTraits;
template <> struct FieldTraits<std::optional<int>> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<std::optional<std::int64_t>> { static constexpr FieldKind kind = FieldKind::Int64; };
template <> struct FieldTraits<std::optional<double>> { static constexpr FieldKind kind = FieldKind::Double; };
template <> struct FieldTraits<std::optional<std::string>> { static constexpr FieldKind kind = FieldKind::Text; };
template <> struct FieldTraits<std::optional<ObjectList>> { static constexpr FieldKind kind = FieldKind::List; };
template <> struct FieldTraits<std::optional<Dictionary>> { static constexpr FieldKind kind = FieldKind::Dictionary; };
template <> struct FieldTraits<std::optional<Object>> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct FieldTraits<std::optional<MutableList>> { static constexpr FieldKind kind = FieldKind::MutableList; };
template <> struct FieldTraits<DeferredList> { static constexpr FieldKind kind = FieldKind::MutableList; };
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::PlainInt; };
template <> struct FieldTraits<std::int64_t> { static constexpr FieldKind kind = FieldKind::PlainInt; };
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::PlainBool; };
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static_assert(std::is_base_of_v<ActiveObject, T>, "a record field holds an active object");
    static constexpr FieldKind kind = FieldKind::Entity;
};

// Reading and writing a member as an Object, by kind (FieldAccess.cpp).
std::optional<Object> load(const std::optional<int>& m);
std::optional<Object> load(const std::optional<std::int64_t>& m);
std::optional<Object> load(const std::optional<double>& m);
std::optional<Object> load(const std::optional<std::string>& m);
std::optional<Object> load(const std::optional<ObjectList>& m);
std::optional<Object> load(const std::optional<Dictionary>& m);
std::optional<Object> load(const std::optional<Object>& m);
std::optional<Object> load(const std::optional<MutableList>& m);
inline std::optional<Object> load(const DeferredList& m) { return load(m.get()); }
std::optional<Object> load(int m);
std::optional<Object> load(std::int64_t m);
std::optional<Object> load(bool m);
bool store(std::optional<int>& m, std::optional<Object> v);
bool store(std::optional<std::int64_t>& m, std::optional<Object> v);
bool store(std::optional<double>& m, std::optional<Object> v);
bool store(std::optional<std::string>& m, std::optional<Object> v);
bool store(std::optional<ObjectList>& m, std::optional<Object> v);
bool store(std::optional<Dictionary>& m, std::optional<Object> v);
bool store(std::optional<Object>& m, std::optional<Object> v);
bool store(std::optional<MutableList>& m, std::optional<Object> v);
inline bool store(DeferredList& m, std::optional<Object> v) { return store(m.replace(), std::move(v)); }
bool store(int& m, std::optional<Object> v);
bool store(std::int64_t& m, std::optional<Object> v);
bool store(bool& m, std::optional<Object> v);

template <class T>
std::optional<Object> load(const std::shared_ptr<T>& m) {
    if (!m) return std::nullopt;
    return Object(ActiveObjectPtr(m));
}
template <class T>
bool store(std::shared_ptr<T>& m, std::optional<Object> v) {
    if (!v || v->isNull()) {
        m.reset();
        return true;
    }
    auto record = v->as<T>();
    if (!record) return false;
    m = std::move(record);
    return true;
}

template <class T>
const ClassInfo& entityClassOf() {
    return T::staticClass();
}

inline const ClassInfo* resolveClass(std::string_view name) { return ClassRegistry::shared().find(name); }
inline const ClassInfo* resolveClass(const ClassInfo& info) { return &info; }

// A JSON list's values as objects, moved out of it.
ObjectList valuesOf(pf::ValueList&& list);

// Filling a number or text member from JSON (FieldAccess.cpp).
void readJson(std::optional<int>& m, const pf::Value& v);
void readJson(std::optional<std::int64_t>& m, const pf::Value& v);
void readJson(std::optional<double>& m, const pf::Value& v);
void readJson(std::optional<std::string>& m, const pf::Value& v);
void readJson(std::optional<std::string>& m, pf::Value&& v);
void readJson(std::optional<int>& m, const simdjson::dom::element& node);
void readJson(std::optional<std::int64_t>& m, const simdjson::dom::element& node);
void readJson(std::optional<double>& m, const simdjson::dom::element& node);
void readJson(std::optional<std::string>& m, const simdjson::dom::element& node);

template <class P>
struct MemberOf;
template <class S, class M>
struct MemberOf<M S::*> {
    using Self = S;
    using Type = M;
};

template <auto Member>
void declareField(ClassInfo& info, const char* name) {
    using Self = typename MemberOf<decltype(Member)>::Self;
    using M = typename MemberOf<decltype(Member)>::Type;
    FieldInfo f;
    f.name = name;
    f.kind = FieldTraits<M>::kind;
    if constexpr (FieldTraits<M>::kind == FieldKind::Entity) f.entityClass = &entityClassOf<typename M::element_type>;
    f.get = [](const ActiveObject& o) { return load(static_cast<const Self&>(o).*Member); };
    f.set = [](ActiveObject& o, std::optional<Object> v) { return store(static_cast<Self&>(o).*Member, std::move(v)); };
    if constexpr (requires(M& m, const pf::Value& v) { readJson(m, v); }) {
        f.readJson = [](ActiveObject& o, const pf::Value& v) { readJson(static_cast<Self&>(o).*Member, v); };
        f.takeJson = [](ActiveObject& o, pf::Value&& v) { readJson(static_cast<Self&>(o).*Member, std::move(v)); };
        f.readNode = [](ActiveObject& o, const simdjson::dom::element& node) { readJson(static_cast<Self&>(o).*Member, node); };
    }
    if constexpr (std::is_same_v<M, DeferredList>) {
        f.freshList = [](ActiveObject& o) -> ObjectList& { return (static_cast<Self&>(o).*Member).replace().emplace(); };
        f.deferJson = [](ActiveObject& o, JsonDocumentPtr document, const simdjson::dom::element& list) {
            (static_cast<Self&>(o).*Member).defer(std::move(document), list);
        };
    } else if constexpr (FieldTraits<M>::kind == FieldKind::List || FieldTraits<M>::kind == FieldKind::MutableList) {
        f.freshList = [](ActiveObject& o) -> ObjectList& { return (static_cast<Self&>(o).*Member).emplace(); };
    }
    info.addField(std::move(f));
}

template <class Class, class Base>
const ClassInfo& defineClass(const char* name, ActiveObjectPtr (*create)()) {
    auto info = std::make_unique<ClassInfo>(name, &Base::staticClass(), create);
    if constexpr (std::is_same_v<typename Class::pfFieldsOwner, Class>) Class::pfDeclareFields(*info);
    return ClassRegistry::shared().define(std::move(info));
}

}  // namespace detail
}  // namespace pf::fw

// Placed first in the class body; leaves the access public. The class must be default-constructible.
// Its first virtual function is declared here and defined by PF_DEFINE_CLASS, so the class's
// virtual table lives in that one file.
#define PF_ACTIVE_OBJECT(Class, Base)                                  \
public:                                                               \
    using pfSelf = Class;                                             \
    using pfBase = Base;                                              \
    static constexpr const char* pfName = #Class;                     \
    static ::pf::fw::ActiveObjectPtr pfCreate();                      \
    static const ::pf::fw::ClassInfo& staticClass();                  \
    const ::pf::fw::ClassInfo& classInfo() const override;

// At namespace scope after the class: registers it by name before main runs.
#define PF_REGISTER_CLASS(Class) \
    [[maybe_unused]] static const bool PF_FW_CONCAT(pfRegistered_, __COUNTER__) = (Class::staticClass(), true);
#define PF_FW_CONCAT(a, b) PF_FW_CONCAT2(a, b)
#define PF_FW_CONCAT2(a, b) a##b

// In one source file, at namespace scope where the class can be named: what PF_ACTIVE_OBJECT declares.
#define PF_DEFINE_CLASS(Class)                                                                 \
    ::pf::fw::ActiveObjectPtr Class::pfCreate() { return std::make_shared<Class>(); }          \
    const ::pf::fw::ClassInfo& Class::staticClass() {                                         \
        static const ::pf::fw::ClassInfo& info =                                               \
            ::pf::fw::detail::defineClass<Class, Class::pfBase>(Class::pfName, &Class::pfCreate); \
        return info;                                                                           \
    }                                                                                          \
    const ::pf::fw::ClassInfo& Class::classInfo() const { return staticClass(); }

// The class's own fields in declaration order, by member name. A template, so that only the file
// that defines the class (PF_DEFINE_CLASS) instantiates the accessors.
#define PF_FIELDS(...)                                                      \
    using pfFieldsOwner = pfSelf;                                           \
    template <class Info>                                                   \
    static void pfDeclareFields(Info& pfInfo) {                             \
        PF_FW_FOR_EACH(PF_FW_DECLARE_FIELD, __VA_ARGS__)                    \
    }

#define PF_FW_DECLARE_FIELD(Name)                                                                      \
    ::pf::fw::detail::declareField<&pfSelf::Name>(pfInfo, #Name);                                      \
    [&pfInfo]<class S>(S*) {                                                                           \
        if constexpr (requires { S::convertPropertyClassFor_##Name(); })                               \
            pfInfo.setElementClass(#Name, [] {                                                         \
                return ::pf::fw::detail::resolveClass(S::convertPropertyClassFor_##Name());            \
            });                                                                                        \
    }(static_cast<pfSelf*>(nullptr));

#define PF_FW_PARENS ()
#define PF_FW_EXPAND(...) PF_FW_EXPAND3(PF_FW_EXPAND3(PF_FW_EXPAND3(PF_FW_EXPAND3(__VA_ARGS__))))
#define PF_FW_EXPAND3(...) PF_FW_EXPAND2(PF_FW_EXPAND2(PF_FW_EXPAND2(PF_FW_EXPAND2(__VA_ARGS__))))
#define PF_FW_EXPAND2(...) PF_FW_EXPAND1(PF_FW_EXPAND1(PF_FW_EXPAND1(PF_FW_EXPAND1(__VA_ARGS__))))
#define PF_FW_EXPAND1(...) __VA_ARGS__
#define PF_FW_FOR_EACH(macro, ...) __VA_OPT__(PF_FW_EXPAND(PF_FW_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define PF_FW_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(PF_FW_FOR_EACH_AGAIN PF_FW_PARENS(macro, __VA_ARGS__))
#define PF_FW_FOR_EACH_AGAIN() PF_FW_FOR_EACH_HELPER
