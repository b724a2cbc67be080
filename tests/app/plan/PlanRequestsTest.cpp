// The plan requests: a summary answer rebuilding the plans and totals, the own stored copy read
// back without telling anyone and per account, the plan records of "myplanlist" never stored over
// the summary, a plan asked for without an id, and the hours outside plans: a new request
// cancelling the running one, stored per account, its debug lines without the access token.
#include <gtest/gtest.h>

#include "app/plan/model/GetPlanInfoModel.h"
#include "app/plan/model/GetuserhourfornoplanModel.h"
#include "app/plan/model/MyPlanListModel.h"
#include "platform/framework/ObjectStore.h"
#include "tests/support/startup/StartupFixture.h"

using pf::net::StubAnswer;

namespace {

class Listener : public pf::fw::Responder {
public:
    Listener() {
        // The handler is called for message states in general; adding the comparison counts 1 for
        // a success and 0 for any other state.
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { succeeded += m.state() == pf::fw::MessageState::Succeeded; });
    }
    int succeeded = 0;
};

pf::Value planRequestsPlan(std::int64_t id, double required) {
    return pf::Value::object({{"PlanId", id}, {"Title", "计划" + std::to_string(id)}, {"RequireHour", required}});
}

// Without plans the "Plans" key is left out altogether, which is a different answer from an empty
// list.
pf::Value planRequestsSummary(double hours, double points, std::optional<pf::ValueList> plans) {
    pf::Value data = pf::Value::object({{"TotalHours", hours}, {"TotalPoint", points}});
    if (plans) data.set("Plans", pf::Value(*plans));
    return data;
}

