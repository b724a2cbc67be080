// The offline queue's store against kills: a child process queues and replays requests while the
// parent kills it (SIGKILL) at random points of its progress, a hundred times over one store.
// After each kill the store, loaded afresh, must hold every request exactly once that was queued
// and not answered, and the requests that never failed in their order of queuing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "tests/app/service/ModelTestSupport.h"
#include "tests/support/KilledChild.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 100;
constexpr int kBatch = 10;

// The number a request carries in its path ".../study/<n>".
int numberOf(const std::string& url) { return std::stoi(url.substr(url.rfind('/') + 1)); }

// Answers at the next turn of the loop, after telling the parent what it answers: "ok <n>" before
// a success (the queue may then drop <n>), "f <n>" before a failure. Every multiple of five fails
// the first time this process sends it.
class ReportingClient : public pf::net::HttpClient {
public:
    explicit ReportingClient(int out) : out_(out) {}
    RequestId send(pf::net::HttpRequest request, Completion completion) override {
        int n = numberOf(request.url);
        bool fails = n % 5 == 0 && tried_.insert(n).second;
        report((fails ? "f " : "ok ") + std::to_string(n));
        RequestId id = ++last_;
        pf::RunLoop::main().schedule(0, [completion, fails] {
            pf::net::HttpResult result;
            result.response.status = 200;
            result.response.body = fails ? R"({"Code":2,"Message":"no"})" : R"({"Code":0,"Message":""})";
            completion(std::move(result));
        });
        return id;
    }
    void cancel(RequestId) override {}
    void cancelAll() override {}
    void cancelPath(const std::string&) override {}
    std::size_t inFlightCount() const override { return 0; }

    void report(const std::string& line) const { tc::test::tellParent(out_, line); }

private:
    int out_;
    RequestId last_ = 0;
    std::set<int> tried_;
};

std::shared_ptr<OfflineDataObject> studyReport(int n) {
    ApiRoutine routine;
    routine.request->addParam(pf::Value("tok-kill"), "accessToken");
    routine.requestUrl = "v1/37/study/" + std::to_string(n);
    routine.resClassName = "ResponeActiveObject";
    return OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime);
}

// The child: loads the store (which may resume a replay), then queues batches and replays them,
// without end.
[[noreturn]] void queueAndReplay(int out, int next) {
    auto client = std::make_shared<ReportingClient>(out);
    pf::net::HttpClient::setShared(client);
    pf::net::Reachability::shared().setStatusForTests(2);
    pf::DebugSinkCapture quiet;
    auto queue = OfflineDataManage::sharedInstance();
    for (;;) {
        for (int i = 0; i < kBatch; ++i, ++next) {
            queue->addOfflineData(studyReport(next));
            client->report("a " + std::to_string(next));
        }
        queue->startSynchronousOfflineData();
        while (queue->status == OfflineDataManage::kReplaying) pf::RunLoop::main().advance(0.01);
    }
}

class OfflineQueueKill : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // On tmpfs the syncs cost nothing, so a hundred runs stay short; a kill loses nothing a
        // sync would have kept, since written data outlives the process either way.
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = base / ("tc-offline-kill-" + std::to_string(::getpid()));
        fs::create_directories(root);
        pf::AppPaths::setRoot(root);
        pf::UserDefaults::resetForTests();
        pf::SecureStore::resetForTests();
        OfflineDataManage::resetForTests();
        QuestionDataCenterManager::resetForTests();
        signInAs("killed");
    }
    void TearDown() override {
        OfflineDataManage::resetForTests();
        pf::net::Reachability::shared().resetForTests();
        pf::SecureStore::resetForTests();
        pf::UserDefaults::resetForTests();
        ModelFixture::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The child's lines until it has written `count` of them, then the kill, then what it wrote
    // before dying.
    static std::vector<std::string> runAndKill(int next, int count) {
        bool killed = false;
        auto lines = tc::test::runAndKill([next](int out) { queueAndReplay(out, next); }, count, killed);
        EXPECT_TRUE(killed) << "the child ran until the kill";
        return lines;
    }

    // The queue as a new process finds it, without a network so that nothing is replayed.
    static std::vector<int> storedNumbers() {
        OfflineDataManage::resetForTests();
        pf::SecureStore::resetForTests();
        pf::net::Reachability::shared().setStatusForTests(0);
        pf::DebugSinkCapture quiet;
        auto queue = OfflineDataManage::sharedInstance();
        std::vector<int> numbers;
        for (const auto& record : queue->offlineDataArray.value_or(OfflineDataManage::Records{}))
            numbers.push_back(numberOf(record->requestUrl.value_or("/0")));
        for (const auto& record : queue->synchronousFailedArray.value_or(OfflineDataManage::Records{}))
            numbers.push_back(numberOf(record->requestUrl.value_or("/0")));
        OfflineDataManage::resetForTests();
        return numbers;
    }

    fs::path root;
};

TEST_F(OfflineQueueKill, EveryQueuedUnansweredRequestSurvivesAnyKillExactlyOnceAndInOrder) {
    std::mt19937 random(20261217);
    std::set<int> queued;    // reported queued and not reported answered
    std::set<int> answered;  // reported answered: may or may not have left the store
    std::set<int> failed;    // ever failed: may stand behind later requests
    int next = 1;
    for (int kill = 0; kill < kKills; ++kill) {
        int count = std::uniform_int_distribution<int>(1, 3 * kBatch)(random);
        int lastQueued = next - 1;
        for (const std::string& line : runAndKill(next, count)) {
            int n = std::stoi(line.substr(line.find(' ') + 1));
            if (line[0] == 'a') {
                queued.insert(n);
                lastQueued = n;
            } else if (line[0] == 'o') {
                queued.erase(n);
                answered.insert(n);
            } else {
                failed.insert(n);
            }
        }
        std::vector<int> stored = storedNumbers();
        std::set<int> unique(stored.begin(), stored.end());
        ASSERT_EQ(unique.size(), stored.size()) << "no request twice, kill " << kill;
        for (int n : queued) ASSERT_TRUE(unique.contains(n)) << "request " << n << " lost, kill " << kill;
        for (int n : stored) {
            // The request being queued at the kill may have been stored before its report.
            ASSERT_TRUE(queued.contains(n) || answered.contains(n) || n == lastQueued + 1)
                << "request " << n << " came from nowhere, kill " << kill;
            queued.insert(n);
            answered.erase(n);
        }
        std::vector<int> neverFailed;
        std::copy_if(stored.begin(), stored.end(), std::back_inserter(neverFailed), [&](int n) { return !failed.contains(n); });
        ASSERT_TRUE(std::is_sorted(neverFailed.begin(), neverFailed.end())) << "kill " << kill;
        next = lastQueued + 2;
    }
}

}  // namespace
