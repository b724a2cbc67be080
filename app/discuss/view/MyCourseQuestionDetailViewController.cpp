/*
 * Shows one topic with its replies and lets the user like, answer, edit and delete. createViews
 * requests the topic; its first usable answer in topicAnswered builds the header and the comment
 * bar, and then loads the replies. Reply pages are turned into mArray by rebuildRows, which
 * reapplies the likes and deletions made here since the last refresh. selectIndexPath links a tap
 * to the later step: selectedReply gives the reply concerned, or null for the topic. Likes, sends
 * and deletions come back as messages, matched to their model before they are handled.
 */
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"

#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Font.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// Serves as both the empty notice's own height and the section header's height, so the notice fits
// the space the table gives it.
constexpr double kEmptyHeight = 200;

// Missing, empty, non-numeric or overflowing text gives 0, which callers read as "no user".
// std::stoll throws for the last two, and both exceptions derive from std::exception. Digits
// followed by other characters still parse: "12ab" gives 12.
std::int64_t idOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Decides between the two cell classes and between the two height formulas; both places must use
// this same test or rows get the wrong height.
bool answersUser(const ReplylistItem& reply) { return reply.ToUser && idOf(reply.ToUser->UserId) != 0; }

std::shared_ptr<EmptyView> greyEmptyView(Rect frame, const char* image, const char* text) {
    auto empty = pf::ui::make<EmptyView>(frame);
    empty->setEmptyImg(std::string(image), std::string(text), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::rgb255(85, 85, 85);
    return empty;
}

}  // namespace

MyCourseQuestionDetailViewController::MyCourseQuestionDetailViewController() {
    // The casts rely on the message registered under each name being of that type.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

MyCourseQuestionDetailViewController::~MyCourseQuestionDetailViewController() {
    // The key observer is there only if the comment bar was built, hence the null check.
    if (myRelyConfiger) myRelyConfiger->removeKeyObserver();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<pf::fw::Responder> MyCourseQuestionDetailViewController::asObserver() { return responderRef().lock(); }

void MyCourseQuestionDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData:
            // Created at LoadData and dropped at FreeData, so the like handlers check it for null.
            createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(asObserver());
            break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void MyCourseQuestionDetailViewController::createViews() {
    UMengAnalysisManager::sharedInstance().analysisEvent(5001);
    // Selection and row lists start empty, so nothing from an earlier build of the views is
    // applied to new rows.
    initSelectIndexPath();
    mArray.clear();
    diggArray.clear();
    deleteArray.clear();
    showBtnArray.clear();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(asObserver());
    userInfoModel->loadCache();
    replylistModel = ZTDataModel::modelWithObserver<ReplylistModel>(asObserver());
    auto& bar = *navigationView();
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar.setTitle(std::string("讨论详情"), std::nullopt);
    const std::string menu = CommonData::chgResourceName("discuss_menu");
    bar.setRightBtnTitle(std::string(), menu, menu, 2);
    // The menu stays hidden until showTopic knows that the signed-in user wrote the topic.
    bar.m_rightBtn()->setEnabled(false);
    bar.m_rightBtn()->setHidden(true);
    // The table and both notices come before the topic request, because topicAnswered uses them
    // unchecked. The same holds for cellConfig, which the row heights need.
    buildList();
    buildEmptyViews();
    pursueQuizModel = pf::fw::Model::modelWithObserver<PursueQuizModel>(asObserver());
    myQADeleteModel = pf::fw::Model::modelWithObserver<QADeleteModel>(asObserver());
    quizgetModel = ZTDataModel::modelWithObserver<QuizgetModel>(asObserver());
    cellConfig = std::make_shared<DissDetailCellConfig>();
    // The topic comes from the server when online and from the store otherwise, not from both in
    // turn as the replies do. Without an id nothing is requested.
    if (quizId) {
        quizgetModel->quizId = quizId;
        if (PubFunction::isConnectNetWork()) quizgetModel->requestQuizId();
        else quizgetModel->loadCache();
    }
    // The callback holds a weak reference and tests it first, so a notification that comes after
    // the controller is gone does not touch `this`.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(this, kNeedToUpdate, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock()) QLTableViewDelegate_beginLoadData_Header();
    }, weak);
    clickDelete = false;
}

