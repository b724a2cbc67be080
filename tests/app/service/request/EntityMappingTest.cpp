// How answers become envelopes and entities, and the system's own dictionary converters.
#include <gtest/gtest.h>

#include <functional>

#include "app/service/request/ObjectCovertDiction.h"
#include "app/service/request/ZTDataEntity.h"
#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Log.h"

namespace {

using pf::fw::Dictionary;
using pf::fw::MutableList;
using pf::fw::Object;
using pf::fw::ObjectList;

// MapCourse refers to this class only by the text "MapModule", so renaming it means changing the
// two convertPropertyClassFor_ methods below as well.
class MapModule : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MapModule, PrjDataEntity)
public:
    std::optional<std::string> Title;
    PF_FIELDS(Title)
};
PF_REGISTER_CLASS(MapModule)
PF_DEFINE_CLASS(MapModule)

class MapCourse : public PrjDataEntity {
    PF_ACTIVE_OBJECT(MapCourse, PrjDataEntity)
public:
    // Being optional lets the cases tell a field that was never set from one that was set to 0.
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> Title;
    // Modules and Tags have the same type on purpose. Only Modules has a convertPropertyClassFor_
    // method, so its elements become MapModule objects while those of Tags stay JSON. Extra and
    // Lead make the same pair for dictionaries.
    std::optional<ObjectList> Modules;
    std::optional<ObjectList> Tags;
    std::optional<Dictionary> Extra;
    std::optional<Dictionary> Lead;
    std::shared_ptr<MapModule> Main;
    std::optional<Object> Any;
    std::optional<MutableList> Items;
    // Listed in PF_FIELDS like the others but not optional; the PlainFieldsAreNeverFilled case
    // relies on that difference.
    int Plain = 0;
    PF_FIELDS(CourseId, Title, Modules, Tags, Extra, Lead, Main, Any, Items, Plain)
    static std::string convertPropertyClassFor_Modules() { return "MapModule"; }
    static std::string convertPropertyClassFor_Lead() { return "MapModule"; }
};
PF_REGISTER_CLASS(MapCourse)
PF_DEFINE_CLASS(MapCourse)

std::shared_ptr<MapCourse> course(const char* json) {
    // Text that doesn't parse and a value that builds no entity both come back as null, so a typo
    // in a case's JSON shows up as the ASSERT_TRUE on the entity failing.
    auto value = pf::parseJson(json);
    return value ? pf::fw::fromJson<MapCourse>(*value) : nullptr;
}

// One row of the mapping table: the JSON to read and the checks to run on the built entity. A
// failed ASSERT inside check leaves only that lambda, which is enough because the call is the last
// step of the test.
struct MappingCase {
    const char* name;
    const char* json;
    std::function<void(const MapCourse&)> check;
};

class EntityMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(EntityMappingTest, FieldTakesTheKeyOfItsNameByDeclaredType) {
    auto entity = course(GetParam().json);
    ASSERT_TRUE(entity) << GetParam().json;
    GetParam().check(*entity);
}

