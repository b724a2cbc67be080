#include "app/article/view/theory/ArticleReplyViewController.h"

#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/discuss/view/detail/DiscussDetailReplyToReplyTableViewCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/model/PageRows.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

bool answersComment(const GetCommentItem& comment) { return comment.ToUserId.value_or(0) != 0; }

std::int64_t answerCode(const PrjApiRoutine& routine) { return routine.resData1 ? routine.resData1->getResponseCode() : 0; }

}  // namespace

ArticleReplyViewController::ArticleReplyViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

ArticleReplyViewController::~ArticleReplyViewController() {
    if (myRelyConfiger) myRelyConfiger->removeKeyObserver();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<pf::fw::Responder> ArticleReplyViewController::asObserver() { return responderRef().lock(); }

void ArticleReplyViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    if (myRelyConfiger) myRelyConfiger->followScreen(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData:
            commentModel = ZTDataModel::modelWithObserver<CreatecommentModel>(asObserver());
            deleteModel = ZTDataModel::modelWithObserver<DeleteCommentModel>(asObserver());
            createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(asObserver());
            break;
        case pf::fw::ScreenSignal::WillAppear:
            if (userInfoModel) userInfoModel->loadCache();
            break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void ArticleReplyViewController::createViews() {
    initSelectIndexPath();
    diggArray.clear();
    deleteArray.clear();
    mArray.clear();
    showBtnArray.clear();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(asObserver());
    commentlistModel = ZTDataModel::modelWithObserver<GetCommentModel>(asObserver());
    // The stored answer arrives here, before the list exists; the list shows it once built.
    requestListApi();
    auto& bar = *navigationView();
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar.setTitle(std::string("评论"), std::nullopt);
    buildList();
    buildEmptyView();
    setUpCommentBar();
    cellConfig = std::make_shared<DissDetailCellConfig>();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(this, kReloadNotification, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock()) QLTableViewDelegate_beginLoadData_Header();
    }, weak);
    clickDelete = false;
    mTableView->reloadData();
}

void ArticleReplyViewController::buildList() {
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    mTableView = pf::ui::make<QLTableView>(Rect{0, top, pf::ui::mainScreenBounds().size.width, size.height - top - kBarRoom},
                                           pf::ui::TableViewStyle::Plain);
    mTableView->separatorColor = pf::ui::Color::clear();
    auto self = refreshCtrlRef();
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    mTableView->setAutoRefreshHeader_footer(true, false);
    view()->addSubview(mTableView);
    setRefreshTableView(mTableView);
}

void ArticleReplyViewController::buildEmptyView() {
    auto empty = emptyView();
    if (!empty) return;
    empty->setEmptyImg(std::string("article_null_list"), std::string("暂无评论"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3);
    empty->setFrame(Rect{0, mTableView->frame().origin.y, view()->bounds().size.width, mTableView->frame().size.height});
    empty->setHidden(true);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewClick();
    }));
    view()->bringSubviewToFront(empty.get());
}

void ArticleReplyViewController::setUpCommentBar() {
    myRelyConfiger = std::make_shared<MyRelyConfiger>();
    myRelyConfiger->setMSuperView(view().get());
    myRelyConfiger->setDelegate(std::shared_ptr<MyRelyConfigerDelegate>(shared_from_this(), this));
    myRelyConfiger->addReplyView();
    myRelyConfiger->addBgReplyView();
}

void ArticleReplyViewController::freeData() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, kReloadNotification);
    for (pf::fw::Model* model : std::vector<pf::fw::Model*>{userInfoModel.get(), commentModel.get(), deleteModel.get(),
                                                            createDiggModel.get()})
        if (model) model->removeObserver(this);
    userInfoModel.reset();
    commentModel.reset();
    deleteModel.reset();
    createDiggModel.reset();
}

bool ArticleReplyViewController::isOwn(const GetCommentItem& comment) const {
    if (!userInfoModel || !userInfoModel->userInfo || !userInfoModel->userInfo->UserId) return false;
    return comment.User && comment.User->UserId && *comment.User->UserId == *userInfoModel->userInfo->UserId;
}

std::shared_ptr<GetCommentItem> ArticleReplyViewController::selectedComment() const {
    if (selectIndexPath.section != 0 || selectIndexPath.row < 0) return nullptr;
    const auto row = static_cast<std::size_t>(selectIndexPath.row);
    return row < mArray.size() ? mArray[row] : nullptr;
}

std::string ArticleReplyViewController::getItemUserName() {
    auto comment = selectedComment();
    return comment && comment->User ? comment->User->UserName.value_or("") : std::string();
}

std::string ArticleReplyViewController::headerText() const { return pf::format("全部评论(%@)", replyTotalCount); }

// ---- requests and paging

void ArticleReplyViewController::requestListApi() {
    commentlistModel->objectId = objectId;
    commentlistModel->objectType = objectType;
    commentlistModel->loadCache();
    if (PubFunction::isConnectNetWork()) firstRequestApi();
}

void ArticleReplyViewController::firstRequestApi() {
    lastPageShort = false;
    commentlistModel->getData_FirstPage_WithRowsPerPage(kPageSize);
}

