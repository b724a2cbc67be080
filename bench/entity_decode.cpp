// Decoding a 1 MB project answer into entities, next to the plain JSON parse of the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "app/service/request/RequestText.h"
#include "app/service/request/ZTDataEntity.h"
#include "app/service/request/ZTDataResponseInfo.h"

namespace {

class BenchCourse : public PrjDataEntity {
    PF_ACTIVE_OBJECT(BenchCourse, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    std::optional<std::string> LogoUrl;
    std::optional<double> Score;
    std::optional<pf::fw::ObjectList> Tags;
    PF_FIELDS(CourseId, CourseTitle, LogoUrl, Score, Tags)
};

// An envelope whose Data list holds about 1 MB of course objects.
const std::string& answerText() {
    static const std::string text = [] {
        pf::ValueList courses;
        std::size_t size = 0;
        for (int i = 0; size < (1u << 20); ++i) {
            pf::Value course = pf::Value::object({{"CourseId", i},
                                                  {"CourseTitle", "课程 " + std::to_string(i)},
                                                  {"LogoUrl", "http://127.0.0.1/img/" + std::to_string(i) + ".png"},
                                                  {"Score", 4.5},
                                                  {"Tags", pf::Value::list({"safety", "basic"})}});
            size += pf::writeJson(course).size();
            courses.push_back(std::move(course));
        }
        return pf::writeJson(pf::Value::object({{"Code", 0}, {"Message", ""}, {"Data", pf::Value(std::move(courses))}}));
    }();
    return text;
}

void BM_PlainJsonParse(benchmark::State& state) {
    const std::string& text = answerText();
    for (auto _ : state) benchmark::DoNotOptimize(pf::parseJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainJsonParse)->Unit(benchmark::kMillisecond);

// What the project routine does with an answer: read, build the envelope, build each entity.
void BM_DecodeIntoEntities(benchmark::State& state) {
    const std::string& text = answerText();
    const pf::fw::ClassInfo& entityClass = BenchCourse::staticClass();
    for (auto _ : state) {
        auto json = readAnswerJson(text);
        auto envelope = pf::fw::fromJson<PrjDataLevel1>(*json);
        std::vector<pf::fw::ActiveObjectPtr> entities;
        for (const auto& element : *envelope->Data)
            if (auto entity = entityClass.fromJson(*element.value())) entities.push_back(std::move(entity));
        benchmark::DoNotOptimize(entities);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeIntoEntities)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
