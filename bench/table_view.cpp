// Building, laying out and scrolling a 10,000-row table next to a 100-row one: only the visible
// rows get cells, so the two should cost about the same apart from asking every row's height.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

using namespace pf::ui;

namespace {

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(int n) : count(n) {}
    int count;
    int tableView_numberOfRowsInSection(TableView*, int) override { return count; }
    std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        auto cell = t->dequeueReusableCellWithIdentifier("row");
        if (!cell) cell = make<TableViewCell>(TableViewCellStyle::Subtitle, "row");
        cell->textLabel()->setText("第 " + std::to_string(p.row) + " 行");
        cell->detailTextLabel()->setText("detail");
        return cell;
    }
    std::optional<double> tableView_heightForRowAtIndexPath(TableView*, const IndexPath& p) override {
        return p.row % 3 ? 44.0 : 60.0;
    }
};

// Builds the table, lays it out, then scrolls the same 3,600 points in 10-point steps.
void buildLayOutAndScroll(benchmark::State& state) {
    auto rows = std::make_shared<Rows>(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto table = make<TableView>(Rect(0, 0, 320, 480));
        table->setDataSource(rows);
        table->setDelegate(rows);
        table->layoutIfNeeded();
        for (double y = 0; y < 3600; y += 10) table->setContentOffset({0, y});
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
BENCHMARK(buildLayOutAndScroll)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Scrolling alone, on a table already built.
void scrollOnly(benchmark::State& state) {
    auto rows = std::make_shared<Rows>(static_cast<int>(state.range(0)));
    auto table = make<TableView>(Rect(0, 0, 320, 480));
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    double y = 0;
    for (auto _ : state) {
        y = y >= 3600 ? 0 : y + 10;
        table->setContentOffset({0, y});
    }
}
BENCHMARK(scrollOnly)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
