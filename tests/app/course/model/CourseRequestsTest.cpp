// The course page's five requests as the server receives them, their caches per account, the
// last-resource record, the resources handed to the document store, and logs without the token.
#include <gtest/gtest.h>

#include "app/course/model/CourseCatalogModels.h"
#include "app/course/model/CourseLastStudyRecord.h"
#include "app/course/model/CourseStudyModels.h"
#include "app/reader/model/DocumentSaveData.h"
#include "platform/foundation/Digest.h"
#include "platform/framework/Responder.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;
using Fields = std::vector<std::string>;

namespace {

// Collects what the models report while requests run. Models made by single() report as ApiRoutine
// messages, whose states are kept in order of arrival; those made by project() report as
// PrjApiRoutine messages, which are only counted.
class CourseRequestsObserver : public pf::fw::Responder {
public:
    CourseRequestsObserver() {
        // The cast is unchecked, so it relies on each message under this name being an ApiRoutine.
        // Both handlers capture this, so they must not run once the observer is gone.
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { states.push_back(static_cast<ApiRoutine&>(m).state()); });
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message&) { ++projectReports; });
    }
    std::vector<pf::fw::MessageState> states;
    int projectReports = 0;
};

// Gives each test one observer and two ways to make a model that reports to it. Which of the two
// fits depends on the family the model belongs to, as the two kinds are created through different
// base classes.
class CourseRequestsTest : public CourseFixture {
protected:
    std::shared_ptr<CourseRequestsObserver> observer = std::make_shared<CourseRequestsObserver>();
    template <class M>
    std::shared_ptr<M> single() {
        return pf::fw::Model::modelWithObserver<M>(observer);
    }
    template <class M>
    std::shared_ptr<M> project() {
        return ZTDataModel::modelWithObserver<M>(observer);
    }
};

TEST_F(CourseRequestsTest, EachRequestGoesToItsPathWithItsFields) {
    // Requests without a rule of their own get an empty list as their answer, so all four complete
    // and only what was sent matters here.
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    auto catalogue = single<CourseCatalogAllModel>();
    auto last = project<CourseLastStudyModel>();
    auto hours = project<CourseHourGetModel>();
    auto points = project<CoursePointRemainModel>();
    catalogue->getCourseCatalogall(7);
    last->getLastResource(7);
    hours->getCourseHour(7);
    points->getCoursePointRemain(std::string("7"));
    // The stub's record is read only after this wait, which gives the requests time to reach it.
    settle();
    EXPECT_EQ(fields(path("7/course/catalogall")),
              (Fields{"accessToken=tok", "videoType=1", "videoQuality=1", "documentType=1", "depth=3"}));
    // The version is taken from one request instead of being written out, so the test survives a
    // version change yet still demands the same value in all three requests. If the field were
    // missing, "?" would make the next line fail.
    const std::string version = stub->last(path("7/course/getlastresource")).formValue("version").value_or("?");
    EXPECT_EQ(fields(path("7/course/getlastresource")), (Fields{"accessToken=tok", "version=" + version}));
    // These two paths do not name the course, so it travels as a courseId field, whereas the paths
    // starting with 7/ already carry it.
    EXPECT_EQ(fields(path("course/getusercoursehour")), (Fields{"courseId=7", "accessToken=tok", "version=" + version}));
    EXPECT_EQ(fields(path("point/checkcoursepoint")), (Fields{"courseId=7", "accessToken=tok", "version=" + version}));

    // Without an account the accessToken field has to be left out altogether, not sent with an
    // empty value.
    signOut();
    catalogue->getCourseCatalogall(7);
    auto signedOut = project<CourseHourGetModel>();
    signedOut->getCourseHour(7);
    settle();
    EXPECT_EQ(fields(path("7/course/catalogall")), (Fields{"videoType=1", "videoQuality=1", "documentType=1", "depth=3"}));
    EXPECT_FALSE(stub->last(path("course/getusercoursehour")).formValue("accessToken"));
}

