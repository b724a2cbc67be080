// The offline queue on the HTTP stub: replay order, passes, status and notification, the network
// going away, loads after a relaunch or a login, per-account storage without tokens, and the
// exercise serial-id repair.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"
#include "platform/net/Reachability.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;
using pf::net::StubAnswer;

// Answer classes of the exercise requests as the exercise subsystem names them.
class SaveAnswerRespone : public ResponeActiveObject {
    // Replayed requests name their answer class by string in resClassName, so these two class
    // names must match the strings the exercise tests queue below.
    PF_ACTIVE_OBJECT(SaveAnswerRespone, ResponeActiveObject)
};
PF_DEFINE_CLASS(SaveAnswerRespone)
class ExerciseFinishRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExerciseFinishRespone, ResponeActiveObject)
};
PF_DEFINE_CLASS(ExerciseFinishRespone)

constexpr const char* kStudyPath = "/v1/37/study/";

class OfflineQueue : public service_test::ModelFixture {
protected:
    // Each test starts with alice signed in, token tok-1, a network that is up and no queue
    // object. The queue is deliberately not created here: its first use loads from the store, and
    // several tests check what that load does.
    void SetUp() override {
        ModelFixture::SetUp();
        // The queued requests refer to these classes only as strings, so both class objects are
        // touched before any replay has to resolve them.
        SaveAnswerRespone::staticClass();
        ExerciseFinishRespone::staticClass();
        pf::SecureStore::resetForTests();
        pf::NotificationCenter::defaultCenter().resetForTests();
        // In these tests 2 stands for a network that is up and 0 for one that has gone away.
        pf::net::Reachability::shared().setStatusForTests(2);
        // As the launch does: the exercise data centre sits above the queue and registers itself.
        QuestionDataCenterManager::registerWithOfflineQueue();
        // The exercise tests rely on the registration made just before surviving these resets.
        // That is also why TearDown clears the repair source with a call of its own.
        relaunch();
        // Storage keys contain the account name, so the account must be signed in before the first
        // queue() call loads anything.
        signInAs("alice");
        ZAVIRO::setAccessToken(std::string("tok-1"), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    // The queue object goes first, then the repair source and the data centre it draws on, and the
    // base fixture last, because the stub and account belong to it.
    void TearDown() override {
        OfflineDataManage::resetForTests();
        OfflineDataManage::setExerciseRepairSource(nullptr);
        QuestionDataCenterManager::resetForTests();
        pf::net::Reachability::shared().resetForTests();
        pf::SecureStore::resetForTests();
        ModelFixture::TearDown();
    }

    // What a new process has: no queue object, no data centre, stores read afresh from disk.
    static void relaunch() {
        // The signed-in account stays as it is. The next queue() call builds a new object that
        // loads that account's lists, so a check placed after relaunch() sees what was stored and
        // not what was in memory.
        OfflineDataManage::resetForTests();
        QuestionDataCenterManager::resetForTests();
        pf::SecureStore::resetForTests();
    }

    // A study-time report as its feature would have sent it, handed to the queue.
    static std::shared_ptr<OfflineDataObject> studyReport(const std::string& name) {
        // The token is read when the report is built, so a report made before a token change
        // carries the old one. The name ends the path, which lets sentNames() recover it later.
        auto routine = std::make_shared<ApiRoutine>();
        routine->request->addParam(Value(ZAVIRO::accessToken().value_or("")), "accessToken");
        routine->request->addParam(Value(name), "name");
        routine->requestUrl = "v1/37/study/" + name;
        routine->resClassName = "ResponeActiveObject";
        return OfflineDataObject::offlineDataObjectWithApiRoutine(*routine, OfflineDataObject::kStudyTime);
    }

    // The first call after relaunch() is not a plain getter: it creates the queue and loads the
    // lists, which may post the notification or start a replay at once.
    static OfflineDataManage& queue() { return *OfflineDataManage::sharedInstance(); }

    // Returns the study requests in the order they reached the stub: "/v1/37/study/A" gives "A". A
    // repeated send appears again, and a request cancelled before its answer still counts, since
    // it was sent. Requests on other paths are skipped.
    std::vector<std::string> sentNames() const {
        std::vector<std::string> names;
        for (const auto& request : stub->requests())
            if (request.path.starts_with(kStudyPath)) names.push_back(request.path.substr(std::string(kStudyPath).size()));
        return names;
    }

    // Counts the posts recorded since the last reset or clearRecorded(), so a test that cares
    // about one step has to clear the record just before it.
    static std::size_t notifications() {
        std::size_t count = 0;
        for (const auto& posted : pf::NotificationCenter::defaultCenter().recorded())
            if (posted.name == OfflineDataManage::kArrayChangeNotification) ++count;
        return count;
    }

    // Sets the answers for one report in turn: true gives Code 0, which the queue takes as
    // success, and false gives Code 5, a failure. {false, true} fails the first send and accepts
    // the second.
    void answer(const std::string& name, const std::vector<bool>& outcomes) {
        std::vector<StubAnswer> answers;
        for (bool ok : outcomes) answers.push_back(ok ? StubAnswer::json(Value::object({{"Code", 0}}))
                                                      : StubAnswer::json(Value::object({{"Code", 5}, {"Message", "x"}})));
        stub->onSequence("POST", kStudyPath + name, answers);
    }

    // Five seconds is longer than the longest delayed answer used here, which is three, so after
    // this call an answer still missing was cancelled or never requested.
    static void settle() { pf::RunLoop::main().advance(5); }
};

// One replay scenario: what is queued, how the server answers, and the sends and final status
// expected. A name without an entry in outcomes always succeeds.
struct QueueRun {
    const char* name;
    std::vector<std::string> queued;
    std::map<std::string, std::vector<bool>> outcomes;  // per request, in turn; the last repeats
    std::vector<std::string> sends;
    int status;
};

class OfflineQueueRuns : public OfflineQueue, public ::testing::WithParamInterface<QueueRun> {};

// Entries that fail are set aside while the pass goes on, then sent again in the next pass. With B
// always failing, pass one sends A, B, C, and passes two and three send B alone. After the third
// the replay gives up, and B is dropped from both lists.
TEST_P(OfflineQueueRuns, ReplaysInOrderWithinThreePasses) {
    const QueueRun& run = GetParam();
    // Creates the queue before the notifications are cleared. In the EmptyQueue case nothing else
    // would, and the load's own notification would then be counted with the replay's.
    queue();
    for (const auto& name : run.queued) {
        answer(name, run.outcomes.contains(name) ? run.outcomes.at(name) : std::vector<bool>{true});
        queue().addOfflineData(studyReport(name));
    }
    // Drops what the load and the additions may have posted, leaving only the replay's
    // notifications to count.
    pf::NotificationCenter::defaultCenter().clearRecorded();

    queue().startSynchronousOfflineData();
    settle();

    EXPECT_EQ(sentNames(), run.sends) << stub->describe();
    EXPECT_EQ(queue().status, run.status);
    // One notification for the whole replay, however many passes it took and whether it finished
    // or gave up.
    EXPECT_EQ(notifications(), 1u);
    EXPECT_EQ(queue().getOfflineDataCount(), 0);
    EXPECT_EQ(queue().getSynchronousFailedCount(), 0);
    // The counts above come from memory. A fresh load shows that the store was emptied as well,
    // even when the replay gave up on B.
    relaunch();
    EXPECT_EQ(queue().getOfflineDataCount(), 0) << "nothing is left stored";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OfflineQueueRuns,
    ::testing::Values(QueueRun{"EmptyQueue", {}, {}, {}, OfflineDataManage::kFinished},
                      QueueRun{"AllSucceed", {"A", "B", "C"}, {}, {"A", "B", "C"}, OfflineDataManage::kFinished},
                      QueueRun{"BAlwaysFails", {"A", "B", "C"}, {{"B", {false}}}, {"A", "B", "C", "B", "B"},
                               OfflineDataManage::kGaveUp},
                      QueueRun{"BSucceedsInSecondPass", {"A", "B", "C"}, {{"B", {false, true}}}, {"A", "B", "C", "B"},
                               OfflineDataManage::kFinished}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineQueue, NetworkLostAfterFirstAnswerHaltsUntilReload) {
    for (const char* name : {"A", "B", "C"}) queue().addOfflineData(studyReport(name));
    answer("B", {true});
    answer("C", {true});
    // A's answer is due after one second and the network goes at half a second, so A is in flight
    // at that moment. Its answer is still accepted and A leaves the queue, giving a count of 2,
    // but B is not sent.
    stub->on("POST", std::string(kStudyPath) + "A", StubAnswer::json(Value::object({{"Code", 0}})).after(1));
    queue().startSynchronousOfflineData();
    pf::RunLoop::main().advance(0.5);
    pf::net::Reachability::shared().setStatusForTests(0);
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(queue().status, OfflineDataManage::kReplaying);
    EXPECT_EQ(queue().getOfflineDataCount(), 2);

    // The network coming back does not resume the replay by itself. The status is still
    // kReplaying, so a new start is turned away until a reload sets it back to idle.
    pf::net::Reachability::shared().setStatusForTests(2);
    queue().startSynchronousOfflineData();
    settle();
    EXPECT_EQ(sentNames().size(), 1u) << "a halted replay refuses to start";

    queue().reloadOfflineData();
    EXPECT_EQ(queue().status, OfflineDataManage::kIdle) << "no failed entries: the load does not replay";
    queue().startSynchronousOfflineData();
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);
}

// An answered request leaves the store while the next one is on its way: when that one goes out
// the answered one is still stored, and it is gone before the next answer is read.
TEST_F(OfflineQueue, TheAnsweredRequestLeavesTheStoreWhileTheNextIsOnItsWay) {
    for (const char* name : {"A", "B", "C"}) queue().addOfflineData(studyReport(name));
    answer("A", {true});
    answer("C", {true});
    // Holding B's answer back for a second leaves a gap between B's sending and its answer, and
    // both store checks fall inside it.
    stub->on("POST", std::string(kStudyPath) + "B", StubAnswer::json(Value::object({{"Code", 0}})).after(1));
    // Reads the stored lists through a separate store object, so the result does not depend on the
    // queue's own arrays. A list that is absent counts as 0.
    auto stored = [] {
        auto lists = OfflineQueueStore().load(OfflineDataManage::offlineDataKey(), OfflineDataManage::synchronousFailedDataKey());
        return lists.queue ? lists.queue->size() : 0;
    };
    queue().startSynchronousOfflineData();
    // Stops as soon as the second request has been recorded, before the remaining work of that
    // step can remove A. A process ending here would find A still queued at its next load.
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return sentNames().size() == 2; }, 5));
    EXPECT_EQ(stored(), 3u) << "B goes out before A leaves the store";
    // Runs the work that is already due without waiting for B's delayed answer, so the drop from 3
    // to 2 can only be A leaving.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(stored(), 2u);
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(stored(), 0u);
}