void MyCourseQuestionDetailViewController::buildList() {
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    // Leaves kBarRoom free at the bottom for the comment bar; setUpCommentBar gives that room back
    // to the table when the topic takes no replies.
    mTableView = pf::ui::make<QLTableView>(Rect{0, top, pf::ui::mainScreenBounds().size.width, size.height - top - kBarRoom},
                                           pf::ui::TableViewStyle::Plain);
    auto self = refreshCtrlRef();
    // One object serves as delegate, data source and refresh controller.
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    view()->addSubview(mTableView);
    setRefreshTableView(mTableView);
}

void MyCourseQuestionDetailViewController::buildEmptyViews() {
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    auto empty = greyEmptyView({0, 0, size.width, kEmptyHeight}, "rurividu_nullList", "暂无评论");
    empty->setHidden(true);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewClick();
    }));
    // The previous notice is taken out of its parent before it is replaced. The new one is not
    // added to the view here: the table shows it as its section header.
    if (emptyView()) emptyView()->removeFromSuperview();
    setEmptyView(empty);
    noneView = greyEmptyView({0, top, size.width, size.height - top}, "common_load_failed", "您查看的内容已不存在");
    // Taps on this notice do nothing, unlike those on the empty list, which reload the replies. It
    // begins below the navigation bar, so the back button stays within reach.
    noneView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [](pf::ui::GestureRecognizer&) {}));
    view()->addSubview(noneView);
    noneView->setHidden(true);
}

void MyCourseQuestionDetailViewController::freeData() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, kNeedToUpdate);
    // Each model is told to forget this observer before its pointer is reset. Afterwards the null
    // checks in the tap and answer handlers turn late calls on these four models into no-ops.
    for (pf::fw::Model* model : std::vector<pf::fw::Model*>{userInfoModel.get(), pursueQuizModel.get(),
                                                            myQADeleteModel.get(), createDiggModel.get()})
        if (model) model->removeObserver(this);
    userInfoModel.reset();
    pursueQuizModel.reset();
    myQADeleteModel.reset();
    createDiggModel.reset();
}

// The user's id is a number and the author's is text, so the text is parsed first. An unreadable
// author id becomes 0 and is refused, even if the user's own id were 0 too.
bool MyCourseQuestionDetailViewController::isOwn(const std::optional<std::string>& authorId) const {
    if (!userInfoModel || !userInfoModel->userInfo || !userInfoModel->userInfo->UserId) return false;
    return *userInfoModel->userInfo->UserId == idOf(authorId) && idOf(authorId) != 0;
}

// Null means "the topic" to the menu, edit, delete and send steps. A row outside mArray also gives
// null instead of reading past its end.
std::shared_ptr<ReplylistItem> MyCourseQuestionDetailViewController::selectedReply() const {
    if (selectIndexPath.row == kTopicRow || selectIndexPath.row < 0) return nullptr;
    const auto row = static_cast<std::size_t>(selectIndexPath.row);
    return row < mArray.size() ? mArray[row] : nullptr;
}

std::string MyCourseQuestionDetailViewController::getItemUserName() {
    auto reply = selectedReply();
    return reply && reply->User ? reply->User->UserName.value_or("") : std::string();
}

// ---- answers

void MyCourseQuestionDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Each model recognises its own routine, so the order of the tests does not matter; a routine
    // that none of them claims is ignored.
    if (replylistModel && replylistModel->isSelfApi(routine)) return replyListAnswered(routine);
    if (quizgetModel && quizgetModel->isSelfApi(routine)) return topicAnswered(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) return diggAnswered(routine);
}

void MyCourseQuestionDetailViewController::topicAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // The loading view appears just for the first load; later refreshes keep the shown topic
        // in view.
        if (!quizgetItem) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    loadingView()->setHidden(true);
    // A failed request ends here, with the topic and the replies left as they are.
    if (routine.state() != State::Succeeded) return;
    // Without resData1 the code counts as 0, and the item alone decides whether there is a topic
    // to show.
    const std::int64_t code = routine.resData1 ? routine.resData1->getResponseCode() : 0;
    if (code == kGoneCode) {
        // The notice was added and hidden in buildEmptyViews; it is brought forward to cover
        // whatever has been placed over it since.
        noneView->setHidden(false);
        view()->bringSubviewToFront(noneView.get());
        return;
    }
    auto item = quizgetModel->resultArray.empty() ? nullptr
                                                   : std::dynamic_pointer_cast<QuizgetItem>(quizgetModel->resultArray.front());
    // Any other refusal, or an answer without the topic, leaves the screen as it was; but with
    // nothing stored and no network no reply list follows to say there is nothing yet.
    if (code != 0 || !item) {
        if (code == 0 && !quizgetItem && !PubFunction::isConnectNetWork()) {
            emptyView()->setHidden(false);
            setHiddenFoot(true);
            mTableView->reloadData();
        }
        return;
    }
    // Must be set before the next two calls, as both read quizgetItem.
    quizgetItem = item;
    showTopic();
    setUpCommentBar();
    // Only the first answer replays the stored replies: a later one comes from a refresh that has
    // asked the first page itself, and replaying the store then could show the old page in place
    // of the answer still on its way.
    if (quizId && !replylistModel->quizId) loadReplies();
}

