/*
 * Drives the download manager through its own calls against a faked network and compares three
 * views of the result: the manager's in-memory lists, the stored record rows and the requests the
 * fake has started. A task's path runs from an add, through a headers-only check that passCheck
 * answers, to a transfer that is played with transferWhole or with single answer, receive, finish
 * and fail calls. The manager is one shared instance, so a test that stands for a restart writes
 * rows or calls resetForTests first, and the next manager() call reads the rows back in. Tasks
 * compete for one current place, which is why many tests add a second task merely to see who gets
 * it next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/account/view/LoginController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "app/service/util/PubFunction.h"
#include "tests/app/download/DownloadWorld.h"
#include "tests/support/TestEnv.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;
using Info = QLDownloadManage::InfoPtr;

class QLDownloadManageTest : public DownloadWorld {
protected:
    // A stored task, as an earlier run of the client left it.
    static void stored(const std::string& key, const std::string& address, std::int64_t status,
                       std::int64_t downSize = 0) {
        // The row is written past the manager: no list changes and no request starts until the
        // manager reads the store. Tests therefore call this before the manager() access that is
        // meant to find the row.
        QLDownloadInfo info;
        info.key = key;
        info.urls = {address};
        info.status = status;
        info.downSize = downSize;
        // The result is dropped. The call comes before saveRecord so that anything it settles in
        // the info is part of the saved row.
        info.getCurUrl();
        info.saveRecord();
    }
    // Reads the row and not the task in memory, because the two can differ, as after
    // pauseAllDownloadTask. The status numbers as these tests meet them: 0 waiting, 1 running, 2
    // finished, 3 paused, 5 given up, 6 finished once but its file is missing.
    static std::int64_t storedStatus(const std::string& key) {
        auto row = QLDownloadRecord::findByKey(key);
        // -9 covers both a missing row and a row without a status. No test expects it, so either
        // case shows up as a failed comparison instead of a crash.
        return row ? row->status.value_or(-9) : -9;
    }
    static std::string current() {
        // The front entry is the task whose request runs. An empty list gives an empty string, so
        // a comparison with a key fails cleanly when nothing is current.
        auto& list = manager().m_curDownloadArr;
        return list.empty() ? "" : list.front()->key;
    }
    // The address the running request fetches.
    std::string runningUrl() {
        auto r = running();
        return r ? r->originalUrl() : "";
    }
    std::vector<std::string> notified() const {
        std::vector<std::string> names;
        // The prefixes are case-sensitive and both spellings occur: "Download_msgCenter" and
        // "downloadCtrlNeedToUpdate". The recorded order is kept, so callers can compare sequences
        // and not just sets.
        for (const auto& n : pf::NotificationCenter::defaultCenter().recorded())
            if (n.name.starts_with("QLDownload") || n.name.starts_with("Download") || n.name.starts_with("download"))
                names.push_back(n.name);
        return names;
    }
};

TEST_F(QLDownloadManageTest, AddingRunsTheCheckThenTheTransferToAFinishedFile) {
    EXPECT_TRUE(manager().addDownloadTask_KeyWithUerId("7", {"http://h/v/lesson.mp4"}, "安全课", "第一讲", 1));
    EXPECT_EQ(current(), "7**42");
    // The check has to be answered first, since the transfer that transferWhole serves is started
    // by a check that passed.
    passCheck("video/mp4");
    transferWhole("VIDEO");
    auto info = manager().getDownloadInfo_KeyWithUerId("7");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 2);
    EXPECT_EQ(readFile(info->localPath), "VIDEO");
    // Status is asserted in memory and in the row, as a finish that was not stored would be lost
    // at the next start.
    EXPECT_EQ(storedStatus("7**42"), 2);
    EXPECT_EQ(manager().getDownloadedTask(), 1);
    EXPECT_TRUE(manager().m_curDownloadArr.empty());
}

// The newest add takes the current place. A is not dropped: it falls back to 0 in memory and in
// its row, and its request is cancelled.
TEST_F(QLDownloadManageTest, AddingWhileAnotherRunsDisplacesIt) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
    manager().addDownloadTask_Key("B", {"http://h/b.pdf"}, "c", "B", 2);
    EXPECT_EQ(current(), "B");
    auto a = manager().getDownloadInfo_Key("A");
    EXPECT_EQ(a->status, 0);
    // The back of the waiting list is the place that matters, because the next task is picked from
    // that end when no document waits.
    EXPECT_EQ(manager().waitingDownLoadArray.back(), a);
    EXPECT_EQ(storedStatus("A"), 0);
    EXPECT_EQ(runningUrl(), "http://h/b.pdf");
    EXPECT_TRUE(fake->started().front()->isCancelled()) << "A's check was stopped";
}

// In the first case D stands between two videos, so its position cannot explain why it is picked.
// In the second there is no document, and V4 wins as the last entry.
TEST_F(QLDownloadManageTest, NextTaskPrefersDocumentsThenTheLastWaiting) {
    struct Case {
        std::vector<std::string> waiting;
        std::string next;
    };
    const Case cases[] = {{{"V1", "D", "V2"}, "D"}, {{"V3", "V4"}, "V4"}};
    for (const auto& c : cases) {
        // The last argument is 1 for documents and videos alike, so the preference for D has to
        // come from its address ending in ".pdf".
        for (const auto& key : c.waiting)
            manager().addDownloadTask_Key(key, {"http://h/" + key + (key == "D" ? ".pdf" : ".mp4")}, "c", key, 1);
        // This task becomes current and is the one that finishes. Its key differs by case ("AD",
        // then "AV4") because adding a key that has already finished starts nothing.
        manager().addDownloadTask_Key("A" + c.next, {"http://h/a.mp4"}, "c", "A", 1);
        // The adds above displaced one another and left their own traces in the waiting list.
        // Resetting the statuses and rebuilding the list gives exactly the order written in the
        // case.
        for (const auto& key : c.waiting) manager().getDownloadInfo_Key(key)->status = 0;
        manager().waitingDownLoadArray.clear();
        for (const auto& key : c.waiting) manager().addWaitTask(manager().getDownloadInfo_Key(key));
        passCheck("video/mp4");
        transferWhole("A");
        EXPECT_EQ(current(), c.next);
        // Removes the picked task and those still waiting, so that the next case does not choose
        // among leftovers.
        for (const auto& key : c.waiting) manager().deleteDownloadTask_Key(key);
    }
}

// R is stored as 1, which marks it as interrupted while running, and it goes ahead of X and Y
// although it was stored after them. P is stored as paused and takes no part.
TEST_F(QLDownloadManageTest, RestartTakesUpTheInterruptedTaskFirstThenTheStoreOrder) {
    stored("X", "http://h/x.mp4", 0);
    stored("Y", "http://h/y.mp4", 0);
    stored("R", "http://h/r.mp4", 1, 300);
    stored("P", "http://h/p.mp4", 3);
    // Nothing touches the manager between the last stored() and this line, so it is this access
    // that reads the four rows.
    EXPECT_EQ(current(), "R");
    EXPECT_EQ(runningUrl(), "http://h/r.mp4");
    EXPECT_TRUE(running()->request().headersOnly) << "a check first, even with bytes";
    // Pausing R frees the current place. Loading put X in front and then Y in front of it, giving
    // Y, X; the last entry is X, so X is next even though Y was loaded later.
    manager().pauseDownloadTask_Key("R");
    EXPECT_EQ(current(), "X") << "each loaded task goes to the front; the last waiting one wins";
    EXPECT_EQ(manager().getDownloadInfo_Key("P")->status, 3) << "a paused task waits for the learner";
}

// The row claims a finished file at a path where none was written. The load notices this, changes
// 2 to 6 and stores the change, but does not fetch the file again unasked.
TEST_F(QLDownloadManageTest, AFinishedFileMissingAtStartBecomesMissing) {
    stored("F", "http://h/f.mp4", 2);
    auto row = QLDownloadRecord::findByKey("F");
    row->localPath = (pf::AppPaths::caches() / "MyDownload" / "F_f.mp4").string();
    row->markChanged();
    row->save();
    auto info = manager().getDownloadInfo_Key("F");
    EXPECT_EQ(info->status, 6);
    EXPECT_EQ(storedStatus("F"), 6);
    EXPECT_TRUE(manager().m_curDownloadArr.empty());
}

TEST_F(QLDownloadManageTest, AddingAFinishedKeyChangesNothingAndAPausedOneResumes) {
    manager().addDownloadTask_Key("F", {"http://h/f.mp4"}, "c", "F", 1);
    passCheck("video/mp4");
    transferWhole("F");
    // started() grows with each new request, so an unchanged size shows that the second add of F
    // sent nothing, even with a different address. The add still returns true.
    auto before = fake->started().size();
    EXPECT_TRUE(manager().addDownloadTask_Key("F", {"http://h/other.mp4"}, "c", "F", 1));
    EXPECT_EQ(fake->started().size(), before);
    manager().addDownloadTask_Key("P", {"http://h/p.mp4"}, "c", "P", 1);
    // Pausing a single task does reach the row, unlike pauseAllDownloadTask in the next test.
    // Adding the paused key again then acts as a resume.
    manager().pauseDownloadTask_Key("P");
    EXPECT_EQ(storedStatus("P"), 3);
    EXPECT_TRUE(manager().addDownloadTask_Key("P", {"http://h/p.mp4"}, "c", "P", 1));
    EXPECT_EQ(current(), "P");
    EXPECT_EQ(manager().getDownloadInfo_Key("P")->status, 1);
}

// A is waiting and B is running when everything is paused. Both become 3 in memory, but B's row
// keeps its 1, so after the reset B looks interrupted and is taken up by itself.
TEST_F(QLDownloadManageTest, PauseAllIsNotStoredAndComesBackAfterARestart) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
    manager().addDownloadTask_Key("B", {"http://h/b.mp4"}, "c", "B", 1);
    manager().pauseAllDownloadTask();
    EXPECT_EQ(manager().getDownloadInfo_Key("A")->status, 3);
    EXPECT_EQ(manager().getDownloadInfo_Key("B")->status, 3);
    // The operations must leave the queue too; a paused task whose operation stayed there could
    // still run.
    EXPECT_TRUE(manager().queue.operations().empty());
    EXPECT_EQ(storedStatus("B"), 1);
    QLDownloadManage::resetForTests();
    EXPECT_EQ(current(), "B");
}

// Three tasks are resumed but only one can be current. It is C, the last one added, while A ends
// up waiting with status 0.
TEST_F(QLDownloadManageTest, ResumeAllLeavesTheLastCurrentAndWaitQueuesBehindIt) {
    for (const char* key : {"A", "B", "C"}) manager().addDownloadTask_Key(key, {std::string("http://h/") + key + ".mp4"}, "c", key, 1);
    manager().pauseAllDownloadTask();
    manager().resumeAllDownloadTask();
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(manager().getDownloadInfo_Key("A")->status, 0);
    // Pausing C hands the current place to another task. Waiting with C afterwards must not take
    // that place back: C goes from 3 to 0 and joins the end of the waiting list.
    manager().pauseDownloadTask_Key("C");
    manager().waitDownloadTaskWithKey("C");
    EXPECT_NE(current(), "C");
    EXPECT_EQ(manager().getDownloadInfo_Key("C")->status, 0);
    EXPECT_EQ(manager().waitingDownLoadArray.back()->key, "C");
}

// B was added last and is current, with A waiting behind it. Deleting B has to clean up four
// things: its request, its temporary file, its row and its entry in the lists.
TEST_F(QLDownloadManageTest, DeletingTheCurrentTaskStartsTheNextAndRemovesEverything) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
    manager().addDownloadTask_Key("B", {"http://h/b.mp4"}, "c", "B", 1);
    passCheck("video/mp4");
    auto transfer = running();
    // Ten bytes are announced and five arrive, so the transfer stays open and a partial temporary
    // file exists to be deleted.
    fake->answer(*transfer, 200, {{"Content-Length", "10"}});
    fake->receive(*transfer, "12345");
    auto b = manager().getDownloadInfo_Key("B");
    // Copied before the delete, so the check that follows does not depend on what the delete
    // leaves in the info.
    std::string temp = b->downTempPath;
    EXPECT_TRUE(fs::exists(temp));
    manager().deleteDownloadTask_Key("B");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_FALSE(QLDownloadRecord::findByKey("B"));
    EXPECT_FALSE(manager().getDownloadInfo_Key("B"));
    EXPECT_EQ(current(), "A");
    EXPECT_TRUE(transfer->isCancelled());
}

// When the first address fails, the check of the second is already under way while the status
// reads 0. A delete that stopped requests only for status 1 would leave this check running.
TEST_F(QLDownloadManageTest, DeletingACurrentTaskBetweenAddressesCancelsItsCheck) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4", "http://h2/a.mp4"}, "c", "A", 1);
    fake->fail(*running(), "refused");
    EXPECT_EQ(manager().getDownloadInfo_Key("A")->status, 0);
    auto check = running();
    ASSERT_EQ(check->originalUrl(), "http://h2/a.mp4");
    manager().deleteDownloadTask_Key("A");
    EXPECT_TRUE(check->isCancelled());
    EXPECT_TRUE(manager().m_curDownloadArr.empty());
    EXPECT_FALSE(QLDownloadRecord::findByKey("A"));
}

// A task that has received bytes stays with its address when the transfer breaks. The first break
// and the six failed retries make seven failures, and the seventh sets status 5; the second
// address is not tried.
TEST_F(QLDownloadManageTest, FailureRuleRetriesWithBytesThenGivesUp) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4", "http://h2/a.mp4"}, "c", "A", 1);
    // W displaces A, and the resume gives A the place back. That leaves W waiting, ready to take
    // over once A gives up.
    manager().addDownloadTask_Key("W", {"http://h/w.mp4"}, "c", "W", 1);
    manager().resumeDownloadTask_Key("A");
    passCheck("video/mp4");
    auto first = running();
    fake->answer(*first, 200, {{"Content-Length", "10"}});
    // These three bytes decide the rule. Without them the failure would move the task on to its
    // next address.
    fake->receive(*first, "123");
    fake->fail(*first, "timed out");
    for (int retry = 1; retry <= 6; ++retry) {
        auto again = running();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->originalUrl(), "http://h/a.mp4") << "the same address, retry " << retry;
        // A retry goes straight back to the transfer, without a new headers-only check.
        EXPECT_FALSE(again->request().headersOnly);
        fake->fail(*again, "timed out");
    }
    auto a = manager().getDownloadInfo_Key("A");
    EXPECT_EQ(a->status, 5);
    EXPECT_EQ(storedStatus("A"), 5);
    EXPECT_EQ(current(), "W");
}

// The first server shows progress clearing the failure count: it breaks nine times, more than the
// seven that end a task, and still finishes. The second gives the same ten bytes each time, so its
// seven breaks add up.
TEST_F(QLDownloadManageTest, FailuresCountOnlyWhileTheKeptFileGetsNoFurther) {
    struct Case {
        const char* server;
        bool resumes;  // answers a resume with the rest, else with the file from its start
        std::int64_t endStatus;
        int transfers;
    };
    // Ten bytes of a hundred at each attempt: a server that resumes gets there after ten breaks;
    // one that starts over gives the same ten every time, and the seventh such break gives up.
    const Case cases[] = {{"resumes", true, 2, 10}, {"starts over", false, 5, 7}};
    const std::string body(100, 'b');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        const std::string key = c.server;
        // Plays the server until nothing runs any more and returns how many transfers that took.
        // The bound of 20 lies above both expected counts and ends the loop if the manager were to
        // retry forever.
        auto attempts = [&] {
            int transfers = 0;
            for (auto t = running(); t && transfers < 20; t = running()) {
                ++transfers;
                // The temporary file holds what earlier attempts left, so its size is where a
                // resuming server goes on. No file counts as 0.
                const auto kept = fs::exists(t->temporaryPath()) ? fs::file_size(t->temporaryPath()) : 0;
                const std::size_t from = c.resumes ? kept : 0;
                // With 10 bytes kept, the answer is 206 with "bytes 10-99/100" and a length of 90.
                // With nothing kept, or from the server that starts over, it is a plain 200 with
                // the full 100.
                if (from > 0)
                    fake->answer(*t, 206, {{"Content-Range", "bytes " + std::to_string(from) + "-99/100"},
                                           {"Content-Length", std::to_string(100 - from)}});
                else
                    fake->answer(*t, 200, {{"Content-Length", "100"}});
                fake->receive(*t, body.substr(from, 10));
                // Holds for from = 90, the tenth transfer of the resuming server. At 0 to 80 the
                // connection breaks after ten more bytes; the server that starts over stays at 0
                // and does not get here.
                if (from + 10 >= body.size())
                    fake->finish(*t);
                else
                    fake->fail(*t, "connection reset");
            }
            return transfers;
        };
        manager().addDownloadTask_Key(key, {"http://h/" + key + ".mp4"}, "c", key, 1);
        passCheck("video/mp4");
        EXPECT_EQ(attempts(), c.transfers);
        EXPECT_EQ(manager().getDownloadInfo_Key(key)->status, c.endStatus);
        EXPECT_TRUE(manager().m_curDownloadArr.empty());
        // The finished case has nothing left to resume. For the failed one, a resume by hand must
        // allow seven transfers again and not give up at the first break.
        if (c.endStatus != 5) continue;
        manager().resumeDownloadTask_Key(key);
        EXPECT_EQ(attempts(), c.transfers) << "the learner's resume counts afresh";
    }
}

// No bytes arrive here, so each failure moves the task to its next address. After the third there
// is none left and the task ends with status 5.
TEST_F(QLDownloadManageTest, FailureRuleWithoutBytesTriesTheAddressesInTurn) {
    manager().addDownloadTask_Key("A", {"http://h1/a.mp4", "http://h2/a.mp4", "http://h3/a.mp4"}, "c", "A", 1);
    for (const char* address : {"http://h1/a.mp4", "http://h2/a.mp4", "http://h3/a.mp4"}) {
        auto check = running();
        ASSERT_TRUE(check);
        EXPECT_EQ(check->originalUrl(), address);
        // The 200 alone does not pass the check: the content type text/plain is what makes this
        // address fail.
        fake->answer(*check, 200, {{"Content-Type", "text/plain"}});
    }
    EXPECT_EQ(manager().getDownloadInfo_Key("A")->status, 5);
    EXPECT_TRUE(manager().m_curDownloadArr.empty());
    EXPECT_FALSE(running());
}

// The same refusal moves a task to its second address when the queue runs. With the queue
// suspended, the index stays 0 and A stays current.
TEST_F(QLDownloadManageTest, FailuresAreIgnoredWhileTheQueueIsSuspended) {
    manager().addDownloadTask_Key("A", {"http://h1/a.mp4", "http://h2/a.mp4"}, "c", "A", 1);
    auto check = running();
    manager().queue.setSuspended(true);
    fake->fail(*check, "refused");
    EXPECT_EQ(manager().getDownloadInfo_Key("A")->curUrlIndex, 0);
    EXPECT_EQ(current(), "A");
}

TEST_F(QLDownloadManageTest, GuardsPauseEverythingAtTheirLimits) {
    struct Case {
        std::int64_t freeAfterReserve;
        int network;
        bool allNetworks;
        bool paused;
        bool alert;
    };
    // The free space limit is exact: 104857600 bytes pass, one byte less pauses and raises the
    // alert. The other rows hold the space at the limit and vary the network: 1 passes only when
    // all networks are allowed, and 0 pauses without an alert.
    const Case cases[] = {
        {104857599, 2, false, true, true}, {104857600, 2, false, false, false}, {104857600, 1, true, false, false},
        {104857600, 1, false, true, false}, {104857600, 0, false, true, false},
    };
    auto window = pf::ui::make<pf::ui::Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(std::make_shared<pf::ui::ViewController>());
    for (const auto& c : cases) {
        // The reset drops the tasks in memory but not A's row, which is why A is deleted below
        // before it is added again; otherwise the add would find the old task. Alerts of the last
        // case are dismissed so that top() speaks for this case.
        QLDownloadManage::resetForTests();
        while (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton(0);
        // The reserve is added on top because the limit applies to what is left after it.
        setFreeBytes(c.freeAfterReserve + PubFunction::kDiskReserve);
        pf::net::Reachability::shared().setStatusForTests(c.network);
        CommonData::sharedInstance().setIsDownloadInAllNetwork(c.allNetworks);
        manager().deleteDownloadTask_Key("A");
        manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
        passCheck("video/mp4");
        // The transfer is used in the paused cases too, so the guards must let the check and the
        // start of the transfer through. They act once the transfer has an answer or its first
        // byte.
        auto transfer = running();
        fake->answer(*transfer, 200, {{"Content-Length", "10"}});
        fake->receive(*transfer, "1");
        EXPECT_EQ(manager().getDownloadInfo_Key("A")->status, c.paused ? 3 : 1) << c.freeAfterReserve << " " << c.network;
        auto top = pf::ui::AlertCenter::shared().top();
        EXPECT_EQ(top != nullptr, c.alert);
        if (top) {
            EXPECT_EQ(top->alertMessage(), "存储空间不足");
            EXPECT_EQ(top->buttonTitles(), std::vector<std::string>{"确定"});
        }
    }
    while (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton(0);
    window->setRootViewController(nullptr);
    pf::RunLoop::main().runUntilIdle();
}

TEST_F(QLDownloadManageTest, FinishNotificationsInOrder) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
    // Drops what the add posted, so that the list compared at the end begins with the finish.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    std::string finishedKey;
    pf::NotificationCenter::defaultCenter().addObserver(this, QLDownloadManage::kMsgCenter, nullptr,
                                                        [&](const pf::Notification& n) {
                                                            finishedKey = n.userInfo.get("QLDownloadInfo")->toText();
                                                            EXPECT_EQ(n.userInfo.get("MsgCenter_Key")->toText(), "DownloadFinish");
                                                            // Runs while the notification is being posted. The
                                                            // task must still be in m_downloadArr at that
                                                            // moment, since observers are told before it moves
                                                            // to the finished list.
                                                            EXPECT_TRUE(manager().getDownloadList().empty() ||
                                                                        manager().m_downloadArr.size() == 1)
                                                                << "posted before the lists change";
                                                        });
    passCheck("video/mp4");
    transferWhole("A");
    // The observer refers to finishedKey, a local of this test, so it has to go before the test
    // returns.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_EQ(finishedKey, "A");
    EXPECT_EQ(notified(), (std::vector<std::string>{"Download_msgCenter", "QLDownloadManageArrayChange",
                                                    "downloadCtrlNeedToUpdate"}));
}

TEST_F(QLDownloadManageTest, PackagesBecomeFoldersAndABrokenOneFails) {
    manager().addDownloadTask_Key("H", {"http://h/p/lesson.ths"}, "c", "H", 2);
    manager().addDownloadTask_Key("N", {"http://h/n.mp4"}, "c", "N", 1);
    // H takes the current place back from N, which then waits. N starts when H is done, is
    // displaced by B, and returns when B fails.
    manager().resumeDownloadTask_Key("H");
    passCheck("application/octet-stream");
    transferWhole(readFile(sourceDir() / "devserver/data/downloads/lesson.ths"));
    auto h = manager().getDownloadInfo_Key("H");
    EXPECT_EQ(h->status, 2);
    EXPECT_TRUE(fs::is_directory(h->localPath));
    EXPECT_TRUE(fs::exists(fs::path(h->localPath) / "index.html"));
    // The local path ends in ".ths", so cutting four characters gives the name of the zip:
    // "H_lesson.ths" becomes "H_lesson.zip". Neither the zip nor the unpacking folder may remain
    // beside the result.
    EXPECT_FALSE(fs::exists(h->localPath.substr(0, h->localPath.size() - 4) + ".zip"));
    EXPECT_FALSE(fs::exists(h->localPath + ".unpacking"));

    manager().addDownloadTask_Key("B", {"http://h/p/broken.ths"}, "c", "B", 2);
    passCheck("application/octet-stream");
    // Cleared after the check, so the list holds just what the failed unpack posts: the change of
    // the lists, without the finish message.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    transferWhole("not a zip");
    auto b = manager().getDownloadInfo_Key("B");
    EXPECT_EQ(b->status, 5);
    EXPECT_EQ(storedStatus("B"), 5);
    EXPECT_EQ(notified(), std::vector<std::string>{"QLDownloadManageArrayChange"});
    EXPECT_EQ(current(), "N");
    EXPECT_NE(b->failureReason.find("cannot be unpacked"), std::string::npos) << b->failureReason;
    std::vector<fs::path> kept;
    // The folder may contain H's result and nothing else. N has received no bytes, so any extra
    // entry would come from B.
    for (const auto& entry : fs::directory_iterator(pf::AppPaths::caches() / "MyDownload")) kept.push_back(entry.path());
    EXPECT_EQ(kept, std::vector<fs::path>{h->localPath}) << "what does not unpack leaves nothing beside the finished files";
    manager().deleteDownloadTask_Key("B");
    EXPECT_FALSE(manager().getDownloadInfo_Key("B"));
}

TEST_F(QLDownloadManageTest, AStartUnpacksAPackageCutShortAgainOrFailsItLeavingNothing) {
    const std::string whole = readFile(sourceDir() / "devserver/data/downloads/lesson.ths");
    struct Case {
        std::int64_t storedStatus;  // 2: finished was recorded before the unpack began
        std::string zip;
        bool finished;
    };
    const Case cases[] = {{1, whole, true}, {2, whole, true}, {1, "not a zip", false}, {2, "not a zip", false}};
    for (const auto& c : cases) {
        // The distance from the start of the array is the case's index, giving keys P0 to P3. Each
        // case thus has its own row and its own paths.
        const std::string key = "P" + std::to_string(&c - cases);
        SCOPED_TRACE(key);
        // Must come before the files and the row are laid out, so that the getDownloadInfo_Key
        // call below loads them as a fresh start would.
        QLDownloadManage::resetForTests();
        // As a process end during the unpack left it: the zip, a half-filled unpacking folder and,
        // once finished was recorded, a half-filled folder at the task's path.
        stored(key, "http://h/p/lesson.ths", c.storedStatus, static_cast<std::int64_t>(c.zip.size()));
        const fs::path folder = pf::AppPaths::caches() / "MyDownload" / (key + "_lesson.ths");
        const fs::path zip = pf::AppPaths::caches() / "MyDownload" / (key + "_lesson.zip");
        const fs::path unpacking = folder.string() + ".unpacking";
        auto row = QLDownloadRecord::findByKey(key);
        row->localPath = folder.string();
        row->fileSize = static_cast<std::int64_t>(c.zip.size());
        row->markChanged();
        row->save();
        fs::create_directories(unpacking);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the manager looks at it.
        std::ofstream(unpacking / "stray.html") << "half";
        std::ofstream(zip, std::ios::binary) << c.zip;
        if (c.storedStatus == 2) {
            fs::create_directories(folder);
            std::ofstream(folder / "stray.html") << "half";
        }

        // This call makes the manager read the row and repeat the unpack. No request is played
        // afterwards, so the outcome rests on the zip alone.
        auto info = manager().getDownloadInfo_Key(key);
        ASSERT_TRUE(info);
        const auto& done = manager().m_finishArr;
        EXPECT_EQ(std::find(done.begin(), done.end(), info) != done.end(), c.finished);
        EXPECT_EQ(storedStatus(key) == 2, c.finished);
        EXPECT_EQ(info->checkResouceIsDown(), c.finished);
        EXPECT_EQ(fs::exists(folder / "index.html"), c.finished);
        // In the finished cases this shows that the folder is filled anew and not merged with the
        // half-filled one.
        EXPECT_FALSE(fs::exists(folder / "stray.html"));
        EXPECT_FALSE(fs::exists(unpacking));
        EXPECT_FALSE(fs::exists(zip));
        EXPECT_EQ(info->status, c.finished ? 2 : 5);
        EXPECT_TRUE(manager().m_curDownloadArr.empty());
    }
}

// The lists are filtered by the signed-in learner: "7**420" merely begins like "7**42" and is left
// out, as is "plain" without a suffix. getDownloadingTask has no such filter and counts these two
// as well.
TEST_F(QLDownloadManageTest, LearnerKeysListsAndCounts) {
    for (const char* key : {"7**42", "9**42", "7**420", "plain"})
        manager().addDownloadTask_Key(key, {"http://h/a.mp4"}, "c", key, 1);
    std::vector<std::string> mine;
    for (const auto& t : manager().getDownloadList()) mine.push_back(t->key);
    EXPECT_EQ(mine, (std::vector<std::string>{"7**42", "9**42"}));
    EXPECT_TRUE(manager().getFinishedList().empty());
    EXPECT_EQ(QLDownloadManage::userKey("7"), "7**42");
    EXPECT_EQ(manager().getDownloadingTask(), 4) << "over all users";
    manager().pauseDownloadTask_KeyWithUerId("7");
    EXPECT_EQ(manager().getDownloadingTask(), 4) << "7**42 was waiting, not downloading";
    EXPECT_EQ(&QLDownloadManage::getInstance(), &QLDownloadManage::shareInstance());
}

TEST_F(QLDownloadManageTest, AddingAfterClearWorks) {
    manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
    manager().pauseAllDownloadTask();
    // Clearing empties the lists after everything was paused. The add that follows must still get
    // the current place and send its request, so no paused state may linger.
    manager().clearDownloadData();
    EXPECT_TRUE(manager().getDownloadList().empty());
    manager().addDownloadTask_Key("B", {"http://h/b.mp4"}, "c", "B", 1);
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(runningUrl(), "http://h/b.mp4");
}

// A sign-in without a sign-out before it (the token ran out) leaves the tasks in hand alone: the
// running one goes on, and no task is listed twice.
TEST_F(QLDownloadManageTest, ASignInTakesUpOnlyTheStoredTasksNotInHand) {
    stored("F", "http://h/f.mp4", 2);
    manager().addDownloadTask_Key("A", {"http://h/a.mp4"}, "c", "A", 1);
    manager().addDownloadTask_Key("B", {"http://h/b.mp4"}, "c", "B", 1);
    // The request object is kept to compare identity. An equal address would not show whether the
    // sign-in had cancelled the request and started another.
    const auto request = running();
    pf::NotificationCenter::defaultCenter().post(LoginController::kSignedInNotification);
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(running(), request);
    // A and B have rows of their own, so loading the rows again without regard to the tasks in
    // hand would list them twice. Only F, not in hand before, may be added.
    EXPECT_EQ(manager().m_downloadArr.size(), 2u);
    EXPECT_EQ(manager().m_finishArr.size(), 1u);
    EXPECT_EQ(manager().waitingDownLoadArray.size(), 1u);
}

}  // namespace
}  // namespace tc::test
