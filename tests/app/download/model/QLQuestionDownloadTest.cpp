#include <gtest/gtest.h>

#include <filesystem>

#include "app/download/model/QLDownloadManage.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/AppPaths.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kGroups = {"1,2", "3", "4"};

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
    for (const auto& q : questions) data += (data.empty() ? "" : ",") + q;
    return "{\"Code\":" + std::to_string(code) + ",\"Message\":\"\",\"Data\":[" + data + "]}";
}

class QLQuestionDownloadTest : public DownloadWorld {
protected:
    std::shared_ptr<QLQuestionDownloadInfo> package() {
        return std::dynamic_pointer_cast<QLQuestionDownloadInfo>(manager().getDownloadInfo_KeyWithUerId("U5"));
    }
    // Answers the running group request with the body; what the loop would do next is left to it.
    void deliverGroup(const std::string& body) {
        auto post = running();
        ASSERT_TRUE(post);
        ASSERT_EQ(post->request().method, "POST");
        fake->answer(*post, 200, {{"Content-Length", std::to_string(body.size())}});
        fake->receive(*post, body);
        fake->finish(*post);
    }
    void answerGroup(const std::string& body) {
        deliverGroup(body);
        pf::RunLoop::main().runUntilIdle();
    }
    // Answers the two groups after the first, one question each, for the package to finish.
    void answerTheLaterGroups() {
        answerGroup(answer({question(3, "三")}));
        answerGroup(answer({question(4, "四")}));
        EXPECT_EQ(package()->status, 2);
    }
    static std::int64_t recordedGroup() {
        auto rows = pf::fw::RecordStore::shared().fetchAll<QLDownloadRecord>();
        return rows.size() == 1 ? rows[0]->groupIndex.value_or(-1) : -1;
    }
    std::vector<std::string> postedGroups() const {
        std::vector<std::string> groups;
        for (const auto& d : fake->started())
            if (d->request().method == "POST")
                for (const auto& [name, value] : d->request().form)
                    if (name == "qIds") groups.push_back(value);
        return groups;
    }
    // The whole paper's questions, as the answering screen finds them.
    static std::vector<std::shared_ptr<CQuestion>> cached(const std::vector<std::string>& ids = kGroups) {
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
    static std::string bodyOf(const std::vector<std::shared_ptr<CQuestion>>& questions, std::int64_t id) {
        for (const auto& q : questions)
            if (q->questionId == id) return q->subQquestions[0]->body;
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
    EXPECT_EQ(postedGroups(), (std::vector<std::string>{"1,2", "1,2", "1,2"})) << "no bytes: the rule's next address is the same group";
    answerGroup(answer({}, QLQuestionDownloadInfo::kRefusedCode));
    EXPECT_EQ(package()->status, 5);
    EXPECT_EQ(manager().m_curDownloadArr.front()->key, "N") << "a refused package gives way";
}

TEST_F(QLQuestionDownloadTest, BrokenConnectionAndPauseResumeRepeatTheCurrentGroup) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    answerGroup(answer({question(1, "一")}));
    fake->fail(*running(), "connection reset");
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
    EXPECT_TRUE(cached().empty()) << "opened now, the exercise fetches the paper online";
    manager().pauseDownloadTask_KeyWithUerId("U5");
    EXPECT_TRUE(cached().empty());
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    answerTheLaterGroups();
    EXPECT_EQ(cached().size(), 4u);
}

TEST_F(QLQuestionDownloadTest, APackageKeepsThePaperFetchedOnlineAndAddsItsOwnQuestionsOnceComplete) {
    const std::vector<std::string> ids = {"1", "2", "3"};
    cacheOnline(ids, {question(1, "网一"), question(2, "网二"), question(3, "网三")});
    manager().addQuestionDownloadTask_Key("U5", ids, "c", "e", 77);
    answerGroup(answer({question(1, "包一")}));
    manager().pauseDownloadTask_KeyWithUerId("U5");
    ASSERT_EQ(cached(ids).size(), 3u) << "a paused package leaves the whole paper as it was";
    EXPECT_EQ(bodyOf(cached(ids), 1), "网一");
    manager().addQuestionDownloadTask_Key("U5", ids, "c", "e", 77);
    answerGroup(answer({question(2, "包二")}));
    answerGroup(answer({}));
    ASSERT_EQ(package()->status, 2);
    auto questions = cached(ids);
    EXPECT_EQ(questions.size(), 3u) << "a question the server left out of a group stays as fetched online";
    EXPECT_EQ(bodyOf(questions, 1), "包一");
    EXPECT_EQ(bodyOf(questions, 2), "包二");
    EXPECT_EQ(bodyOf(questions, 3), "网三");
}

TEST_F(QLQuestionDownloadTest, AKillRightAfterAGroupCameInLosesNoneOfItsQuestions) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    deliverGroup(answer({question(1, "一"), question(2, "二")}));
    EXPECT_EQ(recordedGroup(), 1);
    pf::UserDefaults::relaunchStandardForTests(pf::UserDefaults::Exit::Crash);
    QLDownloadManage::resetForTests();
    ASSERT_TRUE(package()) << "the restarted manager takes the package up";
    answerTheLaterGroups();
    EXPECT_EQ(cached().size(), 4u);
}

TEST_F(QLQuestionDownloadTest, AGroupThatCannotBeStoredIsAskedForAgain) {
    manager().addQuestionDownloadTask_Key("U5", kGroups, "c", "e", 77);
    const auto defaults = pf::UserDefaults::standard().file();
    pf::FileManager::setBeforeRenameHookForTests(
        [defaults](const fs::path&, const fs::path& destination) { return destination != defaults; });
    answerGroup(answer({question(1, "一"), question(2, "二")}));
    EXPECT_EQ(postedGroups(), (std::vector<std::string>{"1,2", "1,2"}));
    EXPECT_EQ(recordedGroup(), 0);
    pf::FileManager::setBeforeRenameHookForTests(nullptr);
    answerGroup(answer({question(1, "一"), question(2, "二")}));
    answerTheLaterGroups();
    EXPECT_EQ(cached().size(), 4u) << "the group fetched twice is kept once";
}

TEST_F(QLQuestionDownloadTest, AnEmptyPackageFinishesAtOnce) {
    EXPECT_TRUE(manager().addQuestionDownloadTask_Key("U6", {}, "c", "e", 77));
    auto info = manager().getDownloadInfo_KeyWithUerId("U6");
    EXPECT_EQ(info->status, 2);
    EXPECT_TRUE(manager().m_curDownloadArr.empty());
    EXPECT_TRUE(postedGroups().empty());
}

}  // namespace
}  // namespace tc::test
