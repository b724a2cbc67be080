/*
 * Drives single download tasks over scripted transfers and checks what they leave in their own
 * fields, with their listeners, on disk and in the record store. A task picks an address, asks for
 * the headers with a check request, then fetches the body with a second request into a temporary
 * file that becomes the kept file on success. The test plays the server through fake, so events
 * arrive in the order the test calls answer, receive, finish or fail. Choosing the address also
 * sets the file name the paths are built from, so tests call getCurUrl, or set fileName
 * themselves, before they make a transfer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/download/model/QLDownloadInfo.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

// An observer that counts what it hears (and can leave inside an event).
struct Listener : QLDownDelegate {
    std::vector<std::string> heard;
    std::function<void()> onFinish;
    // push_back returns nothing, so the comma expression notes the event and still gives true as
    // the hook's result.
    bool loadCheckSuccess(QLDownloadInfo&) override { return heard.push_back("check"), true; }
    bool loadDownRedirect(QLDownloadInfo&, bool isCheck) override {
        return heard.push_back(isCheck ? "redirect check" : "redirect transfer"), true;
    }
    bool loadDownDowning(QLDownloadInfo&) override { return heard.push_back("downing"), true; }
    bool loadDownFinish(QLDownloadInfo&) override {
        heard.push_back("finish");
        if (onFinish) onFinish();
        return true;
    }
    bool loadDownFailed(QLDownloadInfo&) override { return heard.push_back("failed"), true; }
};

class QLDownloadInfoTest : public DownloadWorld {
protected:
    // Builds a task with link as its manager listener and no file name yet; fileName stays empty
    // until getCurUrl derives it from an address or the test sets it.
    std::shared_ptr<QLDownloadInfo> task(std::vector<std::string> urls) {
        auto info = std::make_shared<QLDownloadInfo>();
        info->key = "7**42";
        info->urls = std::move(urls);
        info->addDelegateforManage(link);
        return info;
    }
    // Starts a request of the task on the scripted transfers and answers it.
    std::shared_ptr<pf::net::Download> started(const std::shared_ptr<pf::net::Download>& request) {
        request->start();
        // Lets the loop deliver what start has posted, so that the caller can answer the request
        // straight away through fake.
        pf::RunLoop::main().runUntilIdle();
        return request;
    }
    // The fixture is built anew for each test, so the list starts empty; tables that run several
    // tasks in one test clear it per row.
    std::shared_ptr<Listener> link = std::make_shared<Listener>();
};

TEST_F(QLDownloadInfoTest, AddressChoiceTable) {
    struct Case {
        std::vector<std::string> urls;
        int index;
        std::optional<std::string> url;
        std::string fileName;
    };
    const Case cases[] = {
        {{"http://h/x/Doc1.PDF?v=2"}, 0, "http://h/x/Doc1.PDF?v=2", "Doc1.pdf"},
        {{"http://h/x/Doc1.PDF"}, 0, "http://h/x/Doc1.PDF", "Doc1.PDF"},
        {{"http://h/x/Lesson1.MP4?t=9"}, 0, "http://h/x/Lesson1.MP4?t=9", "Lesson1.mp4"},
        {{"http://h/x/a.mp4", "http://mirror/files/"}, 1, "http://mirror/files/a.mp4", "a.mp4"},
        {{}, 0, std::nullopt, ""},
        {{"http://h/x/a.mp4"}, 1, std::nullopt, ""},
        {{"http://h/x/a.mp4"}, -1, std::nullopt, ""},
        {{"http://h/x/..%2F..%2Fetc.mp4"}, 0, "http://h/x/..%2F..%2Fetc.mp4", ""},
    };
    for (const auto& c : cases) {
        auto info = task(c.urls);
        if (c.index == 1 && c.urls.size() == 2) info->getCurUrl();  // the file name comes from the first
        info->curUrlIndex = c.index;
        EXPECT_EQ(info->getCurUrl(), c.url) << (c.urls.empty() ? "(none)" : c.urls.front());
        // An empty expected name means the row does not fix one. The slash check below still
        // applies, which matters for the row whose %2F would decode to a slash.
        if (!c.fileName.empty()) {
            EXPECT_EQ(info->fileName, c.fileName);
        }
        EXPECT_EQ(info->fileName.find('/'), std::string::npos);
    }
}

TEST_F(QLDownloadInfoTest, TheKeptNameIsOneComponentAndSafeNamesStayAsStored) {
    struct Case {
        std::string key;
        std::string fileName;
        std::optional<std::string> unchanged;  // the name when nothing needs making safe
    };
    // The key with a NUL is built with its length, 3, because a plain literal would end at the NUL
    // and test the harmless key 7.
    const Case cases[] = {
        {"7**42", "a.mp4", "7**42_a.mp4"},
        {"7**42", "第一课.mp4", "7**42_第一课.mp4"},
        {"../../../../x", "a.mp4", std::nullopt},
        {"/etc/x", "a.mp4", std::nullopt},
        {"a\\..\\b", "a.mp4", std::nullopt},
        {std::string("7\0x", 3), "a.mp4", std::nullopt},
        {"..", "a.mp4", std::nullopt},
        {"7**42", "../../a.mp4", std::nullopt},
    };
    const fs::path folder = pf::AppPaths::caches() / "MyDownload";
    std::set<std::string> names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " " + c.fileName);
        auto info = task({"http://h/a.mp4"});
        info->key = c.key;
        info->fileName = c.fileName;
        const std::string name = info->keptFileName();
        if (c.unchanged) {
            EXPECT_EQ(name, *c.unchanged);
        } else {
            EXPECT_EQ(name.find(".."), std::string::npos);
        }
        // The set of forbidden characters also needs its length, or the NUL would end the literal
        // and never be searched for.
        EXPECT_EQ(name.find_first_of(std::string("/\\\0", 3)), std::string::npos);
        // Normalising resolves any step upwards: a name such as ../x would land beside the folder,
        // and its parent would no longer equal folder.
        EXPECT_EQ((folder / name).lexically_normal().parent_path(), folder);
        names.insert(name);
        // Making the transfer is enough to fill localPath and downTempPath; it is never started
        // here.
        auto transfer = info->startDownloadResource();
        EXPECT_EQ(fs::path(info->localPath).parent_path(), folder);
        EXPECT_EQ(fs::path(info->downTempPath).parent_path(), pf::AppPaths::caches() / "TempDownload/MyDownload");
    }
    // Eight cases must give eight names. Merely replacing unsafe characters could fold two
    // different keys into one name, and two downloads would then write to the same file.
    EXPECT_EQ(names.size(), std::size(cases)) << "two keys never share a file";
}

// With two addresses the index goes from 0 to 1 and then to 2, which equals the size of the list.
// Callers learn that the addresses are used up from the empty result, and the index must not be
// used to read urls after that.
TEST_F(QLDownloadInfoTest, NextAddressPastTheEndStaysOnePast) {
    auto info = task({"http://h/a.mp4", "http://h/b.mp4"});
    EXPECT_EQ(info->getNextUrl(), "http://h/b.mp4");
    EXPECT_EQ(info->getNextUrl(), std::nullopt);
    EXPECT_EQ(info->curUrlIndex, 2);
}

TEST_F(QLDownloadInfoTest, CheckTableStopsBeforeTheBody) {
    struct Case {
        const char* address;
        int status;
        const char* type;
        bool passes;
    };
    // The accepted type depends on the extension in the address: a pdf must be announced as
    // application/pdf, while an mp4 also passes as a playlist or even as text/html. A web page
    // under 200 can therefore get past the check of a video, and refusing it is left to the
    // transfer. A bad status fails whatever the type, as 500 with video/mp4 shows.
    const Case cases[] = {
        {"http://h/lesson.pdf", 200, "application/pdf", true},
        {"http://h/lesson.pdf", 200, "application/octet-stream", false},
        {"http://h/lesson.pdf", 200, "text/html; charset=utf-8", false},
        {"http://h/clip.mp4", 200, "text/html; charset=utf-8", true},
        {"http://h/clip.mp4", 206, "video/mp4", true},
        {"http://h/clip.mp4", 200, "application/x-mpegURL", true},
        {"http://h/pic.jpg", 200, "image/jpeg", true},
        {"http://h/clip.mp4", 200, "video/webm", false},
        {"http://h/clip.mp4", 500, "video/mp4", false},
        {"http://h/clip.mp4", 404, "text/html", false},
    };
    for (const auto& c : cases) {
        link->heard.clear();
        auto info = task({c.address});
        auto check = started(info->downloadResource());
        EXPECT_EQ(check->tag(), QLDownloadInfo::kCheckTag);
        EXPECT_EQ(check->request().timeout, 20);
        EXPECT_TRUE(check->request().followRedirects);
        EXPECT_EQ(check->userInfo().get("key")->toText(), "7**42");
        fake->answer(*check, c.status, {{"Content-Type", c.type}});
        // The headers alone decide, so the request is cancelled on a pass as well as on a failure.
        // The bytes sent next must leave no temporary file.
        EXPECT_TRUE(check->isCancelled());
        fake->receive(*check, "body");
        EXPECT_FALSE(fs::exists(check->temporaryPath())) << "no body byte after the headers";
        // Exactly one event also proves that cancelling the check is not reported as a second,
        // failed one. The assertion stops the test before heard[0] could read an empty list.
        ASSERT_EQ(link->heard.size(), 1u) << c.address << " " << c.type;
        EXPECT_EQ(link->heard[0], c.passes ? "check" : "failed") << c.address << " " << c.status << " " << c.type;
        EXPECT_EQ(info->status, c.passes ? 1 : 5);
    }
}

TEST_F(QLDownloadInfoTest, RedirectsReplaceTheEntryWithoutAFailure) {
    for (bool isCheck : {true, false}) {
        link->heard.clear();
        auto info = task({"http://h/a.mp4", "http://h/b.mp4"});
        // Sets fileName for the transfer's paths. The check request does not need this call, as
        // the table above shows.
        info->getCurUrl();
        auto request = started(isCheck ? info->downloadResource() : info->startDownloadResource());
        fake->answer(*request, 302, {{"Location", "http://other/moved/a.mp4"}});
        EXPECT_EQ(info->urls[0], "http://other/moved/a.mp4");
        EXPECT_EQ(request->tag(), QLDownloadInfo::kRedirectedTag);
        EXPECT_TRUE(request->isCancelled());
        // Comparing the whole list shows that the cancelled request reports no failure on top of
        // the redirect.
        EXPECT_EQ(link->heard, std::vector<std::string>{isCheck ? "redirect check" : "redirect transfer"});
        // The record already holds the new address when the event has been told, so a task rebuilt
        // from it starts at the moved place. Only the entry in use changes; the second address
        // keeps its position.
        EXPECT_EQ(QLDownloadRecord::findByKey("7**42")->urls, "[\"http://other/moved/a.mp4\",\"http://h/b.mp4\"]");
    }
}

// A redirect is followed only to an address the task may download from. For a file address the
// entry stays as it was and the task fails, so a server cannot steer it to a file on the device.
TEST_F(QLDownloadInfoTest, RedirectToAnotherSchemeIsAFailure) {
    auto info = task({"http://h/a.mp4"});
    auto request = started(info->downloadResource());
    fake->answer(*request, 301, {{"Location", "file:///etc/passwd"}});
    EXPECT_EQ(info->urls[0], "http://h/a.mp4");
    EXPECT_EQ(link->heard, std::vector<std::string>{"failed"});
}

TEST_F(QLDownloadInfoTest, TransferTotalFromRangeOrLength) {
    auto info = task({"http://h/a.mp4"});
    info->getCurUrl();
    info->downSize = 1000;
    auto first = started(info->startDownloadResource());
    // The kept bytes can be written only now, because downTempPath is set when the transfer is
    // made, yet they must be there before the answer continues them.
    std::ofstream(info->downTempPath, std::ios::binary) << std::string(1000, 'k');
    EXPECT_EQ(first->request().destination, pf::AppPaths::caches() / "MyDownload" / "7**42_a.mp4");
    EXPECT_EQ(first->request().temporaryPath, pf::AppPaths::caches() / "TempDownload/MyDownload" / "7**42_a.mp4.download");
    fake->answer(*first, 206, {{"Content-Range", "bytes 1000-4999/5000"}, {"Content-Length", "4000"}});
    // On a 206 the length covers only the rest, so the total comes from the range: 1000 bytes kept
    // plus 4000 to come make 5000. Using the length would give a total of 4000.
    EXPECT_EQ(info->fileSize, 5000);
    EXPECT_EQ(info->downSize, 0) << "bytes counted again as they come";
    auto second = started(info->startDownloadResource());
    fake->answer(*second, 200, {{"Content-Length", "4000"}});
    // A 200 sends the file from its start, so here the length is the total.
    EXPECT_EQ(info->fileSize, 4000);
    EXPECT_EQ(QLDownloadRecord::findByKey("7**42")->fileSize, 4000);
}

TEST_F(QLDownloadInfoTest, ProgressReportsOncePerSecondAndSavesEveryTime) {
    auto info = task({"http://h/a.mp4"});
    info->getCurUrl();
    // Starts above zero so that a reset by arriving bytes would show.
    info->failedCounts = 4;
    auto transfer = started(info->startDownloadResource());
    fake->answer(*transfer, 200, {{"Content-Length", "100"}});
    // The manual clock stands still during the loop, so ten pieces fall into one second: listeners
    // hear one report, while the record is saved ten times and loses no bytes if the app stops
    // between reports.
    for (int i = 0; i < 10; ++i) {
        fake->receive(*transfer, "x");
        EXPECT_EQ(QLDownloadRecord::findByKey("7**42")->downSize, i + 1);
    }
    EXPECT_EQ(std::count(link->heard.begin(), link->heard.end(), "downing"), 1);
    EXPECT_EQ(info->failedCounts, 4) << "bytes alone count nothing: the manager counts attempts that got further";
    pf::RunLoop::main().advance(1);
    fake->receive(*transfer, "x");
    EXPECT_EQ(std::count(link->heard.begin(), link->heard.end(), "downing"), 2);
    EXPECT_EQ(info->downSize, 11);
}

TEST_F(QLDownloadInfoTest, FinishTable) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::int64_t announced;  // -1: no length named
        // When false, the body is put on disk behind the task's back, so that nothing is counted
        // through receive.
        bool countBytes;
        std::int64_t endStatus;
        // What a failed task keeps decides whether it can resume: 3 of 5 announced bytes stay
        // counted, while a refused page or a body of unknown length ends at 0.
        std::int64_t endDownSize;
    };
    const Case cases[] = {
        {"equal sizes", 200, "12345", 5, true, 2, 5},
        {"counted 0, whole file on disk", 200, "12345", 5, false, 2, 5},
        // Cut short: the transfer fails and keeps the bytes for a resume.
        {"size mismatch", 200, "123", 5, true, 5, 3},
        // The error page is never written.
        {"404", 404, "nope!", 5, true, 5, 0},
        // No size named: what arrived cannot be shown to be the file.
        {"no length", 200, "12345", -1, true, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->heard.clear();
        auto info = task({"http://h/a.mp4"});
        // The kept name and the record both hang on the key, so a key per row keeps one row's
        // files from showing up in the next.
        info->key = c.name;
        info->getCurUrl();
        auto transfer = started(info->startDownloadResource());
        pf::net::Pairs headers;
        if (c.announced >= 0) headers.emplace_back("Content-Length", std::to_string(c.announced));
        fake->answer(*transfer, c.status, headers);
        // With the count left at 0 the task must still finish with downSize 5, so the size of the
        // file on disk has to settle it.
        if (c.countBytes)
            fake->receive(*transfer, c.body);
        else
            std::ofstream(info->downTempPath) << c.body;
        fake->finish(*transfer);
        EXPECT_EQ(info->status, c.endStatus);
        EXPECT_EQ(info->downSize, c.endDownSize);
        // Only the last event is compared, since a progress report may come before it.
        EXPECT_EQ(link->heard.back(), c.endStatus == 2 ? "finish" : "failed");
        EXPECT_EQ(fs::exists(info->localPath), c.endStatus == 2) << "only the file stays where finished files are";
        EXPECT_EQ(info->failureReason.empty(), c.endStatus == 2);
    }
}

TEST_F(QLDownloadInfoTest, AResumeFinishesWithTheServersWholeFileNotTheKeptOne) {
    struct Case {
        const char* name;
        int status;
        pf::net::Pairs headers;
        std::string finished;
    };
    // In the first row 416 names a total of 5, which equals the 5 bytes kept, so the kept file is
    // already complete and becomes the result. In the second row 200 announces an empty file, so
    // the kept bytes must be dropped rather than passed off as the result.
    const Case cases[] = {
        {"kept file already whole", 416, {{"Content-Range", "bytes */5"}}, "12345"},
        {"empty answer", 200, {{"Content-Length", "0"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->heard.clear();
        auto info = task({"http://h/a.mp4"});
        info->key = c.name;
        info->getCurUrl();
        info->downSize = 5;
        auto transfer = started(info->startDownloadResource());
        std::ofstream(info->downTempPath) << "12345";
        fake->answer(*transfer, c.status, c.headers);
        fake->finish(*transfer);
        EXPECT_EQ(info->status, 2);
        EXPECT_EQ(link->heard.back(), "finish");
        std::ifstream in(info->localPath);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.finished);
    }
}

