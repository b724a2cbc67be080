/*
 * Declares small entity classes with the field macros and checks how their fields are filled from
 * JSON, written back, set by key and copied. The macros give a class its static description, and
 * building records, listing fields and finding element classes go through that. The conversion
 * rules sit in one table, run for JSON that is kept and JSON that is moved. The later tests read
 * the same kind of records from a kept document and hold them against records built from a Value.
 * CourseEntity is the main subject, and the order of its fields shows in the expected texts.
 */
#include "platform/framework/ActiveObject.h"

#include <gtest/gtest.h>

#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonPlain.h"

namespace {

using pf::Value;
using pf::fw::Object;
using pf::fw::ObjectList;

class ModuleEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ModuleEntity, pf::fw::ActiveObject)
    std::optional<std::string> Name;
    PF_FIELDS(Name)
};
// CourseEntity gives this class by its name as text for the elements of Modules. Classes reached
// only through staticClass(), such as RetitledCourse, do without this line.
PF_REGISTER_CLASS(ModuleEntity)
PF_DEFINE_CLASS(ModuleEntity)

class BaseEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(BaseEntity, pf::fw::ActiveObject)
    std::optional<std::int64_t> getTime;
    // Inherited by CourseEntity and listed before that class's own fields, so getTime leads the
    // written JSON wherever it has a value.
    PF_FIELDS(getTime)
};
PF_REGISTER_CLASS(BaseEntity)
PF_DEFINE_CLASS(BaseEntity)

class CourseEntity : public BaseEntity {
    // Has optional scalars, lists and dictionaries with and without an element class, a nested
    // record, a value of any kind, a mutable list and two plain members, so one class can carry
    // the whole mapping table.
    PF_ACTIVE_OBJECT(CourseEntity, BaseEntity)
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> Title;
    std::optional<double> Score;
    std::optional<int> Rank;
    std::optional<ObjectList> Modules;
    std::optional<ObjectList> Tags;
    std::optional<pf::fw::Dictionary> Extra;
    std::optional<pf::fw::Dictionary> Lead;
    std::shared_ptr<ModuleEntity> Main;
    std::optional<Object> Data;
    std::optional<pf::fw::MutableList> Items;
    // Plain members have no empty state: they are written even when nothing set them, as 0 and
    // false, while an optional field without a value is left out. JSON does not fill them.
    int plainCount = 0;
    bool plainFlag = false;
    // The order given here is the order of ownFields() and of the written JSON. Adding or moving a
    // field changes the count of 13, the list of kinds and several expected texts below.
    PF_FIELDS(CourseId, Title, Score, Rank, Modules, Tags, Extra, Lead, Main, Data, Items, plainCount, plainFlag)
    static std::string convertPropertyClassFor_Modules() { return "ModuleEntity"; }
    // An element class may be given as its description, as here, or by name, as for Modules.
    // Having one means the dictionary goes through that class: {"Name":"n","Other":1} comes back
    // as {"Name":"n"}, since ModuleEntity has no field Other.
    static const pf::fw::ClassInfo& convertPropertyClassFor_Lead() { return ModuleEntity::staticClass(); }
};
PF_REGISTER_CLASS(CourseEntity)
PF_DEFINE_CLASS(CourseEntity)

std::shared_ptr<CourseEntity> course(const char* json) { return pf::fw::fromJson<CourseEntity>(pf::parseJson(json).value()); }

TEST(ClassRegistry, CreatesByNameAndTellsKinds) {
    auto& registry = pf::fw::ClassRegistry::shared();
    auto made = registry.create("CourseEntity");
    ASSERT_TRUE(std::dynamic_pointer_cast<CourseEntity>(made));
    // Kinds are answered upwards only: a CourseEntity is a BaseEntity and an ActiveObject, but a
    // BaseEntity is no CourseEntity.
    EXPECT_TRUE(made->isKindOf("BaseEntity"));
    EXPECT_TRUE(made->isKindOf("ActiveObject"));
    EXPECT_FALSE(made->isKindOf("ModuleEntity"));
    EXPECT_TRUE(registry.isKindOf("CourseEntity", "BaseEntity"));
    EXPECT_FALSE(registry.isKindOf("BaseEntity", "CourseEntity"));
    // An unknown name gives a null pointer, so a caller has to test what create() returns.
    EXPECT_FALSE(registry.create("NoSuchEntity"));
    std::vector<std::string> chain;
    for (const auto* c : CourseEntity::staticClass().chain()) chain.push_back(c->name());
    // The chain starts with the class itself and ends with the root, the reverse of the order in
    // which fields are listed.
    EXPECT_EQ(chain, (std::vector<std::string>{"CourseEntity", "BaseEntity", "ActiveObject"}));
}

