// The exercise data centre as one table of request type x reachability x cache: whether the
// outcome comes inside the call or later, whether a request goes out, what waits in the offline
// queue and which error is reported; then the start's bookkeeping, the finish's status and best
// result, the dispatch by answer class and the outcomes without a delegate.
#include <gtest/gtest.h>

#include "app/question/QuestionDataCenterManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/net/Reachability.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/app/question/exercise/ExerciseFixture.h"

using namespace exercise_test;

namespace {

// One outcome as the delegate received it. The table below lists these in the order type, success,
// error, inside.
struct Heard {
    std::int64_t type;
    bool success;
    bool error;
    // True when the outcome came before the request call returned, false when it came while the
    // test was waiting.
    bool inside;  // during the request call
};

// Records the outcomes in order of arrival, so a request that reports twice, such as a finish that
// succeeds at once and fails later, leaves two entries.
class Receiver : public QuestionDataCenterManagerDelegate {
public:
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override {
        heard.push_back({type, true, false, inCall});
        last = result;
    }
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override {
        // The error flag is set only for code 100 in this one domain. A failure with no error, or
        // with a different one, is recorded as false, and the table uses that to tell a reported
        // request error from a plain failure.
        heard.push_back({type, false, result.error && result.error->code == 100 &&
                                          result.error->domain == "ExerciseRequestErrorDomain", inCall});
        last = result;
    }
    std::vector<Heard> heard;
    DataCenterResult last;
    // Raised by the fixture around the request call and copied into every entry heard meanwhile.
    bool inCall = false;
};

// How the stub treats the request of a row: a good envelope, a failure, or no rule at all for rows
// that expect nothing to be sent.
enum class Answer { Ok, Fails, None };

// Gives each case a new data centre with a recording delegate, and helpers to fill the caches,
// build the model for a request type and prepare the server's answer.
class DataCentreRequest : public ExerciseFixture {
protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        // The reset comes before the delegate is set, because the delegate belongs to the shared
        // instance and would be lost with the old one.
        QuestionDataCenterManager::resetForTests();
        receiver = std::make_shared<Receiver>();
        centre()->setDelegate(receiver);
    }
    void TearDown() override {
        // The forced network state is process-wide; clearing it keeps an offline row from leaking
        // into the next test.
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        QuestionDataCenterManager::resetForTests();
        ExerciseFixture::TearDown();
    }
    static std::shared_ptr<QuestionDataCenterManager> centre() { return QuestionDataCenterManager::sharedInstance(); }
    // Status 0 stands for no network, and 2 for a network that is there.
    static void reachable(bool on) { pf::net::Reachability::shared().setStatusForTests(on ? 2 : 0); }
    static std::size_t queued() {
        auto queue = OfflineDataManage::sharedInstance();
        // The queue's array may not exist yet, which counts as empty.
        return queue->offlineDataArray ? queue->offlineDataArray->size() : 0;
    }

    // The flag is lowered before waiting, so whatever arrives during the half second is marked as
    // coming later. The wait is part of the helper, so the caller can check all outcomes as soon
    // as it returns.
    void request(std::int64_t type, const std::shared_ptr<pf::fw::Model>& model) {
        receiver->inCall = true;
        centre()->requestExerciseDataType_withModel(type, model);
        receiver->inCall = false;
        settle(0.5);
    }

    // The cached question has the same id as the model built for type 0, so that request can be
    // met from the cache without the network.
    static void cacheQuestions() {
        auto model = pf::fw::Model::modelWithObserver<GetQuestionModel>(nullptr);
        model->qIds = {"9001"};
        model->questionsDataArray = {tc::test::sampleQuestion(9001)};
        model->saveCache();
    }
    // The record is stored for unit 5101, the one the start and redo models ask for. Its serial id
    // is chosen by the caller, so a cached attempt can be told from one the server has just
    // started.
    static void cacheStart(const char* serial) {
        auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
        model->unitResourceId = 5101;
        model->exerciseStartData = pf::fw::fromJson<ExerciseStartData>(Value::object(
            {{"SerialId", serial}, {"unitResourceId", 5101}, {"PaperPart", Value::list({Value::object({{"QuestionIds", Value::list({9001})}})})}}));
        model->saveCache();
    }
    // The exercise type can differ from the 4 in the request models, which lets a test see whose
    // type is sent with a start.
    static void cacheStatus(std::int64_t status, std::int64_t type = 4) {
        auto model = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        model->unitResourceId = 5101;
        model->exerciseStatusData = pf::fw::fromJson<ExerciseStatusData>(
            Value::object({{"Status", status}, {"exerciseType", type}, {"TotalCount", 5}}));
        model->saveCache();
    }

