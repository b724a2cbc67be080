/*
 * Loads an article's comments page by page into mArray, shows them as rows and sends comments,
 * likes and deletions. Answers to these requests enter through onPrjApiRoutine, which picks the
 * method by the model that recognises the routine. A list answer rebuilds mArray from the loaded
 * pages and then applies what was done here since: likes from diggArray, deletions from
 * deleteArray. Because a reload can move rows, the chosen comment is found again by Id. The first
 * request leaves before the table is built, so the list's answer path tests for missing views.
 */
#include "app/article/view/comment/CommentListViewController.h"

#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/comment/ArticlePageParts.h"
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/service/model/PageRows.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// A missing ToUserId counts as 0, a plain comment. Both the cell class and the row height follow
// this test, so they agree for a given row.
bool isReply(const GetCommentItem& comment) { return comment.ToUserId.value_or(0) != 0; }

}  // namespace

CommentListViewController::CommentListViewController(CommentListSettings settings) : settings(settings) {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

CommentListViewController::~CommentListViewController() {
    if (myRelyConfiger) myRelyConfiger->removeKeyObserver();
    // Removes whatever is still registered under this pointer, which matters for a screen that is
    // destroyed without having had FreeData.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<pf::fw::Responder> CommentListViewController::asObserver() { return responderRef().lock(); }

void CommentListViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    if (myRelyConfiger) myRelyConfiger->followScreen(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData:
            // The models for writing exist only from LoadData to FreeData, which is why the send,
            // delete and like methods test theirs for null first.
            commentModel = ZTDataModel::modelWithObserver<CreatecommentModel>(asObserver());
            deleteModel = ZTDataModel::modelWithObserver<DeleteCommentModel>(asObserver());
            createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(asObserver());
            break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void CommentListViewController::createViews() {
    // Old state is emptied before requestListApi below, because the stored answer can fill mArray
    // during that very call; clearing any later would throw those rows away.
    initSelectIndexPath();
    diggArray.clear();
    deleteArray.clear();
    mArray.clear();
    showBtnArray.clear();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(asObserver());
    userInfoModel->loadCache();
    commentlistModel = ZTDataModel::modelWithObserver<GetCommentModel>(asObserver());
    // The stored answer arrives before the list exists; showStoredList shows what it left.
    requestListApi();
    auto& bar = *navigationView();
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar.setTitle(std::string("评论"), std::nullopt);
    buildList();
    buildEmptyView();
    setUpCommentBar();
    // The row heights are asked of cellConfig without a null test, so it has to exist before
    // showStoredList reloads the table.
    cellConfig = std::make_shared<DissDetailCellConfig>();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(this, kListNeedUpdate, nullptr, [this, weak](const pf::Notification&) {
        // The block holds a bare this; locking the weak pointer first makes a notice that comes
        // after the screen's end do nothing.
        if (weak.lock()) QLTableViewDelegate_beginLoadData_Header();
    }, weak);
    clickDelete = false;
    showStoredList();
}

void CommentListViewController::buildList() {
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    // The table fills the space between navigation bar and comment bar. On a 375 by 667 view with
    // a 64 point navigation bar it starts at 64 and is 667 - 64 - 46 = 557 high.
    mTableView = pf::ui::make<QLTableView>(Rect{0, top, size.width, size.height - top - kBarRoom}, pf::ui::TableViewStyle::Plain);
    mTableView->separatorColor = pf::ui::Color::clear();
    auto self = refreshCtrlRef();
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    view()->addSubview(mTableView);
    setRefreshTableView(mTableView);
}

void CommentListViewController::setUpCommentBar() {
    myRelyConfiger = std::make_shared<MyRelyConfiger>();
    myRelyConfiger->setMSuperView(view().get());
    myRelyConfiger->setDelegate(std::shared_ptr<MyRelyConfigerDelegate>(shared_from_this(), this));
    myRelyConfiger->addReplyView();
    myRelyConfiger->addBgReplyView();
}

void CommentListViewController::showStoredList() {
    // With no answer yet, the empty view stays as buildEmptyView left it, so "no comments" is not
    // claimed before any list has come.
    if (!listAnswered) return;
    mTableView->reloadData();
    emptyView()->setHidden(!mArray.empty());
}

void CommentListViewController::freeData() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, kListNeedUpdate);
    // LoadData may not have run, so null entries are passed over. Once the pointers are reset,
    // onPrjApiRoutine no longer matches a late answer from the comment, delete or like model.
    for (pf::fw::Model* model : std::vector<pf::fw::Model*>{userInfoModel.get(), commentModel.get(), deleteModel.get(),
                                                            createDiggModel.get()})
        if (model) model->removeObserver(this);
    userInfoModel.reset();
    commentModel.reset();
    deleteModel.reset();
    createDiggModel.reset();
}

// ---- the list

void CommentListViewController::requestListApi() {
    // The id and kind go in before loadCache, since the stored list and the first page are both
    // those of this article.
    commentlistModel->objectId = objectId;
    commentlistModel->objectType = objectType;
    commentlistModel->loadCache();
    // Without a network the stored answer is all the screen shows, and no request is sent.
    if (PubFunction::isConnectNetWork()) firstRequestApi();
}

void CommentListViewController::firstRequestApi() {
    // A fresh start from page one may have more pages again; left true, the flag would make
    // isLoadingFinish report the end until the next answer arrived.
    lastPageEnded = false;
    commentlistModel->getData_FirstPage_WithRowsPerPage(kPageSize);
}

void CommentListViewController::QLTableViewDelegate_beginLoadData_Header() {
    // A pull-down takes the server's list as the truth, so the local likes and deletions are
    // forgotten. The unfolded rows go too: showBtnArray holds positions, and these may belong to
    // other comments after the reload.
    diggArray.clear();
    deleteArray.clear();
    showBtnArray.clear();
    firstRequestApi();
}

void CommentListViewController::emptyViewClick() {
    deleteArray.clear();
    diggArray.clear();
    firstRequestApi();
}

// Keeping the old data leaves the earlier pages in resultArray, from which settingDataInfo
// rebuilds the whole list.
void CommentListViewController::newRefreshRequestNext() { commentlistModel->getData_NextPage_WithIsKeepOldData(true); }

bool CommentListViewController::isLoadingFinish() {
    if (lastPageEnded) return true;
    // The total comes from the first page and still counts comments deleted here since. With a
    // total of 25, two pages of 10 and one deletion, 19 rows are short of 24, so paging goes on;
    // the last five rows bring 24 and end it. A missing total counts as 0 and ends paging at once.
    const std::int64_t total = commentlistInfo ? commentlistInfo->TotalCount.value_or(0) : 0;
    return static_cast<std::int64_t>(mArray.size()) >= total - static_cast<std::int64_t>(deleteArray.size());
}

void CommentListViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (commentlistModel && commentlistModel->isSelfApi(routine)) return getCommentList(routine);
    if (commentModel && commentModel->isSelfApi(routine)) return commentOper(routine);
    if (deleteModel && deleteModel->isSelfApi(routine)) return deleteOper(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) return createDiggOper(routine);
}