void MyCourseQuestionDetailViewController::showTopic() {
    // A new header is made for each answer, which is how a fresh like count from requestTopic gets
    // on screen.
    header = MyCourseDetailHeader::initWithQuizItem(quizgetItem);
    // This form of shared_ptr shares ownership with the controller while pointing at its delegate
    // interface. The cells, the bar and the sheets get their delegates the same way.
    header->delegate = std::shared_ptr<MyCourseDetailHeaderDelegate>(shared_from_this(), this);
    mTableView->setTableHeaderView(header);
    const bool author = isOwn(quizgetItem->User ? quizgetItem->User->UserId : std::nullopt);
    navigationView()->m_rightBtn()->setEnabled(author);
    navigationView()->m_rightBtn()->setHidden(!author);
}

void MyCourseQuestionDetailViewController::setUpCommentBar() {
    // Managers can answer even when the topic is closed to replies. While the user record is
    // missing, the topic's own IsOpenReply decides.
    const bool manager = userInfoModel && userInfoModel->userInfo && userInfoModel->userInfo->IsManager.value_or(0) != 0;
    const bool open = manager || quizgetItem->IsOpenReply.value_or(0) != 0;
    if (!open) {
        if (!myRelyConfiger) {
            Rect frame = mTableView->frame();
            // With no bar to make room for, the table reaches the bottom of the view: its height
            // goes from view - top - kBarRoom to view - top.
            frame.size.height = view()->bounds().size.height - navigationBarHeight();
            mTableView->setFrame(frame);
        }
        return;
    }
    // Runs after each topic answer, so a bar already built is kept; building again would add a
    // second bar and a second key observer.
    if (myRelyConfiger) return;
    myRelyConfiger = std::make_shared<MyRelyConfiger>();
    myRelyConfiger->setMSuperView(view().get());
    myRelyConfiger->setDelegate(std::shared_ptr<MyRelyConfigerDelegate>(shared_from_this(), this));
    myRelyConfiger->addReplyView();
    myRelyConfiger->addBgReplyView();
    myRelyConfiger->addKeyObserver();
}

void MyCourseQuestionDetailViewController::loadReplies() {
    // Setting the id also marks the first load as done: topicAnswered calls this method just while
    // the id is unset.
    replylistModel->quizId = quizgetItem->Id;
    // While this is true and the network is up, an empty stored list does not show the "no
    // comments" notice, because the server's page is about to be requested.
    requestCache = true;
    replylistModel->loadCache();
    if (PubFunction::isConnectNetWork()) {
        // Cleared before the request, so that an empty page from the server does show the notice.
        // Offline it stays true, but then the network test in replyListAnswered lets the notice
        // through.
        requestCache = false;
        lastPageShort = false;
        replylistModel->getData_FirstPage_WithRowsPerPage(kPageSize);
    }
}

void MyCourseQuestionDetailViewController::replyListAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return;
    dismissTips();
    if (routine.state() == State::Succeeded) {
        setHiddenFoot(false);
        rebuildRows();
        // Three cases: rows hide the notice; an empty store with a server request to follow hides
        // it too; any other empty result shows it and hides the footer.
        if (!mArray.empty()) {
            emptyView()->setHidden(true);
        } else if (PubFunction::isConnectNetWork() && requestCache) {
            emptyView()->setHidden(true);
        } else {
            emptyView()->setHidden(false);
            setHiddenFoot(true);
        }
        mTableView->reloadData();
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        // A failure says nothing about whether replies exist, so the notice is hidden and the
        // current rows stay.
        emptyView()->setHidden(true);
        setHiddenFoot(false);
        mTableView->finishReloadingData();
    }
}

