#pragma once
// The test world of the download tests: scripted transfers in place of libcurl, package pictures
// fetched inline, Wi-Fi, plenty of disk, learner 42 signed in, and a fresh manager per test (made
// on first use, so a test may store records before it asks for the manager).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/account/YOAUserObject.h"
#include "app/download/model/QLDownloadManage.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeDownloads.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Window.h"
#include "tests/support/world/TestWorld.h"

namespace tc::test {

class DownloadWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        pf::net::FakeDownloads::install(fake);
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::WallClock::set(1800000000);  // a whole second: progress seconds follow the manual clock
        setFreeBytes(std::int64_t{1} << 40);
        signInAs(42);
    }

    void TearDown() override {
        QLDownloadManage::resetForTests();
        pf::net::FakeDownloads::install(nullptr);
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        pf::FileManager::resetForTests();
        pf::WallClock::useSystem();
        TestWorld::TearDown();
    }

    static QLDownloadManage& manager() { return QLDownloadManage::sharedInstance(); }

    static void signInAs(std::int64_t userId) {
        YOAUserObject user;
        user.userID = userId;
        pf::UserDefaults::standard().set("userObject", pf::Value(pf::archivedData(user)));
    }

    // The free bytes the disk statistics report (before the 300 MiB reserve).
    static void setFreeBytes(std::int64_t bytes) {
        pf::FileManager::setStatsSourceForTests([bytes](const std::filesystem::path&) {
            return std::optional<pf::FileSystemStats>(
                pf::FileSystemStats{1, static_cast<std::uint64_t>(bytes), static_cast<std::uint64_t>(bytes)});
        });
    }

    // The running transfer, after the loop has delivered what is posted.
    std::shared_ptr<pf::net::Download> running() {
        pf::RunLoop::main().runUntilIdle();
        return fake->running();
    }

    // Answers the running check with 200 and the type; answers the transfer that follows with
    // the whole body and finishes it.
    void passCheck(const std::string& type) {
        auto check = running();
        ASSERT_TRUE(check);
        ASSERT_TRUE(check->request().headersOnly);
        fake->answer(*check, 200, {{"Content-Type", type}});
    }

    void transferWhole(const std::string& body) {
        auto transfer = running();
        ASSERT_TRUE(transfer);
        ASSERT_FALSE(transfer->request().headersOnly);
        fake->answer(*transfer, 200, {{"Content-Length", std::to_string(body.size())}});
        fake->receive(*transfer, body);
        fake->finish(*transfer);
        pf::RunLoop::main().runUntilIdle();
    }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::shared_ptr<pf::net::FakeDownloads> fake = std::make_shared<pf::net::FakeDownloads>();
};

// The download world with a key window for the screens under test.
class DownloadWindowWorld : public DownloadWorld {
protected:
    void SetUp() override {
        DownloadWorld::SetUp();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window->setRootViewController(nullptr);
        pf::RunLoop::main().runUntilIdle();
        window.reset();
        DownloadWorld::TearDown();
    }
    std::shared_ptr<pf::ui::Window> window;
};

}  // namespace tc::test