TEST(ClassRegistry, FieldsKeepDeclarationOrderOwnAndInherited) {
    std::vector<std::string> own, all;
    for (const auto& f : CourseEntity::staticClass().ownFields()) own.push_back(f.name);
    for (const auto* f : CourseEntity::staticClass().allFields())
        all.push_back(f->name + ":" + std::string(pf::fw::fieldKindName(f->kind)));
    EXPECT_EQ(own.front(), "CourseId");
    // Counts only what CourseEntity declares; allFields() below has 14 because getTime of the base
    // is put in front.
    EXPECT_EQ(own.size(), 13u);
    EXPECT_EQ(all, (std::vector<std::string>{
                       "getTime:int64", "CourseId:int64", "Title:text", "Score:double", "Rank:int", "Modules:list", "Tags:list",
                       "Extra:dictionary", "Lead:dictionary", "Main:entity", "Data:object", "Items:mutable list",
                       "plainCount:plain int", "plainFlag:plain bool"}));
    // Addresses are compared: the name given for Modules has to lead to the one description of
    // ModuleEntity, not to an equal one. Tags declares no element class and gives null.
    EXPECT_EQ(CourseEntity::staticClass().elementClassFor("Modules"), &ModuleEntity::staticClass());
    EXPECT_EQ(CourseEntity::staticClass().elementClassFor("Tags"), nullptr);
}

// One row per mapping rule: the JSON given and the field's JSON afterwards (absent: empty).
struct MappingCase {
    // Becomes part of the gtest name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    const char* json;
    const char* field;
    // No value here means the field stays empty. That differs from the text "null", which
    // GenericKeepsNull expects because a field of any kind can hold a null.
    std::optional<const char*> expected;
};

