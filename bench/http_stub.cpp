// Cost of the request path that unit tests and the app share: form encoding and a stubbed round
// trip through the run loop.
#include <benchmark/benchmark.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/net/StubHttpClient.h"

namespace {

pf::net::Pairs typicalFields() {
    return {{"accessToken", "0123456789abcdef0123456789abcdef"}, {"version", "2.3.1"}, {"pageIndex", "1"},
            {"pageSize", "20"}, {"content", "学员的问题：怎样 a+b=c & 其他？"}};
}

void formEncode(benchmark::State& state) {
    auto fields = typicalFields();
    for (auto _ : state) benchmark::DoNotOptimize(pf::formEncode(fields));
}
BENCHMARK(formEncode);

void stubRoundTrip(benchmark::State& state) {
    pf::RunLoop::main().setManualClock(true);
    pf::net::StubHttpClient stub;
    stub.on("POST", "/v1/*", pf::net::StubAnswer::envelope(pf::Value::list({})));
    auto fields = typicalFields();
    int answers = 0;
    for (auto _ : state) {
        stub.send(pf::net::HttpRequest::postForm("http://h/v1/9/qa/list", fields), [&](const pf::net::HttpResult&) { ++answers; });
        pf::RunLoop::main().runUntilIdle();
        stub.clearRecord();
    }
    benchmark::DoNotOptimize(answers);
}
BENCHMARK(stubRoundTrip);

}  // namespace

BENCHMARK_MAIN();
