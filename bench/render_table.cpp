// Drawing a full 320 x 568 phone screen at scale 2: a window whose table shows 12 rows of a
// 1,000-row list, each with a title and a detail line. A 60 Hz display leaves 16 ms a frame.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/PairedRounds.h"
#include "platform/render/FrameSurface.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

namespace {

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int tableView_numberOfRowsInSection(TableView*, int) override { return 1000; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        auto cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = make<TableViewCell>(TableViewCellStyle::Subtitle, "row");
        cell->textLabel()->setText("第 " + std::to_string(p.row + 1) + " 课 安全生产培训");
        cell->detailTextLabel()->setText("已学习 " + std::to_string(p.row % 100) + "%");
        cell->accessoryType = TableViewCellAccessoryType::DisclosureIndicator;
        return cell;
    }
};

// 20 points of status bar, then 12 rows of 44 points and a 20-point strip below.
struct Screen {
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 320, 568));
    std::shared_ptr<TableView> table = make<TableView>(Rect(0, 20, 320, 528));
    Screen() {
        window->setBackgroundColor(Color::whiteColor());
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
};

// Into a cairo surface kept between frames, as the desktop window draws; "per16ms" is the share
// of a 60 Hz frame's time that drawing one takes.
void drawScreen(benchmark::State& state) {
    Screen screen;
    pf::render::SurfacePtr frame = pf::render::frameSurface(640, 1136);
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pf::render::Renderer::renderScreenIntoSurface(*screen.window, 2, frame.get());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(frame.get()));
    }
    state.counters["visibleRows"] = static_cast<double>(screen.table->visibleCells().size());
    state.counters["per16ms"] = bench::median(times) / 0.016;
}
BENCHMARK(drawScreen)->Unit(benchmark::kMillisecond);

// The same while the table scrolls a row per frame, as under a finger.
void drawScrollingScreen(benchmark::State& state) {
    Screen screen;
    Image frame(640, 1136, 2);
    double y = 0;
    for (auto _ : state) {
        y = y >= 4000 ? 0 : y + 44;
        screen.table->setContentOffset({0, y});
        pf::render::Renderer::renderScreenInto(*screen.window, frame);
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(drawScrollingScreen)->Unit(benchmark::kMillisecond);

// An article under a bar: a heading, 40 paragraphs of Chinese text with a link and bold words,
// a table, in a web view that scrolls a little every frame, as under a finger.
struct ArticleScreen {
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 320, 568));
    std::shared_ptr<WebView> web = make<WebView>(Rect(0, 64, 320, 504));
    double y = 0;
    ArticleScreen() {
        window->setBackgroundColor(Color::whiteColor());
        std::string html = "<html><body><h2>安全生产培训须知</h2>";
        for (int i = 0; i < 40; ++i)
            html += "<p>第" + std::to_string(i + 1) + "条：进入车间必须佩戴<b>安全帽</b>，严格遵守操作规程，"
                    "发现隐患及时上报，详见<a href='http://example.test/rule'>安全管理制度</a>。</p>";
        html += "<table border='1'><tr><th>项目</th><th>要求</th></tr><tr><td>安全帽</td><td>必须佩戴</td></tr></table>";
        pf::RunLoop::main().setManualClock(true);
        web->loadHTMLString(html + "</body></html>");
        pf::RunLoop::main().runUntilIdle();
        window->addSubview(web);
    }
    void scroll() {
        y = y >= 2000 ? 0 : y + 44;
        web->scrollView()->setContentOffset({0, y});
    }
};

// The article's frame against the table's, round by round: "article/table" is how many table
// frames one article frame costs.
void drawArticleAgainstTable(benchmark::State& state) {
    Screen table;
    ArticleScreen article;
    pf::render::SurfacePtr frame = pf::render::frameSurface(640, 1136);
    double y = 0;
    bench::pairedRounds(state,
                        {{"article", [&] { pf::render::Renderer::renderScreenIntoSurface(*article.window, 2, frame.get()); },
                          [&] { article.scroll(); }},
                         {"table", [&] { pf::render::Renderer::renderScreenIntoSurface(*table.window, 2, frame.get()); },
                          [&] {
                              y = y >= 4000 ? 0 : y + 44;
                              table.table->setContentOffset({0, y});
                          }}},
                        {{0, 1}});
}
BENCHMARK(drawArticleAgainstTable)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new image per frame (shots, snapshots).
void drawScreenToNewImage(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) benchmark::DoNotOptimize(pf::render::Renderer::renderScreen(*screen.window, 2));
}
BENCHMARK(drawScreenToNewImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