TEST_F(OfflineQueue, LoadThatFindsFailedEntriesReplaysAtOnce) {
    answer("A", {true});
    answer("B", {true});
    // The arrays are filled directly, because addOfflineData only puts entries on the queue and
    // this case needs one entry already marked as failed. saveDataToCache then writes both lists.
    queue().offlineDataArray = OfflineDataManage::Records{studyReport("A")};
    queue().synchronousFailedArray = OfflineDataManage::Records{studyReport("B")};
    queue().saveDataToCache();

    relaunch();
    // This call creates the queue and so performs the load. The failed entry B joins behind A, the
    // failed list is emptied and the replay begins without a call to startSynchronousOfflineData.
    EXPECT_EQ(queue().status, OfflineDataManage::kReplaying);
    EXPECT_EQ(queue().getOfflineDataCount(), 2) << "failed entries go behind the queue";
    EXPECT_EQ(queue().getSynchronousFailedCount(), 0);
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);
}

TEST_F(OfflineQueue, LoadFindingNothingFinishesAndNotifies) {
    // The queue is created inside this first check. The notification count has to be read
    // afterwards, or it would still be 0.
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);
    EXPECT_EQ(notifications(), 1u);
}

TEST_F(OfflineQueue, LoginDuringReplayCancelsTheOldAccountsRequest) {
    queue().addOfflineData(studyReport("A1"));
    queue().addOfflineData(studyReport("A2"));
    // Switching accounts takes two steps: the sign-in changes the storage keys, and
    // reloadOfflineData() makes the existing queue object drop one account's lists from memory and
    // load the other's. Here it leaves A1 and A2 stored for alice and B1 for bob.
    signInAs("bob");
    queue().reloadOfflineData();
    queue().addOfflineData(studyReport("B1"));
    signInAs("alice");
    queue().reloadOfflineData();
    // A1 is answered after three seconds and the login comes after one, so the reload meets a
    // request in flight.
    stub->on("POST", std::string(kStudyPath) + "A1", StubAnswer::json(Value::object({{"Code", 0}})).after(3));
    answer("B1", {true});

    queue().startSynchronousOfflineData();
    pf::RunLoop::main().advance(1);
    ASSERT_EQ(sentNames(), (std::vector<std::string>{"A1"}));
    signInAs("bob");
    queue().reloadOfflineData();
    EXPECT_EQ(queue().status, OfflineDataManage::kIdle);
    EXPECT_EQ(queue().getOfflineDataCount(), 1);
    // The settle that follows runs until about six seconds, past the moment A1's answer was due.
    // Had the reload not cancelled it, that answer would have been handled against bob's list.
    queue().startSynchronousOfflineData();
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A1", "B1"}));
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);

    signInAs("alice");
    queue().reloadOfflineData();
    // A1 was sent but its answer was never taken in, so it is still stored beside A2 and would be
    // sent again by alice's next replay.
    EXPECT_EQ(queue().getOfflineDataCount(), 2) << "the cancelled answer removed nothing of alice's";
}