TEST_F(CourseRequestsTest, StatesCarryTheEncodedTokenAndTheChaptersLastFirst) {
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    // The token holds +, / and =, which would be misread or cut apart in a query string if they
    // were sent unescaped.
    signIn("li", "a+b/c=");
    auto states = single<CourseUserCataloglistModel>();
    states->setCourseId(7);
    // The chapters go in as 11, 12, 13 and have to come out as 13, 12, 11, each under its own
    // catalogIds key.
    states->getUserCataloglist({11, 12, 13});
    settle();
    const auto& sent = stub->last(path("7/course/usercataloglist"));
    // Comparing the whole address pins down the escaping, the repeated key and the order at once:
    // + becomes %2B, / becomes %2F and = becomes %3D.
    EXPECT_EQ(sent.url, "http://server/v1/37/7/course/usercataloglist?accessToken=a%2Bb%2Fc%3D"
                        "&catalogIds=13&catalogIds=12&catalogIds=11");
    EXPECT_TRUE(sent.form.empty());
    // Decoding once must give back the original token; a token escaped twice would still show
    // percent signs here.
    EXPECT_EQ(sent.queryValue("accessToken"), "a+b/c=");

    // With no chapters the catalogIds key disappears entirely and the address ends after the
    // token.
    states->getUserCataloglist({});
    settle();
    EXPECT_EQ(stub->last(path("7/course/usercataloglist")).url,
              "http://server/v1/37/7/course/usercataloglist?accessToken=a%2Bb%2Fc%3D");
}

TEST_F(CourseRequestsTest, NoLogLineCarriesTheToken) {
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    // One request is made to fail so that the lines logged for a failure are searched as well as
    // those for a success.
    stub->on("POST", path("point/checkcoursepoint"), StubAnswer::failure());
    signIn("li", "SECRETTOKEN42");
    // Capturing starts before the first request and has to be ended by GetCapturedStderr below,
    // since GoogleTest allows only one capture of a stream at a time.
    testing::internal::CaptureStderr();
    auto states = single<CourseUserCataloglistModel>();
    states->setCourseId(7);
    states->getUserCataloglist({11});
    auto catalogue = single<CourseCatalogAllModel>();
    auto last = project<CourseLastStudyModel>();
    auto hours = project<CourseHourGetModel>();
    auto points = project<CoursePointRemainModel>();
    catalogue->getCourseCatalogall(7);
    last->getLastResource(7);
    hours->getCourseHour(7);
    points->getCoursePointRemain(std::string("7"));
    settle(1);
    const std::string log = testing::internal::GetCapturedStderr();
    // The two checks for expected text come first because an empty log would otherwise pass the
    // search for the token without proving anything.
    EXPECT_NE(log.find("CourseUserCataloglistModel.ApiRoutine.succeed  >  CourseUserCataloglistResponse"),
              std::string::npos);
    EXPECT_NE(log.find("usercataloglist"), std::string::npos);
    EXPECT_EQ(log.find("SECRETTOKEN42"), std::string::npos);
}

TEST_F(CourseRequestsTest, CatalogueAndStatesAreCachedPerAccountAndCourse) {
    stub->on("POST", path("7/course/catalogall"), StubAnswer::envelope(sampleCatalogue()));
    stub->on("POST", path("7/course/usercataloglist"), StubAnswer::envelope(Value::list({state(1, 3)})));
    auto catalogue = single<CourseCatalogAllModel>();
    catalogue->setCourseId(7);
    catalogue->getCourseCatalogall(7);
    auto states = single<CourseUserCataloglistModel>();
    states->setCourseId(7);
    states->getUserCataloglist({11});
    settle();
    ASSERT_EQ(catalogue->courseCatalogArray.size(), 2u);
    // The key joins the class name, the account and the course before hashing, so neither another
    // account nor another course can hit this entry.
    EXPECT_EQ(catalogue->getCacheKey(), pf::md5Upper("CourseCatalogAllModel&li&7"));

    // These new models send nothing, so their rows can only come from what the first two stored.
    // The course is set before loadCache because it is part of the key.
    auto again = single<CourseCatalogAllModel>();
    again->setCourseId(7);
    again->loadCache();
    EXPECT_EQ(again->courseCatalogArray.size(), 2u);
    auto againStates = single<CourseUserCataloglistModel>();
    againStates->setCourseId(7);
    againStates->loadCache();
    ASSERT_EQ(againStates->courseUserCataloglistArray.size(), 1u);

    // The same two models are used again while still holding the first account's rows. Finding no
    // entry for "wang" must empty them, or one learner would see another's chapters and states.
    signIn("wang", "t2");
    again->loadCache();
    againStates->loadCache();
    EXPECT_TRUE(again->courseCatalogArray.empty());
    EXPECT_TRUE(againStates->courseUserCataloglistArray.empty());
}

