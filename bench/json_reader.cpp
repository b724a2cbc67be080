// The JSON reader against nlohmann's own parse and simdjson's DOM parse of the same 1 MB answer,
// in paired rounds: the ratios are the cost of building our values on top of a parse.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/PairedRounds.h"
#include "bench/SimdjsonReference.h"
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

void reader() { benchmark::DoNotOptimize(pf::parseJson(answer())); }
void nlohmannParse() { benchmark::DoNotOptimize(nlohmann::json::parse(answer())); }
void simdjsonParse() { bench::simdjsonDomParse(answer()); }

void readerAgainstLibraries(benchmark::State& state) {
    bench::pairedRounds(state, {{"reader", reader}, {"nlohmann", nlohmannParse}, {"simdjson", simdjsonParse}},
                        {{0, 1}, {0, 2}});
}
BENCHMARK(readerAgainstLibraries)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

}  // namespace

BENCHMARK_MAIN();
