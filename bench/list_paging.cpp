// Paging to the end of a long list, per row, against paging to the end of short ones: for the
// course list, the study rank list and a board's topics, 10,000 rows are paged once and 100 rows
// a hundred times (the same rows in all), each ending with the list at rest, its cache stored.
// The ratio "long/short" is the time per row at 10,000 rows over the time per row at 100: a page
// that costs the same however many rows came before it keeps it near 1. The answers come from
// the in-process stub on the manual clock, so only the client's own work is timed; they are made
// before each round. The debug log is on and captured, as in entity_decode.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/course/model/CourseListModels.h"
#include "app/discuss/model/DiscussListModels.h"
#include "app/rank/model/StudyRankModels.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/StubHttpClient.h"

#include "bench/PairedRounds.h"

namespace {

using pf::Value;
using pf::net::StubAnswer;

constexpr int kLongRows = 10000;
constexpr int kShortRows = 100;

// A data root of its own, a signed-in account, project 37, the stub on the manual clock.
struct Ground {
    Ground() {
        folder = std::filesystem::temp_directory_path() / ("list_paging_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        pf::RunLoop::main().setManualClock(true);
        pf::AppPaths::setRoot(folder);
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        ZAVIRO::setAccessToken(std::string("tok"), std::string("r"), std::string("0"), std::string("7200"), std::string("1"));
        pf::net::HttpClient::setShared(stub);
        freshStore();
    }
    ~Ground() {
        pf::fw::MessageEngine::shared().resetForTests();
        pf::RunLoop::main().resetForTests();
        pf::UserDefaults::resetForTests();
        pf::AppPaths::resetForTests();
        std::filesystem::remove_all(folder);
    }
    static void freshStore() {
        pf::UserDefaults::resetForTests();
        pf::UserDefaults::standard().set("lastLoginAccount", Value("bench"));
    }

    std::filesystem::path folder;
    std::shared_ptr<pf::net::StubHttpClient> stub = std::make_shared<pf::net::StubHttpClient>();
};

// One kind of list: its path, its page size, a row, and how a model of it pages.
struct ListKind {
    std::string path;
    int pageSize;
    std::function<Value(int)> row;
    std::function<std::shared_ptr<ZTDataModel>()> firstPage;
    std::function<std::size_t(const ZTDataModel&)> rowsHeld;
};

// The answers of paging `rows` rows to the end, `times` times over.
std::vector<StubAnswer> answers(const ListKind& kind, int rows, int times) {
    std::vector<StubAnswer> out;
    for (int t = 0; t < times; ++t)
        for (int first = 0; first < rows; first += kind.pageSize) {
            pf::ValueList items;
            for (int i = first; i < rows && i < first + kind.pageSize; ++i) items.push_back(kind.row(i));
            out.push_back(StubAnswer::envelope(Value::object({{"TotalCount", rows}, {"Items", Value(std::move(items))}})));
        }
    return out;
}

// Pages one list to its end and lets it rest; false when the rows do not all come.
bool pageToEnd(const ListKind& kind, int rows) {
    auto& loop = pf::RunLoop::main();
    auto model = kind.firstPage();
    loop.advance(0.02);
    for (int pages = 1; kind.rowsHeld(*model) < static_cast<std::size_t>(rows); ++pages) {
        if (pages > rows / kind.pageSize + 1) return false;
        model->getData_NextPage_WithIsKeepOldData(true);
        loop.advance(0.02);
    }
    loop.advance(ZTDataModel::kCacheRestSeconds);
    return true;
}

void pagedPerRow(benchmark::State& state, const ListKind& kind) {
    Ground ground;
    pf::DebugSinkCapture log;
    auto prepare = [&](int rows, int times) {
        return [&ground, &log, &kind, rows, times] {
            log.clear();
            Ground::freshStore();
            ground.stub->clearRules();
            ground.stub->clearRecord();
            ground.stub->onSequence("POST", kind.path, answers(kind, rows, times));
        };
    };
    auto run = [&](int rows, int times) {
        return [&state, &kind, rows, times] {
            for (int t = 0; t < times; ++t)
                if (!pageToEnd(kind, rows)) state.SkipWithError("the list did not page to its end");
        };
    };
    bench::pairedRounds(state, {"long", run(kLongRows, 1), prepare(kLongRows, 1)},
                        {"short", run(kShortRows, kLongRows / kShortRows), prepare(kShortRows, kLongRows / kShortRows)});
}

Value course(int i) {
    return Value::object({{"CourseId", i}, {"CourseTitle", "课程 " + std::to_string(i)}, {"CourseTypeId", 3},
                          {"CourseTypeName", "安全生产"}, {"LogoUrl", "http://server/logo/" + std::to_string(i) + ".png"},
                          {"CourseHour", 1.5}, {"UserHour", 0.5}, {"StudyCount", 120}, {"IsRequired", 1}});
}

Value learner(int i) {
    return Value::object({{"UserId", 100 + i}, {"UserName", "学员" + std::to_string(i)}, {"Index", i + 1},
                          {"DepartmentName", "培训中心"}, {"UserHour", 100.0 - i * 0.01 + 0.125},
                          {"UserLogo", "http://server/head/" + std::to_string(i) + ".png"}});
}

Value topic(int i) {
    return Value::object({{"Id", i}, {"Title", "话题 " + std::to_string(i)}, {"Content", "怎样安全地操作设备？"},
                          {"User", Value::object({{"UserName", "学员"}, {"IsManager", 0}})}, {"ReplyCount", 2},
                          {"UpdateTime", "2026-12-01 09:30:00"}, {"DiggCount", 5}, {"IsDigg", 0}, {"IsStick", 0},
                          {"BoardTitle", "安全讨论"}});
}

void courseList(benchmark::State& state) {
    pagedPerRow(state, {"/v1/37/course/getcourselist", CourseListModel::kRowsPerPage, course,
                        [] {
                            auto model = ZTDataModel::modelWithObserver<CourseListModel>(nullptr);
                            model->getCourseListWithCourseTypeId(3, std::nullopt, 0, CourseListModel::kRowsPerPage);
                            return model;
                        },
                        [](const ZTDataModel& m) { return static_cast<const CourseListModel&>(m).courseArray.size(); }});
}

void rankList(benchmark::State& state) {
    pagedPerRow(state, {"/v1/37/studyrank/personalranklist", static_cast<int>(RankListModel::kPageSize), learner,
                        [] {
                            auto model = ZTDataModel::modelWithObserver<PersonalRankListModel>(nullptr);
                            model->getDataFromUrl();
                            return model;
                        },
                        [](const ZTDataModel& m) {
                            return static_cast<const PersonalRankListModel&>(m).rankListArray.size();
                        }});
}

void boardTopics(benchmark::State& state) {
    pagedPerRow(state, {"/v1/37/quiz/list", QuizlistModel::kPageSize, topic,
                        [] {
                            auto model = ZTDataModel::modelWithObserver<QuizlistModel>(nullptr);
                            model->boardId = 1;
                            model->getData_FirstPage_WithRowsPerPage(QuizlistModel::kPageSize);
                            return model;
                        },
                        [](const ZTDataModel& m) -> std::size_t {
                            // Counted from the last page alone, so that counting costs no page more.
                            auto last = m.resultArray.empty() ? nullptr : std::dynamic_pointer_cast<QuizlistInfo>(m.resultArray.back());
                            if (!last || !last->Items) return 0;
                            return (m.resultArray.size() - 1) * QuizlistModel::kPageSize + last->Items->size();
                        }});
}

BENCHMARK(courseList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(rankList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(boardTopics)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