const MappingCase kMappingCases[] = {
    {"KeyCaseMatters", R"({"courseid": 5, "title": "x"})",
     [](const MapCourse& c) {
         // The entity itself is still built from keys that match nothing; only its fields stay
         // unset.
         EXPECT_FALSE(c.CourseId);
         EXPECT_FALSE(c.Title);
     }},
    {"NumberFromText", R"({"CourseId": "123"})", [](const MapCourse& c) { EXPECT_EQ(c.CourseId, 123); }},
    {"TextFromNumber", R"({"Title": 123})", [](const MapCourse& c) { EXPECT_EQ(c.Title, "123"); }},
    {"NullGivesZeroNumberAndNoText", R"({"CourseId": null, "Title": null})",
     [](const MapCourse& c) {
         // An optional equals 0 only when it holds a value, so this proves that null really sets
         // the number. Text given null stays unset, and so does a number given a list.
         EXPECT_EQ(c.CourseId, 0);
         EXPECT_FALSE(c.Title);
     }},
    {"NumberFromListStaysEmpty", R"({"CourseId": [1]})", [](const MapCourse& c) { EXPECT_FALSE(c.CourseId); }},
    {"ListWithElementClassKeepsOnlyObjects", R"({"Modules": [{"Title": "a"}, {"Title": "b"}, {}, 4]})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Modules);
         // Of the four elements the number 4 is dropped, while the empty object still builds a
         // MapModule with no title, which leaves 3.
         ASSERT_EQ(c.Modules->size(), 3u);
         EXPECT_EQ((*c.Modules)[0].as<MapModule>()->Title, "a");
         EXPECT_TRUE((*c.Modules)[2].as<MapModule>());
     }},
    {"ListWithoutElementClassKeepsJson", R"({"Tags": [1, "a"]})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Tags);
         ASSERT_EQ(c.Tags->size(), 2u);
         // With no element class nothing is filtered: the number and the text both stay, as JSON
         // values.
         EXPECT_EQ(*(*c.Tags)[1].value(), pf::Value("a"));
     }},
    {"ListFromTextStaysEmpty", R"({"Modules": "x"})", [](const MapCourse& c) { EXPECT_FALSE(c.Modules); }},
    {"DictionaryWithoutElementClassStaysJson", R"({"Extra": {"a": 1}})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Extra && c.Extra->value());
         EXPECT_EQ(*c.Extra->value(), pf::Value::object({{"a", 1}}));
     }},
    {"DictionaryWithElementClassBuildsOne", R"({"Lead": {"Title": "l"}})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Lead);
         ASSERT_TRUE(c.Lead->as<MapModule>());
         EXPECT_EQ(c.Lead->as<MapModule>()->Title, "l");
     }},
    {"NestedEntityFromObject", R"({"Main": {"Title": "m"}})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Main);
         EXPECT_EQ(c.Main->Title, "m");
     }},
    {"GenericObjectKeepsAnyValue", R"({"Any": [1, {"b": 2}]})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Any && c.Any->value());
         EXPECT_EQ(*c.Any->value(), *pf::parseJson(R"([1, {"b": 2}])"));
     }},
    {"MutableListKeepsJsonElements", R"({"Items": [{"Title": "a"}]})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.Items);
         ASSERT_EQ(c.Items->size(), 1u);
         EXPECT_TRUE((*c.Items)[0].isValue());
     }},
    {"MutableListFromObjectIsEmpty", R"({"Items": {"a": 1}})",
     [](const MapCourse& c) {
         // An object given to a MutableList leaves a list that is present but empty, while text
         // leaves the field unset. Code reading Items has to handle both.
         ASSERT_TRUE(c.Items);
         EXPECT_TRUE(c.Items->empty());
     }},
    {"MutableListFromTextStaysEmpty", R"({"Items": "x"})", [](const MapCourse& c) { EXPECT_FALSE(c.Items); }},
    {"PlainFieldsAreNeverFilled", R"({"Plain": 5, "getTime": 9})",
     [](const MapCourse& c) {
         EXPECT_EQ(c.Plain, 0);
         // getTime is inherited, and its key is in the JSON too, yet it keeps its initial 0.
         EXPECT_EQ(c.getTime, 0);
     }},
    {"InheritedEnvelopeFieldBuilds", R"({"resData1": {"Code": 3, "Data": [1]}})",
     [](const MapCourse& c) {
         ASSERT_TRUE(c.resData1);
         // The envelope field comes from the base class and is built from nested JSON: Code is 3,
         // and the one element of Data gives a count of 1.
         EXPECT_EQ(c.resData1->Code, 3);
         EXPECT_EQ(c.resData1->getResponseCount(), 1);
     }},
};

// The case name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, EntityMappingTest, ::testing::ValuesIn(kMappingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntityMappingTest, OnlyAJsonObjectBuildsAnEntity) {
    // All four texts are valid JSON, so the parsed value can be dereferenced and the refusal comes
    // from fromJson, not from the parser.
    for (const char* json : {"[1]", "\"text\"", "12", "null"})
        EXPECT_FALSE(pf::fw::fromJson<MapCourse>(*pf::parseJson(json))) << json;
}

// level1Valid is expected of both envelope classes, but level1Count only of the list envelope.
struct EnvelopeCase {
    const char* json;
    bool level1Valid;
    std::int64_t code;
    std::int64_t level1Count;
};