TEST_F(OfflineQueue, AccountsKeepTheirOwnListsAndDates) {
    queue().addOfflineData(studyReport("A1"));
    signInAs("bob");
    queue().reloadOfflineData();
    EXPECT_EQ(queue().getOfflineDataCount(), 0);
    queue().addOfflineData(studyReport("B1"));
    queue().addOfflineData(studyReport("B2"));

    // The key is worked out from the account signed in at the time of the call, which is bob here,
    // and not from the one the queue was created under.
    EXPECT_NE(OfflineDataManage::offlineDataKey(), pf::md5Upper("OfflineData&alice"));
    EXPECT_EQ(OfflineDataManage::offlineDataKey(), pf::md5Upper("OfflineData&bob"));
    auto& defaults = pf::UserDefaults::standard();
    // No request has been sent for either account yet. Loading and adding are enough to leave a
    // date, each under its own account's key.
    EXPECT_TRUE(defaults.date(pf::md5Upper("LastSynchronousTime&alice")));
    EXPECT_TRUE(defaults.date(pf::md5Upper("LastSynchronousTime&bob")));

    signInAs("alice");
    queue().reloadOfflineData();
    EXPECT_EQ(queue().getOfflineDataCount(), 1);
    answer("A1", {true});
    queue().startSynchronousOfflineData();
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A1"}));
}