// Null and unfit input are told apart: null makes a number field 0 but leaves a text field empty,
// while a list given to a number leaves it empty. Fractions are cut toward zero, so -2.7 reads as
// -2, and -2147483648.5 still fits the 32-bit Rank as -2147483648, whereas 2147483648 is one too
// many and reads as no value. A list with an element class drops what is no object but keeps {},
// which becomes a record with no fields set.
const MappingCase kMapping[] = {
    {"ExactKeyCase", R"({"CourseId": 5})", "CourseId", "5"},
    {"LowerCaseKeyIgnored", R"({"courseid": 5})", "CourseId", std::nullopt},
    {"NumberFromText", R"({"CourseId": "123"})", "CourseId", "123"},
    {"NumberFromNull", R"({"CourseId": null})", "CourseId", "0"},
    {"NumberFromListEmpty", R"({"CourseId": [1]})", "CourseId", std::nullopt},
    {"NumberFromDoubleTruncates", R"({"CourseId": -2.7})", "CourseId", "-2"},
    // Numbers a 64-bit or a 32-bit field cannot hold read as no value.
    {"NumberPastInt64Empty", R"({"CourseId": 1.9e19})", "CourseId", std::nullopt},
    {"NumberPastUint64Empty", R"({"CourseId": 18446744073709551616})", "CourseId", std::nullopt},
    {"NumberBelowInt64Empty", R"({"CourseId": -1e30})", "CourseId", std::nullopt},
    {"NumberFromHugeTextEmpty", R"({"CourseId": "1e300"})", "CourseId", std::nullopt},
    {"NumberFromNanTextEmpty", R"({"CourseId": "nan"})", "CourseId", std::nullopt},
    {"NumberFromInfTextEmpty", R"({"CourseId": "-inf"})", "CourseId", std::nullopt},
    {"NumberAtInt64Edge", R"({"CourseId": -9223372036854775808})", "CourseId", "-9223372036854775808"},
    {"SmallNumberPastInt32Empty", R"({"Rank": 2147483648})", "Rank", std::nullopt},
    {"SmallNumberPastInt32DoubleEmpty", R"({"Rank": 1.9e19})", "Rank", std::nullopt},
    {"SmallNumberFromInfTextEmpty", R"({"Rank": "inf"})", "Rank", std::nullopt},
    {"SmallNumberAtInt32Edge", R"({"Rank": -2147483648.5})", "Rank", "-2147483648"},
    {"NumberFromTrue", R"({"Rank": true})", "Rank", "1"},
    {"SmallNumberFromText", R"({"Rank": " 7"})", "Rank", "7"},
    {"SmallNumberFromObjectEmpty", R"({"Rank": {"a":1}})", "Rank", std::nullopt},
    {"DoubleKeepsFraction", R"({"Score": "2.5"})", "Score", "2.5"},
    {"DoubleFromInteger", R"({"Score": 3})", "Score", "3"},
    {"TextKeepsText", R"({"Title": "t"})", "Title", R"("t")"},
    {"TextFromNumber", R"({"Title": 123})", "Title", R"("123")"},
    {"TextFromListDescription", R"({"Title": [1, "x"]})", "Title", R"json("(1, x)")json"},
    {"TextFromNullEmpty", R"({"Title": null})", "Title", std::nullopt},
    {"ListWithElementClassDropsNonObjects", R"({"Modules": [{"Name":"a"}, 3, {"Name":"b"}, {}]})", "Modules",
     R"([{"Name":"a"},{"Name":"b"},{}])"},
    {"ListWithoutElementClassKeepsValues", R"({"Tags": [1, "x", {"k":1}]})", "Tags", R"([1,"x",{"k":1}])"},
    {"ListFromObjectEmpty", R"({"Tags": {"k":1}})", "Tags", std::nullopt},
    {"DictionaryUnchanged", R"({"Extra": {"k":[1]}})", "Extra", R"({"k":[1]})"},
    {"DictionaryWithElementClass", R"({"Lead": {"Name":"n","Other":1}})", "Lead", R"({"Name":"n"})"},
    {"DictionaryFromTextEmpty", R"({"Extra": "x"})", "Extra", std::nullopt},
    {"EntityFromObject", R"({"Main": {"Name":"m"}})", "Main", R"({"Name":"m"})"},
    {"EntityFromListEmpty", R"({"Main": [{"Name":"m"}]})", "Main", std::nullopt},
    {"GenericKeepsAnything", R"({"Data": [1, {"a":null}]})", "Data", R"([1,{"a":null}])"},
    {"GenericKeepsNull", R"({"Data": null})", "Data", "null"},
    {"MutableListUnchanged", R"({"Items": [{"Name":"a"}]})", "Items", R"([{"Name":"a"}])"},
    {"MutableListFromObjectEmptyList", R"({"Items": {"a":1}})", "Items", "[]"},
    {"MutableListFromTextEmpty", R"({"Items": "x"})", "Items", std::nullopt},
    {"PlainIntNeverFilled", R"({"plainCount": 4})", "plainCount", "0"},
    {"PlainBoolNeverFilled", R"({"plainFlag": true})", "plainFlag", "false"},
};

class Mapping : public ::testing::TestWithParam<MappingCase> {};

// Both forms: from JSON kept by the caller, and from JSON moved into the fields.
TEST_P(Mapping, FollowsTheDeclaredKind) {
    const auto& c = GetParam();
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "copied");
        auto record = moved ? std::dynamic_pointer_cast<CourseEntity>(CourseEntity::staticClass().fromJson(pf::parseJson(c.json).value()))
                            : course(c.json);
        ASSERT_TRUE(record);
        auto value = record->valueForKey(c.field);
        if (!c.expected) {
            EXPECT_FALSE(value) << pf::writeJson(value->toJson());
            // Goes on to the other form; a return here would leave the moved one untested for the
            // rows that expect no value.
            continue;
        }
        ASSERT_TRUE(value);
        // Compared as written JSON, which lets one table cover fields of different C++ types. A
        // Score of 3 is therefore expected as 3 and not 3.0.
        EXPECT_EQ(pf::writeJson(value->toJson()), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, Mapping, ::testing::ValuesIn(kMapping),
                         [](const auto& info) { return std::string(info.param.name); });

