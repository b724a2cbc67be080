// The learning centre's four requests as the server receives them, the course array built over
// pages, the two-level types, and which stored copies are shared across accounts.
#include <gtest/gtest.h>

#include "app/course/model/CourseListModels.h"
#include "platform/framework/Responder.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;
using Fields = std::vector<std::string>;

namespace {

// Keeps the state of every "PrjApiRoutine:" message in the order of arrival.
class Observer : public pf::fw::Responder {
public:
    Observer() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    std::vector<pf::fw::MessageState> states;
};

// Runs its action on every report.
class Probe : public pf::fw::Responder {
public:
    // The action runs inside the report itself, so a test can look at a model as it is at that
    // moment and not only after the loop has settled. Whatever the action captures by reference
    // must outlive the probe's reports.
    explicit Probe(std::function<void()> action) : action_(std::move(action)) {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message&) { action_(); });
    }

private:
    std::function<void()> action_;
};

Value course(std::int64_t id) { return Value::object({{"CourseId", id}, {"CourseTitle", "课程" + std::to_string(id)}}); }

// The total is given apart from the ids, so a page can claim more courses than it carries:
// page({1, 2}, 5) is two of five.
Value page(std::initializer_list<std::int64_t> ids, std::int64_t total) {
    pf::ValueList items;
    for (auto id : ids) items.push_back(course(id));
    return Value::object({{"TotalCount", total}, {"Items", Value(items)}});
}

class CourseListRequestsTest : public CourseFixture {
protected:
    std::shared_ptr<Observer> observer = std::make_shared<Observer>();
    template <class M>
    std::shared_ptr<M> model() {
        // Every call makes a new model on the same observer, so a second model starts with nothing
        // in memory and shows just what it loads.
        return ZTDataModel::modelWithObserver<M>(observer);
    }
    // Taken from the latest request of any path, so the expected forms need no fixed version. A
    // request without one yields "?", which makes the comparison fail. At least one request must
    // have been sent before this is called.
    std::string version() const { return stub->requests().back().formValue("version").value_or("?"); }
    // A course without an id shows up as -1 and so still counts in the comparison.
    static std::vector<std::int64_t> ids(const CourseListModel& list) {
        std::vector<std::int64_t> out;
        for (const auto& c : list.courseArray) out.push_back(c->CourseId.value_or(-1));
        return out;
    }
};

TEST_F(CourseListRequestsTest, TheListAsksPageZeroOfTenWithEmptyTextsForWhatIsMissing) {
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(page({1}, 1)));
    auto list = model<CourseListModel>();
    // The pull-down refresh passes page 3 of 5: the request still asks page 0 of 10.
    list->getCourseListWithCourseTypeId(21, std::nullopt, 3, 5);
    settle();
    // The whole form is compared, order included. The missing title is sent as an empty field and
    // not left out, and the same holds for the missing type in the second request.
    EXPECT_EQ(fields(path("course/getcourselist")),
              (Fields{"title=", "typeid=21", "pageIndex=0", "pageSize=10", "accessToken=tok", "version=" + version()}));
    list->getCourseListWithCourseTypeId(std::nullopt, std::string("安全"), 0, 10);
    settle();
    EXPECT_EQ(fields(path("course/getcourselist")),
              (Fields{"title=安全", "typeid=", "pageIndex=0", "pageSize=10", "accessToken=tok", "version=" + version()}));
}

TEST_F(CourseListRequestsTest, PagesAddUpAndTheLastTotalRemains) {
    // The totals 5, 4 and 9 differ on purpose, so each check below shows which page's total is in
    // force.
    stub->onSequence("POST", path("course/getcourselist"),
                     {StubAnswer::envelope(page({1, 2}, 5)), StubAnswer::envelope(page({3}, 4)),
                      StubAnswer::envelope(Value::object({{"TotalCount", 9}, {"Items", Value()}}))});
    auto list = model<CourseListModel>();
    list->getCourseListWithCourseTypeId(21, std::nullopt, 0, 10);
    settle();
    // Passing true keeps the earlier pages: course 3 is added behind 1 and 2. The page number and
    // the type come from the first request, as neither is passed again.
    list->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("pageIndex"), "1");
    EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("typeid"), "21");
    EXPECT_EQ(ids(*list), (std::vector<std::int64_t>{1, 2, 3}));
    // The second page's total replaces the first one's 5. With three of four courses loaded the
    // list is not complete.
    EXPECT_EQ(list->totalCount, 4);
    EXPECT_FALSE(list->isComplete());

    // A page without items adds nothing, takes its total, and ends the paging though the
    // total is not reached.
    list->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("pageIndex"), "2");
    EXPECT_EQ(ids(*list), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(list->totalCount, 9);
    EXPECT_TRUE(list->isComplete());
}

