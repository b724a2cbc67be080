// Downloads against the loopback devserver: real libcurl transfers on the real clock, each wait
// bounded by the loopback world's time-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/account/ZAVIRO.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SerialQueue.h"
#include "tests/support/world/LoopbackWorld.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

// Runs the download manager against the server's download area and compares the files it leaves on
// disk, byte for byte where the content matters, with the server's samples. A test adds a task
// under a key, polls until that key has ended, then reads the task's record for status, path and
// addresses. The manager is one shared instance that stores its tasks, so it is reset after each
// test, and once in the middle of a test to play a restart. A file that cannot be opened reads as
// empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DownloadE2ETest : public LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        // Queued work runs on a real thread here, so results appear at some later moment and have
        // to be polled for.
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
    }
    void TearDown() override {
        // The manager outlives the fixture, so its tasks would otherwise run on into the next
        // test.
        QLDownloadManage::resetForTests();
        LoopbackWorld::TearDown();
    }
    // Fetched on every call and not kept, because a reset in mid-test puts a new instance in its
    // place.
    static QLDownloadManage& manager() { return QLDownloadManage::sharedInstance(); }
    std::string area(const std::string& rest) const { return server.baseUrl() + "/downloads/" + rest; }
    // An unknown key gives -1, which counts as not ended, so polling may begin before the task is
    // listed.
    static std::int64_t status(const std::string& key) {
        auto info = manager().getDownloadInfo_Key(key);
        return info ? info->status : -1;
    }
    // Status 2 is a finished task and 5 a failed one. Waiting for either lets a failure end the
    // wait at once, and the status check after it then tells which it was.
    static bool ended(const std::string& key) { return status(key) == 2 || status(key) == 5; }
    std::string sample(const std::string& name) const { return readFile(server.dataDir() / "downloads" / name); }
};

TEST_F(DownloadE2ETest, ADroppedVideoResumesWithARangeAndFinishesWhole) {
    manager().addDownloadTask_Key("video", {area("file/lesson.mp4?drop=1000")}, "c", "v", 1);
    ASSERT_TRUE(waitFor([] { return ended("video"); }));
    auto info = manager().getDownloadInfo_Key("video");
    EXPECT_EQ(info->status, 2);
    const std::string whole = readFile(fs::path(TC_SAMPLE_MEDIA_DIR) / "sample.mp4");
    // Comparing the whole content also catches bytes lost or written twice where the two transfers
    // join.
    EXPECT_EQ(readFile(info->localPath), whole);
    EXPECT_EQ(info->fileSize, static_cast<std::int64_t>(whole.size()));
    // Only a request after the drop carries the range, so one match among all of them is enough.
    // "bytes=1000-" starts at offset 1000, just after the 1000 bytes (0 to 999) already held.
    bool resumed = false;
    for (const auto& r : server.receivedAt("/downloads/file/lesson.mp4"))
        resumed |= r.header("Range").value_or("").starts_with("bytes=1000-");
    EXPECT_TRUE(resumed);
}

TEST_F(DownloadE2ETest, AMissingFirstAddressFallsBackAndARedirectIsFollowed) {
    manager().addDownloadTask_Key("guide", {area("missing/guide.pdf"), area("redirect/guide.pdf")}, "c", "g", 2);
    ASSERT_TRUE(waitFor([] { return ended("guide"); }));
    auto info = manager().getDownloadInfo_Key("guide");
    EXPECT_EQ(info->status, 2);
    // The task's second address has been replaced by the one the redirect led to.
    EXPECT_EQ(info->urls[1], area("file/guide.pdf"));
    EXPECT_EQ(readFile(info->localPath), sample("guide.pdf"));
}

TEST_F(DownloadE2ETest, AnErrorPageWhereAPdfIsExpectedFails) {
    manager().addDownloadTask_Key("notes", {area("errorpage/notes.pdf")}, "c", "n", 2);
    ASSERT_TRUE(waitFor([] { return ended("notes"); }));
    EXPECT_EQ(status("notes"), 5);
    EXPECT_FALSE(fs::exists(manager().getDownloadInfo_Key("notes")->localPath));
}

