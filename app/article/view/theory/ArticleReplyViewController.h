#pragma once
// The comments of one article ("评论"), opened by the article page with the article's id and kind:
// 10 a page under "全部评论(n)", the comment bar at the bottom. The learner comments on the
// article, answers a comment (tap it), likes comments, unfolds long ones and deletes own ones
// after a second confirmation; a visitor is asked to sign in instead. Leaving tells a theory
// article's page to reload its counts.
//
// Writes count only when the server accepts them (Code 0), and each answer acts on the comment
// it was sent for, not on whatever row is selected when it arrives.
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

class ArticleReplyViewController : public NewRefreshViewController,
                                   public DiscussDetailReplyTableViewCellDelegate,
                                   public MyRelyConfigerDelegate,
                                   public pf::ui::ActionSheetDelegate {
public:
    static constexpr int kPageSize = GetCommentModel::kPageSize;
    static constexpr double kBarRoom = 46;
    static constexpr double kHeaderHeight = 44;
    static constexpr int kNoRow = -100;
    static constexpr std::int64_t kSensitiveWord = 50004;
    static constexpr const char* kReloadNotification = "QAlistNeedToUpdate_Borad";
    static constexpr const char* kDetailNeedUpdate = "ArticleDetailViewController_NeedUpdate";
    static constexpr const char* kBackNotification = "BackToQAList";

    ArticleReplyViewController();
    ~ArticleReplyViewController() override;
    std::string className() const override { return "ArticleReplyViewController"; }

    std::optional<std::int64_t> objectId;
    std::optional<std::int64_t> objectType;
    void setObjectId(std::optional<std::int64_t> id) { objectId = id; }
    void setObjectType(std::optional<std::int64_t> type) { objectType = type; }

    std::shared_ptr<UserInfoModel> userInfoModel;
    std::shared_ptr<BaseActionSheet> actionSheet;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<GetCommentModel> commentlistModel;
    std::shared_ptr<GetCommentInfo> commentlistInfo;
    std::vector<std::shared_ptr<GetCommentItem>> mArray;
    std::shared_ptr<DissDetailCellConfig> cellConfig;
    std::vector<pf::ui::IndexPath> showBtnArray;
    pf::ui::IndexPath selectIndexPath{0, kNoRow};
    bool clickDelete = false;
    std::shared_ptr<MyRelyConfiger> myRelyConfiger;
    std::shared_ptr<CreatecommentModel> commentModel;
    std::shared_ptr<DeleteCommentModel> deleteModel;
    std::shared_ptr<CreateDiggModel> createDiggModel;
    std::vector<std::int64_t> diggArray;
    std::vector<std::shared_ptr<GetCommentItem>> deleteArray;
    std::string replyTotalCount = "0";

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    // Requests and paging.
    void requestListApi();
    void firstRequestApi();
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override {}
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;
    void emptyViewClick();

    // Table.
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(mArray.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return kHeaderHeight; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    // Rows, bar and sheets.
    void btnClick(DiscussDetailReplyTableViewCell& cell) override;
    void diggBtnClick(DiscussDetailReplyTableViewCell& cell) override;
    bool isChooseUserName() override { return selectedComment() != nullptr; }
    std::string getItemUserName() override;
    void initSelectIndexPath() override { selectIndexPath = {0, kNoRow}; }
    void myRelyConfiger_sendBtnClick(ReplyBarController& controller) override;
    std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() override { return alertDelegate(); }
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);
    // The comment the selection names, or none.
    std::shared_ptr<GetCommentItem> selectedComment() const;
    // "全部评论(n)".
    std::string headerText() const;

private:
    void createViews();
    void buildList();
    void buildEmptyView();
    void setUpCommentBar();
    void getCommentList(PrjApiRoutine& routine);
    void settingDataInfo();
    void diggAll();
    void commentOper(PrjApiRoutine& routine);
    void deleteOper(PrjApiRoutine& routine);
    void createDiggOper(PrjApiRoutine& routine);
    void deleteActionWithReply();
    void showSheet(const std::optional<std::string>& title);
    void leave();
    bool isOwn(const GetCommentItem& comment) const;
    std::shared_ptr<pf::fw::Responder> asObserver();
    void freeData();

    // What the write in flight was sent for.
    std::shared_ptr<GetCommentItem> deleting;
    std::shared_ptr<GetCommentItem> liking;
    // The last page came back shorter than asked: nothing follows it.
    bool lastPageShort = false;
};