void ArticleReplyViewController::QLTableViewDelegate_beginLoadData_Header() {
    diggArray.clear();
    deleteArray.clear();
    showBtnArray.clear();
    firstRequestApi();
}

void ArticleReplyViewController::newRefreshRequestNext() { commentlistModel->getData_NextPage_WithIsKeepOldData(true); }

bool ArticleReplyViewController::isLoadingFinish() {
    if (lastPageShort) return true;
    const std::int64_t total = commentlistInfo ? commentlistInfo->TotalCount.value_or(0) : 0;
    return static_cast<std::int64_t>(mArray.size()) >= total - static_cast<std::int64_t>(deleteArray.size());
}

void ArticleReplyViewController::emptyViewClick() {
    deleteArray.clear();
    diggArray.clear();
    firstRequestApi();
}

// ---- answers

void ArticleReplyViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (commentlistModel && commentlistModel->isSelfApi(routine)) return getCommentList(routine);
    if (commentModel && commentModel->isSelfApi(routine)) return commentOper(routine);
    if (deleteModel && deleteModel->isSelfApi(routine)) return deleteOper(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) return createDiggOper(routine);
}

void ArticleReplyViewController::getCommentList(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        const bool shown = commentlistInfo && commentlistInfo->Items && !commentlistInfo->Items->empty();
        if (!shown && loadingView()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    if (loadingView()) loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        settingDataInfo();
        if (emptyView()) emptyView()->setHidden(!mArray.empty());
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        if (emptyView()) emptyView()->setHidden(true);
        if (mTableView) mTableView->finishReloadingData();
    }
}

void ArticleReplyViewController::settingDataInfo() {
    mArray.clear();
    const auto& pages = commentlistModel->resultArray;
    commentlistInfo = pages.empty() ? nullptr : std::dynamic_pointer_cast<GetCommentInfo>(pages.front());
    for (const auto& entity : pages) {
        auto page = std::dynamic_pointer_cast<GetCommentInfo>(entity);
        if (!page) continue;
        replyTotalCount = pf::format("%ld", page->TotalCount.value_or(0));
        const auto rows = page_rows::rowsOf<GetCommentInfo, GetCommentItem>({entity});
        if (&entity == &pages.back() && pages.size() > 1) lastPageShort = rows.size() < static_cast<std::size_t>(kPageSize);
        mArray.insert(mArray.end(), rows.begin(), rows.end());
    }
    diggAll();
    std::erase_if(mArray, [this](const std::shared_ptr<GetCommentItem>& row) {
        return std::any_of(deleteArray.begin(), deleteArray.end(),
                           [&](const std::shared_ptr<GetCommentItem>& gone) { return gone->Id == row->Id; });
    });
    if (!mTableView) return;
    mTableView->finishReloadingData();
    mTableView->reloadData();
}

void ArticleReplyViewController::diggAll() {
    for (auto& row : mArray)
        if (std::find(diggArray.begin(), diggArray.end(), row->Id.value_or(0)) != diggArray.end()) row->IsDigg = 1;
}

void ArticleReplyViewController::commentOper(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return presentLoadingTips("发送中...");
    dismissTips();
    if (routine.state() == State::Failed) {
        if (myRelyConfiger) myRelyConfiger->requestApiFail();
        return presentFailureTips("发表失败");
    }
    if (routine.state() != State::Succeeded) return;
    const std::int64_t code = answerCode(routine);
    if (code != 0) {
        // The typed text stays in the bar for another try.
        if (myRelyConfiger) myRelyConfiger->requestApiFail();
        if (code == kSensitiveWord && handleSensitiveWordWithPrj(&routine)) return;
        return presentFailureTips("发表失败");
    }
    if (myRelyConfiger) myRelyConfiger->requestApiSuc();
    presentSuccessTips("发表成功");
    QLTableViewDelegate_beginLoadData_Header();
}

void ArticleReplyViewController::deleteOper(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return presentLoadingTips("发送中...");
    dismissTips();
    auto gone = std::move(deleting);
    if (routine.state() == State::Failed || (routine.state() == State::Succeeded && answerCode(routine) != 0)) {
        clickDelete = false;
        return presentFailureTips("删除失败");
    }
    if (routine.state() != State::Succeeded) return;
    presentSuccessTips("删除成功");
    clickDelete = false;
    QLTableViewDelegate_beginLoadData_Header();
    if (!gone) return;
    deleteArray.push_back(gone);
    std::erase_if(mArray, [&](const std::shared_ptr<GetCommentItem>& row) { return row->Id == gone->Id; });
    mTableView->reloadData();
    initSelectIndexPath();
}

void ArticleReplyViewController::createDiggOper(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return;
    dismissTips();
    auto comment = std::move(liking);
    if (routine.state() == State::Failed) return presentFailureTips("点赞失败");
    if (routine.state() != State::Succeeded) return;
    if (createDiggModel->isDigg) return presentSuccessTips("您已点赞");
    if (answerCode(routine) != 0) return presentFailureTips("点赞失败");
    presentSuccessTips("点赞成功");
    if (!comment) return;
    comment->DiggCount = comment->DiggCount.value_or(0) + 1;
    diggArray.push_back(comment->Id.value_or(0));
    diggAll();
    mTableView->reloadData();
}