    // The models agree with the cache helpers on unit 5101 and with the request addresses on
    // course 101. Changing one of these ids alone would make the cache rows miss or the request
    // counts stay at zero.
    std::shared_ptr<pf::fw::Model> modelOf(std::int64_t type) {
        switch (type) {
        case 0: {
            auto m = pf::fw::Model::modelWithObserver<GetQuestionModel>(nullptr);
            m->courseId = 101;
            m->qIds = {"9001"};
            return m;
        }
        case 1: {
            auto m = pf::fw::Model::modelWithObserver<SaveAnswerModel>(nullptr);
            m->courseId = 101;
            m->serialId = "S1";
            m->answers.set("9001", Value::list({"A", 1}));
            return m;
        }
        case 2: {
            auto m = pf::fw::Model::modelWithObserver<ExerciseFinishModel>(nullptr);
            m->courseId = 101;
            m->unitResourceId = 5101;
            m->serialId = "S1";
            m->exerciseFinishData = pf::fw::fromJson<ExerciseFinishData>(
                Value::object({{"TotalCount", 5}, {"DoneCount", 4}, {"CorrectCount", 3}}));
            return m;
        }
        // A redo takes the same model as a start; only the request type tells the data centre to
        // work from the cached attempt.
        case 3:
        case 5: {
            auto m = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
            m->courseId = 101;
            m->unitResourceId = 5101;
            m->exerciseType = 4;
            m->isStart = 1;
            return m;
        }
        case 4: {
            auto m = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
            m->courseId = 101;
            m->unitResourceId = 5101;
            m->exerciseType = 4;
            return m;
        }
        // Reached for type 6, the best result.
        default: {
            auto m = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
            m->courseId = 101;
            m->unitResourceId = 5101;
            m->exerciseType = 4;
            return m;
        }
        }
    }
    static const char* tail(std::int64_t type) {
        // Indexed by request type, so the order matters and only 0 to 6 are valid. Type 5 has an
        // empty tail because a redo has no request address of its own.
        static const char* tails[] = {"questionlist", "savebatch", "finish", "start", "status", "", "getbestresult"};
        return tails[type];
    }
    void answerWith(std::int64_t type, Answer answer) {
        const std::string at = path(std::string("101/exercise/") + tail(type));
        // The last branch serves the save, the finish and the best result alike, with counts of 5,
        // 4 and 3. A test that sends other counts can thereby tell the caller's numbers from the
        // server's.
        const Value data = type == 0   ? Value::list({tc::test::sampleQuestionJson(9001)})
                           : type == 3 ? Value::object({{"SerialId", "S-new"}, {"PaperPart", Value::list({})}})
                           : type == 4 ? Value::object({{"Status", 1}, {"unitResourceId", 5101}})
                                       : Value::object({{"TotalCount", 5}, {"DoneCount", 4}, {"CorrectCount", 3}});
        // With Answer::None neither line adds a rule.
        if (answer == Answer::Ok) stub->on("POST", at, StubAnswer::envelope(data));
        if (answer == Answer::Fails) stub->on("POST", at, StubAnswer::failure());
    }
    std::size_t sent(std::int64_t type) const { return stub->count(path(std::string("101/exercise/") + tail(type))); }

    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

// Each row is a whole run: prepare network, cache and server answer, make one request, then
// compare the outcomes, the sending and the growth of the offline queue.
TEST_F(DataCentreRequest, EachTypeByReachabilityAndCache) {
    struct Case {
        const char* what;
        std::int64_t type;
        bool online;
        bool cached;
        Answer answer;
        std::vector<Heard> heard;
        bool requestSent;
        std::size_t queuedEntries;
    };
    // A finish reports success inside the call, before the server has answered; if the request
    // then fails, a second outcome without the error follows and one entry is queued, even online.
    // A failed save is queued only when offline; online it reports the error instead. A failed
    // start is queued in both of its rows, and with a cached attempt it still ends in success.
    const Case cases[] = {
        {"questions from the cache", 0, true, true, Answer::Ok, {{0, true, false, true}}, false, 0},
        {"questions fetched", 0, true, false, Answer::Ok, {{0, true, false, false}}, true, 0},
        {"questions offline", 0, false, false, Answer::None, {{0, false, false, true}}, false, 0},
        {"questions failing", 0, true, false, Answer::Fails, {{0, false, true, false}}, true, 0},
        {"save", 1, true, false, Answer::Ok, {{1, true, false, false}}, true, 0},
        {"save failing online", 1, true, false, Answer::Fails, {{1, false, true, false}}, true, 0},
        {"save failing offline", 1, false, false, Answer::Fails, {{1, false, false, false}}, true, 1},
        {"finish", 2, true, false, Answer::Ok, {{2, true, false, true}}, true, 0},
        {"finish failing online is queued", 2, true, false, Answer::Fails, {{2, true, false, true}, {2, false, false, false}}, true, 1},
        {"finish failing offline", 2, false, false, Answer::Fails, {{2, true, false, true}, {2, false, false, false}}, true, 1},
        {"start", 3, true, false, Answer::Ok, {{3, true, false, false}}, true, 0},
        {"start failing, nothing cached", 3, true, false, Answer::Fails, {{3, false, true, false}}, true, 1},
        {"start failing offline, cached", 3, false, true, Answer::Fails, {{3, true, false, false}}, true, 1},
        {"status", 4, true, false, Answer::Ok, {{4, true, false, false}}, true, 0},
        {"status failing", 4, true, false, Answer::Fails, {{4, false, true, false}}, true, 0},
        {"status offline, cached", 4, false, true, Answer::None, {{4, true, false, true}}, false, 0},
        {"status offline, nothing cached", 4, false, false, Answer::None, {{4, false, false, true}}, false, 0},
        {"redo, nothing cached", 5, true, false, Answer::None, {{5, false, true, true}}, false, 0},
        {"redo, cached", 5, true, true, Answer::None, {{5, true, false, true}}, false, 0},
        {"best result", 6, true, false, Answer::Ok, {{6, true, false, false}}, true, 0},
        {"best result failing", 6, true, false, Answer::Fails, {{6, false, true, false}}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share one test body, so the fixture is taken down and set up by hand between them.
        // The framework's own SetUp is undone by the first round, and its TearDown closes the
        // last.
        TearDown();
        // A new stub before each SetUp means that rules and request counts of the previous row
        // cannot affect this one.
        stub = std::make_shared<pf::net::StubHttpClient>();
        SetUp();
        reachable(c.online);
        // Only types 0, 3, 4 and 5 have a cache that matters here; the cached serial id S-old
        // belongs to a start or a redo.
        if (c.cached) {
            if (c.type == 0) cacheQuestions();
            if (c.type == 3 || c.type == 5) cacheStart("S-old");
            if (c.type == 4) cacheStatus(1);
        }
        answerWith(c.type, c.answer);
        // The queue is a shared object that may already hold entries, so only the growth is
        // compared.
        const std::size_t before = queued();
        request(c.type, modelOf(c.type));
        // A different number of outcomes ends the test here, because the loop below indexes both
        // lists by the expected size.
        ASSERT_EQ(receiver->heard.size(), c.heard.size());
        for (std::size_t i = 0; i < c.heard.size(); ++i) {
            EXPECT_EQ(receiver->heard[i].type, c.heard[i].type);
            EXPECT_EQ(receiver->heard[i].success, c.heard[i].success) << i;
            EXPECT_EQ(receiver->heard[i].error, c.heard[i].error) << i;
            EXPECT_EQ(receiver->heard[i].inside, c.heard[i].inside) << i;
        }
        // The redo is left out because its empty tail gives no address whose requests could be
        // counted.
        if (c.type != 5) {
            EXPECT_EQ(sent(c.type) > 0, c.requestSent);
        }
        EXPECT_EQ(queued() - before, c.queuedEntries);
        if (c.queuedEntries) {
            // The new entry is the last in the queue, and its kind must be 0.
            EXPECT_EQ(OfflineDataManage::sharedInstance()->offlineDataArray->back()->kind(), 0);
        }
    }
}

// The model passed is a valid status model, so the type alone makes the data centre ignore the
// call: no outcome, not even a failure, and no request.
TEST_F(DataCentreRequest, TypesOutsideTheTableDoNothing) {
    for (std::int64_t type : {-1, 7, 42}) request(type, modelOf(4));
    EXPECT_TRUE(receiver->heard.empty());
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(DataCentreRequest, AStartTakesItsDisplayModeAndSendsTheExercisesType) {
    // The cached record has type 5 and status 0, while the model asks with type 4. The request
    // must carry 5, and the status must have moved on to 1 afterwards.
    cacheStatus(0, 5);
    answerWith(3, Answer::Ok);
    request(3, modelOf(3));
    EXPECT_EQ(stub->last(path("101/exercise/start")).formValue("exerciseType"), "5") << "the status record's type";
    EXPECT_EQ(centre()->statusData()->Status, 1);
    ASSERT_TRUE(centre()->startData);
    EXPECT_EQ(centre()->startData->SerialId, "S-new");
    // The type kept in the start data is not the one sent: 5 went out, yet 4 is stored, because
    // this field tells the screen how to show the attempt.
    EXPECT_EQ(centre()->startData->exerciseType, 4) << "display mode of a started attempt";

    auto review = std::static_pointer_cast<ExerciseStartModel>(modelOf(3));
    // The same request with isStart at 0 opens the attempt for looking back, and the stored mode
    // becomes 6.
    review->isStart = 0;
    request(3, review);
    EXPECT_EQ(centre()->startData->exerciseType, 6) << "display mode of a look-back";
}

// With no status record to consult, the type 4 of the caller's model goes out unchanged.
TEST_F(DataCentreRequest, AStartWithoutACachedStatusSendsTheCallersType) {
    answerWith(3, Answer::Ok);
    request(3, modelOf(3));
    EXPECT_EQ(stub->last(path("101/exercise/start")).formValue("exerciseType"), "4");
}

// First a whole pass of ten questions with nine right is finished, then a redo of one question.
// The status follows the first finish, while the best result must survive the second.
TEST_F(DataCentreRequest, AFinishRecordsStatusAndKeepsTheBestOfOneWholePass) {
    cacheStatus(1);
    answerWith(3, Answer::Ok);
    request(3, modelOf(3));
    answerWith(2, Answer::Ok);
    auto finish = std::static_pointer_cast<ExerciseFinishModel>(modelOf(2));
    // These counts differ from the 5, 4 and 3 in the server's answer. The 9 found in the status
    // below therefore comes from the finish that was handed in, not from the response.
    finish->exerciseFinishData->TotalCount = 10;
    finish->exerciseFinishData->DoneCount = 10;
    finish->exerciseFinishData->CorrectCount = 9;
    request(2, finish);
    EXPECT_EQ(centre()->statusData()->Status, 2);
    EXPECT_EQ(centre()->statusData()->CorrectCount, 9);

    auto redo = std::static_pointer_cast<ExerciseFinishModel>(modelOf(2));
    // One right of one is a perfect rate against nine of ten, so a comparison by rate alone would
    // wrongly replace the best.
    redo->exerciseFinishData->TotalCount = 1;
    redo->exerciseFinishData->DoneCount = 1;
    redo->exerciseFinishData->CorrectCount = 1;
    request(2, redo);
    auto best = centre()->exerciseResultModel->bestResultData;
    EXPECT_EQ(best->TotalCount, 10) << "a one-question redo never replaces a whole pass";
    EXPECT_EQ(best->CorrectCount, 9);

    // The rule is also checked directly: 1 of 1 does not replace 9 of 10, 10 of 10 does, and
    // against counts that were never filled in even a one-question pass wins.
    EXPECT_FALSE(passReplacesBest(*best, *redo->exerciseFinishData));
    ExerciseCounts better;
    better.TotalCount = 10;
    better.CorrectCount = 10;
    EXPECT_TRUE(passReplacesBest(*best, better));
    EXPECT_TRUE(passReplacesBest(ExerciseCounts{}, *redo->exerciseFinishData));
}

// The data centre last worked with unit 6202 when a finish for unit 5101 arrives. The finish has
// to go by the unit in its own model and not by the records the centre happens to hold.
TEST_F(DataCentreRequest, AFinishLeavesAnotherExercisesBestResultAndStatusAlone) {
    stub->on("POST", path("101/exercise/getbestresult"),
             StubAnswer::envelope(Value::object({{"TotalCount", 10}, {"DoneCount", 10}, {"CorrectCount", 2}})));
    stub->on("POST", path("101/exercise/status"), StubAnswer::envelope(Value::object({{"Status", 1}, {"unitResourceId", 6202}})));
    auto best = std::static_pointer_cast<BestResultModel>(modelOf(6));
    best->unitResourceId = 6202;
    // These two requests bring the best result and the status of 6202 into the centre, and must
    // come before the finish to set up the mix-up being tested.
    request(6, best);
    auto status = std::static_pointer_cast<GetExerciseStatusModel>(modelOf(4));
    status->unitResourceId = 6202;
    request(4, status);
    // Unit 5101 needs a cached status of its own, since a finish updates an existing record but
    // does not create one.
    cacheStatus(1);
    answerWith(2, Answer::Ok);
    auto finish = std::static_pointer_cast<ExerciseFinishModel>(modelOf(2));
    finish->exerciseFinishData = pf::fw::fromJson<ExerciseFinishData>(
        Value::object({{"TotalCount", 10}, {"DoneCount", 10}, {"CorrectCount", 8}}));
    request(2, finish);

    // New models read both units back from the cache: 6202 keeps its 2 right answers, and 5101
    // gets the 8 just finished.
    for (auto [unit, correct] : {std::pair{6202, 2}, std::pair{5101, 8}}) {
        auto reader = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
        reader->courseId = 101;
        reader->unitResourceId = unit;
        reader->loadCache();
        ASSERT_TRUE(reader->bestResultData) << unit;
        EXPECT_EQ(reader->bestResultData->CorrectCount, correct) << unit;
        EXPECT_EQ(reader->bestResultData->TotalCount, 10) << unit;
    }
    // Likewise the status of 6202 stays at 1, and only 5101 moves to 2.
    for (auto [unit, state] : {std::pair{6202, 1}, std::pair{5101, 2}}) {
        auto reader = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        reader->unitResourceId = unit;
        reader->loadCache();
        ASSERT_TRUE(reader->exerciseStatusData) << unit;
        EXPECT_EQ(reader->exerciseStatusData->Status, state) << unit;
    }
}

// The finish itself succeeds, yet no status record may appear for the unit, because there was none
// to update.
TEST_F(DataCentreRequest, AFinishWithoutACachedStatusRecordsNoStatus) {
    answerWith(2, Answer::Ok);
    request(2, modelOf(2));
    auto reader = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    reader->unitResourceId = 5101;
    reader->loadCache();
    EXPECT_FALSE(reader->exerciseStatusData);
}

// The receiver is still alive but no longer set, so an empty list shows that the outcome was
// dropped. The answer must be in the cache all the same, which a new model confirms.
TEST_F(DataCentreRequest, WithoutADelegateOutcomesAreDroppedAndCachesWritten) {
    centre()->setDelegate(nullptr);
    answerWith(4, Answer::Ok);
    request(4, modelOf(4));
    EXPECT_TRUE(receiver->heard.empty());
    auto reader = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    reader->unitResourceId = 5101;
    reader->loadCache();
    ASSERT_TRUE(reader->exerciseStatusData);
    EXPECT_EQ(reader->exerciseStatusData->Status, 1);
}

TEST_F(DataCentreRequest, TheAnswerStateEntriesFollowTheCurrentAttempt) {
    cacheStart("S-9");
    // Loading the cached start makes unit 5101 the current attempt; the index saved next is filed
    // under that unit's id.
    centre()->loadCache(Value(5101));
    centre()->saveLastQuestionIndex(4);
    // The index is read through a separate store without a serial id, which is enough because only
    // the seconds spent are keyed by it.
    EXPECT_EQ(AnswerStateStore(5101, std::nullopt).getLastQuestionIndex(), 4);
    EXPECT_EQ(centre()->getSaveLastQuestionIndexKey(), AnswerStateStore::key(AnswerStateStore::kLastQuestionIndex, "5101"));
    // The delegate is locked before comparing because the data centre does not own it; the
    // fixture's receiver has to stay alive for outcomes to arrive.
    EXPECT_EQ(QuestionDataCenterManager::loadCacheByCourse_resourse_delegate(101, 5101, receiver)->delegate.lock(), receiver);
}

}  // namespace