void CommentListViewController::getCommentList(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // The loading view appears only while no rows are loaded; a refresh or a further page
        // leaves the present rows visible.
        const bool none = !commentlistInfo || page_rows::rowsOf<GetCommentInfo, GetCommentItem>({commentlistInfo}).empty();
        if (none && loadingView()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    if (loadingView()) loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        pagesAnswered(commentlistModel->resultArray);
        // Builds mArray, which the empty view's test below reads, so it has to come first.
        settingDataInfo();
        // Set even when the stored answer arrives before the views; showStoredList then knows
        // there is something to show.
        listAnswered = true;
        if (emptyView() && mTableView) emptyView()->setHidden(!mArray.empty());
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        // A failed request says nothing about how many comments exist, so the "no comments" view
        // is hidden rather than shown.
        if (emptyView()) emptyView()->setHidden(true);
        if (mTableView) mTableView->finishReloadingData();
        if (settings.retriesFailedPage) setIsLoadingNextPage(false);
    }
}

void CommentListViewController::settingDataInfo() {
    const auto& pages = commentlistModel->resultArray;
    // Without pages, or with a first page of another type, this becomes null and isLoadingFinish
    // works with a total of 0.
    commentlistInfo = pages.empty() ? nullptr : std::dynamic_pointer_cast<GetCommentInfo>(pages.front());
    mArray = page_rows::rowsOf<GetCommentInfo, GetCommentItem>(pages);
    markLiked();
    // A comment deleted here stays gone from pages loaded before the server's lists knew it.
    std::erase_if(mArray, [this](const std::shared_ptr<GetCommentItem>& row) {
        return std::any_of(deleteArray.begin(), deleteArray.end(),
                           [&](const std::shared_ptr<GetCommentItem>& gone) { return gone->Id == row->Id; });
    });
    if (!mTableView) return;
    mTableView->reloadDataThenFinish();
}