// ---- rows

std::shared_ptr<pf::ui::TableViewCell> ArticleReplyViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                                  const pf::ui::IndexPath& path) {
    const auto& comment = mArray.at(static_cast<std::size_t>(path.row));
    const bool reply = answersComment(*comment);
    const char* identifier = reply ? DiscussDetailReplyToReplyTableViewCell::kIdentifier : DiscussDetailReplyTableViewCell::kIdentifier;
    auto cell = std::dynamic_pointer_cast<DiscussDetailReplyTableViewCell>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = reply ? std::shared_ptr<DiscussDetailReplyTableViewCell>(DiscussDetailReplyToReplyTableViewCell::create())
                     : DiscussDetailReplyTableViewCell::create();
    cell->setDelegate(std::shared_ptr<DiscussDetailReplyTableViewCellDelegate>(shared_from_this(), this));
    cell->setCommentItem(comment);
    cell->setIsShowBtn(std::find(showBtnArray.begin(), showBtnArray.end(), path) == showBtnArray.end());
    cell->reset();
    return cell;
}

std::optional<double> ArticleReplyViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                   const pf::ui::IndexPath& path) {
    const auto& comment = mArray.at(static_cast<std::size_t>(path.row));
    const bool showBtn = std::find(showBtnArray.begin(), showBtnArray.end(), path) == showBtnArray.end();
    return answersComment(*comment) ? cellConfig->getReplyToReplyheightWithItem(comment.get(), showBtn)
                                    : cellConfig->getReplyheightWithItem(comment.get(), showBtn);
}

std::shared_ptr<pf::ui::View> ArticleReplyViewController::tableView_viewForHeaderInSection(pf::ui::TableView* table, int) {
    const double width = table ? table->frame().size.width : pf::ui::mainScreenBounds().size.width;
    auto header = pf::ui::make<pf::ui::View>(Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    auto label = pf::ui::make<pf::ui::Label>(Rect{15, 0, width * 2 / 3, kHeaderHeight});
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textColor = pf::ui::Color::hex(0x777777);
    label->setFont(pf::ui::Font::named("TrebuchetMS", 15));
    label->setText(headerText());
    header->addSubview(label);
    return header;
}

void ArticleReplyViewController::btnClick(DiscussDetailReplyTableViewCell& cell) {
    if (auto path = mTableView->indexPathForCell(&cell)) {
        showBtnArray.push_back(*path);
        mTableView->reloadData();
    }
}

void ArticleReplyViewController::diggBtnClick(DiscussDetailReplyTableViewCell& cell) {
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    auto path = mTableView->indexPathForCell(&cell);
    if (!path || !createDiggModel) return;
    selectIndexPath = *path;
    liking = selectedComment();
    createDiggModel->objectId = liking ? liking->Id : std::nullopt;
    createDiggModel->objectType = DiggObjectType::kComment;
    createDiggModel->requestApi();
}

void ArticleReplyViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    selectIndexPath = path;
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    auto comment = selectedComment();
    if (comment && isOwn(*comment)) return showSheet(std::nullopt);
    if (myRelyConfiger) myRelyConfiger->selectIndexPath();
}

// ---- sheets, writes and leaving

void ArticleReplyViewController::showSheet(const std::optional<std::string>& title) {
    actionSheet = pf::ui::make<BaseActionSheet>(
        title, std::shared_ptr<pf::ui::ActionSheetDelegate>(shared_from_this(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::nullopt, std::vector<std::string>{"删除"});
    actionSheet->showInView(*view());
}

void ArticleReplyViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    const bool selected = selectedComment() != nullptr;
    if (index == 0 && selected && !clickDelete) {
        clickDelete = true;
        return showSheet(std::string("确定删除这条回答吗?"));
    }
    if (index == 0 && selected && clickDelete) return deleteActionWithReply();
    if (index == 1 && clickDelete) clickDelete = false;
}

void ArticleReplyViewController::deleteActionWithReply() {
    if (!deleteModel) return;
    deleting = selectedComment();
    deleteModel->mId = deleting ? deleting->Id : std::nullopt;
    deleteModel->requestApi();
}

void ArticleReplyViewController::myRelyConfiger_sendBtnClick(ReplyBarController& controller) {
    if (!commentModel) return;
    commentModel->objectId = objectId;
    commentModel->objectType = objectType;
    commentModel->content = controller.getSendContent();
    auto comment = selectedComment();
    commentModel->toCommentId = comment ? comment->Id : std::nullopt;
    commentModel->requestApi();
}

void ArticleReplyViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag == VisitConfig::kAlertTag && index == 1) VisitConfig::pushLoginViewController(navigationController());
}

void ArticleReplyViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    leave();
}

void ArticleReplyViewController::leave() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    if (objectType == CommentObjectType::kTheoryArticle) centre.post(kDetailNeedUpdate);
    centre.post(kBackNotification);
    auto* navigation = navigationController();
    if (navigation && navigation->topViewController().get() == this) navigation->popViewControllerAnimated(true);
}