TEST_F(CourseListRequestsTest, TwoLevelTypesKeepTwoAndAllWithTheirChildrenAsRecords) {
    pf::ValueList types;
    for (int id = 1; id <= 5; ++id)
        types.push_back(Value::object({{"TypeId", id}, {"Title", "类" + std::to_string(id)},
                                       {"Children", Value::list({Value::object({{"TypeId", id * 10}, {"Title", "子"}})})}}));
    // The first answer holds five types, each with one child whose id is ten times its own. The
    // failure is kept for the second request at the end of the test.
    stub->onSequence("POST", path("course/getcoursenewtypelist"),
                     {StubAnswer::envelope(Value(types)), StubAnswer::failure()});
    auto model2 = model<CourseTypeNewListModel>();
    model2->getCoureNewTypeList();
    settle();
    EXPECT_TRUE(fields(path("course/getcoursenewtypelist")) == (Fields{"accessToken=tok", "version=" + version()}));
    // One answer fills two lists: the short one stops at two types, the other holds all five.
    ASSERT_EQ(model2->courseTypeListArray.size(), 2u);
    ASSERT_EQ(model2->courseTypeListToTalArray.size(), 5u);
    // Index 4 is type 5, so its only child must be type 50, and it must be a typed record and not
    // a raw value.
    const auto& children = *model2->courseTypeListToTalArray[4]->Children;
    ASSERT_EQ(children.size(), 1u);
    ASSERT_TRUE(children[0].as<CourseTypeNewEntity>());
    EXPECT_EQ(children[0].as<CourseTypeNewEntity>()->TypeId, 50);

    // A second model of the same account shows the stored types at its first report.
    std::shared_ptr<CourseTypeNewListModel> stored;
    std::size_t shownAtReplay = 0;
    // The probe takes the size during the report, before the test goes on. It captures the still
    // empty pointer by reference, so the model has to be assigned before loadCache sets off the
    // first report. Without a report the size would stay 0.
    auto probe = std::make_shared<Probe>([&] { shownAtReplay = stored->courseTypeListToTalArray.size(); });
    stored = ZTDataModel::modelWithObserver<CourseTypeNewListModel>(probe);
    stored->loadCache();
    EXPECT_EQ(shownAtReplay, 5u);
    // Children read back from the stored copy must be records as well, not just those parsed from
    // a fresh answer.
    ASSERT_TRUE(stored->courseTypeListToTalArray[0]->Children->front().as<CourseTypeNewEntity>());

    // The scripted failure comes now. Both lists are emptied, so earlier types do not stay in view
    // after a failed request.
    model2->getCoureNewTypeList();
    settle();
    EXPECT_TRUE(model2->courseTypeListArray.empty());
    EXPECT_TRUE(model2->courseTypeListToTalArray.empty());
}

// Three models store their answers as "li". The later models only call loadCache, so whatever they
// hold comes from a stored copy and not from a request.
TEST_F(CourseListRequestsTest, TypesAndRecommendationsAreSharedAcrossAccountsCoursesAreNot) {
    stub->on("POST", path("course/getcoursetypelist"),
             StubAnswer::envelope(Value::list({Value::object({{"TypeId", 21}, {"Title", "安全生产"}})})));
    stub->on("POST", path("course/recommendlist"), StubAnswer::envelope(Value::list({course(101)})));
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(page({1, 2}, 2)));
    auto types = model<CourseTypeListModel>();
    // The first-level id is sent with the request and also tells the stored copies apart, so it is
    // set before getCourseTypeList here and before loadCache below.
    types->setFirstLevelId(2);
    types->getCourseTypeList();
    auto recommended = model<CourseRecommendListModel>();
    recommended->setFirstLevelId(2);
    recommended->getRecommendList();
    auto list = model<CourseListModel>();
    // The course list is stored under its data type. The 21 set here is the one passed to
    // loadCache later.
    list->setGetDataType(21);
    list->getCourseListWithCourseTypeId(21, std::nullopt, 0, 10);
    settle();
    EXPECT_EQ(stub->last(path("course/getcoursetypelist")).formValue("firstLevelId"), "2");
    EXPECT_EQ(stub->last(path("course/recommendlist")).formValue("firstLevelId"), "2");
    // The types come in one answer, so their request carries no page number.
    EXPECT_FALSE(stub->last(path("course/getcoursetypelist")).formValue("pageIndex"));

    signIn("wang", "tok2");
    auto otherTypes = model<CourseTypeListModel>();
    otherTypes->setFirstLevelId(2);
    otherTypes->loadCache();
    EXPECT_EQ(otherTypes->types().size(), 1u);
    auto otherRecommended = model<CourseRecommendListModel>();
    otherRecommended->setFirstLevelId(2);
    otherRecommended->loadCache();
    EXPECT_EQ(otherRecommended->recommendations().size(), 1u);
    // No types were requested for first level 3, so its copy must be empty: accounts share a copy,
    // categories do not.
    auto anotherCategory = model<CourseTypeListModel>();
    anotherCategory->setFirstLevelId(3);
    anotherCategory->loadCache();
    EXPECT_TRUE(anotherCategory->types().empty());
    auto otherList = model<CourseListModel>();
    otherList->loadCache(21);
    EXPECT_TRUE(otherList->resultArray.empty());

    // Back on the first account the courses are still there, so the empty result above came from
    // the change of account and not from a lost copy.
    signIn("li", "tok");
    auto sameList = model<CourseListModel>();
    sameList->loadCache(21);
    // loadCache restores the stored answer, and the course records counted next are built from it
    // by this call.
    sameList->rebuildCourses();
    EXPECT_EQ(sameList->courseArray.size(), 2u);
    auto otherType = model<CourseListModel>();
    // Type 22 was never requested, so even the same account finds nothing under it.
    otherType->loadCache(22);
    EXPECT_TRUE(otherType->resultArray.empty());
}

}  // namespace
