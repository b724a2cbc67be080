// The lenient reader against nlohmann's own parse of the same 1 MB answer: the ratio is the cost
// of the pre-pass and of building our values.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Value.h"

namespace {

std::string megabyteAnswer() {
    std::string s = R"({"Code":0,"Message":"","Data":[)";
    for (int i = 0; s.size() < 1'000'000; ++i) {
        if (i) s += ',';
        s += R"({"CourseId":)" + std::to_string(i) + R"(,"Title":"课程标题 )" + std::to_string(i) +
             R"(","Score":4.5,"Finished":true,"Tags":["a","b"],"Brief":null})";
    }
    return s + "]}";
}

const std::string& answer() {
    static const std::string text = megabyteAnswer();
    return text;
}

void LenientReader(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pf::parseJson(answer()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(LenientReader);

void RawLibraryParse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(answer()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer().size()));
}
BENCHMARK(RawLibraryParse);

}  // namespace

BENCHMARK_MAIN();