TEST_F(QLDownloadInfoTest, FailureOfAPausedTaskStaysPaused) {
    auto info = task({"http://h/a.mp4"});
    info->getCurUrl();
    auto transfer = started(info->startDownloadResource());
    // Changes the status while the transfer is still running. A failure would otherwise set it to
    // 5 and the task would no longer count as paused; the manager listener is told either way.
    info->status = 3;
    fake->fail(*transfer, "timed out");
    EXPECT_EQ(info->status, 3);
    EXPECT_EQ(link->heard, std::vector<std::string>{"failed"});
}

TEST_F(QLDownloadInfoTest, ObserversHeldOnceWeaklyAndToldAfterTheManager) {
    auto info = task({"http://h/a.mp4"});
    std::vector<std::string> order;
    // Overrides only loadDownFinish, so progress events of the same transfer leave no trace in
    // order.
    struct Ordered : QLDownDelegate {
        std::vector<std::string>* order;
        std::string name;
        std::function<void()> inside;
        bool loadDownFinish(QLDownloadInfo&) override {
            order->push_back(name);
            if (inside) inside();
            return true;
        }
    };
    auto manager = std::make_shared<Ordered>();
    manager->order = &order;
    manager->name = "manager";
    info->addDelegateforManage(manager);
    std::vector<std::shared_ptr<Ordered>> observers;
    for (const char* name : {"first", "second", "third"}) {
        auto o = std::make_shared<Ordered>();
        o->order = &order;
        o->name = name;
        observers.push_back(o);
        info->addDelegate(o);
        // The second registration must change nothing, or the observer would be told twice.
        info->addDelegate(o);
    }
    EXPECT_EQ(info->delegateArr.size(), 3u);
    // The first observer removes itself while the task is still telling the others. Second and
    // third must still be reached, so the round must not depend on the list staying unchanged.
    observers[0]->inside = [&] { info->removeFromDelegateArr(observers[0].get()); };
    {
        // Dies at the end of this block while still registered. Its order pointer is never set, so
        // telling it would write through an unset pointer.
        auto gone = std::make_shared<Ordered>();
        info->addDelegate(gone);
    }
    info->getCurUrl();
    auto transfer = started(info->startDownloadResource());
    fake->answer(*transfer, 200, {{"Content-Length", "1"}});
    fake->receive(*transfer, "x");
    fake->finish(*transfer);
    EXPECT_EQ(order, (std::vector<std::string>{"manager", "first", "second", "third"}));
    EXPECT_TRUE(info->delegateManage);
    // Four observers were added: the first removed itself and the dead one was dropped, which
    // leaves 2.
    EXPECT_EQ(info->delegateArr.size(), 2u);
}

