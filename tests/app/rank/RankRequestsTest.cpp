// The rank requests as the server receives them, the rate and hours rules, lists kept over pages,
// failures that keep rows and stores, replays of an empty store, and the stored answers kept
// apart by account, plan and user.
#include <gtest/gtest.h>

#include "app/rank/model/PlanRankModels.h"
#include "app/rank/model/RankFigures.h"
#include "app/rank/model/StudyRankModels.h"
#include "platform/foundation/Bundle.h"
#include "tests/app/rank/RankTestSupport.h"

using namespace rank_test;

namespace {

// Records the state of each message sent to the "PrjApiRoutine:" handler, in the order received.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    std::vector<pf::fw::MessageState> states;
};

class RankRequests : public RankFixture {
protected:
    template <class Model>
    std::shared_ptr<Model> model() {
        // Models made in one test share the listener, so its states mix the messages of all of
        // them.
        return ZTDataModel::modelWithObserver<Model>(listener);
    }
    // The fields that close each request's form: the token and the app's version, read from the
    // bundle so that a new version does not break the tests.
    static std::string tail() { return "accessToken=tok version=" + pf::Bundle::main().version(); }
    // Joins the fields of the action's latest request with single spaces, as in "queryUserId=7
    // planId=9001". The comparison with such a text therefore checks the order of the fields and
    // that none is extra.
    std::string sent(const std::string& action) const {
        std::string out;
        for (const auto& field : fields(action)) out += (out.empty() ? "" : " ") + field;
        return out;
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(RankRequests, EachRequestGoesToItsPathWithItsFieldsInOrder) {
    // Answers with an empty object whatever is asked; only the requests matter in this test.
    stub->setFallback(StubAnswer::envelope(Value::object({})));
    auto total = model<PersonalRankDetailModel>();
    total->setQueryUserId(7);
    total->getDataFromUrl();
    auto inside = model<InDeparmentRank>();
    inside->setQueryUserId(7);
    inside->getDataFromUrl();
    auto organisation = model<DepartmentRankDetailModel>();
    organisation->setDepartmentId(31);
    organisation->getDepartmentRankDetail();
    auto totalList = model<PersonalRankListModel>();
    // The count is set here and for the organisation list, yet neither form below contains it:
    // both send only pageIndex and pageSize.
    totalList->setTopCount(100);
    totalList->getDataFromUrl();
    auto insideList = model<InDeparmentRankList>();
    insideList->setQueryUserId(7);
    insideList->getDataFromUrl();
    auto organisations = model<DepartmentRankListModel>();
    organisations->setTopCount(100);
    organisations->getDataFromUrl();
    auto plans = model<GetRankPlanlListModel>();
    plans->getDataFromUrl();
    auto planPersonal = model<UserPlanPersonalRankModel>();
    planPersonal->queryUserId = 7;
    planPersonal->planId = 9001;
    planPersonal->getDataFromUrl();
    auto planPersonalList = model<UserPlanPersonalRankListModel>();
    planPersonalList->planId = 9001;
    planPersonalList->getDataFromUrl();
    auto planInside = model<UserPlanPersonalIndepRankModel>();
    planInside->queryUserId = 7;
    planInside->planId = 9001;
    planInside->getDataFromUrl();
    auto planInsideList = model<UserPlanPersonalIndepRankListModel>();
    planInsideList->queryUserId = 7;
    planInsideList->planId = 9001;
    planInsideList->getDataFromUrl();
    auto planOrganisation = model<UserPlanDepartmentRankModel>();
    planOrganisation->departmentId = 31;
    planOrganisation->planId = 9001;
    planOrganisation->getDataFromUrl();
    auto planOrganisations = model<UserPlanDepartmentRankListModel>();
    planOrganisations->planId = 9001;
    planOrganisations->getDataFromUrl();
    settle();

    // Lists send their page before the other fields, and the user comes before the plan.
    const std::pair<const char*, std::string> expected[] = {
        {"personalrank", "queryUserId=7 " + tail()},
        {"personalindeprank", "queryUserId=7 " + tail()},
        {"departmentrank", "departmentId=31 " + tail()},
        {"personalranklist", "pageIndex=0 pageSize=20 " + tail()},
        {"personalindepranklist", "pageIndex=0 pageSize=20 queryUserId=7 " + tail()},
        {"departmentranklist", "pageIndex=0 pageSize=20 " + tail()},
        {"getrankplanlist", tail()},
        {"userplanpersonalrank", "queryUserId=7 planId=9001 " + tail()},
        {"userplanpersonalranklist", "pageIndex=0 pageSize=20 planId=9001 " + tail()},
        {"userplanpersonalindepRank", "queryUserId=7 planId=9001 " + tail()},
        {"userplanpersonalindepranklist", "pageIndex=0 pageSize=20 queryUserId=7 planId=9001 " + tail()},
        {"userplandepartmentrank", "departmentId=31 planId=9001 " + tail()},
        {"userplandepartmentranklist", "pageIndex=0 pageSize=20 planId=9001 " + tail()},
    };
    // One request for each line of the table, so an additional request to an unlisted path is
    // noticed too.
    ASSERT_EQ(stub->requests().size(), std::size(expected));
    for (const auto& [action, form] : expected) {
        EXPECT_EQ(stub->count(at(action)), 1u) << action;
        EXPECT_EQ(sent(action), form) << action;
    }
    // Paths are told apart by case: the table above expects this action with a capital R, and the
    // spelling in lower case must not be asked for.
    EXPECT_EQ(stub->count(at("userplanpersonalindeprank")), 0u) << "the one capital letter stays";
}

// Two ways of treating a missing id: the personal places of the study rank are not asked for at
// all, the others send the request without a value.
TEST_F(RankRequests, PlacesWithoutTheirIdAreNotAskedOrAskedWithout) {
    stub->setFallback(StubAnswer::envelope(Value::object({})));
    auto total = model<PersonalRankDetailModel>();
    total->getDataFromUrl();
    auto inside = model<InDeparmentRank>();
    inside->getDataFromUrl();
    auto organisation = model<DepartmentRankDetailModel>();
    organisation->getDepartmentRankDetail();
    auto insideList = model<InDeparmentRankList>();
    insideList->getDataFromUrl();
    auto planPersonal = model<UserPlanPersonalRankModel>();
    planPersonal->getDataFromUrl();
    settle();
    EXPECT_EQ(stub->count(at("personalrank")), 0u);
    EXPECT_EQ(stub->count(at("personalindeprank")), 0u);
    // The six states come from the three requests that do go out: departmentrank,
    // personalindepranklist and userplanpersonalrank. A message for either unsent place would
    // raise the count.
    EXPECT_EQ(listener->states.size(), 6u) << "nobody hears of the two unsent places";
    // The organisation's field is left out entirely, while the two forms below keep their fields
    // with nothing after the equals sign.
    EXPECT_EQ(sent("departmentrank"), tail());
    EXPECT_EQ(sent("personalindepranklist"), "pageIndex=0 pageSize=20 queryUserId= " + tail());
    EXPECT_EQ(sent("userplanpersonalrank"), "queryUserId= planId= " + tail());
}

TEST_F(RankRequests, RatesTakeOneDecimal) {
    // A trailing ".0" is dropped, so "90.0" gives "90". The whole text has to be a number: "12%"
    // gives no value although it starts with one.
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"85.26", "85.3"}, {"90.0", "90"}, {"100", "100"}, {"66.66", "66.7"}, {"0", "0"},
        {"0.25", "0.2"},  // half to even
        {"0.35", "0.3"},  // 0.35 as a single-precision number lies below the half
        {"abc", std::nullopt}, {"", std::nullopt}, {"12%", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rank_figures::rateText(in), out) << in.value_or("(none)");
}

TEST_F(RankRequests, HoursTakeTwoDecimalsAndDropOneTrailingZero) {
    // 12.345 goes up to 12.35, but 2.125 is held exactly in binary, so it is a true half and goes
    // to the even 2.12. The zero of a whole number is kept: "10" stays "10".
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"12.345", "12.35"}, {"12.5", "12.5"}, {"12.50", "12.5"}, {"3", "3"}, {"10", "10"}, {"0", "0"},
        {"10.10", "10.1"}, {"2.125", "2.12"},  // half to even
        {"7.999", "8"}, {"x1", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(rank_figures::hoursText(in), out) << in.value_or("(none)");
}

TEST_F(RankRequests, TheOverallListKeepsHoursAsTextTheOthersAsNumbers) {
    // Hours arrive both as numbers and as text, and "many" is neither. The same two rows serve all
    // three lists, so a difference between the results comes from the row types alone.
    pf::ValueList rows{Value::object({{"Index", 1}, {"UserHour", 12.345}, {"AvgUserHour", "12.345"}}),
                       Value::object({{"Index", 2}, {"UserHour", "many"}, {"AvgUserHour", 3}})};
    stub->on("POST", at("personalranklist"), page(2, rows));
    stub->on("POST", at("personalindepranklist"), page(2, rows));
    stub->on("POST", at("departmentranklist"), page(2, rows));
    auto total = model<PersonalRankListModel>();
    total->getDataFromUrl();
    auto inside = model<InDeparmentRankList>();
    inside->getDataFromUrl();
    auto organisations = model<DepartmentRankListModel>();
    organisations->getDataFromUrl();
    settle();
    ASSERT_EQ(total->rankListArray.size(), 2u);
    auto first = std::dynamic_pointer_cast<PersonalRankListSet>(total->rankListArray[0]);
    // Rounded to two decimals and held as text here; the two lists below hold the same 12.35 as a
    // double.
    EXPECT_EQ(first->UserHour, "12.35");
    // Text that is no number leaves the field without a value, not with 0.
    EXPECT_EQ(std::dynamic_pointer_cast<PersonalRankListSet>(total->rankListArray[1])->UserHour, std::nullopt);
    ASSERT_EQ(inside->rankListArray.size(), 2u);
    EXPECT_DOUBLE_EQ(*std::dynamic_pointer_cast<InDeparmentRankListEntity>(inside->rankListArray[0])->UserHour, 12.35);
    EXPECT_EQ(std::dynamic_pointer_cast<InDeparmentRankListEntity>(inside->rankListArray[1])->UserHour, std::nullopt);
    ASSERT_EQ(organisations->rankListArray.size(), 2u);
    EXPECT_DOUBLE_EQ(*std::dynamic_pointer_cast<DepartmentRankListSet>(organisations->rankListArray[0])->AvgUserHour, 12.35);
    // The second row sends its average as the number 3, which is taken unchanged.
    EXPECT_DOUBLE_EQ(*std::dynamic_pointer_cast<DepartmentRankListSet>(organisations->rankListArray[1])->AvgUserHour, 3);
    EXPECT_EQ(total->totalCount, 2);
}

TEST_F(RankRequests, PlanRowsHaveTheirRatesRewritten) {
    stub->on("POST", at("userplanpersonalranklist"),
             page(1, {Value::object({{"Index", "1"}, {"StudyRate", 85.26}, {"ExamRate", "none"}})}));
    auto list = model<UserPlanPersonalRankListModel>();
    list->getDataFromUrl();
    settle();
    ASSERT_EQ(list->items.size(), 1u);
    auto row = std::dynamic_pointer_cast<UserPlanPersonalRankListEntity>(list->items[0]);
    EXPECT_EQ(row->StudyRate, "85.3");
    EXPECT_EQ(row->ExamRate, std::nullopt);
}

TEST_F(RankRequests, NextPagesExtendTheListAndAFailureKeepsRowsAndStore) {
    // Two good pages and then a failure: the third call must cost neither the 40 rows in the list
    // nor those stored.
    stub->onSequence("POST", at("personalranklist"),
                     {page(45, learners(1, 20)), page(45, learners(21, 20)), StubAnswer::failure()});
    auto list = model<PersonalRankListModel>();
    list->getDataFromUrl();
    settle();
    // The argument true adds the new page to the rows already there.
    list->getData_NextPage_WithIsKeepOldData(true);
    settle();
    // 23 characters cover "pageIndex=1 pageSize=20"; the closing fields are left out of this
    // check.
    EXPECT_EQ(sent("personalranklist").substr(0, 23), "pageIndex=1 pageSize=20");
    ASSERT_EQ(list->rankListArray.size(), 40u);
    // Position 20 is the first row of the second page, so it must be learner 21, straight after
    // the first 20.
    EXPECT_EQ(std::dynamic_pointer_cast<PersonalRankListSet>(list->rankListArray[20])->Index, 21);
    EXPECT_EQ(list->totalCount, 45);
    list->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(listener->states.back(), pf::fw::MessageState::Failed);
    EXPECT_EQ(list->rankListArray.size(), 40u) << "rows stay";
    pf::RunLoop::main().advance(ZTDataModel::kCacheRestSeconds);  // the list rests: its pages are stored
    // A new model has no rows of its own, so whatever it shows after loadCache comes from the
    // store.
    auto again = model<PersonalRankListModel>();
    again->loadCache();
    // Both pages are stored together, with the total the server gave.
    EXPECT_EQ(again->rankListArray.size(), 40u) << "the store stays";
    EXPECT_EQ(again->totalCount, 45);
}

TEST_F(RankRequests, TheWithinListIsEmptyFromItsSend) {
    stub->onSequence("POST", at("personalindepranklist"), {page(3, learners(1, 3)), StubAnswer::failure()});
    auto list = model<InDeparmentRankList>();
    list->getDataFromUrl();
    settle();
    ASSERT_EQ(list->rankListArray.size(), 3u);
    list->getDataFromUrl();
    // Checked before settle, so the rows are cleared by the send itself and not by an answer.
    EXPECT_TRUE(list->rankListArray.empty());
    settle();
    // The failure does not bring the earlier rows back.
    EXPECT_TRUE(list->rankListArray.empty());
    // Read through a new model, since the first one has lost its rows; the store still has the
    // three from the answer that succeeded.
    auto again = model<InDeparmentRankList>();
    again->loadCache();
    EXPECT_EQ(again->rankListArray.size(), 3u) << "the store stays";
}

TEST_F(RankRequests, AnEmptyStoreStillReplaysASuccess) {
    auto list = model<DepartmentRankListModel>();
    list->loadCache();
    auto place = model<PersonalRankDetailModel>();
    place->setQueryUserId(7);
    place->loadCache();
    auto planList = model<UserPlanDepartmentRankListModel>();
    planList->loadCache();
    // One message for each of the three models, received without any settle in between: loadCache
    // reports within the call.
    EXPECT_EQ(listener->states, std::vector<pf::fw::MessageState>(3, pf::fw::MessageState::Succeeded));
    EXPECT_TRUE(list->rankListArray.empty());
    // The total stays without a value, which differs from a stored total of 0.
    EXPECT_EQ(list->totalCount, std::nullopt);
    EXPECT_TRUE(place->resultArray.empty());
    EXPECT_TRUE(planList->items.empty());
    // Loading from the store must not ask the server.
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(RankRequests, StoresAreKeptApartByAccountPlanAndUser) {
    stub->on("POST", at("userplanpersonalindepranklist"), page(2, learners(1, 2)));
    stub->on("POST", at("userplanpersonalrank"),
             StubAnswer::envelope(Value::object({{"Index", "4"}, {"StudyRate", "50"}})));
    auto list = model<UserPlanPersonalIndepRankListModel>();
    list->queryUserId = 7;
    list->planId = 9001;
    list->getDataFromUrl();
    auto place = model<UserPlanPersonalRankModel>();
    place->queryUserId = 7;
    place->planId = 9001;
    place->getDataFromUrl();
    settle();
    // Reads both stores through new models and returns the number of list rows and of places
    // found, so {2, 1} means both are there and {0, 0} neither.
    auto stored = [&](std::int64_t user, std::int64_t plan) {
        auto again = model<UserPlanPersonalIndepRankListModel>();
        again->queryUserId = user;
        again->planId = plan;
        again->loadCache();
        auto position = model<UserPlanPersonalRankModel>();
        position->queryUserId = user;
        position->planId = plan;
        position->loadCache();
        return std::pair{again->items.size(), position->resultArray.size()};
    };
    EXPECT_EQ(stored(7, 9001), (std::pair<std::size_t, std::size_t>{2, 1}));
    EXPECT_EQ(stored(7, 9002), (std::pair<std::size_t, std::size_t>{0, 0})) << "another plan";
    EXPECT_EQ(stored(8, 9001), (std::pair<std::size_t, std::size_t>{0, 0})) << "another user";
    // Same user id and plan as in the first check, so only the account differs. It comes last
    // because the new sign-in holds for all that follows.
    signIn("other", "tok2");
    EXPECT_EQ(stored(7, 9001), (std::pair<std::size_t, std::size_t>{0, 0})) << "another account";
}

TEST_F(RankRequests, TheOrganisationPlaceIsStoredWithoutTheOrganisation) {
    stub->onSequence("POST", at("departmentrank"),
                     {StubAnswer::envelope(Value::object({{"DepartmentId", 31}, {"Index", 2}})),
                      StubAnswer::envelope(Value::object({{"DepartmentId", 32}, {"Index", 5}}))});
    // Each round waits for its answer before the next one starts, so the answer for 32 is stored
    // after the one for 31.
    for (std::int64_t id : {31, 32}) {
        auto place = model<DepartmentRankDetailModel>();
        place->setDepartmentId(id);
        place->getDepartmentRankDetail();
        settle();
    }
    auto again = model<DepartmentRankDetailModel>();
    // The id set here does not choose what is read: the organisation is not part of the store's
    // key, so the model asked about 31 gets the answer for 32.
    again->setDepartmentId(31);
    again->loadCache();
    ASSERT_EQ(again->resultArray.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<DepartmentRankDetailSet>(again->resultArray[0])->DepartmentId, 32)
        << "the later organisation replaced it";
}

}  // namespace
