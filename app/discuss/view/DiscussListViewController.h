#pragma once
// The topics of one board (pushed by the boards screen with `setItem`), or of one course and
// catalogue item (embedded by the course page as its discussion tab, through
// initWithFromCourseId_andCatalogId). The stored pages show first, then pages of 10 from the
// server; a pull-down, "QAlistNeedToUpdate_Borad" and a tap on the empty view reload the first.
//
// The board form has its bar with the board's name and a create button (enabled by the board's
// CreateEnabled) that presents the post editor; the course form hides its bar and shows a floating
// button whose tap, like a topic tapped without a navigation controller, goes to the delegate.
//
// Topics liked or deleted here stay so across later pages and stored replays until the next first
// page: rows are marked and dropped by topic id, a like's answer changes the topic it was sent
// for, and the deletion notice names its topic. Paging ends when the rows reach the server's total
// less the deletions, or when a page comes back shorter than asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/discuss/model/DiscussListModels.h"
#include "app/discuss/view/TopicListController.h"
#include "platform/ui/Button.h"

class MyQACreateViewController;
class PrjApiRoutine;

class DiscussListViewControllerDelegate {
public:
    virtual ~DiscussListViewControllerDelegate() = default;
    virtual void askQuestion() {}
    virtual void showQAdetail(const std::shared_ptr<BaseViewController>&) {}
    virtual void scrollHeaderView(pf::ui::ScrollView*) {}
};

class DiscussListViewController : public TopicListController {
public:
    static constexpr double kAskButtonSize = 44;
    static constexpr int kCreateTag = 2;
    static constexpr unsigned kCreateEvent = 5002;

    DiscussListViewController();
    // A course list: the course and catalogue item the topics belong to.
    static std::shared_ptr<DiscussListViewController> initWithFromCourseId_andCatalogId(std::int64_t courseId,
                                                                                      std::int64_t catalogId);
    std::string className() const override { return "DiscussListViewController"; }

    std::shared_ptr<BoardItem> item;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    bool fromCourse = false;
    std::weak_ptr<DiscussListViewControllerDelegate> delegate;
    void setItem(std::shared_ptr<BoardItem> board) { item = std::move(board); }
    void setDelegate(std::weak_ptr<DiscussListViewControllerDelegate> owner) { delegate = std::move(owner); }

    std::shared_ptr<pf::ui::Button> askButton;
    std::shared_ptr<QuizlistModel> quizlistModel;
    std::shared_ptr<QuizlistInfo> quizlistInfo;
    // The editor presented last.
    std::shared_ptr<MyQACreateViewController> createCtrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    void reloadFirstPage() override;
    void emptyViewTap() { reloadFirstPage(); }
    // The detail screen's deletion notice, with the deleted topic's id as its object.
    void topicDeleted(std::optional<std::int64_t> topicId);

    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void QLTableViewDelegate_beginLoadData_Footer() override;
    void myscrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

private:
    void buildViews();
    void buildBar();
    void buildEmptyView();
    void buildAskButton();
    void observe();
    void firstLoad();
    void freeData();
    void rebuildRows();
    void openCreate();
    bool holdsFirstRows() const override { return quizlistInfo && quizlistInfo->Items && !quizlistInfo->Items->empty(); }
    bool holdsPage() const override;
    void takeRows() override { rebuildRows(); }
};
