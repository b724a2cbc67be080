#pragma once
// One discussion topic ("讨论详情"), opened with the topic's id by the topic lists, the learner's
// own lists and push routing: the topic header over its replies, 10 a page. The reader likes the
// topic and single replies, replies to the topic or answers a reply's author through the comment
// bar, and edits or deletes own topics and replies. Likes, deletions and edits are told to the
// open lists by notification.
//
// The server keeps the rights: the menu and the sheets only offer; a refused edit or deletion
// changes nothing here. Answers act on the record they were sent for, not on whatever row is
// selected when they arrive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/model/DiscussListModels.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "app/discuss/view/detail/DiscussDetailReplyTableViewCell.h"
#include "app/discuss/view/detail/DissDetailCellConfig.h"
#include "app/discuss/view/detail/MyCourseDetailHeader.h"
#include "app/discuss/view/reply/MyRelyConfiger.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/qa/model/QAWriteModels.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/ui/ActionSheet.h"

class PrjApiRoutine;

class MyCourseQuestionDetailViewController : public NewRefreshViewController,
                                             public DiscussDetailReplyTableViewCellDelegate,
                                             public MyCourseDetailHeaderDelegate,
                                             public MyRelyConfigerDelegate,
                                             public pf::ui::ActionSheetDelegate {
public:
    static constexpr int kPageSize = ReplylistModel::kPageSize;
    static constexpr std::int64_t kGoneCode = 500000;
    static constexpr double kBarRoom = 46;
    static constexpr double kEditDelay = 0.3;
    static constexpr double kLeaveDelay = 0.5;
    static constexpr const char* kNeedToUpdate = MyQACreateViewController::kBoardListNeedToUpdate;
    static constexpr const char* kDiggNotification = "createDiggName";
    static constexpr const char* kDeleteNotification = "QAlistDelete_Borad";
    static constexpr const char* kBackNotification = "BackToQAList";
    // The selection that stands for the topic itself.
    static constexpr int kTopicRow = -100;

    MyCourseQuestionDetailViewController();
    ~MyCourseQuestionDetailViewController() override;
    std::string className() const override { return "MyCourseQuestionDetailViewController"; }

    std::optional<std::int64_t> quizId;
    std::optional<std::string> titleStr;
    void setQuizId(std::optional<std::int64_t> id) { quizId = id; }
    void setTitleStr(std::optional<std::string> text) { titleStr = std::move(text); }

    std::shared_ptr<UserInfoModel> userInfoModel;
    std::shared_ptr<QuizgetModel> quizgetModel;
    std::shared_ptr<QuizgetItem> quizgetItem;
    std::shared_ptr<ReplylistModel> replylistModel;
    std::shared_ptr<ReplylistInfo> replylistInfo;
    std::vector<std::shared_ptr<ReplylistItem>> mArray;
    std::vector<std::int64_t> diggArray;
    std::vector<std::shared_ptr<ReplylistItem>> deleteArray;
    std::vector<pf::ui::IndexPath> showBtnArray;
    pf::ui::IndexPath selectIndexPath{0, kTopicRow};
    bool clickDelete = false;
    bool headerDigg = false;
    bool requestCache = false;
    std::shared_ptr<PursueQuizModel> pursueQuizModel;
    std::shared_ptr<QADeleteModel> myQADeleteModel;
    std::shared_ptr<CreateDiggModel> createDiggModel;
    std::shared_ptr<MyRelyConfiger> myRelyConfiger;
    std::shared_ptr<MyQACreateViewController> myQAChangeQuestionView;
    std::shared_ptr<DissDetailCellConfig> cellConfig;
    std::shared_ptr<QLTableView> mTableView;
    std::shared_ptr<MyCourseDetailHeader> header;
    std::shared_ptr<EmptyView> noneView;
    std::shared_ptr<BaseActionSheet> actionSheet;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    // Paging.
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override { newRefreshRequestNext(); }
    void newRefreshRequestNext() override;
    bool isLoadingFinish() override;
    void emptyViewClick();

    // Table.
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(mArray.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    // Rows, header, bar and sheets.
    void btnClick(DiscussDetailReplyTableViewCell& cell) override;
    void diggBtnClick(DiscussDetailReplyTableViewCell& cell) override;
    void diggBtnClickWithMyCourseDetailHeader(MyCourseDetailHeader& header) override;
    void usersBtnClickWithMyCourseDetailHeader(MyCourseDetailHeader& header) override;
    bool isChooseUserName() override { return selectedReply() != nullptr; }
    std::string getItemUserName() override;
    void initSelectIndexPath() override { selectIndexPath = {0, kTopicRow}; }
    void myRelyConfiger_sendBtnClick(ReplyBarController& controller) override;
    std::shared_ptr<pf::ui::AlertViewDelegate> visitorPromptDelegate() override { return alertDelegate(); }
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // Answers.
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void onApiRoutine(ApiRoutine& routine);

    // The reply the selection names, or none for the topic.
    std::shared_ptr<ReplylistItem> selectedReply() const;
    // The signed-in learner wrote it (ids compared as 64-bit integers).
    bool isOwn(const std::optional<std::string>& authorId) const;

private:
    void createViews();
    void buildList();
    void buildEmptyViews();
    void requestTopic();
    void topicAnswered(PrjApiRoutine& routine);
    void replyListAnswered(PrjApiRoutine& routine);
    void diggAnswered(PrjApiRoutine& routine);
    void replySent(ApiRoutine& routine);
    void deleteAnswered(ApiRoutine& routine);
    void showTopic();
    void setUpCommentBar();
    void loadReplies();
    void rebuildRows();
    void markLiked();
    void refreshFromTop();
    void showMenu();
    void showSheet(const std::optional<std::string>& title, const std::vector<std::string>& others);
    void editSelected();
    void deleteSelected();
    void leave();
    void later(double delay, std::function<void()> step);
    std::shared_ptr<pf::fw::Responder> asObserver();
    void freeData();

    // What the write in flight was sent for: the topic (none) or a reply.
    std::shared_ptr<ReplylistItem> deleting;
    bool deletingTopic = false;
    std::shared_ptr<ReplylistItem> liking;
    // The last page came back shorter than asked: nothing follows it.
    bool lastPageShort = false;
};