// Rows are rebuilt from all the pages held, not appended, so local changes would be lost with each
// page. That is why likes are marked and deleted replies taken out again at the end.
void MyCourseQuestionDetailViewController::rebuildRows() {
    mArray.clear();
    replylistInfo = discuss::firstPage<ReplylistInfo>(replylistModel->resultArray);
    for (const auto& page : replylistModel->resultArray) {
        const auto rows = discuss::rowsOf<ReplylistInfo, ReplylistItem>({page});
        // Just the newest page is judged, and just when it is not the first; with a single page
        // the total decides. The count is taken before deleted rows are removed, so a deletion
        // cannot make a full page look short. Comparing addresses works because the loop binds
        // references into resultArray.
        if (&page == &replylistModel->resultArray.back() && replylistModel->resultArray.size() > 1)
            lastPageShort = rows.size() < static_cast<std::size_t>(kPageSize);
        mArray.insert(mArray.end(), rows.begin(), rows.end());
    }
    markLiked();
    std::erase_if(mArray, [this](const std::shared_ptr<ReplylistItem>& row) {
        return std::any_of(deleteArray.begin(), deleteArray.end(),
                           [&](const std::shared_ptr<ReplylistItem>& gone) { return gone->Id == row->Id; });
    });
    mTableView->reloadDataThenFinish();
}

// Restores the liked mark alone. The count is raised once, in diggAnswered, so repeated calls do
// not add to it.
void MyCourseQuestionDetailViewController::markLiked() {
    for (auto& row : mArray)
        if (std::find(diggArray.begin(), diggArray.end(), row->Id.value_or(0)) != diggArray.end()) row->IsDigg = 1;
}

void MyCourseQuestionDetailViewController::diggAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return;
    dismissTips();
    // Copied first because headerDigg is cleared below, before the two kinds of like part ways.
    const bool forTopic = headerDigg;
    auto reply = liking;
    if (routine.state() == State::Failed) {
        headerDigg = false;
        return presentFailureTips("点赞失败");
    }
    if (routine.state() != State::Succeeded) return;
    headerDigg = false;
    const auto code = CreateDiggModel::answerCode(routine);
    // Comes before the code test, so a like the model reports as already given gets its own
    // message and changes no count.
    if (createDiggModel->isDigg) return presentSuccessTips("您已点赞");
    // A like counts only when the server gave it.
    if (code.value_or(0) != 0) return presentFailureTips("点赞失败");
    presentSuccessTips("点赞成功");
    if (forTopic) {
        // A topic like is announced with the topic's id, and the topic is requested again so that
        // its count comes from the server. A reply like is counted locally instead: 4 becomes 5,
        // and a missing count becomes 1.
        pf::NotificationCenter::defaultCenter().post(kDiggNotification, nullptr, pf::Value(quizId.value_or(0)));
        requestTopic();
        return;
    }
    if (!reply) return;
    reply->DiggCount = reply->DiggCount.value_or(0) + 1;
    // Remembering the id lets rebuildRows mark the reply as liked again when the next page
    // arrives.
    diggArray.push_back(reply->Id.value_or(0));
    markLiked();
    mTableView->reloadData();
}

void MyCourseQuestionDetailViewController::onApiRoutine(ApiRoutine& routine) {
    // These routines carry the name of the class they deliver, and that name is matched against
    // each model's entity class.
    if (pursueQuizModel && routine.resClassName == pursueQuizModel->entityClassLevel1) return replySent(routine);
    if (myQADeleteModel && routine.resClassName == myQADeleteModel->entityClassLevel1) return deleteAnswered(routine);
}

void MyCourseQuestionDetailViewController::replySent(ApiRoutine& routine) {
    if (routine.state() == State::Sending) return presentLoadingTips("发送中...");
    dismissTips();
    if (routine.state() == State::Succeeded) {
        if (myRelyConfiger) myRelyConfiger->requestApiSuc();
        presentSuccessTips("发表成功");
        // Reloads from page one, and the topic with it, so the new reply comes from the server
        // rather than being inserted here.
        refreshFromTop();
    } else if (routine.state() == State::Failed) {
        if (myRelyConfiger) myRelyConfiger->requestApiFail();
        // When handleSensitiveWord reports the failure as dealt with, the general message is left
        // out.
        if (!handleSensitiveWord(&routine)) presentFailureTips("发表失败");
    }
}