TEST_F(DownloadE2ETest, AnHtmlPackageEndsAsAFolder) {
    manager().addDownloadTask_Key("lesson", {area("file/lesson.ths")}, "c", "l", 2);
    ASSERT_TRUE(waitFor([] { return ended("lesson"); }));
    auto info = manager().getDownloadInfo_Key("lesson");
    ASSERT_EQ(info->status, 2);
    EXPECT_TRUE(fs::exists(fs::path(info->localPath) / "index.html"));
    EXPECT_TRUE(fs::exists(fs::path(info->localPath) / "logo.png"));
    // The archive must not stay behind beside the unpacked folder.
    for (const auto& entry : fs::directory_iterator(fs::path(info->localPath).parent_path()))
        EXPECT_NE(entry.path().extension(), ".zip");
}

TEST_F(DownloadE2ETest, AnExercisePackageStoresItsPicturesAndFillsTheQuestionCache) {
    signInAs("learner", "pw");
    const std::vector<std::string> groups = {"9101,9102", "9103,9104,9105"};
    manager().addQuestionDownloadTask_Key("5101", groups, "c", "练习", 101);
    // Question tasks are filed under the user's key, not the bare id, so the status has to be
    // asked for with this one.
    const std::string key = QLDownloadManage::userKey("5101");
    ASSERT_TRUE(waitFor([&] { return ended(key); }));
    EXPECT_EQ(status(key), 2);
    // A fresh model that reads only the cache, so its 2 + 3 = 5 questions can only come from the
    // download.
    GetQuestionModel model;
    model.qIds = groups;
    model.loadCache();
    ASSERT_EQ(model.questionsDataArray.size(), 5u);
    const std::string body = model.questionsDataArray[0]->subQquestions[0]->body;
    // Stored pictures are addressed by their local file, and the server's address must be gone
    // from the body.
    const std::string stored = "file://" + (pf::AppPaths::caches() / "questionImg").string();
    EXPECT_NE(body.find(stored), std::string::npos);
    EXPECT_EQ(body.find(server.baseUrl()), std::string::npos);
    EXPECT_EQ(server.receivedAt("/downloads/file/chart.png").size(), 1u) << "a picture shared by two questions, fetched once";
    // A picture the server does not have keeps its address, and the package still ends as
    // finished.
    EXPECT_NE(model.questionsDataArray[4]->subQquestions[0]->body.find("/downloads/missing/gone.png"), std::string::npos);
    std::size_t pictures = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(pf::AppPaths::caches() / "questionImg")) ++pictures;
    EXPECT_EQ(pictures, 4u) << "chart, tip and the two marks";
}

TEST_F(DownloadE2ETest, ANewManagerTakesTheStoredTasksUpInterruptedFirst) {
    manager().addDownloadTask_Key("waiting", {area("file/guide.pdf")}, "c", "w", 2);
    manager().addDownloadTask_Key("slow", {area("file/lesson.mp4?pace=8")}, "c", "s", 1);
    // Waits for the first bytes, so that the reset catches this task in the middle of its transfer
    // and not while queued.
    ASSERT_TRUE(waitFor([] {
        auto info = manager().getDownloadInfo_Key("slow");
        return info && info->downSize > 0;
    }));
    // Drops the manager as a restart would; the next manager() call builds a new one from the
    // stored tasks.
    QLDownloadManage::resetForTests();
    EXPECT_EQ(manager().m_curDownloadArr.front()->key, "slow") << "interrupted while downloading: first again";
    ASSERT_TRUE(waitFor([] { return ended("slow") && ended("waiting"); }));
    EXPECT_EQ(status("slow"), 2);
    EXPECT_EQ(status("waiting"), 2);
}

}  // namespace
}  // namespace tc::test