// Stored lists never hold the token; a replay after a relaunch sends the one the account holds
// now, in the parameters and in the query.
TEST_F(OfflineQueue, RelaunchReplaysWithTheCurrentTokenAndStoresNone) {
    auto report = studyReport("A");
    // Puts the token in the query as well as in the parameters, with day=3 beside it, to show that
    // only the token is cut from the stored address.
    report->requestUrl = "v1/37/study/A?accessToken=tok-1&day=3";
    queue().addOfflineData(report);
    queue().addOfflineData(studyReport("B"));
    const auto journal = pf::SecureStore::standard().readJournal(OfflineDataManage::offlineDataKey());
    ASSERT_TRUE(journal);
    std::string stored;
    // Joins the bytes of all journal records so that one search covers both reports.
    for (const auto& record : *journal) stored.append(record.begin(), record.end());
    EXPECT_EQ(stored.find("tok-1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("day=3"), std::string::npos);
    EXPECT_FALSE(pf::UserDefaults::standard().object(OfflineDataManage::offlineDataKey()))
        << "the lists stay out of the user-defaults file";

    pf::UserDefaults::relaunchStandardForTests();
    relaunch();
    // The new token is set before the queue is created and loads, so this test does not settle
    // whether the token is put back at load time or at send time.
    ZAVIRO::setAccessToken(std::string("tok-2"), std::string("r"), std::string("0"), std::string("7200"),
                           std::string("1"));
    ASSERT_EQ(queue().getOfflineDataCount(), 2);
    answer("A", {true});
    answer("B", {true});
    queue().startSynchronousOfflineData();
    settle();
    ASSERT_EQ(sentNames(), (std::vector<std::string>{"A", "B"}));
    const auto& first = stub->last(std::string(kStudyPath) + "A");
    EXPECT_EQ(first.formValue("accessToken"), "tok-2");
    EXPECT_EQ(first.queryValue("accessToken"), "tok-2");
    EXPECT_EQ(first.queryValue("day"), "3");
    // B was queued without a token in its query, so only its parameter is checked.
    EXPECT_EQ(stub->last(std::string(kStudyPath) + "B").formValue("accessToken"), "tok-2");
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);
}

// A queue stored by an older build as one item of records is taken over, and replays.
TEST_F(OfflineQueue, AListStoredAsOneItemIsTakenOver) {
    // Builds the old form by hand: a single JSON list under the queue's key, with tokens already
    // removed, in place of a journal with separate records.
    pf::ValueList old;
    for (const char* name : {"A", "B"}) old.push_back(studyReport(name)->withoutAccessToken()->toJson());
    pf::SecureStore::standard().writeText(OfflineDataManage::offlineDataKey(), pf::writeJson(Value(std::move(old))));
    relaunch();
    ASSERT_EQ(queue().getOfflineDataCount(), 2);
    // The count above triggered the load, which moved the records to the journal and deleted the
    // old item. Were the item left behind, a later load could find the same reports in both
    // places.
    EXPECT_FALSE(pf::SecureStore::standard().readText(OfflineDataManage::offlineDataKey())) << "the item went";
    relaunch();
    ASSERT_EQ(queue().getOfflineDataCount(), 2) << "the journal holds them now";
    answer("A", {true});
    answer("B", {true});
    queue().startSynchronousOfflineData();
    settle();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"A", "B"}));
}