TEST_F(QLDownloadInfoTest, RecordRoundTripsEveryColumnAndRebasesThePath) {
    auto info = task({"http://h/a.mp4", "http://h/b.mp4"});
    info->onlySeneque = 35112233;
    info->fileName = "a.mp4";
    info->url = "http://h/a.mp4";
    // Both paths lie under a folder that is not the current caches folder, as when the app's
    // container has moved since the record was saved.
    info->localPath = "/old/container/Library/Caches/MyDownload/7**42_a.mp4";
    info->downTempPath = "/old/container/Library/Caches/TempDownload/MyDownload/7**42_a.mp4.download";
    info->fileSize = 5000;
    info->downSize = 1200;
    info->status = 1;
    info->script1 = "安全课";
    info->script2 = "第一讲";
    info->courseId = 77;
    info->saveRecord();
    // Resets the store before reading, so the values have to come from what saveRecord stored.
    pf::fw::RecordStore::resetForTests();
    auto row = QLDownloadRecord::findByKey("7**42");
    ASSERT_TRUE(row);
    auto back = QLDownloadInfo::infoWithRecord(*row);
    EXPECT_EQ(back->key, "7**42");
    EXPECT_EQ(back->onlySeneque, 35112233);
    EXPECT_EQ(back->fileName, "a.mp4");
    EXPECT_EQ(back->url, "http://h/a.mp4");
    EXPECT_EQ(back->urls, info->urls);
    EXPECT_EQ(back->fileSize, 5000);
    EXPECT_EQ(back->downSize, 1200);
    EXPECT_EQ(back->status, 1);
    EXPECT_EQ(back->script1, "安全课");
    EXPECT_EQ(back->script2, "第一讲");
    EXPECT_EQ(back->courseId, 77);
    EXPECT_EQ(back->downTempPath, (pf::AppPaths::caches() / "TempDownload" / "MyDownload" / "7**42_a.mp4.download").string());
    EXPECT_EQ(back->localPath, (pf::AppPaths::caches() / "MyDownload" / "7**42_a.mp4").string());
    EXPECT_EQ(back->resourceType, 0);
    EXPECT_EQ(back->curUrlIndex, 0);
    EXPECT_EQ(pf::fw::RecordStore::shared().fetchAll<QLDownloadRecord>().size(), 1u);
}