// A subclass that declares a field of its base's name again: one key fills both, and moving the
// value into the fields gives the base's a copy first.
class RetitledCourse : public CourseEntity {
    // The new Title hides the base's but does not replace it: a record has two members of that
    // name, each filled on its own.
    PF_ACTIVE_OBJECT(RetitledCourse, CourseEntity)
    std::optional<std::string> Title;
    PF_FIELDS(Title)
};
PF_DEFINE_CLASS(RetitledCourse)

TEST(ActiveObjectJson, AKeyOfTwoFieldsFillsBoth) {
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "copied");
        // Parsed anew in each round, because the moved form gives the value away.
        auto json = pf::parseJson(R"({"Title": "a title longer than a short text"})").value();
        auto record = std::dynamic_pointer_cast<RetitledCourse>(
            moved ? RetitledCourse::staticClass().fromJson(std::move(json)) : RetitledCourse::staticClass().fromJson(json));
        ASSERT_TRUE(record);
        // Were the text moved into the first field filled, the second would read a moved-from
        // string. Checking both members catches that in either order.
        EXPECT_EQ(record->Title, "a title longer than a short text");
        // The cast reaches the base's Title, which the subclass's member hides.
        EXPECT_EQ(static_cast<CourseEntity&>(*record).Title, "a title longer than a short text");
    }
}

class LongNames : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(LongNames, pf::fw::ActiveObject)
public:
    std::optional<int> firstNumber;
    std::optional<int> secondNumber;
    PF_FIELDS(firstNumber, secondNumber)
};
PF_DEFINE_CLASS(LongNames)

// Keys are looked up in the order the fields are declared first, an object's first key where
// the last object's first was found; any other order, keys of no field between them and names
// that differ from a field's in one byte of the same length fill the same fields.
TEST(ActiveObjectJson, KeysInAnyOrderFillTheSameFields) {
    // The first text follows the declaration and the second reverses it. The third puts near
    // misses before the real keys: CourseIx and Titlf have the length of CourseId and Title, Scor
    // is a byte short and getTimes a byte long. The last has a key that begins with a field's
    // whole name, and a rank in the wrong case. None of these may fill a field or disturb the
    // search for the next one.
    const char* const orders[] = {
        R"({"getTime":9,"CourseId":1,"Title":"t","Score":2.5,"Rank":3})",
        R"({"Rank":3,"Score":2.5,"Title":"t","CourseId":1,"getTime":9})",
        R"({"getTime":9,"CourseIx":7,"CourseId":1,"Titlf":"u","x":0,"Title":"t","Scor":1,"Rank":3,"getTimes":8,"Score":2.5})",
        R"({"CourseId":1,"CourseId_that_is_long":5,"Title":"t","getTime":9,"Score":2.5,"Rank":3,"rank":4})",
    };
    for (const char* json : orders) {
        for (bool moved : {false, true}) {
            auto value = pf::parseJson(json).value();
            auto record = std::dynamic_pointer_cast<CourseEntity>(moved ? CourseEntity::staticClass().fromJson(std::move(value))
                                                                        : CourseEntity::staticClass().fromJson(value));
            ASSERT_TRUE(record) << json;
            // One expected text serves all the orders, since writing follows the declaration and
            // not the order the keys came in.
            EXPECT_EQ(pf::writeJson(record->toJson()),
                      R"({"getTime":9,"CourseId":1,"Title":"t","Score":2.5,"Rank":3,"plainCount":0,"plainFlag":false})")
                << json << (moved ? " moved" : " copied");
        }
    }
    // secondNumbex has the same 12 bytes of length as secondNumber and agrees in the first 11, so
    // only a comparison that goes to the end tells them apart.
    auto tail = pf::fw::fromJson<LongNames>(pf::parseJson(R"({"firstNumber":1,"secondNumbex":5})").value());
    EXPECT_EQ(tail->firstNumber, 1);
    EXPECT_EQ(tail->secondNumber, std::nullopt) << "a name that differs in its last byte";
}