void CommentListViewController::markLiked() {
    // Only ever sets the mark and leaves DiggCount alone, so running it again after each page
    // changes nothing further. A row without an Id is looked up as 0.
    for (auto& row : mArray)
        if (std::find(diggArray.begin(), diggArray.end(), row->Id.value_or(0)) != diggArray.end()) row->IsDigg = 1;
}

// ---- rows

std::shared_ptr<GetCommentItem> CommentListViewController::selectedComment() const {
    if (!selected_) return nullptr;
    // Returns the list's present object for the chosen Id, not the one stored at the tap. If
    // comment 7 moves from row 2 to row 3 it is still found, though selectIndexPath keeps saying
    // 2; if it has left the list, the result is null.
    auto held = std::find_if(mArray.begin(), mArray.end(), [&](const auto& row) { return row->Id == selected_->Id; });
    return held == mArray.end() ? nullptr : *held;
}

void CommentListViewController::select(const pf::ui::IndexPath& path, std::shared_ptr<GetCommentItem> comment) {
    selectIndexPath = path;
    selected_ = std::move(comment);
}

bool CommentListViewController::isOwn(const GetCommentItem& comment) const {
    // An unknown id on either side means "not own". Comparing two missing ids directly would make
    // them equal and offer deletion of a stranger's comment.
    if (!userInfoModel || !userInfoModel->userInfo || !userInfoModel->userInfo->UserId) return false;
    if (!comment.User || !comment.User->UserId) return false;
    return *userInfoModel->userInfo->UserId == *comment.User->UserId;
}

std::string CommentListViewController::getItemUserName() {
    auto comment = selectedComment();
    return comment && comment->User ? comment->User->UserName.value_or("") : std::string();
}

bool CommentListViewController::folded(const pf::ui::IndexPath& path) const {
    // Rows start folded: showBtnArray lists the positions that btnClick has unfolded.
    return std::find(showBtnArray.begin(), showBtnArray.end(), path) == showBtnArray.end();
}

std::shared_ptr<pf::ui::TableViewCell> CommentListViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                                 const pf::ui::IndexPath& path) {
    const auto& comment = mArray.at(static_cast<std::size_t>(path.row));
    const bool reply = isReply(*comment);
    // Separate identifiers keep the two cell classes in separate reuse queues, so a recycled cell
    // suits the kind of comment it gets.
    const char* identifier = reply ? DiscussDetailReplyToReplyTableViewCell::kIdentifier : DiscussDetailReplyTableViewCell::kIdentifier;
    auto cell = std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = reply ? std::shared_ptr<DiscussDetailReplyTableViewCell>(DiscussDetailReplyToReplyTableViewCell::create())
                     : DiscussDetailReplyTableViewCell::create();
    cell->setDelegate(std::shared_ptr<DiscussDetailReplyTableViewCellDelegate>(shared_from_this(), this));
    // A recycled cell may still carry another row's content, so its item is cleared and the
    // comment and fold state are set before reset runs.
    cell->setItem(nullptr);
    cell->setCommentItem(comment);
    cell->setIsShowBtn(folded(path));
    cell->reset();
    return cell;
}

