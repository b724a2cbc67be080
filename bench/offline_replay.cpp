// The offline queue's overhead: 1,000 queued requests replayed against the devserver, next to the
// same 1,000 requests sent plainly through the HTTP client one after another. The queue adds the
// message engine, the routine's decoding and a save of both stored lists after every answer; the
// ratio of the two times is that overhead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/account/ZAVIRO.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/service/offline/OfflineDataManage.h"
#include "devserver/src/DevServer.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Reachability.h"

namespace {

constexpr int kRequests = 1000;
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";
constexpr double kLimitSeconds = 600;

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
        server.start();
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

void queueReplay(benchmark::State& state) {
    Ground ground;
    for (auto _ : state) {
        state.PauseTiming();
        auto queue = OfflineDataManage::sharedInstance();
        for (int n = 0; n < kRequests; ++n) queue->addOfflineData(studyReport(ground.server.baseUrl(), n));
        ground.server.clearReceived();
        state.ResumeTiming();
        queue->startSynchronousOfflineData();
        pf::RunLoop::main().runUntil([&] { return queue->status != OfflineDataManage::kReplaying; }, kLimitSeconds);
        state.PauseTiming();
        if (queue->status != OfflineDataManage::kFinished || ground.server.received().size() != kRequests)
            state.SkipWithError("the replay did not send every request");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(queueReplay)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void plainRequests(benchmark::State& state) {
    Ground ground;
    const std::string url = ground.server.baseUrl() + "/test/echo";
    for (auto _ : state) {
        int answered = 0;
        bool waiting = false;
        while (answered < kRequests) {
            if (!waiting) {
                waiting = true;
                pf::net::Pairs fields{{"accessToken", kToken},
                                      {"resourceId", std::to_string(answered)},
                                      {"studySeconds", "60"}};
                ground.client->send(pf::net::HttpRequest::postForm(url, fields), [&](const pf::net::HttpResult&) {
                    ++answered;
                    waiting = false;
                });
            }
            pf::RunLoop::main().runUntil([&] { return !waiting; }, kLimitSeconds);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(plainRequests)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