TEST(ActiveObjectJson, OnlyAnObjectBuilds) {
    // The result is a null pointer, even for an empty list and for null.
    for (const char* json : {"[]", "\"x\"", "3", "null"}) EXPECT_FALSE(course(json)) << json;
}

// A list field filled again takes the new list in place of the old one, not after it.
TEST(ActiveObjectJson, AListFilledAgainHoldsOnlyTheNewList) {
    auto record = course(R"({"Modules": [{"Name":"a"}, {"Name":"b"}], "Tags": [1, 2], "Items": [1]})");
    // Fills the existing record instead of making a new one. The parsed value is a temporary that
    // ends with this statement, so the record has to own what it keeps of it.
    record->assignJson(*pf::parseJson(R"({"Modules": [{"Name":"c"}], "Tags": [], "Items": [2, 3]})")->objectValue());
    ASSERT_EQ(record->Modules->size(), 1u);
    EXPECT_EQ((*record->Modules)[0].as<ModuleEntity>()->Name, "c");
    // An empty list is still a new list: it has to remove the old tags 1 and 2, not be skipped as
    // having nothing to add.
    EXPECT_TRUE(record->Tags->empty());
    // The mutable list is turned into an ObjectList first, the form in which an Object can hold
    // and write it.
    EXPECT_EQ(pf::writeJson(pf::fw::Object(ObjectList(*record->Items)).toJson()), "[2,3]");
}

TEST(ActiveObjectJson, ListElementsAreRecordsOfTheElementClass) {
    auto record = course(R"({"Modules": [{"Name":"a"}, 3, {"Name":"b"}]})");
    // The 3 in the middle is no object and is dropped without leaving a gap, so "b" moves from
    // index 2 to index 1.
    ASSERT_EQ(record->Modules->size(), 2u);
    EXPECT_EQ((*record->Modules)[1].as<ModuleEntity>()->Name, "b");
}

TEST(ActiveObjectJson, WritesAllFieldsBasesFirstAndReadsBack) {
    auto record = course(R"({"Title":"t","getTime":9,"Main":{"Name":"m"},"Modules":[{"Name":"a"}],"CourseId":1})");
    // Set by hand because JSON cannot fill it. It is written as 3 but reads back as 0, so a round
    // trip keeps the optional fields and loses the plain ones.
    record->plainCount = 3;
    const std::string json = pf::writeJson(record->toJson());
    EXPECT_EQ(json, R"({"getTime":9,"CourseId":1,"Title":"t","Modules":[{"Name":"a"}],"Main":{"Name":"m"},)"
                    R"("plainCount":3,"plainFlag":false})");
    auto back = course(json.c_str());
    EXPECT_EQ(pf::writeJson(back->toJson()), R"({"getTime":9,"CourseId":1,"Title":"t","Modules":[{"Name":"a"}],)"
                                             R"("Main":{"Name":"m"},"plainCount":0,"plainFlag":false})");
}

TEST(ActiveObjectKeys, SettersByExactName) {
    CourseEntity record;
    // A setter's name is "set", the field's name with its first letter raised, and a colon:
    // getTime gives setGetTime:. The case has to match and the colon is required.
    EXPECT_TRUE(record.respondsToSetter("setTitle:"));
    EXPECT_TRUE(record.respondsToSetter("setGetTime:"));
    EXPECT_FALSE(record.respondsToSetter("settitle:"));
    EXPECT_FALSE(record.respondsToSetter("setTitle"));
    EXPECT_TRUE(record.performSetter("setTitle:", Object(Value("x"))));
    EXPECT_EQ(record.Title, "x");
    // Setting by key still converts simple values, here the text "42" to the number 42.
    EXPECT_TRUE(record.setValueForKey("CourseId", Object(Value("42"))));
    EXPECT_EQ(record.CourseId, 42);
    // An object given by key is not built into a record, though the same object under Main in JSON
    // is, as the row EntityFromObject shows. The call answers false.
    EXPECT_FALSE(record.setValueForKey("Main", Object(Value::object({{"Name", "m"}})))) << "no conversion by key";
    EXPECT_FALSE(record.setValueForKey("Missing", Object(Value(1))));
    // No value clears the field and counts as success; false is for a missing field or a value
    // that does not fit.
    EXPECT_TRUE(record.setValueForKey("Title", std::nullopt));
    EXPECT_FALSE(record.Title);
}

