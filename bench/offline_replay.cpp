// The offline queue's overhead, in paired rounds against the devserver on loopback (Nagle off):
// a replay of 1,000 queued requests (engine, routine and a save of the stored lists after every
// answer), the same 1,000 requests sent through the engine one after another by routines, and
// the same sent plainly through the HTTP client. Ratios: replay/engine is what the queue adds,
// engine/plain what the engine and the routine add. The debug log is on and captured, as in
// entity_decode: its lines are made and masked, and the run's output stays readable.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "devserver/src/DevServer.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Reachability.h"

#include "bench/CorePlacement.h"
#include "bench/PairedRounds.h"

namespace {

constexpr int kRequests = 1000;
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr double kLimitSeconds = 20;

// A data root of its own, a signed-in account, a reachable network, the real client on the loop.
struct Ground {
    Ground() {
        folder = std::filesystem::temp_directory_path() / ("offline_replay_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        pf::RunLoop::main().setManualClock(false);
        pf::AppPaths::setRoot(folder);
        pf::UserDefaults::resetForTests();
        pf::SecureStore::resetForTests();
        pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("bench"));
        ZAVIRO::setAccessToken(std::string(kToken), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::net::HttpClient::setShared(client);
        bench::startApart([this] { server.start(); });
    }
    ~Ground() {
        OfflineDataManage::resetForTests();
        QuestionDataCenterManager::resetForTests();
        pf::fw::MessageEngine::shared().resetForTests();
        server.stop();
        pf::UserDefaults::resetForTests();
        pf::SecureStore::resetForTests();
        pf::AppPaths::resetForTests();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    devserver::DevServer server;
    std::shared_ptr<pf::net::CurlHttpClient> client = std::make_shared<pf::net::CurlHttpClient>();
};

std::shared_ptr<OfflineDataObject> studyReport(const std::string& base, int n) {
    ApiRoutine routine;
    routine.httpBaseUrl = base;
    routine.request->addParam(pf::Value(kToken), "accessToken");
    routine.request->addParam(pf::Value(n), "resourceId");
    routine.request->addParam(pf::Value(60), "studySeconds");
    routine.requestUrl = "test/echo";
    routine.resClassName = "ResponeActiveObject";
    return OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kStudyTime);
}

// Answers sent through the engine: each routine is built from its stored request and sent from
// the report of the one before, as the queue does, without the queue. The stored requests are
// made before the round, as the queue's are made before its replay.
class Chain : public pf::fw::Responder {
public:
    explicit Chain(std::vector<std::shared_ptr<OfflineDataObject>> reports) : reports_(std::move(reports)) {
        registerHandler(&Chain::onApiRoutine);
    }
    void start(const std::shared_ptr<Chain>& self) {
        self_ = self;
        next();
    }
    bool done() const { return sent_ == reports_.size() && !current_; }
    void onApiRoutine(ApiRoutine& routine) {
        if (!routine.isFinished()) return;
        if (routine.state() != pf::fw::MessageState::Succeeded) failed = true;
        current_.reset();
        if (sent_ < reports_.size()) next();
    }
    bool failed = false;

private:
    void next() {
        auto routine = reports_[sent_++]->getApiRoute();
        routine->setResponder(self_);
        current_ = routine;
        routine->send_url(routine->requestUrl.value_or(""), routine->resClassName);
    }
    std::vector<std::shared_ptr<OfflineDataObject>> reports_;
    std::size_t sent_ = 0;
    std::weak_ptr<Chain> self_;
    std::shared_ptr<ApiRoutine> current_;
};

void replayAgainstEngineAndPlain(benchmark::State& state) {
    Ground ground;
    const std::string base = ground.server.baseUrl();
    auto queue = [] { return OfflineDataManage::sharedInstance(); };
    pf::DebugSinkCapture log;
    auto fill = [&] {
        for (int n = 0; n < kRequests; ++n) queue()->addOfflineData(studyReport(base, n));
        ground.server.clearReceived();
        log.clear();
    };
    auto clearLog = [&] { log.clear(); };
    std::shared_ptr<Chain> chain;
    auto makeReports = [&] {
        std::vector<std::shared_ptr<OfflineDataObject>> reports;
        reports.reserve(kRequests);
        for (int n = 0; n < kRequests; ++n) reports.push_back(studyReport(base, n));
        chain = std::make_shared<Chain>(std::move(reports));
        log.clear();
    };
    auto replay = [&] {
        queue()->startSynchronousOfflineData();
        pf::RunLoop::main().runUntil([&] { return queue()->status != OfflineDataManage::kReplaying; }, kLimitSeconds);
        if (queue()->status != OfflineDataManage::kFinished || ground.server.receivedCount() != kRequests)
            state.SkipWithError("the replay did not send every request");
    };
    auto engine = [&] {
        chain->start(chain);
        pf::RunLoop::main().runUntil([&] { return chain->done(); }, kLimitSeconds);
        if (!chain->done() || chain->failed) state.SkipWithError("the engine did not send every request");
    };
    auto plain = [&] {
        const std::string url = base + "/test/echo";
        for (int answered = 0; answered < kRequests;) {
            bool waiting = true;
            pf::net::Pairs fields{{"accessToken", kToken}, {"resourceId", std::to_string(answered)}, {"studySeconds", "60"}};
            ground.client->send(pf::net::HttpRequest::postForm(url, fields), [&](const pf::net::HttpResult&) {
                ++answered;
                waiting = false;
            });
            pf::RunLoop::main().runUntil([&] { return !waiting; }, kLimitSeconds);
        }
    };
    // Queuing the 1,000 requests (each synced to the disk) is not part of the replay.
    bench::pairedRounds(state, {{"replay", replay, fill}, {"engine", engine, makeReports}, {"plain", plain, clearLog}}, {{0, 1}, {1, 2}});
}
BENCHMARK(replayAgainstEngineAndPlain)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
