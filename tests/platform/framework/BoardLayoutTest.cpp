// A board made from a layout finds its outlets set when it builds its views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/Outlet.h"

using namespace pf::fw;
using namespace pf::ui;

namespace {

// Notes the label's text at the moment the views are created, which shows whether the outlet was
// already set by then.
class LayoutBoard : public Board {
public:
    Outlet<Label> noticeLabel;
    std::vector<std::string> seen;
    void handleScreenSignal(ScreenSignal signal) override {
        Board::handleScreenSignal(signal);
        // An outlet that is not set leaves "(no outlet)" in the list, so the test fails with a
        // readable difference instead of reaching through null.
        if (signal == ScreenSignal::CreateViews) seen.push_back(noticeLabel ? noticeLabel->text() : "(no outlet)");
    }
};

PF_REGISTER_LAYOUT("BoardLayoutTestScreen", [](LayoutLoad& load) {
    auto root = load.makeRootView();
    auto label = load.make<Label>(Rect(0, 64, 320, 30));
    label->setText("通知详情");
    root->addSubview(label);
    // The outlet is set only when the layout is loaded for a LayoutBoard; for another owner the
    // views are still built.
    if (auto* board = load.owner<LayoutBoard>()) board->noticeLabel = label;
    load.addTopLevel(root);
});

TEST(BoardLayout, OutletsAreSetBeforeCreateViewsAndLayoutPassesStillReachTheBoard) {
    pf::RunLoop::main().resetForTests();
    auto board = makeBoard<LayoutBoard>();
    // Has to come before the first view(), which is what loads the layout. isViewLoaded() only
    // asks and loads nothing.
    board->setNibName("BoardLayoutTestScreen");
    EXPECT_FALSE(board->isViewLoaded());
    board->view()->layoutIfNeeded();
    EXPECT_EQ(board->seen, std::vector<std::string>{"通知详情"});
    // LayoutViews stands there twice: once from building the views, before LoadData, and once from
    // the layoutIfNeeded() call above.
    EXPECT_EQ(board->signalLog(), (std::vector<ScreenSignal>{ScreenSignal::CreateViews, ScreenSignal::LayoutViews,
                                                             ScreenSignal::LoadData, ScreenSignal::LayoutViews}));
}

}  // namespace