TEST(ActiveObjectCopy, CopiesNestedRecords) {
    auto record = course(R"({"Title":"t","Main":{"Name":"m"},"Modules":[{"Name":"a"}]})");
    auto copy = std::dynamic_pointer_cast<CourseEntity>(record->copy());
    ASSERT_TRUE(copy);
    // Main is a shared pointer, so copying the pointer alone would let this change show in the
    // original. The records in the list are checked for the same reason.
    copy->Main->Name = "changed";
    (*copy->Modules)[0].as<ModuleEntity>()->Name = "changed";
    EXPECT_EQ(record->Main->Name, "m");
    EXPECT_EQ((*record->Modules)[0].as<ModuleEntity>()->Name, "a");
    EXPECT_EQ(copy->Title, "t");
}

// Records read from a kept document are the records read from the Value of the same text, field
// kind by field kind and for the odd values the mapping rules bend; a deferred list is made only
// when it is read.
// Every kind of field from CourseEntity, a key (Title) that a field of the base takes too, and a
// deferred list.
class NodeCourse : public CourseEntity {
    // Title is a number here and a text in the base, so one key is converted by two rules: 12.5 is
    // cut to 12 for this field and read as text for the base's.
    PF_ACTIVE_OBJECT(NodeCourse, CourseEntity)
    std::optional<std::int64_t> Title;
    // Can say whether it has a value and how many elements there are before the elements are made;
    // get() makes them.
    pf::fw::DeferredList Later;
    PF_FIELDS(Title, Later)
};
PF_DEFINE_CLASS(NodeCourse)

pf::fw::ActiveObjectPtr fromDocument(const std::string& text) {
    auto document = pf::JsonDocument::read(text);
    // Text that cannot be read gives null, so a test stops at its own assertion and not on a null
    // document.
    if (!document) return nullptr;
    // The document goes in beside its root so that a deferred list can hold on to it and read its
    // elements later.
    return NodeCourse::staticClass().fromJson(document->root(), document);
}

TEST(DocumentMapping, RecordsAreThoseOfTheValueOfTheSameText) {
    // No results are spelled out: the record built from the Value is the reference, with its rules
    // fixed by the mapping table above. A new odd text can be added without working out what it
    // should give.
    const std::string texts[] = {
        R"({"Code":"7","CourseId":5,"Title":"安全","Score":4.5,"Rank":2,"plainCount":9,"plainFlag":true,"unknown":[1]})",
        // numbers from texts, doubles and null; texts from numbers, booleans, lists and objects
        R"({"CourseId":"12","Score":"3.25","Rank":3.9,"Title":12.5})",
        R"({"CourseId":null,"Score":null,"Rank":"x","Title":null})",
        R"({"CourseId":2.75,"Score":18446744073709551615,"Rank":true,"Title":[1,{"a":"b"}]})",
        R"({"CourseId":[1],"Score":{"a":1},"Rank":"","Title":{"k":true}})",
        R"({"CourseId":-9223372036854775808,"Title":false})",
        // numbers past what the field holds, as numbers and as texts
        R"({"CourseId":1.9e19,"Rank":-1e30,"getTime":18446744073709551615})",
        R"({"CourseId":"1e300","Rank":"nan","getTime":"inf"})",
        R"({"CourseId":-1e30,"Rank":4294967296,"getTime":"-inf"})",
        // lists: records of the element class, plain values, things that are no list
        R"({"Modules":[{"Name":"m"},3,"x",{"Name":1,"Name":"2"}],"Tags":["a",1,null,[2]]})",
        R"({"Modules":{"Name":"m"},"Tags":"t","Items":{"a":1},"Later":{"a":1}})",
        R"({"Items":[1,"b",{"c":[]}],"Later":[{"x":1},2],"Data":[{"y":2}]})",
        R"({"Items":"no","Later":5,"Data":null})",
        // dictionaries with and without an element class, a record field
        R"({"Extra":{"a":[1,2],"b":{"c":null}},"Lead":{"Name":"lead"},"Main":{"Name":7}})",
        R"({"Extra":[1],"Lead":"x","Main":[{"Name":"no"}]})",
        // a repeated key keeps its last value, whether it fits or not
        R"({"Title":"first","Title":"last","Rank":1,"Rank":[2]})",
        R"({"Main":{"Name":"a"},"Main":3,"Later":[1],"Later":[2,3]})",
        R"({"unknown":1,"unknown":2,"Title":"kept"})",
        R"({})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Dereferenced without a test, so each text in the list has to be valid JSON.
        auto fromValue = NodeCourse::staticClass().fromJson(*pf::parsePlainJson(text));
        auto fromNode = fromDocument(text);
        ASSERT_TRUE(fromValue && fromNode);
        EXPECT_EQ(fromNode->toJson(), fromValue->toJson());
    }
}