std::optional<double> CommentListViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                  const pf::ui::IndexPath& path) {
    const auto& comment = mArray.at(static_cast<std::size_t>(path.row));
    // Uses the same reply and fold tests as the cell itself; if they differed, the text would be
    // cut off or leave a gap.
    return isReply(*comment) ? cellConfig->getReplyToReplyheightWithItem(comment.get(), folded(path))
                             : cellConfig->getReplyheightWithItem(comment.get(), folded(path));
}

void CommentListViewController::btnClick(DiscussDetailReplyTableViewCell& cell) {
    if (auto path = mTableView->indexPathForCell(&cell)) {
        // Unfolding only adds a position, and the reload makes the table ask for the row's height
        // again.
        showBtnArray.push_back(*path);
        mTableView->reloadData();
    }
}

void CommentListViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // A negative row is ruled out before the cast to size_t, which would turn it into a huge
    // number. A path outside the list selects nothing.
    const bool listed = path.section == 0 && path.row >= 0 && static_cast<std::size_t>(path.row) < mArray.size();
    select(path, listed ? mArray[static_cast<std::size_t>(path.row)] : nullptr);
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    auto comment = selectedComment();
    if (!comment) return;
    if (isOwn(*comment)) return showSheet(std::nullopt);
    // This is the bar's own method, not the field of the same name. The bar can ask
    // isChooseUserName and getItemUserName whom the learner is answering, so the selection has to
    // be made beforehand.
    myRelyConfiger->selectIndexPath();
}

// ---- writes

std::string CommentListViewController::refusalText(const ZTApiRoutine& routine, const char* fallback) const {
    return settings.serverRefusalText ? article_parts::messageOf(routine, fallback) : std::string(fallback);
}

void CommentListViewController::myRelyConfiger_sendBtnClick(ReplyBarController& controller) {
    if (!commentModel) return;
    willSendComment();
    commentModel->objectId = objectId;
    commentModel->objectType = objectType;
    commentModel->content = controller.getSendContent();
    auto answered = selectedComment();
    // With no comment selected, or one that has since left the list, the id is empty and the text
    // goes out as a comment on the article itself.
    commentModel->toCommentId = answered ? answered->Id : std::nullopt;
    commentModel->requestApi();
}

void CommentListViewController::commentOper(PrjApiRoutine& routine) {
    // The list reload is handed over as a callback, as a new comment changes both the rows and the
    // total.
    article_parts::commentAnswered(*this, *myRelyConfiger, routine, [this] { QLTableViewDelegate_beginLoadData_Header(); },
                                   settings.serverRefusalText);
}

