#pragma once
// The learner's notices and, opened from the settings, the learner's system messages beside them
// under a two-item switch and a pager. Rows carry an unread mark, their title and a relative
// time; lists page by 10 as they are scrolled to the bottom and refresh when pulled down. A notice
// opens its detail; a system message is marked read first and then opens the screen its type
// names (or, naming none, the main screen). Rows read during the visit keep their mark hidden
// until a pull-down shows the server's state again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/shell/notice/MessageListModel.h"
#include "app/shell/notice/MessageReadModel.h"
#include "app/shell/notice/NoticeListModel.h"
#include "app/shell/view/notice/NoticeListRemindCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"

class PrjApiRoutine;

class MessageNocticeViewController : public NewRefreshViewController {
public:
    static constexpr const char* kFailureToast = "当前网络不稳定，请稍后再试";
    static constexpr unsigned kNoticeEvent = 1000;
    static constexpr unsigned kMessageEvent = 1001;

    MessageNocticeViewController();
    std::string className() const override { return "MessageNocticeViewController"; }

    bool fromSetting = false;
    void setFromSetting(bool setting) { fromSetting = setting; }
    unsigned curListTag = 0;
    std::shared_ptr<pf::ui::View> headerStrip;
    std::shared_ptr<pf::ui::SegmentedControl> segmentView;
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::shared_ptr<QLTableView> noticeTableView, messageTableView;
    std::shared_ptr<EmptyView> emptyNoticeView, emptyMessageView;
    std::shared_ptr<NoticeListModel> noticeListModel;
    std::shared_ptr<MessageListModel> messageListModel;
    std::shared_ptr<MessageReadModel> messageReadModel;
    std::shared_ptr<pf::ui::ViewController> messageGotoVC;
    pf::ui::IndexPath noticeIndexPath, messageIndexPath;
    // The opened rows and the rows read during the visit by Id: a refresh may move them to other rows.
    std::optional<std::int64_t> openedNoticeId, openedMessageId;
    std::vector<std::int64_t> noticeReadIds, messageReadIds;
    bool noticeLoadingNextPage = false;
    bool messageLoadingNextPage = false;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void emptyViewTap();
    void segmentAction();

    // Table
    int tableView_numberOfRowsInSection(pf::ui::TableView* table, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;
    // Paging at the bottom of any of the screen's scroll views (both lists and the pager).
    void scrollViewDidScroll(pf::ui::ScrollView* scroll) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* scroll) override;
    void loadingNextPage() override;
    bool isLoadingFinish() override;

private:
    struct List {
        QLTableView* table;
        EmptyView* empty;
        bool* loadingNext;
        std::vector<std::int64_t>* readIds;
    };
    List listOf(unsigned tag);
    unsigned tagOf(const pf::ui::TableView* table) const;
    std::size_t rowCount(unsigned tag) const;
    std::int64_t totalCount(unsigned tag) const;
    std::optional<int> rowOf(unsigned tag, std::int64_t id) const;

    void createViews();
    void buildSingleList(double top);
    void buildTwoLists(double top);
    std::shared_ptr<QLTableView> makeTable(pf::ui::Rect frame, const char* emptyText, std::shared_ptr<EmptyView>& empty);
    void loadData();
    void willAppear();
    void didAppear();
    void freeData();
    void makeModels();
    void requestFirstPages();
    void listAnswered(unsigned tag, PrjApiRoutine& routine);
    // A page request of the list failed: while rows remain, the next scroll to the end asks again,
    // and until then the footer no longer says a page is loading.
    void pageFailed(unsigned tag);
    void readMarkAnswered(PrjApiRoutine& routine);
    void openMessage(const pf::ui::IndexPath& path);
    // Remembers the row of the Id as read and hides its unread mark, wherever the row now is.
    void markRead(unsigned tag, std::int64_t id);
    void showPage(unsigned page);
    std::shared_ptr<NoticeListRemindCell> cellFor(unsigned tag, const pf::ui::IndexPath& path, std::shared_ptr<NoticeListRemindCell> cell);
};
