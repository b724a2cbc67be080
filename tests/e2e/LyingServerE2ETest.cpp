// End to end: the devserver as a lying training server (`--hostile KIND`). What each kind does to
// an answer, and the real client walked from launch towards the main screen against each: the
// process stays up and the walk ends, on the main screen or at a failure it names, in time.
#include <gtest/gtest.h>

#include <string>

#include "devserver/src/HostileAnswers.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

using devserver::Hostility;

const char* const kPlanAnswer =
    R"({"Code":0,"Message":"ok","Data":[{"PlanId":7,"Title":"计划","Done":true,"Tags":["a"]},{"PlanId":8,"Title":"","Done":false,"Tags":[]}]})";

pf::Value turned(Hostility kind, const std::string& path = "/v1/37/plan/myplaninfo") {
    auto value = pf::parseJson(devserver::hostileBody(path, kPlanAnswer, kind));
    return value ? *value : pf::Value();
}

TEST(LyingAnswers, EachKindTurnsTheDataAndKeepsTheEnvelope) {
    for (Hostility kind : {Hostility::GiantStrings, Hostility::WrongTypes, Hostility::Nulls, Hostility::HugeLists}) {
        SCOPED_TRACE(devserver::hostilityName(kind));
        const pf::Value answer = turned(kind);
        EXPECT_EQ(answer.get("Code")->toInt(), 0);
        EXPECT_EQ(answer.get("Message")->textOr(), "ok");
        EXPECT_NE(*answer.get("Data"), *pf::parseJson(kPlanAnswer)->get("Data"));
        EXPECT_EQ(devserver::hostilityNamed(devserver::hostilityName(kind)), kind);
    }
}

TEST(LyingAnswers, WhatEachKindMakesOfTheRows) {
    const pf::Value giant = *turned(Hostility::GiantStrings).get("Data");
    EXPECT_GE(giant.listValue()->at(0).get("Title")->text()->size(), 256u * 1024) << "a text grows";
    EXPECT_GE(giant.listValue()->at(1).get("Title")->text()->size(), 256u * 1024) << "an empty text too";
    EXPECT_EQ(giant.listValue()->at(0).get("PlanId")->toInt(), 7) << "numbers stay";

    const pf::Value wrong = *turned(Hostility::WrongTypes).get("Data");
    const pf::Value& row = wrong.listValue()->at(0);
    ASSERT_TRUE(row.isList()) << "an object becomes a list of itself";
    EXPECT_EQ(row.listValue()->at(0).get("PlanId")->textOr(), "not a number");
    EXPECT_EQ(row.listValue()->at(0).get("Title")->toInt(), 12345);
    EXPECT_EQ(row.listValue()->at(0).get("Done")->textOr(), "not a number");

    const pf::Value nulls = *turned(Hostility::Nulls).get("Data");
    EXPECT_TRUE(nulls.listValue()->at(0).get("PlanId")->isNull());
    EXPECT_TRUE(nulls.listValue()->at(0).get("Tags")->isNull());
    EXPECT_EQ(nulls.listValue()->at(0).size(), 4u) << "the keys stay";

    const pf::Value huge = *turned(Hostility::HugeLists).get("Data");
    EXPECT_EQ(huge.size(), 100000u);
    EXPECT_EQ(huge.listValue()->at(3).get("PlanId")->toInt(), 8) << "the rows repeat in their order";
    EXPECT_EQ(huge.listValue()->at(0).get("Tags")->size(), 1u) << "a repeated row keeps its own lists";
    const pf::Value lists = *pf::parseJson(devserver::hostileBody(
        "/v1/37/x", R"({"Code":0,"Data":{"Rows":[1],"None":[],"Deep":{"More":[{"A":1}]}}})", Hostility::HugeLists));
    EXPECT_EQ(lists.get("Data")->get("Rows")->size(), 100000u);
    EXPECT_EQ(lists.get("Data")->get("None")->size(), 0u) << "an empty list stays empty";
    EXPECT_EQ(lists.get("Data")->get("Deep")->get("More")->size(), 100000u);
}

TEST(LyingAnswers, TheAccountServiceAndWhatIsNoObjectGoUnchanged) {
    EXPECT_EQ(devserver::hostileBody("/v1/oauth/token", kPlanAnswer, Hostility::Nulls), kPlanAnswer);
    EXPECT_EQ(devserver::hostileBody("/v1/user/me", kPlanAnswer, Hostility::HugeLists), kPlanAnswer);
    for (const char* body : {"[1,2]", "not json", ""})
        EXPECT_EQ(devserver::hostileBody("/v1/37/x", body, Hostility::WrongTypes), body);
    EXPECT_EQ(devserver::hostileBody("/v1/37/x", kPlanAnswer, Hostility::None), kPlanAnswer);
    for (const char* launch : {"/v1/app/getprojectlist", "/v1/37/app/getnewprojectinfo", "/v1/common/servertime"}) {
        EXPECT_EQ(devserver::hostileBody(launch, kPlanAnswer, Hostility::Nulls, devserver::HostileReach::PastTheLaunch),
                  kPlanAnswer);
        EXPECT_NE(devserver::hostileBody(launch, kPlanAnswer, Hostility::Nulls), kPlanAnswer);
    }
}

class LyingServer : public e2e_test::LaunchedClient, public ::testing::WithParamInterface<Hostility> {};

// Every answer past the sign-in lies; the walk must end by itself, within its own limit, and
// either reach the main screen or name where it stopped.
TEST_P(LyingServer, TheClientWalksOnOrStopsWithAReason) {
    server.setHostility(GetParam());
    // A walk whose screens stay empty waits out its limit: a short one does as well here.
    options.limitSeconds = 12;
    pf::UserDefaults::standard().set("isNeedIntroduction", pf::Value("3.2.0"));
    launch();
    const HeadlessWalkResult walked = walkToMainScreen(*delegate->window(), *delegate->navigationController, options);
    EXPECT_TRUE(walked.reachedMain || !walked.failure.empty());
    EXPECT_GT(server.receivedCount(), 3u) << "the client went on past the launch";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LyingServer,
                         ::testing::Values(Hostility::GiantStrings, Hostility::WrongTypes, Hostility::Nulls,
                                           Hostility::HugeLists),
                         [](const auto& info) {
                             std::string name = devserver::hostilityName(info.param);
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