void MyCourseQuestionDetailViewController::deleteAnswered(ApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        presentSuccessTips("删除成功");
        clickDelete = false;
        if (deletingTopic) {
            deletingTopic = false;
            pf::NotificationCenter::defaultCenter().post(kDeleteNotification, nullptr, pf::Value(quizId.value_or(0)));
            // Takes the same path as the back button, so kBackNotification is posted as well.
            // leave then checks that this screen is still on top.
            later(kLeaveDelay, [this] { defaultMsgCenter(1); });
            return;
        }
        // Moving empties `deleting`, so a repeated answer finds null and stops at the next line.
        auto gone = std::move(deleting);
        if (!gone) return;
        // Kept because the model's pages still hold the reply; without it the next rebuildRows
        // would bring the row back.
        deleteArray.push_back(gone);
        std::erase_if(mArray, [&](const std::shared_ptr<ReplylistItem>& row) { return row->Id == gone->Id; });
        emptyView()->setHidden(!mArray.empty());
        setHiddenFoot(mArray.empty());
        mTableView->reloadData();
        // Rows after the deleted one have moved up, so the old index could now name another reply.
        initSelectIndexPath();
    } else if (routine.state() == State::Failed) {
        // Both marks of the pending deletion are dropped, so a later answer is not credited to
        // this one.
        deletingTopic = false;
        deleting.reset();
        presentFailureTips(PubFunction::isConnectNetWork() ? "删除失败" : "网络错误");
    }
}

// ---- paging

void MyCourseQuestionDetailViewController::requestTopic() {
    if (quizgetModel && quizId) quizgetModel->requestQuizId();
}

// Local corrections end here, since the first page is fetched anew. showBtnArray holds row
// positions, not ids, and those could belong to other replies after the reload. lastPageShort must
// be cleared or paging would stay finished.
void MyCourseQuestionDetailViewController::refreshFromTop() {
    showBtnArray.clear();
    diggArray.clear();
    deleteArray.clear();
    lastPageShort = false;
    replylistModel->getData_FirstPage_WithRowsPerPage(kPageSize);
    requestTopic();
}

void MyCourseQuestionDetailViewController::QLTableViewDelegate_beginLoadData_Header() { refreshFromTop(); }

// Keeping the old pages makes resultArray grow, which rebuildRows relies on to produce the whole
// list.
void MyCourseQuestionDetailViewController::newRefreshRequestNext() { replylistModel->getData_NextPage_WithIsKeepOldData(true); }

bool MyCourseQuestionDetailViewController::isLoadingFinish() {
    // A short last page ends the paging even if the server's total promises more rows than it
    // delivers.
    if (lastPageShort) return true;
    const std::int64_t total = replylistInfo ? replylistInfo->TotalCount.value_or(0) : 0;
    // The total still counts replies deleted here, so they are subtracted: with a total of 23 and
    // one deletion, 22 rows satisfy 22 >= 22. Comparing with 23 would keep asking for pages.
    return static_cast<std::int64_t>(mArray.size()) >= total - static_cast<std::int64_t>(deleteArray.size());
}

// Asks for the replies again but not for the topic, which refreshFromTop does as well.
void MyCourseQuestionDetailViewController::emptyViewClick() {
    diggArray.clear();
    deleteArray.clear();
    lastPageShort = false;
    replylistModel->getData_FirstPage_WithRowsPerPage(kPageSize);
}

// ---- rows

std::shared_ptr<pf::ui::TableViewCell> MyCourseQuestionDetailViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    const auto& reply = mArray.at(static_cast<std::size_t>(path.row));
    const bool toUser = answersUser(*reply);
    // Each class has its own reuse identifier, so a dequeued cell has the layout its reply needs.
    // The cast to the plain reply cell covers both, which lets the rest treat them alike.
    const char* identifier = toUser ? DiscussDetailReplyToReplyTableViewCell::kIdentifier
                                    : DiscussDetailReplyTableViewCell::kIdentifier;
    auto cell = std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = toUser ? std::shared_ptr<DiscussDetailReplyTableViewCell>(DiscussDetailReplyToReplyTableViewCell::create())
                      : DiscussDetailReplyTableViewCell::create();
        cell->setDelegate(std::shared_ptr<DiscussDetailReplyTableViewCellDelegate>(shared_from_this(), this));
    }
    cell->setItem(reply);
    // True until btnClick has recorded this row. tableView_heightForRowAtIndexPath makes the same
    // test, and the two must agree or the content will not fit the row.
    cell->setIsShowBtn(std::find(showBtnArray.begin(), showBtnArray.end(), path) == showBtnArray.end());
    cell->reset();
    return cell;
}

std::optional<double> MyCourseQuestionDetailViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                             const pf::ui::IndexPath& path) {
    const auto& reply = mArray.at(static_cast<std::size_t>(path.row));
    const bool showBtn = std::find(showBtnArray.begin(), showBtnArray.end(), path) == showBtnArray.end();
    return answersUser(*reply) ? cellConfig->getReplyToReplyheightWithItem(reply.get(), showBtn)
                               : cellConfig->getReplyheightWithItem(reply.get(), showBtn);
}

std::optional<double> MyCourseQuestionDetailViewController::tableView_heightForHeaderInSection(pf::ui::TableView*, int) {
    // The empty notice is shown as the section's header, so its hidden flag controls height and
    // view together: hidden gives 0 and no view. Changing the flag therefore needs a reloadData to
    // take effect.
    return emptyView() && !emptyView()->hidden() ? kEmptyHeight : 0;
}

std::shared_ptr<pf::ui::View> MyCourseQuestionDetailViewController::tableView_viewForHeaderInSection(pf::ui::TableView*, int) {
    return emptyView() && !emptyView()->hidden() ? emptyView() : nullptr;
}

void MyCourseQuestionDetailViewController::btnClick(DiscussDetailReplyTableViewCell& cell) {
    // Records the row's position and reloads, so the cell and its height are both worked out again
    // with the button flag off.
    if (auto path = mTableView->indexPathForCell(&cell)) {
        showBtnArray.push_back(*path);
        mTableView->reloadData();
    }
}

void MyCourseQuestionDetailViewController::diggBtnClick(DiscussDetailReplyTableViewCell& cell) {
    auto path = mTableView->indexPathForCell(&cell);
    if (!path || !createDiggModel) return;
    UMengAnalysisManager::sharedInstance().analysisEvent(5004);
    selectIndexPath = *path;
    // The reply is held by pointer, not by row, so a list that changes before the answer still
    // gets the like on the right record. It and headerDigg are set before the request because
    // diggAnswered reads them.
    liking = cell.item;
    createDiggModel->objectId = cell.item ? cell.item->Id : std::nullopt;
    createDiggModel->objectType = DiggObjectType::kReply;
    headerDigg = false;
    createDiggModel->requestApi();
}

void MyCourseQuestionDetailViewController::diggBtnClickWithMyCourseDetailHeader(MyCourseDetailHeader&) {
    if (!createDiggModel) return;
    UMengAnalysisManager::sharedInstance().analysisEvent(5003);
    createDiggModel->objectId = quizId;
    createDiggModel->objectType = DiggObjectType::kTopic;
    headerDigg = true;
    // No reply is involved, so the one from an earlier like is let go.
    liking.reset();
    createDiggModel->requestApi();
}

void MyCourseQuestionDetailViewController::usersBtnClickWithMyCourseDetailHeader(MyCourseDetailHeader& changed) {
    mTableView->setTableHeaderView(changed.shared_from_this());
}

void MyCourseQuestionDetailViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*,
                                                                            const pf::ui::IndexPath& path) {
    // Stored before the checks because the sheet and the send step both ask selectedReply later. A
    // visitor gets the login prompt, the user's own reply opens the edit and delete sheet, and any
    // other reply goes to the comment bar. Without a bar the tap does nothing more.
    selectIndexPath = path;
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    if (!myRelyConfiger) return;
    auto reply = selectedReply();
    if (reply && isOwn(reply->User ? reply->User->UserId : std::nullopt)) return showSheet(std::nullopt, {"编辑", "删除"});
    myRelyConfiger->selectIndexPath();
}

// ---- menu, sheets, edits and deletions

void MyCourseQuestionDetailViewController::defaultMsgCenter(int command) {
    if (command == 1) {
        pf::NotificationCenter::defaultCenter().post(kBackNotification);
        return leave();
    }
    if (command == 2) return showMenu();
    NewRefreshViewController::defaultMsgCenter(command);
}