class PlanRequests : public startup_test::StartupFixture {
protected:
    // The base has to be set up before signing in. The account's token is "token-learner", which
    // later tests look for in the requests.
    void SetUp() override {
        StartupFixture::SetUp();
        signInAs("learner");
    }
    // Each call gives a new model, so a second model can know only what the first one stored, not
    // what it held in memory.
    template <class Model>
    std::shared_ptr<Model> model() {
        return ZTDataModel::modelWithObserver<Model>(listener);
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(PlanRequests, ASummaryRebuildsThePlansAndTheTotals) {
    // Three answers in turn: two plans with totals, totals without plans, and no record at all.
    http->onSequence("POST", "/v1/37/plan/myplaninfo",
                     {StubAnswer::envelope(planRequestsSummary(12.5, 30, pf::ValueList{planRequestsPlan(1, 8), planRequestsPlan(2, 0.5)})),
                      StubAnswer::envelope(planRequestsSummary(13, 31, std::nullopt)), StubAnswer::envelope(pf::Value())});
    auto plans = model<MyPlanListModel>();
    plans->getMyPlanInfo();
    pass();
    ASSERT_EQ(plans->planListArray.size(), 2u);
    EXPECT_EQ(plans->planListArray[1]->PlanId, 2);
    EXPECT_DOUBLE_EQ(*plans->planListArray[1]->RequireHour, 0.5);
    EXPECT_DOUBLE_EQ(*plans->TotalHours, 12.5);
    EXPECT_EQ(http->last("/v1/37/plan/myplaninfo").formValue("pageIndex"), std::nullopt);
    plans->getMyPlanInfo();
    pass();
    EXPECT_TRUE(plans->planListArray.empty()) << "no plans";
    EXPECT_DOUBLE_EQ(*plans->TotalPoint, 31) << "the totals still update";
    // The last answer holds no record, so there is nothing to take totals from, and the 13 of the
    // second answer stays.
    plans->getMyPlanInfo();
    pass();
    EXPECT_DOUBLE_EQ(*plans->TotalHours, 13) << "no record keeps the totals";
}

TEST_F(PlanRequests, TheStoredSummaryIsReadBackSilentlyPerAccountTheLastRecordWinning) {
    // Two records are stored to tell two rules apart: the plans of both are gathered, giving two,
    // while the totals are overwritten record by record, so the 2 of the last one remains.
    auto first = std::make_shared<MyPlanInfoEntity>();
    first->TotalHours = 1;
    first->Plans = pf::fw::ObjectList{pf::fw::Object(planRequestsPlan(1, 2))};
    auto second = std::make_shared<MyPlanInfoEntity>();
    second->TotalHours = 2;
    second->Plans = pf::fw::ObjectList{pf::fw::Object(planRequestsPlan(2, 3))};
    auto stored = model<MyPlanListModel>();
    stored->resultArray = {first, second};
    // Stored for the account signed in at this moment, so the switch to "other" below must find
    // nothing.
    stored->saveCache();

    auto plans = model<MyPlanListModel>();
    plans->loadCache();
    EXPECT_EQ(listener->succeeded, 0) << "nobody is told";
    ASSERT_EQ(plans->planListArray.size(), 2u);
    EXPECT_DOUBLE_EQ(*plans->TotalHours, 2);
    EXPECT_TRUE(http->requests().empty());

    signInAs("other");
    auto other = model<MyPlanListModel>();
    other->loadCache();
    EXPECT_TRUE(other->planListArray.empty());
    EXPECT_EQ(other->TotalHours, std::nullopt);
}

TEST_F(PlanRequests, PlanRecordsOfTheListAreNeverStoredOverTheSummary) {
    http->on("POST", "/v1/37/plan/myplaninfo", StubAnswer::envelope(planRequestsSummary(5, 6, pf::ValueList{planRequestsPlan(1, 8)})));
    http->on("POST", "/v1/37/plan/myplanlist", StubAnswer::envelope(pf::Value::list({planRequestsPlan(7, 1), planRequestsPlan(8, 2)})));
    // The summary is fetched first so that its copy is already stored when the list answer
    // arrives. The plan ids differ, 1 against 7 and 8, so an overwritten copy would show.
    auto summaries = model<MyPlanListModel>();
    summaries->getMyPlanInfo();
    pass();
    auto plans = model<MyPlanListModel>();
    plans->getMyPlanList();
    pass();
    EXPECT_EQ(plans->resultArray.size(), 2u) << "the plan records are the model's results";
    EXPECT_EQ(http->last("/v1/37/plan/myplanlist").formValue("accessToken"), "token-learner");
    // A new model that only reads the store, so its contents come from the saved copy and not from
    // either request.
    auto again = model<MyPlanListModel>();
    again->loadCache();
    ASSERT_EQ(again->planListArray.size(), 1u) << "the stored summary is still the summary";
    EXPECT_EQ(again->planListArray[0]->PlanId, 1);
    EXPECT_DOUBLE_EQ(*again->TotalHours, 5);
}

TEST_F(PlanRequests, APlanIsAskedForEvenWithoutItsId) {
    http->on("POST", "/v1/37/plan/getplaninfo",
             StubAnswer::envelope(pf::Value::object({{"Title", "信息安全专项"}, {"BeginTime", "/Date(1767225600000)/"}})));
    auto info = model<GetPlanInfoModel>();
    info->getPlanInfo();
    pass();
    // Without an id the field is sent empty and the request still goes out.
    EXPECT_EQ(http->last("/v1/37/plan/getplaninfo").formValue("planId"), "");
    info->planId = 9002;
    info->getPlanInfo();
    pass();
    EXPECT_EQ(http->last("/v1/37/plan/getplaninfo").formValue("planId"), "9002");
    ASSERT_TRUE(info->planInfo());
    EXPECT_EQ(info->planInfo()->Title, "信息安全专项");
}

TEST_F(PlanRequests, HoursOutsidePlansCancelTheRunningRequestAndStayPerAccount) {
    const char* path = "/v1/37/plan/getuserhourfornoplan";
    // The answer takes 1 s. The second request starts after 0.2 s, while the first is still
    // running, and the 1.5 s that follow are enough for the second to finish.
    http->on("POST", path, StubAnswer::envelope(pf::Value::object({{"TotalHours", 4.5}})).after(1.0));
    auto hours = pf::fw::Model::modelWithObserver<GetuserhourfornoplanModel>(nullptr);
    hours->getUserhour();
    pass(0.2);
    hours->getUserhour();
    pass(1.5);
    const auto sent = http->requestsTo(path);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].formValue("accessToken"), "token-learner");
    // The list is fetched again rather than read from the copy above, and the first request must
    // have stayed unanswered although its second has long passed.
    EXPECT_FALSE(http->requestsTo(path)[0].answered) << "the first was cancelled";
    EXPECT_TRUE(http->requestsTo(path)[1].answered);
    ASSERT_TRUE(hours->userhourEntity);
    EXPECT_DOUBLE_EQ(*hours->userhourEntity->TotalHours, 4.5);

    auto stored = pf::fw::Model::modelWithObserver<GetuserhourfornoplanModel>(nullptr);
    stored->loadCache();
    ASSERT_TRUE(stored->userhourEntity);
    signInAs("other");
    // The model already holds the first account's hours. Loading for an account with no stored
    // copy has to clear them, not leave them standing.
    stored->loadCache();
    EXPECT_EQ(stored->userhourEntity, nullptr);
}

TEST_F(PlanRequests, TheHoursDebugLinesNeverCarryTheAccessToken) {
    const char* path = "/v1/37/plan/getuserhourfornoplan";
    http->on("POST", path, StubAnswer::envelope(pf::Value::object({{"TotalHours", 1}})));
    auto hours = pf::fw::Model::modelWithObserver<GetuserhourfornoplanModel>(nullptr);
    ::testing::internal::CaptureStderr();
    // The request and its answer both have to fall between starting and ending the capture, as
    // both may write lines.
    hours->getUserhour();
    pass();
    const std::string out = ::testing::internal::GetCapturedStderr();
    // Shows that lines were written at all; with no output the check for the token would pass
    // without meaning anything.
    EXPECT_NE(out.find("getuserhourfornoplan"), std::string::npos);
    EXPECT_EQ(out.find("token-learner"), std::string::npos);
}

}  // namespace