TEST(EnvelopeTest, ValidityCodeAndCountOfBothEnvelopes) {
    // In these rows validity follows the presence of Data, not Code or Message: the last row has
    // code 7 and is valid, the third has code 0 and is not. A missing Code reads as 0 and the text
    // "7" as 7. Data holding an object still makes the list envelope valid, with a count of 0.
    const EnvelopeCase cases[] = {
        {R"({"Message": "x", "Data": [1, 2]})", true, 0, 2},
        {R"({"Code": 0, "Message": "", "Data": []})", true, 0, 0},
        {R"({"Code": 0, "Message": "ok"})", false, 0, 0},
        {R"({"Code": 0})", false, 0, 0},
        {R"({"Code": 50004, "Message": "敏感词"})", false, 50004, 0},
        {R"({"Code": "7", "Message": "", "Data": {"a": 1}})", true, 7, 0},
    };
    for (const auto& c : cases) {
        auto json = *pf::parseJson(c.json);
        auto list = pf::fw::fromJson<PrjDataLevel1>(json);
        auto single = pf::fw::fromJson<PrjDataLevel1A>(json);
        ASSERT_TRUE(list && single) << c.json;
        EXPECT_EQ(list->isValid(), c.level1Valid) << c.json;
        EXPECT_EQ(single->isValid(), c.level1Valid) << c.json;
        EXPECT_EQ(list->getResponseCode(), c.code) << c.json;
        EXPECT_EQ(list->getResponseCount(), c.level1Count) << c.json;
        // The object envelope counts 1 even in the rows without Data, so its count can't be used
        // to tell whether data arrived.
        EXPECT_EQ(single->getResponseCount(), 1) << c.json;
    }
    ZTDataResponseInfo base;
    // The base envelope, with nothing read into it, already reports itself valid with code 0 and
    // no message.
    EXPECT_TRUE(base.isValid());
    EXPECT_EQ(base.getResponseCode(), 0);
    EXPECT_FALSE(base.getResponseMsg());
}

TEST(EnvelopeTest, DataStaysUnconvertedJson) {
    auto json = *pf::parseJson(R"({"Code": 0, "Data": [{"Title": "a"}, 3]})");
    auto list = pf::fw::fromJson<PrjDataLevel1>(json);
    ASSERT_TRUE(list && list->Data.get());
    ASSERT_EQ(list->Data.get()->size(), 2u);
    // The object is not turned into an entity here, and the 3 beside it is kept, unlike in a list
    // field that has an element class.
    EXPECT_EQ(*(*list->Data.get())[0].value(), pf::Value::object({{"Title", "a"}}));
    auto single = pf::fw::fromJson<PrjDataLevel1A>(*pf::parseJson(R"({"Data": "text"})"));
    ASSERT_TRUE(single && single->Data);
    EXPECT_EQ(*single->Data->value(), pf::Value("text"));
}

TEST(ObjectCovertDictionTest, DictionaryReachesOnlySettersOfTheExactKey) {
    MapCourse entity;
    // One key differs from Title only in case, one matches exactly and one belongs to no field.
    // Only CourseId may change.
    pf::Value dictionary = pf::Value::object({{"title", "lower"}, {"CourseId", 8}, {"Unknown", 1}});
    ObjectCovertDiction::dictionaryToEntity(&dictionary, &entity);
    EXPECT_FALSE(entity.Title);
    EXPECT_EQ(entity.CourseId, 8);
    // Either pointer may be null. These calls have no check after them; they pass by returning.
    ObjectCovertDiction::dictionaryToEntity(nullptr, &entity);
    ObjectCovertDiction::dictionaryToEntity(&dictionary, nullptr);
}

TEST(ObjectCovertDictionTest, EntityToDictionaryReadsOwnObjectFieldsAndLogsThem) {
    MapModule module;
    module.Title = "t";
    // The capture has to exist before the call whose log line it should collect.
    pf::DebugSinkCapture capture;
    pf::Value dictionary = ObjectCovertDiction::entityToDictionary(&module);
    // Comparing the whole dictionary also proves that no inherited field is added to it.
    EXPECT_EQ(dictionary, pf::Value::object({{"Title", "t"}}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("Title = t"), std::string::npos) << capture.lines()[0];
}

TEST(ObjectDicTest, GetObjectDataConvertsOwnFieldsRecursively) {
    MapCourse entity;
    entity.CourseId = 4;
    auto main = std::make_shared<MapModule>();
    main->Title = "m";
    entity.Main = main;
    // The list mixes an entity with a plain JSON number, and the entity is the same object that
    // Main holds. It is written out in both places.
    entity.Modules = ObjectList{Object(main), Object(pf::Value(2))};
    pf::Value data = getObjectData(&entity);
    EXPECT_EQ(*data.get("CourseId"), pf::Value(4));
    // An unset field of the class itself appears as null, whereas a field of the base has no
    // entry, so get returns a null pointer for it.
    EXPECT_TRUE(data.get("Title")->isNull());
    EXPECT_EQ(*data.get("Main"), pf::Value::object({{"Title", "m"}}));
    EXPECT_EQ(*data.get("Modules"), pf::Value::list({pf::Value::object({{"Title", "m"}}), 2}));
    EXPECT_EQ(data.get("getTime"), nullptr);  // a base's field
    EXPECT_EQ(getObjectInternal(Object(pf::Value("x"))), pf::Value("x"));
}

}  // namespace
