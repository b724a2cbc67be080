// The course records as the mapping fills them from answers, and the last-studied record kept per
// account and course.
#include <gtest/gtest.h>

#include <functional>

#include "app/course/model/CourseLastStudyRecord.h"
#include "app/course/model/CourseListEntity.h"
#include "app/course/model/CourseRecords.h"
#include "platform/foundation/Digest.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;

namespace {

// The parse result is dereferenced without a check, so the text passed in has to be valid JSON.
Value parsed(const char* json) { return *pf::parseJson(json); }

class CourseRecordsTest : public CourseFixture {};

TEST_F(CourseRecordsTest, AnswersMapByKeyAndKind) {
    // Each entry pairs one answer text with the check for the record type it fills, so a new
    // mapping case needs only another entry and no change to the loop.
    struct Case {
        const char* json;
        std::function<void(const Value&)> check;
    };
    const Case cases[] = {
        {R"({"CourseId":"12","CourseHour":"1.5","UserHour":null,"IsRequired":null})",
         [](const Value& json) {
             // Text in the answer is converted to the field's own kind, so "12" becomes the
             // integer 12 and "1.5" the double 1.5.
             auto course = pf::fw::fromJson<CourseListEntity>(json);
             EXPECT_EQ(course->CourseId, 12);
             EXPECT_DOUBLE_EQ(course->CourseHour.value_or(-1), 1.5);
             // The fallback of -1 tells the two outcomes apart: a null in the answer has to map to
             // 0, while a field left empty would give -1 and fail.
             EXPECT_EQ(course->UserHour.value_or(-1), 0);
             EXPECT_EQ(course->IsRequired.value_or(0), 0);
             // A key absent from the answer leaves its field empty, unlike the null UserHour
             // above, which reads as zero.
             EXPECT_FALSE(course->CourseTitle);
         }},
        {R"({"CourseId":9,"Point":5,"HasGetPoint":1,"HasReminded":0})",
         [](const Value& json) {
             auto point = pf::fw::fromJson<CoursePointEntity>(json);
             // Conversion also runs the other way: this record keeps its values as text, so the
             // number 9 becomes "9" and a flag of 0 becomes "0".
             EXPECT_EQ(point->CourseId, "9");
             EXPECT_EQ(point->Point, "5");
             EXPECT_EQ(point->HasGetPoint, "1");
             EXPECT_EQ(point->HasReminded, "0");
         }},
        {R"({"UserHour":"0.5","CourseHour":2,"CourseId":"3","IsRequired":"1"})",
         [](const Value& json) {
             auto hour = pf::fw::fromJson<CourseHourEntity>(json);
             EXPECT_DOUBLE_EQ(hour->UserHour.value_or(0), 0.5);
             EXPECT_EQ(hour->IsRequired, 1);
         }},
        {R"({"Code":0,"Data":[{"CatalogId":1,"Title":"甲"},7,"x",{"CatalogId":2,"Resources":[{"Id":5}]}]})",
         [](const Value& json) {
             auto answer = pf::fw::fromJson<CourseCatalogAllResponse>(json);
             // Four elements go in and two come out: 7 and "x" are no objects and are dropped, so
             // index 1 is the entry with CatalogId 2.
             ASSERT_EQ(answer->Data->size(), 2u);
             auto first = (*answer->Data)[0].as<CourseCatalogAllEntity>();
             auto second = (*answer->Data)[1].as<CourseCatalogAllEntity>();
             EXPECT_FALSE(first->Children);
             EXPECT_FALSE(first->Resources);
             EXPECT_FALSE(first->cellType);
             ASSERT_TRUE(second->Resources);
             // The nested element still exposes the JSON object it was read from.
             EXPECT_TRUE((*second->Resources)[0].value()->isObject());
         }},
        {R"({"Code":0,"Data":[{"Id":"5","Status":"2","HasLearn":1.5},null]})",
         [](const Value& json) {
             auto answer = pf::fw::fromJson<CourseUserCataloglistResponse>(json);
             // The null beside the record is dropped from the list, not kept as an empty record.
             ASSERT_EQ(answer->Data->size(), 1u);
             auto record = (*answer->Data)[0].as<CourseUserCataloglistEntity>();
             EXPECT_EQ(record->Id, 5);
             EXPECT_EQ(record->Status, 2);
         }},
        {R"({"TypeId":3,"Title":"安全","Children":[{"TypeId":4,"Title":"用电"}]})",
         [](const Value& json) {
             auto type = pf::fw::fromJson<CourseNewTypeEntity>(json);
             EXPECT_EQ(type->Children->size(), 1u);
             EXPECT_TRUE((*type->Children)[0].value()->isObject());
         }},
        {R"({"TotalCount":"2","Items":[{"CourseId":1}]})",
         [](const Value& json) {
             auto page = pf::fw::fromJson<CourseListEntity1>(json);
             EXPECT_EQ(page->TotalCount, 2);
             EXPECT_EQ(page->Items->size(), 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        c.check(parsed(c.json));
    }
}

TEST_F(CourseRecordsTest, LastStudiedResourceIsKeptPerAccountAndCourse) {
    // Each save goes through a temporary object that is gone after the statement, so what is read
    // later has to come from the store and not from an object's fields.
    CourseLastStudyRecord().saveCourseLastStudy(7, 40, std::string("视频"));
    CourseLastStudyRecord().saveCourseLastStudy(8, 80, std::string("讲义"));
    // Changing the account before the second save for course 7 must leave the first account's 40
    // in place.
    signIn("wang", "t2");
    CourseLastStudyRecord().saveCourseLastStudy(7, 41, std::string("练习"));

    CourseLastStudyRecord read;
    // The getter also fills resourseName, so the name has to be checked after the call for the
    // same course.
    EXPECT_EQ(read.getCourseLastStudyResource(7), 41);
    EXPECT_EQ(read.resourseName, "练习");
    signIn("li", "tok");
    EXPECT_EQ(read.getCourseLastStudyResource(7), 40);
    EXPECT_EQ(read.getCourseLastStudyResource(8), 80);
    EXPECT_EQ(read.resourseName, "讲义");
    // The key follows the signed-in account and the course asked for last, here "li" and 8. The
    // check therefore stands before the call for course 9.
    EXPECT_EQ(read.getSaveKey(), pf::md5Upper("CourseLastStudyRecord&li&8"));
    EXPECT_FALSE(read.getCourseLastStudyResource(9));
}

TEST_F(CourseRecordsTest, RecordWithoutResourceReadsAsNone) {
    CourseLastStudyRecord().saveCourseLastStudy(7, 40, std::string("视频"));
    // Saving empty values replaces the stored 40 and its name, so a course can go back to having
    // no last resource.
    CourseLastStudyRecord().saveCourseLastStudy(7, std::nullopt, std::nullopt);
    CourseLastStudyRecord read;
    EXPECT_FALSE(read.getCourseLastStudyResource(7));
    EXPECT_FALSE(read.resourseName);
}

}  // namespace
