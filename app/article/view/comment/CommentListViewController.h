#pragma once
// The comments ("评论") of one article, whatever its kind, opened with the article's id and kind:
// 10 a page, the comment bar at the bottom. The learner comments on the article, answers a
// comment (tap it), likes comments, unfolds long ones and deletes own ones after a second
// confirmation; a visitor's tap asks to sign in instead. Leaving tells the article's page.
//
// Writes count only when the server accepts them (Code 0; for a like also "liked before"), and
// each answer acts on the comment it was sent for, not on whatever row is selected when it
// arrives. The screens of each kind of article say, through the hooks below, what their empty
// view looks like, where paging ends, what leaving tells and what a refused write shows.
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
class ZTApiRoutine;

// What tells the comment lists apart by a value alone.
struct CommentListSettings {
    // A visitor's like is sent; otherwise the sign-in prompt shows instead.
    bool visitorsLike = true;
    // A refused write shows the server's message; otherwise the screen's own failure text.
    bool serverRefusalText = true;
    // A page that failed is asked for again on the next scroll to the end.
    bool retriesFailedPage = true;
};

class CommentListViewController : public NewRefreshViewController,
                                  public DiscussDetailReplyTableViewCellDelegate,
                                  public MyRelyConfigerDelegate,
                                  public pf::ui::ActionSheetDelegate {
public:
    using Pages = std::vector<pf::fw::ActiveObjectPtr>;
    static constexpr int kPageSize = GetCommentModel::kPageSize;
    static constexpr double kBarRoom = 46;
    static constexpr int kNoRow = -100;
    static constexpr const char* kListNeedUpdate = "QAlistNeedToUpdate_Borad";
    static constexpr const char* kBackNotification = "BackToQAList";
    static constexpr const char* kConfirmTitle = "确定删除这条回答吗?";

    explicit CommentListViewController(CommentListSettings settings);
    ~CommentListViewController() override;
    std::string className() const override { return "CommentListViewController"; }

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

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    // Paging: pull-down reloads, the end of the list asks for the next page.
    void requestListApi();
    void firstRequestApi();
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override {}
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;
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
    void initSelectIndexPath() override {
        selectIndexPath = {0, kNoRow};
        selected_.reset();
    }
    std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() override { return alertDelegate(); }
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);

    // The comment chosen by a tap or a like, as long as the list still holds it: a reload under its
    // sheet or the answer panel hands its row to another comment.
    std::shared_ptr<GetCommentItem> selectedComment() const;
    void select(const pf::ui::IndexPath& path, std::shared_ptr<GetCommentItem> comment);
    // The signed-in learner wrote it (ids compared as 64-bit integers).
    bool isOwn(const GetCommentItem& comment) const;

protected:
    // The empty view over the list, hidden.
    virtual void buildEmptyView() = 0;
    // A list answer came with these pages: sets `lastPageEnded` by the screen's rule of the end.
    virtual void pagesAnswered(const Pages& pages) = 0;
    // The notification that tells the article's page of this kind to reload, or none.
    virtual const char* leavingNotice() const = 0;
    // The views are built: shows what the stored answer, if one came before them, left.
    virtual void showStoredList();
    // A deletion was answered: accepted, or failed or refused.
    virtual void deleteAnswered(bool /*accepted*/) {}
    // The bar's text is about to be sent.
    virtual void willSendComment() {}

    // The sheet over an own comment: "删除", or its confirmation under `title`.
    void showSheet(const std::optional<std::string>& title);
    void deleteSelected();

    // Nothing follows the last page loaded.
    bool lastPageEnded = false;
    // A list answer has been applied (possibly before the views existed).
    bool listAnswered = false;

private:
    std::shared_ptr<GetCommentItem> selected_;  // see selectedComment()
    void createViews();
    void buildList();
    void setUpCommentBar();
    void getCommentList(PrjApiRoutine& routine);
    void settingDataInfo();
    void markLiked();
    void commentOper(PrjApiRoutine& routine);
    void deleteOper(PrjApiRoutine& routine);
    void createDiggOper(PrjApiRoutine& routine);
    std::string refusalText(const ZTApiRoutine& routine, const char* fallback) const;
    bool folded(const pf::ui::IndexPath& path) const;
    void freeData();
    std::shared_ptr<pf::fw::Responder> asObserver();

    CommentListSettings settings;
    // What the write in flight was sent for.
    std::shared_ptr<GetCommentItem> deleting;
    std::shared_ptr<GetCommentItem> liking;
};
