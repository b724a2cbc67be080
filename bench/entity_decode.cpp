// A 1 MB project list answer, in paired rounds against nlohmann's plain parse and simdjson's DOM
// parse of the same bytes:
//  - bytes to entities: the answer read, the envelope and one entity per element;
//  - the whole routine path: the stubbed answer through the engine and a PrjApiRoutine to its
//    entities, with the debug log on (captured, so that the run's output stays readable).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/PairedRounds.h"
#include "bench/SimdjsonReference.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/StubHttpClient.h"
#include "app/service/request/ZTApiRoutine.h"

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
PF_DEFINE_CLASS(BenchCourse)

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

void nlohmannParse() { benchmark::DoNotOptimize(nlohmann::json::parse(answerText())); }

void simdjsonParse() { bench::simdjsonDomParse(answerText()); }

// What the project routine does with a plain answer: read it as a document, build the envelope
// (its list kept for later) and each entity straight from it.
void decodeIntoEntities() {
    const pf::fw::ClassInfo& entityClass = BenchCourse::staticClass();
    auto document = pf::JsonDocument::read(answerText());
    auto envelope = PrjDataLevel1::staticClass().fromJson(document->root(), document);
    simdjson::dom::array list;
    if (document->root().at_key("Data").get(list) != simdjson::SUCCESS) std::abort();
    std::vector<pf::fw::ActiveObjectPtr> entities;
    entities.reserve(list.size());
    for (pf::JsonNode element : list)
        if (auto entity = entityClass.fromJson(element, document)) entities.push_back(std::move(entity));
    benchmark::DoNotOptimize(entities);
    benchmark::DoNotOptimize(envelope);
}

void bytesToEntities(benchmark::State& state) {
    bench::pairedRounds(state, {{"entities", decodeIntoEntities}, {"nlohmann", nlohmannParse}, {"simdjson", simdjsonParse}},
                        {{0, 1}, {0, 2}});
}
BENCHMARK(bytesToEntities)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void wholeRoutinePath(benchmark::State& state) {
    pf::RunLoop::main().setManualClock(true);
    auto stub = std::make_shared<pf::net::StubHttpClient>();
    stub->on("POST", "/v1/37/course/list", pf::net::StubAnswer::text(answerText()));
    pf::net::HttpClient::setShared(stub);
    auto routine = std::make_shared<PrjApiRoutine>();
    routine->resClass1 = &PrjDataLevel1::staticClass();
    routine->resClass2 = &BenchCourse::staticClass();
    routine->urlBase = "http://stub.test";
    routine->routine_type = 1;
    pf::DebugSinkCapture log;
    auto throughTheRoutine = [&] {
        routine->markState(pf::fw::MessageState::Created);
        routine->getData_url("v1/37/course/list", 1);
        pf::RunLoop::main().runUntil([&] { return routine->isFinished(); }, 60);
        if (routine->resArray.empty()) state.SkipWithError("the routine built no entities");
        stub->clearRecord();
        log.clear();
    };
    bench::pairedRounds(state, {{"routine", throughTheRoutine}, {"nlohmann", nlohmannParse}, {"simdjson", simdjsonParse}},
                        {{0, 2}, {0, 1}});
    pf::fw::MessageEngine::shared().resetForTests();
}
BENCHMARK(wholeRoutinePath)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
