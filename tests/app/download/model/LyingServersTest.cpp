// Servers that lie about a file, against the platform download and the download manager, over real
// loopback connections (the loop on the real clock, each wait bounded): every download ends
// failed with its reason or finished with the very file, nothing else is ever kept where finished
// files are, and a server that never lets the kept file grow gets a bounded number of requests.
// The test prints the table it checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/download/model/QLDownloadManage.h"
#include "app/download/model/QLQuestionDownloadInfo.h"
#include "platform/foundation/AppPaths.h"
#include "platform/net/Download.h"
#include "tests/app/download/DownloadWorld.h"
#include "tests/support/LyingServer.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;
using Request = LyingServer::Request;
using Earlier = std::vector<Request>;

constexpr double kLimit = 20;  // seconds of real time for one download to end
constexpr std::size_t kSize = 10000;
constexpr std::size_t kCut = 6000;  // where a broken answer stops

// Bytes that differ at every offset a lie could shift them to.
const std::string& theFile() {
    static const std::string bytes = [] {
        std::string s(kSize, '\0');
        for (std::size_t i = 0; i < kSize; ++i) s[i] = static_cast<char>((i * 131 + i / 251) % 251);
        return s;
    }();
    return bytes;
}

const std::string kPage = "<html><body><h1>服务暂不可用</h1></body></html>";

std::string scripted(int status, const std::string& type, std::size_t length, const std::string& body,
                   LyingServer::Headers more = {}) {
    LyingServer::Headers headers{{"Content-Type", type}, {"Content-Length", std::to_string(length)}};
    headers.insert(headers.end(), more.begin(), more.end());
    return LyingServer::head(status, headers) + body;
}

std::string whole() { return scripted(200, "video/mp4", kSize, theFile()); }
// Announces the whole file and breaks off after kCut bytes.
std::string brokenOff() { return scripted(200, "video/mp4", kSize, theFile().substr(0, kCut)); }
std::string page(int status) { return scripted(status, "text/html; charset=utf-8", kPage.size(), kPage); }

bool resumedBefore(const Earlier& earlier) {
    return std::any_of(earlier.begin(), earlier.end(), [](const Request& r) { return r.range.has_value(); });
}

// The first answer from the start breaks off; once a resume was asked, one from the start is whole.
LyingServer::Script liesToAResume(std::function<std::string()> lie) {
    return [lie = std::move(lie)](const Request& r, const Earlier& earlier) {
        if (r.range) return lie();
        return resumedBefore(earlier) ? whole() : brokenOff();
    };
}

struct Row {
    const char* server;
    LyingServer::Script script;
    std::string key = "lesson";
    // What the platform download ends with ("finished" or a part of its error), or nothing when
    // the lie is no transfer's to judge.
    std::optional<std::string> platform;
    std::string manager;  // likewise for the download manager
    std::size_t managerRequests;
};

std::vector<Row> rows() {
    return {
        {"honest, breaks off once",
         liesToAResume([] {
             return scripted(206, "video/mp4", kSize - kCut, theFile().substr(kCut),
                           {{"Content-Range", "bytes 6000-9999/10000"}});
         }),
         "lesson", "finished", "finished", 3},
        {"206 starting elsewhere than asked",
         liesToAResume([] { return scripted(206, "video/mp4", kSize, theFile(), {{"Content-Range", "bytes 0-9999/10000"}}); }),
         "lesson", "finished", "finished", 4},
        {"416 on an incomplete file",
         liesToAResume([] { return scripted(416, "text/plain", 0, "", {{"Content-Range", "bytes */6000"}}); }), "lesson",
         "finished", "finished", 4},
        {"HTML error page under 200", [](const Request&, const Earlier&) { return page(200); }, "lesson",
         "a web page, not the file", "a web page, not the file", 2},
        {"error status on the resume", liesToAResume([] { return page(500); }), "lesson", "HTTP status 500",
         "HTTP status 500", 3},
        {"error status on every answer", [](const Request&, const Earlier&) { return page(503); }, "lesson",
         "HTTP status 503", "does not serve the expected content", 1},
        {"Content-Length shorter than the body",
         [](const Request&, const Earlier&) { return scripted(200, "video/mp4", kCut, theFile()); }, "lesson",
         "more than the 6000 bytes it announced", "more than the 6000 bytes it announced", 8},
        {"whole file again on every resume", [](const Request&, const Earlier&) { return brokenOff(); }, "lesson",
         "partial file", "partial file", 8},
        {"path-traversal key", [](const Request&, const Earlier&) { return whole(); }, "../../../../x", std::nullopt,
         "finished", 2},
    };
}

// How a download ended, as the table shows it.
std::string outcome(bool finished, const std::string& error, const std::string& kept) {
    if (!finished) return "failed: " + error;
    return kept == theFile() ? "finished, byte-identical" : "finished with a WRONG file";
}

class LyingServersTest : public DownloadWorld {
protected:
    void SetUp() override {
        DownloadWorld::SetUp();
        pf::net::FakeDownloads::install(nullptr);
        pf::RunLoop::main().setManualClock(false);
    }
    void TearDown() override {
        pf::RunLoop::main().setManualClock(true);
        DownloadWorld::TearDown();
    }

    static bool waitFor(const std::function<bool()>& done) { return pf::RunLoop::main().runUntil(done, kLimit); }

