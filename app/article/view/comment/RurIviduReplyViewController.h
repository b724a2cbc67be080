#pragma once
// The comments ("评论") of one party-affairs or hometown article, 10 a page, each page appended.
// A signed-in learner likes a comment, answers another learner's comment, deletes an own one
// after a confirmation and writes new ones through the bar at the bottom; leaving by the back
// button tells the article's page to reload its count.
//
// A write counts only when the server says so (Code 0; for a like also "liked before"): any
// other answer shows the server's message and changes nothing. A like or deletion acts on the
// comment it was sent for, whatever row is selected when its answer arrives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/view/detail/DiscussDetailReplyTableViewCell.h"
#include "app/discuss/view/detail/DissDetailCellConfig.h"
#include "app/discuss/view/reply/MyRelyConfiger.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "platform/ui/ActionSheet.h"

class PrjApiRoutine;

class RurIviduReplyViewController : public NewRefreshViewController,
                                    public DiscussDetailReplyTableViewCellDelegate,
                                    public MyRelyConfigerDelegate,
                                    public pf::ui::ActionSheetDelegate {
public:
    static constexpr int kPageSize = GetCommentModel::kPageSize;
    static constexpr double kBarRoom = 46;
    static constexpr int kNoRow = -100;
    static constexpr const char* kPartyNeedUpdate = "RurIviduDetailViewController_NeedUpdate";
    static constexpr const char* kHometownNeedUpdate = "ArticleDetailViewCtrl_NeedUpdate";
    static constexpr const char* kBackNotification = "BackToQAList";
    static constexpr const char* kListNeedUpdate = "QAlistNeedToUpdate_Borad";
    static constexpr const char* kConfirmTitle = "确定删除这条回答吗?";

    RurIviduReplyViewController();
    ~RurIviduReplyViewController() override;
    std::string className() const override { return "RurIviduReplyViewController"; }

    std::optional<std::int64_t> objectId;
    std::optional<std::int64_t> objectType;
    void setObjectId(std::optional<std::int64_t> id) { objectId = id; }
    void setObjectType(std::optional<std::int64_t> type) { objectType = type; }

    std::shared_ptr<GetCommentModel> commentlistModel;
    std::shared_ptr<GetCommentInfo> commentlistInfo;
    std::vector<std::shared_ptr<GetCommentItem>> mArray;
    std::vector<std::int64_t> diggArray;
    std::vector<std::shared_ptr<GetCommentItem>> deleteArray;
    std::vector<pf::ui::IndexPath> showBtnArray;
    pf::ui::IndexPath selectIndexPath{0, kNoRow};
    bool clickDelete = false;
    std::shared_ptr<BaseActionSheet> actionSheet;
    std::shared_ptr<UserInfoModel> userInfoModel;
    std::shared_ptr<CreatecommentModel> commentModel;
    std::shared_ptr<DeleteCommentModel> deleteModel;
    std::shared_ptr<CreateDiggModel> createDiggModel;
    std::shared_ptr<MyRelyConfiger> myRelyConfiger;
    std::shared_ptr<DissDetailCellConfig> cellConfig;
    std::shared_ptr<QLTableView> mTableView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    // Paging: pull-down reloads, the end of the list asks for the next page.
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override {}
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;
    void requestListApi();
    void emptyViewClick();

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(mArray.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    void btnClick(DiscussDetailReplyTableViewCell& cell) override;
    void diggBtnClick(DiscussDetailReplyTableViewCell& cell) override;
    void myRelyConfiger_sendBtnClick(ReplyBarController& controller) override;
    bool isChooseUserName() override { return selectedComment() != nullptr; }
    std::string getItemUserName() override;
    void initSelectIndexPath() override { selectIndexPath = {0, kNoRow}; }
    std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() override { return alertDelegate(); }
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);

    // The comment the selection names, or none.
    std::shared_ptr<GetCommentItem> selectedComment() const;
    // The signed-in learner wrote it (ids compared as 64-bit integers).
    bool isOwn(const GetCommentItem& comment) const;

private:
    void createViews();
    void buildList();
    void buildEmptyView();
    void getCommentList(PrjApiRoutine& routine);
    void commentOper(PrjApiRoutine& routine);
    void deleteOper(PrjApiRoutine& routine);
    void createDiggOper(PrjApiRoutine& routine);
    void settingDataInfo();
    void markLiked();
    void reloadFirstPage();
    void showSheet(const std::optional<std::string>& title);
    void deleteSelected();
    void leave();
    void freeData();
    std::shared_ptr<pf::fw::Responder> asObserver();

    // What the write in flight was sent for.
    std::shared_ptr<GetCommentItem> deleting;
    std::shared_ptr<GetCommentItem> liking;
    // A list answer has been applied (possibly before the views existed).
    bool listAnswered = false;
    // The last page asked for came back empty: nothing follows it.
    bool lastPageEmpty = false;
};