// An exercise made offline: start, answer batch and finish, queued under an old serial id.
struct SerialRepair {
    const char* name;
    bool cachedStart;  // start data of the unit resource cached by an earlier start
};

// The parameter is read only by the TEST_P below. The TEST_F on this fixture runs without one and
// must not call GetParam().
class ExerciseSerialRepair : public OfflineQueue, public ::testing::WithParamInterface<SerialRepair> {
protected:
    // Unlike studyReport(), this adds no token itself: callers pass it in the parameters or in the
    // path. The kExercise kind marks the request as part of an exercise.
    static std::shared_ptr<OfflineDataObject> exerciseRequest(const std::string& path, const char* answerClass,
                                                              const pf::ValueObject& params) {
        auto routine = std::make_shared<ApiRoutine>();
        for (const auto& [name, value] : params) routine->request->addParam(value, name);
        routine->requestUrl = path;
        routine->resClassName = answerClass;
        return OfflineDataObject::offlineDataObjectWithApiRoutine(*routine, OfflineDataObject::kExercise);
    }
};

// The start request is answered with serial id NEW, while the batch and the finish were queued
// with OLD. The replay must replace OLD in both places it can stand: the query of the batch and
// the form parameters of the finish.
TEST_P(ExerciseSerialRepair, AnswersAndFinishCarryTheReplayedStartsSerialId) {
    if (GetParam().cachedStart) {
        // The cached start belongs to unit 88, the same unit the queued start names. Its serial id
        // CACHED differs from OLD and NEW, so a wrong choice of id would show in the checks.
        auto cached = std::make_shared<ExerciseStartData>();
        cached->SerialId = "CACHED";
        cached->Summary = "paper of the last start";
        auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
        model->unitResourceId = 88;
        model->exerciseStartData = cached;
        model->saveCache();
    }
    stub->on("POST", "/v1/37/5/exercise/start",
             StubAnswer::json(Value::object({{"Code", 0}, {"Data", Value::object({{"SerialId", "NEW"}})}})));
    stub->on("POST", "/v1/37/5/exercise/savebatch", StubAnswer::json(Value::object({{"Code", 0}})));
    stub->on("POST", "/v1/37/5/exercise/finish", StubAnswer::json(Value::object({{"Code", 0}})));
    queue().addOfflineData(exerciseRequest("v1/37/5/exercise/start", "ExerciseStartRespone",
                                           {{"accessToken", "tok-1"}, {"unitResourceId", 88}, {"isStart", "true"}}));
    auto save = exerciseRequest("v1/37/5/exercise/savebatch?accessToken=tok-1&serialId=OLD", "SaveAnswerRespone", {});
    // The batch sends its answers as a ready-made body, which leaves the query as the only place
    // for its token and serial id.
    save->postBodyString = R"([{"questionId":1,"costSecond":4,"answers":["A"]}])";
    queue().addOfflineData(save);
    queue().addOfflineData(exerciseRequest("v1/37/5/exercise/finish", "ExerciseFinishRespone",
                                           {{"accessToken", "tok-1"}, {"serialId", "OLD"}, {"terminalType", 2}}));

    queue().startSynchronousOfflineData();
    settle();

    ASSERT_EQ(stub->requests().size(), 3u) << stub->describe();
    EXPECT_EQ(stub->requests()[0].path, "/v1/37/5/exercise/start");
    EXPECT_EQ(stub->requests()[1].url, "http://server/v1/37/5/exercise/savebatch?accessToken=tok-1&serialId=NEW");
    EXPECT_EQ(stub->requests()[2].formValue("serialId"), "NEW");
    // The replayed start also has to reach the data centre, which holds it as the current start
    // data with the new serial id.
    auto startData = QuestionDataCenterManager::sharedInstance()->startData;
    ASSERT_TRUE(startData);
    EXPECT_EQ(startData->SerialId, "NEW");
    if (GetParam().cachedStart) {
        // The server's answer contains no Summary, so this text can only come from the cached
        // start. The new serial id is merged into the restored data and does not replace it as a
        // whole.
        EXPECT_EQ(startData->Summary, "paper of the last start");
    }
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);
}

