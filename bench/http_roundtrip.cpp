// One request at a time against the devserver on loopback (Nagle off): the client's HTTP layer
// driven by the run loop, in paired rounds against a plain libcurl easy loop on one handle. Both
// send the same form POST and read the same answer; the ratio is what the layer and the loop add.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "bench/CorePlacement.h"
#include "bench/PairedRounds.h"
#include "devserver/src/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlHttpClient.h"

namespace {

constexpr int kRequestsPerRound = 200;
const pf::net::Pairs kFields{{"resourceId", "4711"}, {"studySeconds", "60"}};

std::size_t keep(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

void layerAgainstPlainCurl(benchmark::State& state) {
    devserver::DevServer server;
    bench::startApart([&] { server.start(); });
    const std::string url = server.baseUrl() + "/test/echo";
    pf::RunLoop::main().setManualClock(false);
    auto client = std::make_shared<pf::net::CurlHttpClient>();

    auto throughTheLayer = [&] {
        for (int i = 0; i < kRequestsPerRound; ++i) {
            bool answered = false;
            client->send(pf::net::HttpRequest::postForm(url, kFields), [&](const pf::net::HttpResult& r) {
                answered = true;
                if (r.response.status != 200) state.SkipWithError("the layer got no answer");
            });
            pf::RunLoop::main().runUntil([&] { return answered; }, 10);
        }
    };

    CURL* easy = curl_easy_init();
    std::string body;
    const std::string form = "resourceId=4711&studySeconds=60";
    auto plainCurl = [&] {
        for (int i = 0; i < kRequestsPerRound; ++i) {
            body.clear();
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
            if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("plain libcurl got no answer");
        }
    };
    bench::pairedRounds(state, {"layer", throughTheLayer}, {"curl", plainCurl});
    // One request's round trip to the devserver, as the plain loop sees it.
    state.counters["roundtrip_ms"] = state.counters["curl_ms"].value / kRequestsPerRound;
    curl_easy_cleanup(easy);
    server.stop();
}
BENCHMARK(layerAgainstPlainCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
