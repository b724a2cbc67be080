#pragma once
// The list tests' ground: a refresh controller with a row count and switchable hooks, and the test
// world with a 320 × 480 QLTableView wired to the controller.
#include <memory>

#include "app/screen/refresh/PullStripFooterView.h"
#include "app/screen/refresh/PullStripHeaderView.h"
#include "app/screen/refresh/QLTableView.h"
#include "tests/support/world/TestWorld.h"

namespace list_test {

class RowSource : public QLTableView_Delegate {
public:
    int rows = 20;
    bool implementsHeader = true;
    bool implementsFooter = true;
    bool finished = false;
    int headerCalls = 0;
    int footerCalls = 0;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return rows; }
    bool implementsBeginLoadData_Header() const override { return implementsHeader; }
    void QLTableViewDelegate_beginLoadData_Header() override { ++headerCalls; }
    bool implementsBeginLoadData_Footer() const override { return implementsFooter; }
    void QLTableViewDelegate_beginLoadData_Footer() override { ++footerCalls; }
    bool isLoadingFinish() override { return finished; }
};

class ListFixture : public tc::test::TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;
    // Sets the row count, reloads and runs the first layout.
    void load(int rows);
    // Lets a release's bounce (and anything else due) finish.
    static void settle();

    std::shared_ptr<RowSource> source = std::make_shared<RowSource>();
    std::shared_ptr<QLTableView> table;
};

}  // namespace list_test