    // A caller of the platform download that resumes once what a broken answer left, naming the
    // size that answer named, as the download task does.
    std::string platformDownload(const LyingServer& server, const std::string& name) {
        pf::net::DownloadRequest r;
        r.url = server.url("/lesson.mp4");
        r.destination = root.path() / "platform" / name / "lesson.mp4";
        r.refusePages = true;
        std::string error;
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto d = pf::net::Download::create(r);
            d->onFailed = [&error](pf::net::Download&, const std::string& e) { error = e; };
            d->start();
            EXPECT_TRUE(waitFor([&] { return !d->isRunning(); }));
            if (d->isFinished()) return outcome(true, "", readFile(r.destination));
            EXPECT_FALSE(fs::exists(r.destination));
            if (!fs::exists(d->temporaryPath())) break;
            r.knownTotal = d->expectedTotal();
        }
        return outcome(false, error, "");
    }

    static std::int64_t status(const std::string& key) {
        auto info = manager().getDownloadInfo_Key(key);
        return info ? info->status : -1;
    }
    static bool ended(const std::string& key) { return status(key) == 2 || status(key) == 5; }

    // A task waits behind the lying one and must finish once that one ends.
    std::string managerDownload(const Row& row, const LyingServer& next) {
        manager().addDownloadTask_Key("next", {next.url("/next.mp4")}, "c", "next", 1);
        LyingServer server(row.script);
        manager().addDownloadTask_Key(row.key, {server.url("/lesson.mp4")}, "c", "lying", 1);
        EXPECT_TRUE(waitFor([&] { return ended(row.key) && ended("next"); }));
        EXPECT_EQ(status("next"), 2) << "the next task runs once the lying one has ended";
        auto info = manager().getDownloadInfo_Key(row.key);
        keptFilesAreFinishedOnes();
        EXPECT_EQ(server.received().size(), row.managerRequests) << "requests the lying server got";
        return outcome(info->status == 2, info->failureReason, readFile(info->localPath));
    }

    // Where finished files are kept, each file is a finished task's, and the very file.
    static void keptFilesAreFinishedOnes() {
        for (const auto& entry : fs::directory_iterator(pf::AppPaths::caches() / QLDownloadInfo::kDownloadFolder)) {
            auto owner = std::find_if(manager().m_finishArr.begin(), manager().m_finishArr.end(),
                                      [&](const auto& t) { return fs::path(t->localPath) == entry.path(); });
            EXPECT_NE(owner, manager().m_finishArr.end()) << entry.path() << " belongs to no finished task";
            EXPECT_EQ(readFile(entry.path()), theFile()) << entry.path();
        }
    }

    static void forgetEverything() {
        for (auto* list : {&manager().m_downloadArr, &manager().m_finishArr})
            for (const auto& t : std::vector<QLDownloadManage::InfoPtr>(*list)) manager().deleteDownloadTask_Key(t->key);
        QLDownloadManage::resetForTests();
    }
};

TEST_F(LyingServersTest, EveryDownloadEndsFailedWithItsReasonOrFinishedWithTheVeryFile) {
    LyingServer next([](const Request&, const Earlier&) { return whole(); });
    std::ostringstream table;
    table << "| server | platform download | download manager | requests the manager sent it |\n"
          << "|---|---|---|---|\n";
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.server);
        std::string platform = "(the caller names the destination)";
        if (row.platform) {
            LyingServer server(row.script);
            platform = platformDownload(server, row.server);
            EXPECT_NE(platform.find(*row.platform), std::string::npos) << platform;
        }
        const std::string managed = managerDownload(row, next);
        EXPECT_NE(managed.find(row.manager), std::string::npos) << managed;
        EXPECT_EQ(managed.find("WRONG"), std::string::npos);
        table << "| " << row.server << " | " << platform << " | " << managed << " | " << row.managerRequests << " |\n";
        forgetEverything();
    }
    std::cout << table.str();
}

TEST_F(LyingServersTest, AKeyFromTheServerNeverLeavesTheDownloadFolder) {
    LyingServer server([](const Request&, const Earlier&) { return whole(); });
    const fs::path folder = pf::AppPaths::caches() / QLDownloadInfo::kDownloadFolder;
    for (const std::string key : {"../../../../x", "/abs/x", "a/../../b", "7**42"}) {
        SCOPED_TRACE(key);
        manager().addDownloadTask_Key(key, {server.url("/lesson.mp4")}, "c", "v", 1);
        ASSERT_TRUE(waitFor([&] { return ended(key); }));
        auto info = manager().getDownloadInfo_Key(key);
        EXPECT_EQ(info->status, 2);
        EXPECT_EQ(fs::path(info->localPath).parent_path(), folder);
        EXPECT_EQ(readFile(info->localPath), theFile());
        if (key.find('/') != std::string::npos) {
            EXPECT_FALSE(fs::exists((folder / (key + "_lesson.mp4")).lexically_normal()))
                << "where the key as it stands points";
        }
    }
    EXPECT_EQ(fs::path(manager().getDownloadInfo_Key("7**42")->localPath).filename(), "7**42_lesson.mp4")
        << "a safe key keeps the name stored records know";
    forgetEverything();
}

TEST_F(LyingServersTest, APackagePictureAnsweredWithAWebPageIsNotKept) {
    const std::string picture = "\x89PNG\r\n\x1a\n";
    LyingServer server([&picture](const Request& r, const Earlier&) {
        return r.path == "/gone.png" ? page(200) : scripted(200, "image/png", picture.size(), picture);
    });
    const fs::path folder = pf::AppPaths::caches() / QLQuestionDownloadInfo::kImageFolder;
    EXPECT_EQ(QLQuestionDownloadInfo::SynchronousDownloadFile("gone.png", "questionImg", server.url("/gone.png")), "");
    EXPECT_FALSE(fs::exists(folder / "gone.png"));
    EXPECT_EQ(QLQuestionDownloadInfo::SynchronousDownloadFile("kept.png", "questionImg", server.url("/kept.png")),
              (folder / "kept.png").string());
    EXPECT_EQ(readFile(folder / "kept.png"), picture);
}

}  // namespace
}  // namespace tc::test
