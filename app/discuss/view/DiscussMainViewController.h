#pragma once
// The discussion boards, opened by the main screen's discussion module with the module's title:
// the stored boards of the learner's account first, then page by page from the server (pages of
// 10 until the rows reach the server's total). A board opens its topic list; "我的讨论" opens the
// learner's own topics, and turns a visitor away with the login prompt. A failed page keeps the
// rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/discuss/model/DiscussListModels.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/IndexPath.h"

class PrjApiRoutine;

class DiscussMainViewController : public NewRefreshViewController {
public:
    static constexpr int kMyDiscussionTag = 2;

    DiscussMainViewController();
    std::string className() const override { return "DiscussMainViewController"; }

    std::optional<std::string> myTitle;
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }

    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<BoardlistModel> boardlistModel;
    std::vector<std::shared_ptr<BoardItem>> mArray;
    std::shared_ptr<BoardlistInfo> boardlistInfo;
    pf::ui::IndexPath selectIndexPath;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;

private:
    void createViews();
    void didAppear();
    void boardsAnswered(PrjApiRoutine& routine);
};