void MyCourseQuestionDetailViewController::leave() {
    auto* navigation = navigationController();
    // Pops the screen just while it is on top. After a topic is deleted this runs with a delay,
    // and by then the user may have gone back or opened another screen.
    if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}

void MyCourseQuestionDetailViewController::showMenu() {
    // Clears any reply tapped earlier, so that the sheet's choices act on the topic.
    initSelectIndexPath();
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    showSheet(std::nullopt, {"编辑", "删除"});
}

void MyCourseQuestionDetailViewController::showSheet(const std::optional<std::string>& title,
                                                     const std::vector<std::string>& others) {
    // The choice sheet and the confirmation both report to actionSheet_clickedButtonAtIndex, where
    // clickDelete tells them apart.
    actionSheet = pf::ui::make<BaseActionSheet>(
        title, std::shared_ptr<pf::ui::ActionSheetDelegate>(shared_from_this(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::nullopt, others);
    actionSheet->showInView(*view());
}

void MyCourseQuestionDetailViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    // Deleting takes two sheets. Index 1 on the first sets clickDelete and opens the confirmation;
    // index 0 there deletes, and any other button cancels. The flag is cleared either way, so the
    // next sheet is read as a first one again.
    if (clickDelete) {
        clickDelete = false;
        if (index == 0) deleteSelected();
        return;
    }
    // The selection is read when the delayed step runs, not when the button is tapped.
    if (index == 0) return later(kEditDelay, [this] { editSelected(); });
    if (index == 1) {
        clickDelete = true;
        showSheet(std::string(selectedReply() ? "确定删除这条回答吗?" : "确定删除这条讨论吗?"), {"删除"});
    }
}

void MyCourseQuestionDetailViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag == VisitConfig::kAlertTag && index == 1) return VisitConfig::pushLoginViewController(navigationController());
}

void MyCourseQuestionDetailViewController::editSelected() {
    if (!quizgetItem) return;
    auto reply = selectedReply();
    // The editor works as type 4 for a reply and type 3 for the topic. A reply carries both its
    // own id and the topic's.
    auto editor = MyQACreateViewController::initWithType(reply ? 4 : 3);
    if (reply) {
        editor->setIsReply(std::string("true"));
        editor->setContentText(reply->Content);
        editor->setMyQuizId(quizgetItem->Id);
        editor->setMyReplyId(reply->Id);
    } else {
        editor->setFromCourse(quizgetItem->IsCourse.value_or(0) != 0);
        editor->setContentText(quizgetItem->Content);
        // titleStr, when set, takes precedence over the title in the record.
        editor->setTitleText(titleStr ? titleStr : quizgetItem->Title);
        editor->setMyQuizId(quizgetItem->Id);
    }
    myQAChangeQuestionView = editor;
    presentViewController(editor, true);
}

void MyCourseQuestionDetailViewController::deleteSelected() {
    if (!quizgetItem || !myQADeleteModel) return;
    // Noted before the request, since the answer is handled by these two marks: exactly one of
    // them is set, either the reply or the topic flag. The text "true" or "false" tells the model
    // which kind of id it gets.
    deleting = selectedReply();
    deletingTopic = !deleting;
    if (deleting) myQADeleteModel->deleteData(deleting->Id, std::string("true"));
    else myQADeleteModel->deleteData(quizgetItem->Id, std::string("false"));
}

void MyCourseQuestionDetailViewController::myRelyConfiger_sendBtnClick(ReplyBarController& controller) {
    if (!quizgetItem || !pursueQuizModel) return;
    const std::string text = controller.getSendContent();
    // With a reply selected, its author's id is sent along as the person answered, or an empty
    // string if the author is missing. Otherwise the text answers the topic itself.
    if (auto reply = selectedReply())
        pursueQuizModel->PursueQuizData(quizgetItem->Id, 0, text,
                                        reply->User ? reply->User->UserId.value_or("") : std::string());
    else
        pursueQuizModel->PursueQuizData(quizgetItem->Id, 0, text);
}

void MyCourseQuestionDetailViewController::later(double delay, std::function<void()> step) {
    // The scheduled step holds a shared reference, so the controller lives until the step has run
    // and the `this` captured by callers stays valid.
    auto self = shared_from_this();
    pf::RunLoop::main().schedule(delay, [self, step = std::move(step)] { step(); });
}