TEST_F(QLDownloadInfoTest, RebasingAStoredPath) {
    const std::string caches = pf::AppPaths::caches().string();
    // Another container of the same depth: every folder above Library renamed.
    std::string sameDepth;
    // Walks the path part by part and skips the root, since each part brings its own slash:
    // /x/y/Library/Caches becomes /old/old/Library/Caches.
    for (const auto& part : fs::path(caches))
        if (part != "/") sameDepth += "/" + (part == "Library" || part == "Caches" ? part.string() : std::string("old"));
    sameDepth += "/MyDownload/7**42_a.mp4";
    // Only what follows Library/Caches is kept and put under the current caches folder. The next
    // line has a different depth, so the cut must go by these names and not by a number of
    // folders.
    EXPECT_EQ(QLDownloadInfo::resetlocalPath(sameDepth), caches + "/MyDownload/7**42_a.mp4");
    EXPECT_EQ(QLDownloadInfo::resetlocalPath("/a/Library/Caches/MyDownload/7**42_a.mp4"), caches + "/MyDownload/7**42_a.mp4");
    EXPECT_EQ(QLDownloadInfo::resetlocalPath("/a/Library/Caches/MyDownload//7**42_a.mp4/"), caches + "/MyDownload/7**42_a.mp4");
    EXPECT_EQ(QLDownloadInfo::resetlocalPath(""), "");
    // What would name the caches folder itself or lead out of it names nothing: deleting the
    // download removes what the path names, whole.
    for (const char* stored : {"/a/Library/Caches/MyDownload/../../../../tmp/victim", "/a/Library/Caches/./MyDownload/x",
                               "/a/Library/Caches", "/a/Library/Caches//", "MyDownload/8**42_a.mp4"})
        EXPECT_EQ(QLDownloadInfo::resetlocalPath(stored), "") << stored;
}

