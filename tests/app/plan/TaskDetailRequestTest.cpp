// The task detail request: groups in the server's order with "未分类" for missing, zero and
// nameless types and a group without courses, stored per account and task, a shorter answer after
// a longer one, and stored groups read back only as far as their lists are there.
#include <gtest/gtest.h>

#include "app/plan/model/MyTaskDetailModel.h"
#include "platform/framework/ObjectStore.h"
#include "tests/support/startup/StartupFixture.h"

using pf::net::StubAnswer;

namespace {

// Drives MyTaskDetailModel against a stubbed endpoint and compares what an answer becomes in
// memory with what is later read back from the object store. fetch() installs one answer, runs the
// request and returns the filled model. stored() builds a fresh model that only loads the cache,
// so what it holds must come from storage. Account and task id select the stored copy, so SetUp
// signs in before any request.
constexpr const char* kPath = "/v1/37/task/detail";

pf::Value taskDetailRequestCourse(std::int64_t id) {
    return pf::Value::object({{"CourseId", id}, {"CourseTitle", "课程" + std::to_string(id)}, {"CourseHour", 1.5}});
}

// An absent argument leaves its key out of the object instead of sending a null, so a missing type
// and a type of 0 are separate inputs.
pf::Value taskDetailRequestGroup(std::optional<std::int64_t> type, std::optional<std::string> name, std::optional<pf::ValueList> courses) {
    pf::Value g = pf::Value::object({});
    if (type) g.set("CourseTypeId", *type);
    if (name) g.set("CourseTypeName", *name);
    if (courses) g.set("Courses", pf::Value(*courses));
    return g;
}

class TaskDetailRequest : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        signInAs("learner");
    }
    std::shared_ptr<MyTaskDetailModel> fetch(std::int64_t task, pf::ValueList groups) {
        // Earlier rules go first, so a second fetch in the same test gets its own answer and not
        // the previous one.
        http->clearRules();
        http->on("POST", kPath, StubAnswer::envelope(pf::Value(std::move(groups))));
        auto model = ZTDataModel::modelWithObserver<MyTaskDetailModel>(nullptr);
        model->taskId = task;
        model->getTaskDetail();
        pass();
        return model;
    }
    static std::shared_ptr<MyTaskDetailModel> stored(std::int64_t task) {
        auto model = ZTDataModel::modelWithObserver<MyTaskDetailModel>(nullptr);
        model->taskId = task;
        model->loadCache();
        return model;
    }
};

TEST_F(TaskDetailRequest, GroupsInServerOrderWithUntypedNames) {
    // Only the first and fourth groups have both a nonzero type and a name. The others become
    // "未分类", even the two that carry a name.
    auto model = fetch(7001, {taskDetailRequestGroup(3, "安全", pf::ValueList{taskDetailRequestCourse(1), taskDetailRequestCourse(2)}), taskDetailRequestGroup(0, "无", pf::ValueList{taskDetailRequestCourse(3)}),
                              taskDetailRequestGroup(std::nullopt, "无类型", std::nullopt), taskDetailRequestGroup(3, "安全", pf::ValueList{taskDetailRequestCourse(4)}),
                              taskDetailRequestGroup(5, std::nullopt, pf::ValueList{taskDetailRequestCourse(5)})});
    EXPECT_EQ(http->last(kPath).formValue("taskId"), "7001");
    EXPECT_EQ(model->typeNames, (std::vector<std::string>{"安全", "未分类", "未分类", "安全", "未分类"}));
    ASSERT_EQ(model->courseArray.size(), 5u);
    EXPECT_EQ(model->count, 5);
    EXPECT_EQ(model->courseArray[0].size(), 2u);
    EXPECT_TRUE(model->courseArray[2].empty()) << "a group without courses keeps its place";
    // Index 3 is the second group of type 3. Groups of equal type are not merged, so course 4
    // stays here and does not join courses 1 and 2 at index 0.
    EXPECT_EQ(model->courseArray[3][0]->CourseId, 4);
    EXPECT_DOUBLE_EQ(*model->courseArray[0][0]->CourseHour, 1.5);
}

TEST_F(TaskDetailRequest, StoredPerAccountAndTaskAndAShorterAnswerWins) {
    fetch(7001, {taskDetailRequestGroup(3, "安全", pf::ValueList{taskDetailRequestCourse(1)}), taskDetailRequestGroup(4, "文化", pf::ValueList{taskDetailRequestCourse(2)})});
    fetch(7001, {taskDetailRequestGroup(4, "文化", pf::ValueList{taskDetailRequestCourse(9)})});
    // Course 9 in slot 0 shows that the first list was overwritten, and a size of 1 that the old
    // second group is no longer read.
    auto back = stored(7001);
    EXPECT_EQ(back->typeNames, (std::vector<std::string>{"文化"}));
    ASSERT_EQ(back->courseArray.size(), 1u);
    EXPECT_EQ(back->courseArray[0][0]->CourseId, 9);
    EXPECT_EQ(back->taskId, 7001);

    auto never = stored(7002);
    EXPECT_TRUE(never->typeNames.empty());
    EXPECT_TRUE(never->courseArray.empty());
    // stored() had set 7002 on this model, so loading with nothing stored also clears the task id.
    EXPECT_EQ(never->taskId, std::nullopt);
    signInAs("other");
    EXPECT_TRUE(stored(7001)->courseArray.empty());
}

TEST_F(TaskDetailRequest, AStoredSummaryPromisingMoreListsLoadsThoseThere) {
    auto model = fetch(7001, {taskDetailRequestGroup(3, "安全", pf::ValueList{taskDetailRequestCourse(1)}), taskDetailRequestGroup(4, "文化", pf::ValueList{taskDetailRequestCourse(2)})});
    // The key ends in the task id 7001 followed by the zero-based group index 1, so this removes
    // only the list of "文化". The summary still names two groups.
    pf::fw::ObjectStore::shared().remove(MyTaskDetailInCourseEntity::staticClass(),
                                         model->getCacheKey("MyTaskDetailInCourseEntity") + "70011");
    auto back = stored(7001);
    // Names and count are cut back along with the lists, so the three still agree after a partial
    // load.
    EXPECT_EQ(back->typeNames, (std::vector<std::string>{"安全"}));
    EXPECT_EQ(back->courseArray.size(), 1u);
    EXPECT_EQ(back->count, 1);
}

}  // namespace
