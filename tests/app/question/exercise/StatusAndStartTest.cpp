// The status and start requests as the server receives them, what their answers leave in the
// records and the caches per account and unit resource, and the first-study flag.
#include <gtest/gtest.h>

#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/exercise/GetExerciseStatusModel.h"
#include "platform/foundation/Log.h"
#include "tests/app/question/exercise/ExerciseFixture.h"

using namespace exercise_test;
using Fields = std::vector<std::string>;

namespace {

class StatusAndStart : public ExerciseFixture {
protected:
    // Of these fields the form carries exerciseType and unitResourceId, and the course goes into
    // the path. The chapter and its title are not sent but are copied onto the answer.
    std::shared_ptr<GetExerciseStatusModel> statusModel(std::int64_t unit) {
        auto status = model<GetExerciseStatusModel>();
        status->courseId = 101;
        status->catalogId = 7;
        status->unitResourceId = unit;
        status->exerciseType = 3;
        status->catalogTitle = "第一章";
        return status;
    }
    // isStart is optional so that a test can leave it unset, which is a case of its own when the
    // form is built.
    std::shared_ptr<ExerciseStartModel> startModel(std::int64_t unit, std::optional<std::int64_t> isStart) {
        auto start = model<ExerciseStartModel>();
        start->courseId = 101;
        start->catalogId = 7;
        start->unitResourceId = unit;
        start->exerciseType = 3;
        start->isStart = isStart;
        start->exerciseTitle = "用电安全";
        return start;
    }
    // The paper names no course, chapter, type, start flag or title, so where a record shows one
    // of these it came from the request's model.
    static StubAnswer paper(const char* serial) {
        return StubAnswer::envelope(Value::object(
            {{"SerialId", serial},
             {"Summary", "<p>说明</p>"},
             {"PaperPart", Value::list({Value::object({{"Title", "A"}, {"QuestionIds", Value::list({11, 12})}})})}}));
    }
};

TEST_F(StatusAndStart, StatusSendsItsFormAndTheAnswerTakesTheRequestFields) {
    stub->on("POST", path("101/exercise/status"),
             StubAnswer::envelope(Value::object({{"Status", 1}, {"TotalCount", 5}, {"DoneCount", 2}, {"CorrectCount", 1}})));
    auto status = statusModel(5101);
    status->isDownloadTaskRequest = true;
    status->firstPage();
    settle();
    // Comparing the complete list in order also proves that nothing else is sent.
    EXPECT_EQ(fields(path("101/exercise/status")), (Fields{"accessToken=tok", "exerciseType=3", "unitResourceId=5101"}))
        << "the download flag is not sent";
    ASSERT_TRUE(observer->heardFinal(MessageState::Succeeded));
    ASSERT_TRUE(status->exerciseStatusData);
    const auto& data = *status->exerciseStatusData;
    EXPECT_EQ(data.Status, 1);
    EXPECT_EQ(data.TotalCount, 5);
    // From here on the values are the model's own: the answer above holds a status and three
    // counts.
    EXPECT_EQ(data.courseId, 101);
    EXPECT_EQ(data.catalogId, 7);
    EXPECT_EQ(data.unitResourceId, 5101);
    EXPECT_EQ(data.exerciseType, 3);
    EXPECT_EQ(data.catalogTitle, "第一章");
}

TEST_F(StatusAndStart, TheFinishedRoutineCarriesTheDownloadFlagForTheObservers) {
    stub->setFallback(paper("S1"));
    std::optional<Value> flagHeard;
    // The fixture's observer keeps just class and state, so this test needs its own listener to
    // look into the routine's request.
    auto listener = std::make_shared<pf::fw::Responder>();
    listener->registerHandler("ApiRoutine:", [&](pf::fw::Message& m) {
        auto& routine = static_cast<ApiRoutine&>(m);
        // Reports arrive for other states as well, and the flag is to be read from the successful
        // one.
        if (routine.state() != MessageState::Succeeded) return;
        // The local keeps the parameters alive while the pointer found in them is used, and
        // flagHeard then takes a copy that outlasts the handler.
        const auto params = routine.request->params();
        if (const Value* flag = params.find("isDownloadTaskRequest")) flagHeard = *flag;
    });
    // The model is made directly because model() would attach the fixture's observer instead.
    auto start = pf::fw::Model::modelWithObserver<ExerciseStartModel>(listener);
    start->courseId = 101;
    start->isDownloadTaskRequest = true;
    start->firstPage();
    settle();
    ASSERT_TRUE(flagHeard);
    EXPECT_TRUE(flagHeard->toBool());
    // The flag travels with the routine for its observers but is held back from the form.
    EXPECT_FALSE(stub->last().formValue("isDownloadTaskRequest"));
}

TEST_F(StatusAndStart, StartSendsTheStartFlagAsTrueOrFalse) {
    stub->setFallback(paper("S1"));
    // The number 1 is sent as "true" and 0 as "false". An unset flag is sent as "false" too and
    // not left out.
    const std::pair<std::optional<std::int64_t>, const char*> cases[] = {{1, "true"}, {0, "false"}, {std::nullopt, "false"}};
    for (const auto& [flag, sent] : cases) {
        auto start = startModel(5101, flag);
        start->firstPage();
        settle();
        // This reads the latest request on the path, so the record need not be cleared between the
        // cases.
        EXPECT_EQ(fields(path("101/exercise/start")),
                  (Fields{"accessToken=tok", "exerciseType=3", "unitResourceId=5101", std::string("isStart=") + sent}));
    }
}

TEST_F(StatusAndStart, StartAnswerTakesTheRequestFieldsAndIsCachedPerAccountAndUnit) {
    stub->setFallback(paper("S1"));
    auto start = startModel(5101, 1);
    start->firstPage();
    settle();
    ASSERT_TRUE(start->exerciseStartData);
    EXPECT_EQ(start->exerciseStartData->SerialId, "S1");
    EXPECT_EQ(start->exerciseStartData->isStart, 1);
    EXPECT_EQ(start->exerciseStartData->exerciseTitle, "用电安全");
    EXPECT_EQ(start->exerciseStartData->catalogId, 7);
    EXPECT_EQ(start->exerciseStartData->exerciseType, 3);

    // The flag differs from the request that filled the cache, yet the entry is found: isStart is
    // not part of the key.
    auto again = startModel(5101, 0);
    again->loadCache();
    ASSERT_TRUE(again->exerciseStartData);
    EXPECT_EQ(again->exerciseStartData->SerialId, "S1");
    auto otherUnit = startModel(5102, 0);
    otherUnit->loadCache();
    EXPECT_FALSE(otherUnit->exerciseStartData);
    // The unit goes back to 5101, so the account is the one difference left.
    signIn("wang", "tok2");
    auto otherAccount = startModel(5101, 0);
    otherAccount->loadCache();
    EXPECT_FALSE(otherAccount->exerciseStartData);
}

TEST_F(StatusAndStart, StatusIsCachedPerAccountAndAnAnswerWithoutDataStoresNothing) {
    // The first answer fills the cache. The second succeeds with code 0 but brings no data at all.
    stub->onSequence("POST", path("101/exercise/status"),
                     {StubAnswer::envelope(Value::object({{"Status", 2}, {"CorrectCount", 4}})),
                      StubAnswer::json(Value::object({{"Code", 0}, {"Message", ""}}))});
    auto first = statusModel(5101);
    first->firstPage();
    settle();
    auto empty = statusModel(5101);
    empty->firstPage();
    settle();
    // Success is reported although there is no record, so an observer must check
    // exerciseStatusData for null even after Succeeded.
    EXPECT_TRUE(observer->heardFinal(MessageState::Succeeded));
    EXPECT_FALSE(empty->exerciseStatusData);

    auto cached = statusModel(5101);
    cached->loadCache();
    ASSERT_TRUE(cached->exerciseStatusData) << "the earlier entry stays";
    EXPECT_EQ(cached->exerciseStatusData->CorrectCount, 4);
    // The title was never in the answer. The cache therefore holds the record after the request
    // fields were copied in.
    EXPECT_EQ(cached->exerciseStatusData->catalogTitle, "第一章");
    signIn("wang", "tok2");
    auto other = statusModel(5101);
    other->loadCache();
    EXPECT_FALSE(other->exerciseStatusData);
}

TEST_F(StatusAndStart, AFailedRequestKeepsTheEarlierResult) {
    stub->on("POST", path("101/exercise/start"), StubAnswer::envelope(Value(), 3, "不行"));
    auto start = startModel(5101, 1);
    // An earlier result is placed by hand. The pointers are compared at the end, so neither
    // clearing it nor replacing it with an equal record would pass.
    auto earlier = std::make_shared<ExerciseStartData>();
    start->exerciseStartData = earlier;
    start->firstPage();
    settle();
    EXPECT_TRUE(observer->heardFinal(MessageState::Failed));
    EXPECT_EQ(start->exerciseStartData, earlier);
}

TEST_F(StatusAndStart, TheFirstStudyFlagIsSavedReadAndRemovedPerAccount) {
    auto status = statusModel(5101);
    EXPECT_FALSE(status->getFirstStudyStatus());
    status->saveFirstStudyStatus();
    EXPECT_TRUE(status->getFirstStudyStatus());
    // The flag belongs to the unit as well as the account: 5102 has none although 5101 was just
    // marked.
    EXPECT_FALSE(statusModel(5102)->getFirstStudyStatus());
    signIn("wang", "tok2");
    EXPECT_FALSE(statusModel(5101)->getFirstStudyStatus());
    // Back to the account the flag was saved under, because the removal has to hit that account's
    // entry.
    signIn("li", "tok");
    status->removeFirstStudyStatus();
    EXPECT_FALSE(status->getFirstStudyStatus());
}

TEST_F(StatusAndStart, NoDebugLineCarriesTheToken) {
    signIn("li", "secret/tok+1");
    // Both requests get the paper as their answer. What it means to the status model does not
    // matter here, just the lines written on the way.
    stub->setFallback(paper("S1"));
    pf::DebugSinkCapture capture;
    auto status = statusModel(5101);
    auto start = startModel(5101, 1);
    status->firstPage();
    start->firstPage();
    // The two requests are under way together, and one wait lets both finish.
    settle();
    // Guards against a pass by silence: an empty capture could not contain the token either.
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.text().find("secret"), std::string::npos) << capture.text();
}

}  // namespace