void CommentListViewController::showSheet(const std::optional<std::string>& title) {
    actionSheet = pf::ui::make<BaseActionSheet>(
        title, std::shared_ptr<pf::ui::ActionSheetDelegate>(shared_from_this(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::nullopt, std::vector<std::string>{"删除"});
    actionSheet->showInView(*view());
}

void CommentListViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    // The same method serves both sheets, and clickDelete tells them apart. Index 0 on the first
    // sheet opens the confirmation and sets the flag; index 0 on the second clears it and deletes,
    // while another index there only clears it. The selection is tested at both steps because the
    // list may reload under an open sheet.
    if (clickDelete) {
        clickDelete = false;
        if (index == 0 && selectedComment()) deleteSelected();
        return;
    }
    if (index == 0 && selectedComment()) {
        showSheet(std::string(kConfirmTitle));
        clickDelete = true;
    }
}

void CommentListViewController::deleteSelected() {
    if (!deleteModel) return;
    // Remembers the comment this request is for, as the learner may select another row before the
    // answer comes.
    deleting = selectedComment();
    deleteModel->mId = deleting ? deleting->Id : std::nullopt;
    deleteModel->requestApi();
}

void CommentListViewController::deleteOper(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return presentLoadingTips("发送中...");
    dismissTips();
    // Taken after the Sending return but before the outcomes are told apart, so a failed or
    // refused deletion leaves nothing behind for the next one.
    auto gone = std::move(deleting);
    if (routine.state() == State::Failed) {
        deleteAnswered(false);
        return presentFailureTips("删除失败");
    }
    if (routine.state() != State::Succeeded) return;
    // A request that succeeded can still be refused by the server; only code 0 removes the row.
    if (article_parts::codeOf(routine) != 0) {
        deleteAnswered(false);
        return presentFailureTips(refusalText(routine, "删除失败"));
    }
    presentSuccessTips("删除成功");
    deleteAnswered(true);
    if (!gone) return;
    // Kept so that later pages are filtered by it and the expected total drops by one. The row is
    // then taken out of the present list as well, without asking for it again.
    deleteArray.push_back(gone);
    std::erase_if(mArray, [&](const std::shared_ptr<GetCommentItem>& row) { return row->Id == gone->Id; });
    mTableView->reloadData();
    initSelectIndexPath();
}

void CommentListViewController::diggBtnClick(DiscussDetailReplyTableViewCell& cell) {
    if (!settings.visitorsLike && VisitConfig::sharedInstance().isVisit())
        return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    auto path = mTableView->indexPathForCell(&cell);
    if (!path || !createDiggModel || !cell.commentItem) return;
    // Takes the comment the cell is showing, which is the one the learner saw when tapping.
    select(*path, cell.commentItem);
    liking = cell.commentItem;
    createDiggModel->objectId = liking->Id;
    createDiggModel->objectType = DiggObjectType::kComment;
    createDiggModel->requestApi();
}

void CommentListViewController::createDiggOper(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return;
    // A like tapped before the last one was answered took its send's place; its own answer comes.
    if (routine.wasReplaced()) return;
    dismissTips();
    // Taken only after the test for a replaced routine, because by then liking already belongs to
    // the newer like, whose answer still needs it.
    auto liked = std::move(liking);
    if (routine.state() == State::Failed) return presentFailureTips("点赞失败");
    if (routine.state() != State::Succeeded) return;
    // A comment liked earlier gets a friendly message, but its count is not raised again.
    if (createDiggModel->isDigg) return presentSuccessTips("您已点赞");
    if (article_parts::codeOf(routine) != 0) return presentFailureTips(refusalText(routine, "点赞失败"));
    presentSuccessTips("点赞成功");
    if (!liked) return;
    // A missing count is read as 0 and becomes 1. The Id goes into diggArray so that
    // settingDataInfo can mark the comment again when rows are rebuilt.
    liked->DiggCount = liked->DiggCount.value_or(0) + 1;
    diggArray.push_back(liked->Id.value_or(0));
    markLiked();
    mTableView->reloadData();
}

// ---- leaving

void CommentListViewController::defaultMsgCenter(int command) {
    // 1 is the number given to the left bar button in createViews; other commands are ignored.
    if (command != 1) return;
    auto& centre = pf::NotificationCenter::defaultCenter();
    if (const char* notice = leavingNotice()) centre.post(notice);
    centre.post(kBackNotification);
    auto* navigation = navigationController();
    // Pops only while this screen is on top, so a repeated command cannot take away the screen
    // beneath it.
    if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}

void CommentListViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag == VisitConfig::kAlertTag && index == 1) VisitConfig::pushLoginViewController(navigationController());
}
