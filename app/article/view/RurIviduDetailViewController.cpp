/*
 * Shows one party article and lets the reader comment on it. createViews builds the covers and the
 * comment bar, then loadData creates two models that report back through onPrjApiRoutine, which
 * hands each routine to the model that owns it. Detail answers end in showDetail or in one of the
 * cover views; comment answers end in a tip and, when accepted, in a new fetch of the detail. The
 * views must exist before loading starts, because the answers write straight into them.
 */
#include "app/article/view/RurIviduDetailViewController.h"

#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/Font.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// Both covers, the empty one and the gone one, are built here so that their font and grey stay
// alike.
std::shared_ptr<EmptyView> greyEmptyView(Rect frame, const char* image, const char* text) {
    auto empty = pf::ui::make<EmptyView>(frame);
    empty->setEmptyImg(std::string(image), std::string(text), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    return empty;
}

// A routine without response data reads as 0, the same value as acceptance, so callers check for
// the Succeeded state before asking.
std::int64_t codeOf(const ZTApiRoutine& routine) { return routine.resData1 ? routine.resData1->getResponseCode() : 0; }

}  // namespace

RurIviduDetailViewController::RurIviduDetailViewController() = default;

RurIviduDetailViewController::~RurIviduDetailViewController() {
    if (myRelyConfiger) myRelyConfiger->removeKeyObserver();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// An article without an Id is opened with id 0.
void RurIviduDetailViewController::pushFor(pf::ui::NavigationController* navigation, const RurIviduArticleUnit& article) {
    if (!navigation) return;
    auto detail = pf::fw::makeBoard<RurIviduDetailViewController>();
    detail->setArticleId(static_cast<std::int32_t>(article.Id.value_or(0)));
    navigation->pushViewController(detail, true);
}

void RurIviduDetailViewController::createViews() {
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setTitle(std::string("党务详情"), std::nullopt);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());

    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    // The handlers below capture a bare this. Locking the weak reference first keeps them from
    // touching a controller that has already been destroyed.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    auto empty = greyEmptyView({0, top, size.width, size.height - top}, "rurividu_nullList", "暂无党务信息");
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewClick();
    }));
    // An empty view set earlier is taken off the screen first; otherwise it would stay among the
    // subviews with nothing left here to hide it.
    if (emptyView()) emptyView()->removeFromSuperview();
    setEmptyView(empty);
    view()->addSubview(empty);
    // Visible from the start, so the page has something to show until showDetail hides it.
    empty->setHidden(false);

    noneView = greyEmptyView({0, top, pf::ui::mainScreenBounds().size.width, size.height - top}, "common_load_failed",
                             "您查看的内容已不存在");
    noneView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) noneViewClick();
    }));
    view()->addSubview(noneView);
    noneView->setHidden(true);

    // Added after both covers and therefore above them; the gone cover has to be brought forward
    // later to lie over the bar.
    addCommentBar();

    // Posting kNeedUpdate makes an open page fetch its article again, just as a tap on the empty
    // view does.
    pf::NotificationCenter::defaultCenter().addObserver(this, kNeedUpdate, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock()) emptyViewClick();
    }, weak);
}

// The id goes into the model before either load, since both the stored copy and the request are
// for that article. The cache is read first, and offline it is the sole source.
void RurIviduDetailViewController::loadData() {
    detailModel = ZTDataModel::modelWithObserver<RurIviduDetailModel>(asObserver());
    detailModel->meetingId = articleId;
    detailModel->loadCache();
    if (PubFunction::isConnectNetWork()) detailModel->getDataFromUrl();
    commentModel = ZTDataModel::modelWithObserver<CreatecommentModel>(asObserver());
}

// Observers are detached before the models are dropped. A routine that still arrives finds both
// pointers null and onPrjApiRoutine ignores it.
void RurIviduDetailViewController::freeData() {
    pf::NotificationCenter::defaultCenter().removeObserver(this, kNeedUpdate);
    if (detailModel) detailModel->removeObserver(this);
    if (commentModel) commentModel->removeObserver(this);
    detailModel.reset();
    commentModel.reset();
}

void RurIviduDetailViewController::emptyViewClick() {
    if (detailModel) detailModel->getDataFromUrl();
}

void RurIviduDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (detailModel && detailModel->isSelfApi(routine)) return processDetailModel(routine);
    if (commentModel && commentModel->isSelfApi(routine)) return commentOper(routine);
}

// The loading view appears only while there is no article yet, so a refresh behind a shown article
// goes unnoticed. For the same reason a failure brings up the empty view only when no article is
// on screen.
void RurIviduDetailViewController::processDetailModel(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        if (!detailView) loadingView()->setHidden(false);
        return;
    }
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        // Checked before the detail is read: the request itself succeeded, but the article is
        // gone, and a stored copy already shown must end up underneath the cover.
        if (codeOf(routine) == RurIviduDetailModel::kGoneCode) {
            noneView->setHidden(false);
            view()->bringSubviewToFront(noneView.get());
            return;
        }
        if (auto detail = detailModel->detail()) showDetail(detail);
    } else if (routine.state() == State::Failed && !detailView) {
        emptyView()->setHidden(false);
    }
}

// Runs for the stored article and again for the fresh one. The old view is removed and a new one
// built, so nothing from the first layout lingers, though the scroll position is not carried over
// here.
void RurIviduDetailViewController::showDetail(const std::shared_ptr<RurIviduDetailUnit>& detail) {
    if (detailView) detailView->removeFromSuperview();
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    // The article stops kBarRoom above the bottom edge. With a 667 high screen and a 64 high bar
    // it gets 603 less kBarRoom.
    detailView = RurIviduArticleDetailView::initWithFrame({0, top, size.width, size.height - top - kBarRoom});
    myRelyConfiger->setCommentCount(detail->CommentCount.value_or(0));
    detailView->initUIWithInfo(detail);
    view()->addSubview(detailView);
    // The bar and its panel stay over the article.
    if (myRelyConfiger->replyView) view()->bringSubviewToFront(myRelyConfiger->replyView.get());
    if (myRelyConfiger->bg_replyMainView_bg) view()->bringSubviewToFront(myRelyConfiger->bg_replyMainView_bg.get());
    emptyView()->setHidden(true);
}

// The model is filled anew on each send, so one instance serves repeated comments. The outcome
// comes back through commentOper.
void RurIviduDetailViewController::myRelyConfiger_sendBtnClick(ReplyBarController& controller) {
    if (!commentModel) return;
    UMengAnalysisManager::sharedInstance().analysisEvent(kCommentEvent);
    commentModel->objectId = articleId;
    commentModel->objectType = CommentObjectType::kPartyArticle;
    commentModel->content = controller.getSendContent();
    commentModel->requestApi();
}

void RurIviduDetailViewController::commentOper(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return presentLoadingTips("发送中...");
    // The sending tip is cleared before any result tip is presented.
    dismissTips();
    if (routine.state() == State::Succeeded) return commentAnswered(routine);
    if (routine.state() == State::Failed) {
        // Reached when the request itself failed; a refusal by the server arrives as Succeeded and
        // is sorted out in commentAnswered.
        myRelyConfiger->requestApiFail();
        presentFailureTips("发表失败");
    }
}

void RurIviduDetailViewController::commentAnswered(PrjApiRoutine& routine) {
    const std::int64_t code = codeOf(routine);
    if (code == 0) {
        myRelyConfiger->requestApiSuc();
        presentSuccessTips("发表成功");
        // Fetching the detail again rebuilds the page and brings the comment count in the bar up
        // to date.
        return emptyViewClick();
    }
    // Refused: the text stays in the bar for the learner to change.
    myRelyConfiger->requestApiFail();
    // A true result means the refusal has been dealt with, so no second message follows.
    if (handleSensitiveWordWithPrj(&routine)) return;
    const auto message = routine.resData1 ? routine.resData1->getResponseMsg() : std::nullopt;
    presentFailureTips(message && !message->empty() ? *message : std::string("发表失败"));
}

void RurIviduDetailViewController::RurIviduReplyBtnClick(MyRelyConfiger&) {
    if (!navigationController()) return;
    auto comments = pf::fw::makeBoard<RurIviduReplyViewController>();
    comments->setObjectId(articleId);
    comments->setObjectType(CommentObjectType::kPartyArticle);
    navigationController()->pushViewController(comments, true);
}