TEST(DocumentMapping, OnlyAnObjectBuildsARecord) {
    for (const char* text : {"[1]", "\"text\"", "3", "null"}) {
        auto document = pf::JsonDocument::read(text);
        // Reading the document succeeds for these texts; it is building a record from a root that
        // is no object that gives null.
        ASSERT_TRUE(document);
        EXPECT_FALSE(NodeCourse::staticClass().fromJson(document->root(), document)) << text;
    }
}

TEST(DocumentMapping, ADeferredListIsMadeWhenFirstReadAndCountedBefore) {
    auto record = std::dynamic_pointer_cast<NodeCourse>(fromDocument(R"({"Later":[{"a":1},"b",[2]]})"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Later.has_value());
    // Asked before the first get(), so the count has to come without the elements having been
    // made.
    EXPECT_EQ(record->Later.size(), 3u);
    // Copied while the list is still unread. The copy has to be able to make its own elements
    // later, even after the original has made its own.
    auto copy = std::dynamic_pointer_cast<NodeCourse>(record->copy());
    ASSERT_TRUE(record->Later.get());
    ASSERT_EQ(record->Later.get()->size(), 3u);
    // The field has no element class, so the elements stay plain values and "b" and [2] are kept
    // beside the object.
    EXPECT_EQ(*(*record->Later.get())[0].value(), pf::Value::object({{"a", 1}}));
    EXPECT_EQ(pf::writeJson(record->valueForKey("Later")->toJson()), R"([{"a":1},"b",[2]])");
    ASSERT_TRUE(copy && copy->Later.get());
    EXPECT_EQ(copy->Later.size(), 3u);

    // Setting the field drops what was deferred.
    auto other = std::dynamic_pointer_cast<NodeCourse>(fromDocument(R"({"Later":[1,2]})"));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->setValueForKey("Later", pf::fw::Object(pf::Value::list({9}))));
    // One element and not two or three: the list that was set replaces the deferred [1,2], which
    // must not come back on a later read.
    EXPECT_EQ(other->Later.size(), 1u);
    EXPECT_TRUE(other->setValueForKey("Later", std::nullopt));
    EXPECT_FALSE(other->Later.has_value());
    // A cleared field answers 0, so size() alone does not tell an empty list from no list;
    // has_value() does.
    EXPECT_EQ(other->Later.size(), 0u);
}

// The list keeps the document it was read from alive.
TEST(DocumentMapping, ADeferredListOutlivesTheReadersHoldOnTheDocument) {
    // Declared outside the block so that the record outlives the local handle on the document.
    pf::fw::ActiveObjectPtr record;
    {
        auto document = pf::JsonDocument::read(R"({"Later":["kept", {"deep":["x"]}]})");
        record = NodeCourse::staticClass().fromJson(document->root(), document);
    }
    auto course = std::dynamic_pointer_cast<NodeCourse>(record);
    // The first get() happens after the block has let go of the document, so the elements, nested
    // ones included, are made from what the list itself kept alive.
    ASSERT_TRUE(course && course->Later.get());
    EXPECT_EQ(pf::writeJson(pf::fw::Object(*course->Later.get()).toJson()), R"(["kept",{"deep":["x"]}])");
}

}  // namespace