TEST_F(QLDownloadInfoTest, DeletionRemovesTheFileTheTemporaryFileAndTheRow) {
    auto info = task({"http://h/a.mp4"});
    info->getCurUrl();
    auto transfer = started(info->startDownloadResource());
    // No transfer has finished here, so the folder for finished files may not exist yet and the
    // write below would fail silently.
    fs::create_directories(fs::path(info->localPath).parent_path());
    std::ofstream(info->localPath) << "done";
    std::ofstream(info->downTempPath) << "part";
    info->deleteResourceDownInfo();
    EXPECT_FALSE(fs::exists(info->localPath));
    EXPECT_FALSE(fs::exists(info->downTempPath));
    EXPECT_FALSE(QLDownloadRecord::findByKey("7**42"));

    // Saved without choosing an address or making a transfer, so it has no path. Joined to the
    // caches folder, an empty path would name that folder itself, and deleting the task would take
    // everything in it.
    auto bare = task({"http://h/b.mp4"});
    bare->key = "8**42";
    bare->saveRecord();
    auto rebuilt = QLDownloadInfo::infoWithRecord(*QLDownloadRecord::findByKey("8**42"));
    EXPECT_EQ(rebuilt->localPath, "");
    rebuilt->deleteResourceDownInfo();
    EXPECT_TRUE(fs::exists(pf::AppPaths::caches())) << "no folder deleted for an empty path";
}

}  // namespace
}  // namespace tc::test
