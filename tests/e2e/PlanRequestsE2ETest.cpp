// End to end on the loopback devserver: the sample learner's plan information, its tasks split
// into unfinished and finished, a course task's groups, the hours outside plans, and the not-found
// answers for a plan or task the learner does not have.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/plan/model/GetPlanInfoModel.h"
#include "app/plan/model/GetuserhourfornoplanModel.h"
#include "app/plan/model/MyTaskDetailModel.h"
#include "app/plan/model/MyTaskListModel.h"
#include "app/service/request/ZTApiRoutine.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Both kinds of routine message feed one counter, so a test can send several requests through the
// same listener and tell their answers apart by number. A plain flag would stay set after the
// first answer and let a later wait pass too early.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        // Progress messages are dropped before the count moves. The code is -1 when the finished
        // routine carries no resData1, and keeps its earlier value when the message is not a
        // ZTApiRoutine.
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
            if (!m.isFinished()) return;
            ++finished;
            if (auto* routine = dynamic_cast<ZTApiRoutine*>(&m)) lastCode = routine->resData1 ? routine->resData1->getResponseCode() : -1;
        });
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished += m.isFinished(); });
    }
    int finished = 0;
    std::int64_t lastCode = 0;
};

class PlanRequestsE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        signInAs("learner", "pw");
    }
    // The argument is how many answers were already counted: answered(0) waits for the first
    // finish, answered(1) for the second. Requests must therefore run one at a time, and a request
    // added in the middle shifts every later number.
    bool answered(int before) { return waitFor([&] { return listener->finished > before; }); }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(PlanRequestsE2E, ThePlanItsTasksAndACourseTasksGroups) {
    auto info = ZTDataModel::modelWithObserver<GetPlanInfoModel>(listener);
    info->planId = 9002;
    info->getPlanInfo();
    ASSERT_TRUE(answered(0));
    ASSERT_TRUE(info->planInfo());
    EXPECT_EQ(info->planInfo()->Title, "信息安全专项");
    // The same model asks again, now for a plan the learner lacks. This answer also counts as
    // finished, so the refusal shows only in lastCode.
    info->planId = 1;
    info->getPlanInfo();
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(listener->lastCode, 500000);

    auto tasks = ZTDataModel::modelWithObserver<MyTaskListModel>(listener);
    tasks->planId = 9001;
    tasks->getMyTaskList();
    ASSERT_TRUE(answered(2));
    // The count is not the sum of the two lists: it is 2 while they hold four tasks together.
    EXPECT_EQ(tasks->count, 2);
    EXPECT_EQ(tasks->unfinishedTasks().size(), 2u);
    EXPECT_EQ(tasks->finishedTasks().size(), 2u);

    auto detail = ZTDataModel::modelWithObserver<MyTaskDetailModel>(listener);
    detail->taskId = 7001;
    detail->getTaskDetail();
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(detail->typeNames, (std::vector<std::string>{"安全", "未分类", "文化"}));
    EXPECT_TRUE(detail->courseArray[2].empty());

    auto hours = pf::fw::Model::modelWithObserver<GetuserhourfornoplanModel>(listener);
    hours->getUserhour();
    ASSERT_TRUE(answered(4));
    ASSERT_TRUE(hours->userhourEntity);
    EXPECT_DOUBLE_EQ(*hours->userhourEntity->TotalHours, 2.5);
}

}  // namespace
