/*
 * Checks question packages: download tasks whose question ids are split into groups, fetched with
 * one POST per group, and whose questions end up in the cache that GetQuestionModel reads. The
 * fixture plays the server, building JSON answers and feeding them to the running request, then
 * looks at the posted groups, the stored row and the cache. A group's pictures are fetched before
 * it is stored, and only then does the next group follow. Most tests let this run through in one
 * go; some move the picture fetch to a worker thread or make the storing fail, to act between the
 * arrival of a group and its storing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "app/download/model/QLDownloadManage.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Text.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

// Three groups with four ids. An entry is posted as it stands in the qIds field, so a group index
// of 1 means "3", and a complete package holds questions 1 to 4.
const std::vector<std::string> kGroups = {"1,2", "3", "4"};

// The text goes into a single sub-question, where the tests read it back. ComplexBody stays empty,
// so a body found later can only come from there.
std::string question(int id, const std::string& body, const std::vector<std::string>& options = {"甲", "乙"}) {
    pf::ValueList opts;
    for (const auto& o : options) opts.emplace_back(o);
    pf::Value sub = pf::Value::object({{"BaseQuestionType", 10}, {"Body", body}, {"Options", pf::Value(opts)},
                                       {"Answer", "A"}, {"Explanation", ""}});
    return pf::writeJson(pf::Value::object({{"Id", id}, {"BaseQuestionType", 10}, {"ComplexBody", ""},
                                            {"ComplexExplanation", ""}, {"SubQuestions", pf::Value::list({sub})}}));
}

std::string answer(const std::vector<std::string>& questions, int code = 0) {
    std::string data;
    // The comma is added once data holds something, so it stands between questions. With no
    // questions, Data is an empty array, which still counts as a valid answer for its group.
    for (const auto& q : questions) data += (data.empty() ? "" : ",") + q;
    return "{\"Code\":" + std::to_string(code) + ",\"Message\":\"\",\"Data\":[" + data + "]}";
}

class QLQuestionDownloadTest : public DownloadWorld {
protected:
    std::shared_ptr<QLQuestionDownloadInfo> package() {
        // The cast gives null both when there is no such task and when it was rebuilt as a plain
        // download. Tests that restart the manager therefore assert the result before using it.
        return std::dynamic_pointer_cast<QLQuestionDownloadInfo>(manager().getDownloadInfo_KeyWithUerId("U5"));
    }
    // Answers the running group request with the body; what the loop would do next is left to it.
    void deliverGroup(const std::string& body) {
        auto post = running();
        // A failed ASSERT leaves only this helper; the calling test goes on and has to notice
        // through its own expectations.
        ASSERT_TRUE(post);
        ASSERT_EQ(post->request().method, "POST");
        fake->answer(*post, 200, {{"Content-Length", std::to_string(body.size())}});
        fake->receive(*post, body);
        fake->finish(*post);
    }
    void answerGroup(const std::string& body) {
        deliverGroup(body);
        // Turning the loop lets the group be stored and the next request start, so the next call
        // finds the following group running.
        pf::RunLoop::main().runUntilIdle();
    }
    // Answers the two groups after the first, one question each, for the package to finish.
    void answerTheLaterGroups() {
        // Relies on the first group being done: the answers are matched to groups by order, first
        // "3", then "4".
        answerGroup(answer({question(3, "三")}));
        answerGroup(answer({question(4, "四")}));
        EXPECT_EQ(package()->status, 2);
    }
    static std::int64_t recordedGroup() {
        auto rows = pf::fw::RecordStore::shared().fetchAll<QLDownloadRecord>();
        // Gives the index only when the store holds exactly one row. -1 stands for any other
        // number of rows as well as for a row without an index.
        return rows.size() == 1 ? rows[0]->groupIndex.value_or(-1) : -1;
    }
    std::vector<std::string> postedGroups() const {
        std::vector<std::string> groups;
        // Goes over every request started, including those that failed or were cancelled, so a
        // group asked for twice appears twice.
        for (const auto& d : fake->started())
            if (d->request().method == "POST")
                for (const auto& [name, value] : d->request().form)
                    if (name == "qIds") groups.push_back(value);
        return groups;
    }
    // The whole paper's questions, as the answering screen finds them.
    static std::vector<std::shared_ptr<CQuestion>> cached(const std::vector<std::string>& ids = kGroups) {
        // A new model each time, so the questions come from what was saved and not from an earlier
        // load. The ids identify the paper: a test with another list must pass that same list
        // here.
        GetQuestionModel model;
        model.qIds = ids;
        model.loadCache();
        return model.questionsDataArray;
    }
    // The whole paper fetched online earlier, as the answering screen stores it.
    static void cacheOnline(const std::vector<std::string>& ids, const std::vector<std::string>& questions) {
        GetQuestionModel model;
        model.qIds = ids;
        for (const auto& q : questions) {
            auto json = pf::parseJson(q);
            ASSERT_TRUE(json);
            model.questionsDataArray.push_back(CQuestion::objectWithDictionary(&*json));
        }
        model.saveCache();
    }
    // The group's pictures are fetched on the worker, and its hop back to the main loop waits for
    // a turn of the loop, as on the device: what the test does before `keepTheDeliveredGroup`
    // happens while the pictures are fetched.
    void deliverGroupToTheWorker(const std::string& body) {
        // Both are in place before the delivery, because the delivery is what sets off the picture
        // fetch and the storing after it.
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        watchTheGroupStore();
        deliverGroup(body);
    }
    // Turns the loop until the hop has stored the group (or failed to), bounded by a real-time limit.
    bool keepTheDeliveredGroup() {
        // Restarts the count, since a write of the defaults file before this point, for instance
        // during a pause, would otherwise end the wait too early.
        storesTried = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (storesTried == 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            pf::RunLoop::main().runOnce(0);
            // Gives the worker a chance to run while its hop to the main loop has not been queued
            // yet.
            std::this_thread::yield();
        }
        // Once the store was tried, this runs what follows from it, such as the request for the
        // next group.
        pf::RunLoop::main().runUntilIdle();
        return true;
    }
    void watchTheGroupStore() {
        const auto defaults = pf::UserDefaults::standard().file();
        // Storing replaces the defaults file by a rename, so a rename onto that path is one
        // attempt. Other files pass untouched; for this one, returning false makes the attempt
        // fail.
        pf::FileManager::setBeforeRenameHookForTests([this, defaults](const fs::path&, const fs::path& destination) {
            if (destination != defaults) return true;
            ++storesTried;
            return !storeFails;
        });
    }
    // Answers each group request with the questions of its ids until none is left running.
    std::vector<std::string> serveEveryGroup() {
        std::vector<std::string> served;
        // Also stops when a plain download, whose request is no POST, takes the current place.
        // Each answer has to move the package on, or the loop would serve the same group again.
        for (auto post = running(); post && post->request().method == "POST"; post = running()) {
            std::string ids;
            for (const auto& [name, value] : post->request().form)
                if (name == "qIds") ids = value;
            std::vector<std::string> questions;
            // For "1,2" this builds two questions, with ids 1 and 2 and bodies "题1" and "题2".
            for (const auto& id : pf::split(ids, ","))
                questions.push_back(question(std::stoi(id), "题" + id));
            served.push_back(ids);
            answerGroup(answer(questions));
        }
        return served;
    }
    static std::optional<std::int64_t> recordedStatus() {
        auto row = QLDownloadRecord::findByKey(QLDownloadManage::userKey("U5"));
        return row ? row->status : std::nullopt;
    }
    int storesTried = 0;
    // Read at the moment of each attempt, so a test may set it before or after the hook is
    // installed.
    bool storeFails = false;

    static std::string bodyOf(const std::vector<std::shared_ptr<CQuestion>>& questions, std::int64_t id) {
        for (const auto& q : questions)
            if (q->questionId == id) return q->subQquestions[0]->body;
        // A text instead of an exception, so a missing question shows up in the failure message.
        return "(missing)";
    }
};

TEST_F(QLQuestionDownloadTest, OnePostPerGroupInOrderAndTheWholeCache) {
    ASSERT_TRUE(manager().addQuestionDownloadTask_Key("U5", kGroups, "安全课", "练习一", 77));
    auto post = running();
    ASSERT_TRUE(post);
    EXPECT_TRUE(post->originalUrl().ends_with("/v1/" + AppConfig::shareInstance().projectId.value_or("") +
                                              "/77/exercise/questionlist"));
    EXPECT_EQ(post->userInfo().get("key")->toText(), "U5**42");
    answerGroup(answer({question(1, "一"), question(2, "二")}));
    // One group of three is done, which counts as a third of the size. The division drops the
    // remainder, so the finished package is compared with fileSize itself further down.
    EXPECT_EQ(package()->downSize, package()->fileSize / 3);
    answerGroup(answer({question(3, "三")}));
    answerGroup(answer({question(4, "四")}));
    EXPECT_EQ(postedGroups(), kGroups);
    auto info = manager().getDownloadInfo_KeyWithUerId("U5");
    EXPECT_EQ(info->status, 2);
    EXPECT_EQ(info->downSize, info->fileSize);
    auto questions = cached();
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0]->subQquestions[0]->body, "一");
    EXPECT_EQ(questions[3]->subQquestions[0]->body, "四");
    EXPECT_EQ(manager().getFinishedList().size(), 1u);
}

// The chart occurs twice in one body and again in the next group, yet is fetched once. The two
// marks share a file name but not a folder, so naming stored pictures by the last part of the
// address would let one overwrite the other.
TEST_F(QLQuestionDownloadTest, PicturesStoredOnceBeforeTheNextGroupAndFailedOnesKeptRemote) {
    const std::string chart = "http://img/q/chart.png";
    const std::string markA = "http://img/a/mark.png";
    const std::string markB = "http://img/b/mark.png";
    fake->serve(chart, "CHART");
    fake->serve(markA, "A");
    fake->serve(markB, "B");
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    const std::string body = "<p><img src=\"" + chart + "\"> and <img src=\"" + chart + "\"></p>";
    answerGroup(answer({question(1, body, {"<img src=\"" + markA + "\">", "", "<img src=\"" + markB + "\">"}),
                        question(2, "<img src=\"http://img/gone.png\">")}));
    EXPECT_EQ(fake->synchronousFetches(), (std::vector<std::string>{chart, markA, markB, "http://img/gone.png"}));
    EXPECT_EQ(postedGroups().size(), 2u) << "the second group only after the first group's pictures";
    // A picture the next group repeats is already stored.
    answerGroup(answer({question(3, body)}));
    EXPECT_EQ(fake->synchronousFetches().size(), 4u);
    // An empty answer completes the last group, which leaves questions 1, 2 and 3 in the cache.
    answerGroup(answer({}));
    auto first = cached();
    ASSERT_EQ(first.size(), 3u);
    const auto& sub = *first[0]->subQquestions[0];
    const std::string stored = "file://" + (pf::AppPaths::caches() / "questionImg" / QLQuestionDownloadInfo::imageFileName(chart)).string();
    EXPECT_EQ(sub.body, "<p><img src=\"" + stored + "\"> and <img src=\"" + stored + "\"></p>");
    ASSERT_EQ(sub.options.size(), 2u) << "the empty option dropped";
    EXPECT_NE(sub.options[0], sub.options[1]) << "two pictures named alike stay apart";
    EXPECT_EQ(readFile(sub.options[1].substr(sub.options[1].find("file://") + 7, sub.options[1].rfind('"') - 17)), "B");
    EXPECT_EQ(first[1]->subQquestions[0]->body, "<img src=\"http://img/gone.png\">");
}

TEST_F(QLQuestionDownloadTest, FailureCodes) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    manager().addDownloadTask_Key("N", {"http://h/n.mp4"}, "c", "N", 1);
    manager().resumeDownloadTask_Key(QLDownloadManage::userKey("U5"));
    answerGroup(answer({question(1, "一")}, 1));
    // The three posts are the one from the add, one from the resume after N had displaced the
    // package, and one after the answer with Code 1.
    EXPECT_EQ(postedGroups(), (std::vector<std::string>{"1,2", "1,2", "1,2"})) << "no bytes: the rule's next address is the same group";
    EXPECT_EQ(package()->failureReason, "the server answered Code 1");
    // Unlike Code 1, the refused code is not tried again: the package goes straight to 5 and N
    // takes its place.
    answerGroup(answer({}, QLQuestionDownloadInfo::kRefusedCode));
    EXPECT_EQ(package()->status, 5);
    EXPECT_EQ(package()->failureReason, "the server answered Code 10000");
    EXPECT_EQ(manager().m_curDownloadArr.front()->key, "N") << "a refused package gives way";
}

TEST_F(QLQuestionDownloadTest, BrokenConnectionAndPauseResumeRepeatTheCurrentGroup) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    answerGroup(answer({question(1, "一")}));
    fake->fail(*running(), "connection reset");
    // The index moves on only when a group has been kept, so the broken request for "3" is
    // repeated and "1,2" is not. Pausing and adding the package again keeps the index as well.
    EXPECT_EQ(postedGroups(), (std::vector<std::string>{"1,2", "3", "3"}));
    manager().pauseDownloadTask_KeyWithUerId("U5");
    EXPECT_EQ(package()->status, 3);
    EXPECT_TRUE(manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77));
    EXPECT_EQ(postedGroups().back(), "3");
    EXPECT_EQ(pf::fw::RecordStore::shared().fetchAll<QLDownloadRecord>().size(), 1u) << "adding twice keeps one row";
}

TEST_F(QLQuestionDownloadTest, ARestartContinuesThePackageWithItsGroup) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    answerGroup(answer({question(1, "一")}));
    running();
    // What follows has to come from the row alone: that the task is a package, its groups, and the
    // index of the one to fetch next.
    QLDownloadManage::resetForTests();
    auto info = package();
    ASSERT_TRUE(info) << "rebuilt as a package";
    EXPECT_EQ(info->curDownIndex, 1);
    EXPECT_EQ(info->questionIds, kGroups);
    EXPECT_EQ(postedGroups().back(), "3");
    answerGroup(answer({question(3, "三")}));
    answerGroup(answer({question(4, "四")}));
    EXPECT_EQ(package()->status, 2);
    EXPECT_EQ(cached().size(), 3u);
}

TEST_F(QLQuestionDownloadTest, APackageUnderWayNeverStandsForTheWholePaper) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    answerGroup(answer({question(1, "一"), question(2, "二")}));
    // The first group has been stored by now, but apart from the whole paper's cache. Two
    // questions out of four found there would pass for the complete paper.
    EXPECT_TRUE(cached().empty()) << "opened now, the exercise fetches the paper online";
    manager().pauseDownloadTask_KeyWithUerId("U5");
    EXPECT_TRUE(cached().empty());
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    answerTheLaterGroups();
    EXPECT_EQ(cached().size(), 4u);
}

TEST_F(QLQuestionDownloadTest, APackageKeepsThePaperFetchedOnlineAndAddsItsOwnQuestionsOnceComplete) {
    const std::vector<std::string> ids = {"1", "2", "3"};
    // The first character tells the source: "网" for questions fetched online, "包" for those of the
    // package. The assertions can thus see which version won for each id.
    cacheOnline(ids, {question(1, "网一"), question(2, "网二"), question(3, "网三")});
    manager().addQuestionDownloadTask_Key("U5", ids, "c", "e", 77);
    answerGroup(answer({question(1, "包一")}));
    manager().pauseDownloadTask_KeyWithUerId("U5");
    ASSERT_EQ(cached(ids).size(), 3u) << "a paused package leaves the whole paper as it was";
    EXPECT_EQ(bodyOf(cached(ids), 1), "网一");
    manager().addQuestionDownloadTask_Key("U5", ids, "c", "e", 77);
    answerGroup(answer({question(2, "包二")}));
    // The last group comes back empty, so question 3 has no package version and the online one
    // must survive the merge.
    answerGroup(answer({}));
    ASSERT_EQ(package()->status, 2);
    auto questions = cached(ids);
    EXPECT_EQ(questions.size(), 3u) << "a question the server left out of a group stays as fetched online";
    EXPECT_EQ(bodyOf(questions, 1), "包一");
    EXPECT_EQ(bodyOf(questions, 2), "包二");
    EXPECT_EQ(bodyOf(questions, 3), "网三");
}

// deliverGroup does not turn the loop, so the kill falls right after the answer. The row already
// points to group 1, which is allowed only if questions 1 and 2 are on disk by then.
TEST_F(QLQuestionDownloadTest, AKillRightAfterAGroupCameInLosesNoneOfItsQuestions) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    deliverGroup(answer({question(1, "一"), question(2, "二")}));
    EXPECT_EQ(recordedGroup(), 1);
    // The defaults are reopened before the manager is reset, so the restarted manager works with
    // what outlived the crash.
    pf::UserDefaults::relaunchStandardForTests(pf::UserDefaults::Exit::Crash);
    QLDownloadManage::resetForTests();
    ASSERT_TRUE(package()) << "the restarted manager takes the package up";
    answerTheLaterGroups();
    // Only questions 3 and 4 were served after the restart, so a count of 4 means that 1 and 2
    // were not lost.
    EXPECT_EQ(cached().size(), 4u);
}

TEST_F(QLQuestionDownloadTest, AGroupThatCannotBeStoredIsAskedForAgain) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    const auto defaults = pf::UserDefaults::standard().file();
    pf::FileManager::setBeforeRenameHookForTests(
        [defaults](const fs::path&, const fs::path& destination) { return destination != defaults; });
    answerGroup(answer({question(1, "一"), question(2, "二")}));
    EXPECT_EQ(postedGroups(), (std::vector<std::string>{"1,2", "1,2"}));
    // The index must not run ahead of the store. Had it moved to 1 although the write failed, a
    // restart would skip the first group for good.
    EXPECT_EQ(recordedGroup(), 0);
    pf::FileManager::setBeforeRenameHookForTests(nullptr);
    answerGroup(answer({question(1, "一"), question(2, "二")}));
    answerTheLaterGroups();
    EXPECT_EQ(cached().size(), 4u) << "the group fetched twice is kept once";
}

struct PauseInThePictureFetch {
    const char* name;
    // A function, so that the same test can cover the pause of one task and the pause of
    // everything.
    std::function<void(QLDownloadManage&)> pause;
    bool storeFails;
    // 1 when the delivered group could be stored despite the pause; 0 when it could not and has to
    // be fetched again.
    int groupToResumeAt;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing parameter would be
// printed as raw bytes.
void PrintTo(const PauseInThePictureFetch& pause, std::ostream* out) { *out << pause.name; }

class QLQuestionPackagePausedTest : public QLQuestionDownloadTest,
                                    public ::testing::WithParamInterface<PauseInThePictureFetch> {};

TEST_P(QLQuestionPackagePausedTest, WhileAGroupsPicturesAreFetchedItStaysPaused) {
    const auto& c = GetParam();
    // N is displaced by the package and waits, so it can take over at the pause. The group that
    // comes in late must not line the package up behind it.
    manager().addDownloadTask_Key("N", {"http://h/n.mp4"}, "c", "N", 1);
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    storeFails = c.storeFails;
    deliverGroupToTheWorker(answer({question(1, "一"), question(2, "二")}));
    // The worker may be fetching pictures by now, but nothing can be stored before the loop turns,
    // so the pause comes before the store in every run.
    c.pause(manager());
    ASSERT_TRUE(keepTheDeliveredGroup());
    EXPECT_EQ(postedGroups(), std::vector<std::string>{"1,2"});
    EXPECT_FALSE(manager().queue.find(QLDownloadManage::userKey("U5"))) << "nothing of it waits behind the next task";
    EXPECT_EQ(package()->status, 3);
    // Holds for pauseAllDownloadTask too, which leaves a running video's row at 1 in the manager's
    // tests.
    EXPECT_EQ(recordedStatus(), 3);
    EXPECT_EQ(package()->curDownIndex, c.groupToResumeAt);
    // Renames succeed again and the queue runs inline before the resume, so the request it sends
    // depends on the index alone.
    pf::FileManager::setBeforeRenameHookForTests(nullptr);
    pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
    manager().resumeDownloadTask_Key(QLDownloadManage::userKey("U5"));
    EXPECT_EQ(postedGroups().back(), kGroups[static_cast<std::size_t>(c.groupToResumeAt)]);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, QLQuestionPackagePausedTest,
    ::testing::Values(
        PauseInThePictureFetch{"ByTheLearner", [](QLDownloadManage& m) { m.pauseDownloadTask_KeyWithUerId("U5"); },
                               false, 1},
        PauseInThePictureFetch{"ByTheMobileDataGuard", [](QLDownloadManage& m) { m.pauseAllDownloadTask(); }, false, 1},
        PauseInThePictureFetch{"WithAGroupThatCannotBeStored",
                               [](QLDownloadManage& m) { m.pauseDownloadTask_KeyWithUerId("U5"); }, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The first group is still being worked on when the package is resumed. The resume must not lead
// to "1,2" being served a second time, nor may the late result be kept twice.
TEST_F(QLQuestionDownloadTest, APackagePausedAndResumedWhileAGroupsPicturesAreFetchedFetchesEachGroupOnce) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    deliverGroupToTheWorker(answer({question(1, "一"), question(2, "二")}));
    manager().pauseDownloadTask_KeyWithUerId("U5");
    manager().resumeDownloadTask_Key(QLDownloadManage::userKey("U5"));
    ASSERT_TRUE(keepTheDeliveredGroup());
    // Back to inline, so that answering a group below also stores it and starts the next one
    // before the call returns.
    pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
    EXPECT_EQ(serveEveryGroup(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(package()->status, 2);
    // Counts the copies per id, because a total of four could also come from one question kept
    // twice and another missing.
    std::map<std::int64_t, int> kept;
    for (const auto& q : cached()) ++kept[q->questionId];
    EXPECT_EQ(kept, (std::map<std::int64_t, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

// Without groups there is no answer that could complete the package, so the add itself must finish
// it and free the current place without a request.
TEST_F(QLQuestionDownloadTest, AnEmptyPackageFinishesAtOnce) {
    EXPECT_TRUE(manager().addQuestionDownloadTask_Key("U6", {}, "c", "e", 77));
    auto info = manager().getDownloadInfo_KeyWithUerId("U6");
    EXPECT_EQ(info->status, 2);
    EXPECT_TRUE(manager().m_curDownloadArr.empty());
    EXPECT_TRUE(postedGroups().empty());
}

}  // namespace
}  // namespace tc::test
