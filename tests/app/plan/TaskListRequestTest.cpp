// The task list request: the split into unfinished and finished tasks around a share of one, the
// three shapes with their stored copies read back in order, another account finding nothing, and
// the plan the stored copy was for.
#include <gtest/gtest.h>

#include "app/plan/model/MyTaskListModel.h"
#include "platform/framework/ObjectStore.h"
#include "tests/support/startup/StartupFixture.h"

using pf::net::StubAnswer;

namespace {

// Checks how MyTaskListModel splits a plan's tasks into unfinished and finished ones and keeps the
// result in the object store. fetch() answers one request and returns the filled model, while
// stored() loads a fresh model from the cache alone. The model's count is the number of lists, not
// of tasks: 2 when both kinds occur, 1 when only one does, with fullFinish telling which, and 0
// without tasks. An account has one stored copy for all its plans, and the plan id saved in it
// tells which plan it belongs to.
constexpr const char* kTaskListRequestPath = "/v1/37/task/mytasklist";

// Without a share the key is left out, which is a different input from a share of 0.
pf::Value task(std::int64_t id, std::optional<double> share) {
    pf::Value t = pf::Value::object({{"TaskId", id}, {"Title", "任务" + std::to_string(id)}, {"TaskType", 0}});
    if (share) t.set("FinishPencent", *share);
    return t;
}

std::vector<std::int64_t> ids(const MyTaskListModel::Tasks& tasks) {
    std::vector<std::int64_t> out;
    // A task without an id shows up as -1, so it fails the comparison instead of vanishing from
    // it.
    for (const auto& t : tasks) out.push_back(t->TaskId.value_or(-1));
    return out;
}

class TaskListRequest : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        signInAs("learner");
    }
    std::shared_ptr<MyTaskListModel> fetch(std::int64_t plan, pf::ValueList tasks) {
        http->clearRules();
        http->on("POST", kTaskListRequestPath, StubAnswer::envelope(pf::Value(std::move(tasks))));
        auto model = ZTDataModel::modelWithObserver<MyTaskListModel>(nullptr);
        model->planId = plan;
        model->getMyTaskList();
        pass();
        return model;
    }
    // No plan is set here, so a planId on the returned model comes from the stored copy.
    static std::shared_ptr<MyTaskListModel> stored() {
        auto model = ZTDataModel::modelWithObserver<MyTaskListModel>(nullptr);
        model->loadCache();
        return model;
    }
};

TEST_F(TaskListRequest, TheSplitAroundAShareOfOne) {
    // A share of 1 or more is finished, so tasks 2 and 5 (1 and 1.2) go one way. Task 4 at 0.999
    // and task 6 without a share go the other. Each list keeps the server's order.
    auto model = fetch(7, {task(1, 0.5), task(2, 1), task(3, 0), task(4, 0.999), task(5, 1.2), task(6, std::nullopt)});
    const auto& sent = http->last(kTaskListRequestPath);
    EXPECT_EQ(sent.formValue("planId"), "7");
    EXPECT_EQ(sent.formValue("pageIndex"), std::nullopt);
    EXPECT_EQ(model->count, 2);
    EXPECT_EQ(ids(model->unfinishedTasks()), (std::vector<std::int64_t>{1, 3, 4, 6}));
    EXPECT_EQ(ids(model->finishedTasks()), (std::vector<std::int64_t>{2, 5}));
}

TEST_F(TaskListRequest, TheThreeShapesAndTheirStoredCopies) {
    auto two = fetch(7, {task(1, 0.5), task(2, 1)});
    EXPECT_EQ(two->count, 2);
    ASSERT_TRUE(two->myResultArray);
    EXPECT_EQ(two->myResultArray->size(), 2u);
    auto back = stored();
    EXPECT_EQ(back->count, 2);
    EXPECT_EQ(ids(back->unfinishedTasks()), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ids(back->finishedTasks()), (std::vector<std::int64_t>{2}));

    // Each fetch from here on replaces the copy before it, so tasks 1 and 2 must not come back
    // with tasks 3 and 4.
    auto finished = fetch(7, {task(3, 1), task(4, 1)});
    EXPECT_EQ(finished->count, 1);
    EXPECT_TRUE(finished->fullFinish);
    EXPECT_EQ(ids(stored()->finishedTasks()), (std::vector<std::int64_t>{3, 4})) << "one list, as saved last";

    auto unfinished = fetch(7, {task(5, 0), task(6, 0.2)});
    EXPECT_EQ(unfinished->count, 1);
    EXPECT_FALSE(unfinished->fullFinish);
    EXPECT_EQ(ids(stored()->unfinishedTasks()), (std::vector<std::int64_t>{5, 6}));

    // An empty answer is a valid result and wipes the stored tasks 5 and 6. The array is then
    // unset, not merely empty.
    auto none = fetch(7, {});
    EXPECT_EQ(none->count, 0);
    EXPECT_FALSE(none->myResultArray);
    back = stored();
    EXPECT_EQ(back->count, 0);
    EXPECT_FALSE(back->myResultArray);
    EXPECT_FALSE(pf::fw::ObjectStore::shared().contains(MyTaskListEntity::staticClass(), back->getCacheKey("MyTaskListEntity")))
        << "the stored lists are removed";
}

TEST_F(TaskListRequest, TheStoredCopyBelongsToTheAccountAndNamesItsPlan) {
    fetch(7, {task(1, 0.5)});
    auto back = ZTDataModel::modelWithObserver<MyTaskListModel>(nullptr);
    // loadCache() does not filter by plan: it takes whatever the account has stored and overwrites
    // this 9 with the stored 7.
    back->planId = 9;
    back->loadCache();
    EXPECT_EQ(back->planId, 7) << "the plan the tasks were fetched for";
    EXPECT_EQ(ids(back->unfinishedTasks()), (std::vector<std::int64_t>{1}));
    signInAs("other");
    auto other = stored();
    EXPECT_EQ(other->count, 0);
    EXPECT_EQ(other->planId, std::nullopt);
}

TEST_F(TaskListRequest, AnotherPlansStoredTasksCountAsNone) {
    fetch(7, {task(1, 0.5), task(2, 1)});
    auto forNine = ZTDataModel::modelWithObserver<MyTaskListModel>(nullptr);
    // loadCacheOfPlan() does compare plans. On a mismatch it reports no tasks and keeps the plan
    // asked for, unlike loadCache().
    forNine->loadCacheOfPlan(9);
    EXPECT_EQ(forNine->count, 0);
    EXPECT_FALSE(forNine->myResultArray);
    EXPECT_EQ(forNine->planId, 9);
    // The mismatch above must not delete anything, since plan 7 still finds both of its lists
    // afterwards.
    auto forSeven = ZTDataModel::modelWithObserver<MyTaskListModel>(nullptr);
    forSeven->loadCacheOfPlan(7);
    EXPECT_EQ(forSeven->count, 2);
}

TEST_F(TaskListRequest, AFailureChangesNothing) {
    fetch(7, {task(1, 0.5), task(2, 1)});
    http->clearRules();
    http->on("POST", kTaskListRequestPath, StubAnswer::failure());
    // The model starts from the cache, so it already has two lists that a failed request could
    // lose. The stored copy is read again at the end for the same reason.
    auto model = stored();
    model->getMyTaskList();
    pass();
    EXPECT_EQ(model->count, 2);
    EXPECT_EQ(stored()->count, 2);
}

}  // namespace