// Two exercises made offline one after the other: each answer batch and finish must reach the
// attempt that its own start opened when the queue is replayed.
TEST_F(ExerciseSerialRepair, TwoExercisesReplayedInOrderEachReachTheirOwnAttempt) {
    auto started = [](const char* serial) {
        return StubAnswer::json(Value::object({{"Code", 0}, {"Data", Value::object({{"SerialId", serial}})}}));
    };
    // The first start is answered with FIRST and the second with SECOND, so the order of replay
    // decides which id belongs to which exercise.
    stub->onSequence("POST", "/v1/37/5/exercise/start", {started("FIRST"), started("SECOND")});
    stub->on("POST", "/v1/37/5/exercise/savebatch", StubAnswer::json(Value::object({{"Code", 0}})));
    stub->on("POST", "/v1/37/5/exercise/finish", StubAnswer::json(Value::object({{"Code", 0}})));
    // Queues start, batch and finish for unit 88 and then the same three for unit 99. A repair
    // that applied one id to the whole queue would pass the single-exercise test and fail here.
    for (const auto& [unit, old] : {std::pair{88, "OLD-A"}, std::pair{99, "OLD-B"}}) {
        queue().addOfflineData(exerciseRequest("v1/37/5/exercise/start", "ExerciseStartRespone",
                                               {{"accessToken", "tok-1"}, {"unitResourceId", unit}, {"isStart", "true"}}));
        auto save = exerciseRequest(std::string("v1/37/5/exercise/savebatch?accessToken=tok-1&serialId=") + old,
                                    "SaveAnswerRespone", {});
        save->postBodyString = R"([{"questionId":1,"costSecond":4,"answers":["A"]}])";
        queue().addOfflineData(save);
        queue().addOfflineData(exerciseRequest("v1/37/5/exercise/finish", "ExerciseFinishRespone",
                                               {{"accessToken", "tok-1"}, {"serialId", old}, {"terminalType", 2}}));
    }

    queue().startSynchronousOfflineData();
    settle();

    const auto& sent = stub->requests();
    ASSERT_EQ(sent.size(), 6u) << stub->describe();
    // Each attempt takes three consecutive requests: 0 to 2 carry FIRST and 3 to 5 carry SECOND.
    // The index attempt * 3 is the start, followed by its batch and its finish.
    for (std::size_t attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        std::string serial = attempt == 0 ? "FIRST" : "SECOND";
        const auto& start = sent[attempt * 3];
        EXPECT_EQ(start.path, "/v1/37/5/exercise/start");
        EXPECT_EQ(start.formValue("unitResourceId"), attempt == 0 ? "88" : "99");
        EXPECT_EQ(sent[attempt * 3 + 1].url, "http://server/v1/37/5/exercise/savebatch?accessToken=tok-1&serialId=" + serial);
        EXPECT_EQ(sent[attempt * 3 + 2].formValue("serialId"), serial);
    }
    EXPECT_EQ(queue().status, OfflineDataManage::kFinished);
}

// Both cases expect the same repaired requests. They differ in whether the start data has to be
// built from the answer alone or is restored from the cache first.
INSTANTIATE_TEST_SUITE_P(StartData, ExerciseSerialRepair,
                         ::testing::Values(SerialRepair{"NoneHeldOrCached", false},
                                           SerialRepair{"RestoredFromCache", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