TEST_F(CourseRequestsTest, FailedStatesKeepThoseShownAndAnswersGatherUntilTheNextSend) {
    // The three sends get these answers in turn: a state for resource 1, a state for resource 2,
    // then a failure.
    stub->onSequence("POST", path("7/course/usercataloglist"),
                     {StubAnswer::envelope(Value::list({state(1, 2)})), StubAnswer::envelope(Value::list({state(2, 3)})),
                      StubAnswer::failure()});
    auto states = single<CourseUserCataloglistModel>();
    states->setCourseId(7);
    states->getUserCataloglist({11});
    settle();
    states->getUserCataloglist({11});
    settle();
    // The second answer takes the place of the first instead of being added to it, so one record
    // with Id 2 is left and not two.
    ASSERT_EQ(states->courseUserCataloglistArray.size(), 1u);
    EXPECT_EQ(states->courseUserCataloglistArray[0]->Id, 2);
    states->getUserCataloglist({11});
    settle();
    // A failed send brings no rows, and those of the previous answer have to stay for the page to
    // keep showing them.
    ASSERT_EQ(states->courseUserCataloglistArray.size(), 1u);
    EXPECT_EQ(states->courseUserCataloglistArray[0]->Id, 2);
    EXPECT_EQ(observer->states.back(), pf::fw::MessageState::Failed);
}

TEST_F(CourseRequestsTest, EveryParsedLastResourceAnswerIsStored) {
    // The first answer carries 2001 and a text besides its data, and that data is still expected
    // in the store. The second is an answer with empty data, the third no answer at all.
    stub->onSequence("POST", path("7/course/getlastresource"),
                     {StubAnswer::envelope(Value::object({{"Id", 40}, {"Title", "视频"}}), 2001, "旧"),
                      StubAnswer::envelope(Value()), StubAnswer::failure()});
    auto last = project<CourseLastStudyModel>();
    CourseLastStudyRecord read;
    last->getLastResource(7);
    settle();
    EXPECT_EQ(read.getCourseLastStudyResource(7), 40);
    EXPECT_EQ(read.resourseName, "视频");
    last->getLastResource(7);
    settle();
    // An answer with empty data overwrites the stored 40, so the course reads as having no last
    // resource.
    EXPECT_FALSE(read.getCourseLastStudyResource(7));
    // A new record is stored by hand because the previous answer left none. Only with a value in
    // place can the failing request be seen to leave the store alone.
    CourseLastStudyRecord().saveCourseLastStudy(7, 41, std::string("讲义"));
    last->getLastResource(7);
    settle();
    EXPECT_EQ(read.getCourseLastStudyResource(7), 41);
    // Three sends, the failed one included, make six reports in total.
    EXPECT_EQ(observer->projectReports, 6);
}

TEST_F(CourseRequestsTest, EachChapterHandsItsResourcesToTheDocumentStore) {
    stub->on("POST", path("7/course/catalogall"), StubAnswer::envelope(sampleCatalogue()));
    auto catalogue = single<CourseCatalogAllModel>();
    catalogue->setCourseId(7);
    catalogue->getCourseCatalogall(7);
    settle();
    // All four resources are filed under the top chapter 11, including those that belong to its
    // sub-chapters. The streamed id names the missing one on failure.
    for (const char* id : {"1", "2", "3", "4"}) EXPECT_TRUE(DocumentSaveData::returnDictWithCourseId("7", "11", id)) << id;
    EXPECT_EQ(DocumentSaveData::returnDictWithCourseId("7", "11", "3")->get("Size")->toInt(), 5);
    // Chapter 12 has no resources, yet an empty list is stored for it. The two checks tell that
    // list apart from a key that was never written.
    const auto empty = pf::UserDefaults::standard().object(DocumentSaveData::returnKeyWithCourseId_andCatalogId("7", "12"));
    ASSERT_TRUE(empty && empty->listValue());
    EXPECT_TRUE(empty->listValue()->empty());
}

TEST_F(CourseRequestsTest, HoursAndPointsComeAsOneRecord) {
    // Data is a single object in both answers here, not a list, and each model offers it as one
    // record.
    stub->on("POST", path("course/getusercoursehour"),
             StubAnswer::envelope(Value::object({{"CourseId", 7}, {"CourseHour", 2}, {"UserHour", 0.5}, {"IsRequired", 1}})));
    stub->on("POST", path("point/checkcoursepoint"),
             StubAnswer::envelope(Value::object({{"Point", 5}, {"HasGetPoint", 1}, {"HasReminded", 0}})));
    auto hours = project<CourseHourGetModel>();
    auto points = project<CoursePointRemainModel>();
    hours->getCourseHour(7);
    points->getCoursePointRemain(std::string("7"));
    settle();
    // The accessor's result is dereferenced on the next line, so an absent record has to end the
    // test here.
    ASSERT_TRUE(hours->hour());
    EXPECT_DOUBLE_EQ(hours->hour()->UserHour.value_or(0), 0.5);
    ASSERT_TRUE(points->point());
    // The point record holds its flags as text, so the 1 in the answer compares equal to "1",
    // while the hour record keeps numbers.
    EXPECT_EQ(points->point()->HasGetPoint, "1");
    EXPECT_EQ(points->point()->HasReminded, "0");
}

}  // namespace
