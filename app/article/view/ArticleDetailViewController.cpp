/*
 * Runs the page of one theory article: it shows the text, sends comments and likes, opens the
 * comment page and shares. CreateViews builds the covers and the reply bar; LoadData makes the
 * models, replays a stored copy and asks for a fresh one. Answers enter through onPrjApiRoutine(),
 * which finds the model that sent the request and calls its handler. An accepted comment or like
 * fetches the article again, so new counts arrive with it and showArticle() rebuilds the view. The
 * entity field tells the other steps whether an article is already on show.
 */
#include "app/article/view/ArticleDetailViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/article/view/theory/ArticleReplyViewController.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/settings/share/SystemSocial.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// A missing envelope counts as code 0, which the handlers take for success.
std::int64_t answerCode(const PrjApiRoutine& routine) { return routine.resData1 ? routine.resData1->getResponseCode() : 0; }

// An empty server message is treated like a missing one, so the caller's own text is shown.
std::string answerMessage(const PrjApiRoutine& routine, const char* otherwise) {
    auto message = routine.resData1 ? routine.resData1->getResponseMsg() : std::nullopt;
    return message && !message->empty() ? *message : std::string(otherwise);
}

}  // namespace

ArticleDetailViewController::ArticleDetailViewController() {
    // The cast is unchecked and relies on the handler's name: what arrives under it has to be a
    // PrjApiRoutine.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

ArticleDetailViewController::~ArticleDetailViewController() {
    if (myRelyConfiger) myRelyConfiger->removeKeyObserver();
    // The centre knows this page by its raw address, so the entry has to go before the memory
    // does.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void ArticleDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    // The bar hears a signal after the base class and before this page. It is made during
    // CreateViews, so the first signal to reach it is the one after that.
    if (myRelyConfiger) myRelyConfiger->followScreen(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData: loadData(); break;
        case pf::fw::ScreenSignal::WillAppear:
            // Fetches again each time the page is about to appear, for instance on the way back
            // from the comments. Before LoadData has made the model this does nothing.
            emptyViewClick();
            break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

// Fills the area below the navigation bar: in a view 667 high with a bar of 64, the cover starts
// at 64 and is 603 high. It is added as a subview at once, so the caller hides it if it should not
// show yet.
std::shared_ptr<EmptyView> ArticleDetailViewController::coverView(const char* imageName, const char* text) {
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    auto cover = pf::ui::make<EmptyView>(Rect(0, top, size.width, size.height - top));
    cover->setEmptyImg(std::string(imageName), std::string(text), std::nullopt);
    cover->textLab()->setFont(pf::ui::Font::systemFont(15));
    cover->textLab()->textColor = pf::ui::Color::hex(0x555555);
    view()->addSubview(cover);
    return cover;
}

void ArticleDetailViewController::createViews() {
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setTitle(std::string("文章详情"), std::nullopt);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const std::string share = CommonData::chgResourceName("socialShare_share");
    bar.setRightBtnTitle(std::string(), share, share, 2);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    // The handlers below hold the page weakly: they do not keep it alive, and they do nothing once
    // it is gone.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();

    auto empty = coverView("Article_nullList", "暂无文章详情");
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewClick();
    }));
    // A cover set earlier has to leave the view before it is replaced, or it would stay there with
    // no pointer left to hide it.
    if (emptyView()) emptyView()->removeFromSuperview();
    setEmptyView(empty);
    noneView = coverView("common_load_failed", "您查看的内容已不存在");
    // Hidden until an answer carries the code for an article that is gone.
    noneView->setHidden(true);
    noneView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) noneViewClick();
    }));

    myRelyConfiger = std::make_shared<MyTheoryRelyConfiger>();
    myRelyConfiger->setMSuperView(view().get());
    // This pointer shares the page's ownership but points at its delegate side. shared_from_this()
    // needs the page to be held by a shared pointer already, so this cannot move into the
    // constructor.
    myRelyConfiger->setDelegate(std::shared_ptr<MyTheoryRelyConfigerDelegate>(shared_from_this(), this));
    myRelyConfiger->addArticleReplyView();
    myRelyConfiger->addBgReplyView();
    pf::NotificationCenter::defaultCenter().addObserver(this, kNeedUpdate, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock()) emptyViewClick();
    }, weak);
}

void ArticleDetailViewController::loadData() {
    auto self = responderRef().lock();
    articleDetailModel = ZTDataModel::modelWithObserver<GetArticleDetailModel>(self);
    // Set before the first send, which reads the id from the model.
    articleDetailModel->setArticleId(articleId);
    // The stored copy comes before the request, so a page opened offline can still show its
    // article. An unset id is looked up as 0.
    articleDetailModel->loadCache(static_cast<int>(articleId.value_or(0)));
    if (PubFunction::isConnectNetWork()) articleDetailModel->getDataFromUrl();
    commentModel = ZTDataModel::modelWithObserver<CreatecommentModel>(self);
    createDiggModel = ZTDataModel::modelWithObserver<CreateDiggModel>(self);
    // Listened to, never sent: the page offers no favourites yet.
    addFavorModel = ZTDataModel::modelWithObserver<AddFavorModel>(self);
    removeFavorModel = ZTDataModel::modelWithObserver<RemoveFavorModel>(self);
}

void ArticleDetailViewController::freeData() {
    // The page stops observing before it lets go of the models, since one still held elsewhere
    // could go on calling it. Models that were never made are skipped.
    for (pf::fw::Model* model : std::vector<pf::fw::Model*>{articleDetailModel.get(), commentModel.get(), createDiggModel.get(),
                                                            addFavorModel.get(), removeFavorModel.get()})
        if (model) model->removeObserver(this);
    // onPrjApiRoutine() tests these pointers, so a late answer finds no owner and is ignored.
    articleDetailModel.reset();
    commentModel.reset();
    createDiggModel.reset();
    addFavorModel.reset();
    removeFavorModel.reset();
}

void ArticleDetailViewController::emptyViewClick() {
    if (articleDetailModel) articleDetailModel->getDataFromUrl();
}

void ArticleDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The sender decides the handler. Answers to the two favourites models match none of these
    // tests and are dropped.
    if (articleDetailModel && articleDetailModel->isSelfApi(routine)) return processDetailModel(routine);
    if (commentModel && commentModel->isSelfApi(routine)) return commentAnswered(routine);
    if (createDiggModel && createDiggModel->isSelfApi(routine)) return diggAnswered(routine);
}

void ArticleDetailViewController::processDetailModel(PrjApiRoutine& routine) {
    // The loading view shows only while the first article is on its way; with one already on the
    // page, a refresh runs without it.
    loadingView()->setHidden(!(routine.state() == State::Sending && !entity));
    if (routine.state() == State::Succeeded) {
        if (answerCode(routine) == GetArticleDetailModel::kGoneCode) {
            noneView->setHidden(false);
            // The article view may have been added after this cover and would then lie above it,
            // so the cover is raised.
            view()->bringSubviewToFront(noneView.get());
            return;
        }
        if (auto article = articleDetailModel->article()) showArticle(article);
    } else if (routine.state() == State::Failed && !entity) {
        // Reached only without an article; a failed refresh leaves the one on show in place.
        emptyView()->setHidden(false);
    }
}

void ArticleDetailViewController::showArticle(const std::shared_ptr<ArticleEntity>& article) {
    // Set first, because the lines below and shareInfo() read it, and later sends then show no
    // loading view.
    entity = article;
    // Each answer gets a new view, so the former one has to go or they would pile up.
    if (detailView) detailView->removeFromSuperview();
    const double top = navigationBarHeight();
    // The height is what remains between the navigation bar and the reply bar at the bottom.
    detailView = pf::ui::make<ArticleDetailView>(
        Rect(0, top, pf::ui::mainScreenBounds().size.width, view()->bounds().size.height - top - kBarHeight));
    // Missing counts are shown as 0, and a missing IsDigg means not liked.
    myRelyConfiger->setCommentCount(entity->CommentCount.value_or(0));
    myRelyConfiger->setPraiseCount(entity->DiggCount.value_or(0), entity->IsDigg.value_or(0) != 0);
    myRelyConfiger->reset();
    detailView->initUIWithInfo(*entity);
    view()->addSubview(detailView);
    // The article view was just added on top, so the reply view has to be raised above it again.
    if (myRelyConfiger->replyView) view()->bringSubviewToFront(myRelyConfiger->replyView.get());
    emptyView()->setHidden(true);
}

void ArticleDetailViewController::myRelyConfiger_sendBtnClick(ReplyBarController& controller) {
    if (!commentModel) return;
    commentModel->objectId = articleId;
    commentModel->objectType = CommentObjectType::kTheoryArticle;
    commentModel->content = controller.getSendContent();
    // The model is reused from send to send, so a target comment left from before is cleared and
    // the text goes to the article itself.
    commentModel->toCommentId.reset();
    commentModel->requestApi();
}

void ArticleDetailViewController::commentAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return presentLoadingTips("发送中...");
    // Any state after sending ends the progress tip, before another tip is shown.
    dismissTips();
    if (routine.state() == State::Failed) {
        myRelyConfiger->requestApiFail();
        return presentFailureTips("发表失败");
    }
    if (routine.state() != State::Succeeded) return;
    // The request can succeed while the server refuses the comment: code 0 accepts it, and any
    // other code is handled as a failure.
    const std::int64_t code = answerCode(routine);
    if (code != 0) {
        // The typed text stays in the bar for another try.
        myRelyConfiger->requestApiFail();
        // When the sensitive-word handling takes the answer, the general failure tip is skipped,
        // so the user does not get two messages.
        if (handleSensitiveWordWithPrj(&routine)) return;
        return presentFailureTips(answerMessage(routine, "发表失败"));
    }
    myRelyConfiger->requestApiSuc();
    presentSuccessTips("发表成功");
    // The comment count is not raised locally; it comes with the article fetched here.
    emptyViewClick();
}

void ArticleDetailViewController::articleReplyBtnClick(MyTheoryRelyConfiger&) {
    auto comments = pf::fw::makeBoard<ArticleReplyViewController>();
    // The id and type are set before the push, so the comment page has them when it starts to
    // load.
    comments->setObjectId(articleId);
    comments->setObjectType(CommentObjectType::kTheoryArticle);
    if (auto* navigation = navigationController()) navigation->pushViewController(comments, true);
}

void ArticleDetailViewController::articlePraiseBtnClick(MyTheoryRelyConfiger&) {
    // A visitor gets an alert and nothing is sent; the choice made there arrives in
    // alertView_clickedButtonAtIndex().
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    if (!createDiggModel) return;
    createDiggModel->objectId = articleId;
    createDiggModel->objectType = DiggObjectType::kTheoryArticle;
    createDiggModel->requestApi();
}

void ArticleDetailViewController::diggAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) return;
    // A second tap before the first was answered took its send's place; its own answer comes.
    if (routine.wasReplaced()) return;
    dismissTips();
    if (routine.state() == State::Failed) return presentFailureTips("点赞失败");
    if (routine.state() != State::Succeeded) return;
    // Tested before the code, so an article liked earlier gets its own message and not a failure
    // tip, whatever the code says.
    if (createDiggModel->isDigg) {
        presentSuccessTips("您已点赞");
    } else if (answerCode(routine) != 0) {
        return presentFailureTips(answerMessage(routine, "点赞失败"));
    } else {
        presentSuccessTips("点赞成功");
    }
    // Reached after a new like and after a repeated one; a refusal has already returned above.
    emptyViewClick();
}

void ArticleDetailViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    // The tag picks out the visitor alert, and index 1 leads to the login page; other buttons do
    // nothing here.
    if (alert.tag == VisitConfig::kAlertTag && index == 1) VisitConfig::pushLoginViewController(navigationController());
}

void ArticleDetailViewController::defaultMsgCenter(int command) {
    // 1 and 2 match the numbers given to the bar's left and right buttons in createViews().
    if (command == 1) {
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
    } else if (command == 2) {
        share();
    }
}

std::shared_ptr<DetailInfo> ArticleDetailViewController::shareInfo() const {
    auto info = std::make_shared<DetailInfo>();
    const auto title = entity ? entity->Title : std::nullopt;
    // The title serves as the shared content too. Without an article both stay unset and the page
    // address is empty, so sharing can be opened before the article arrives.
    info->Content = title;
    info->Title = title;
    if (image) info->ImgUrls = pf::fw::ObjectList{pf::fw::Object(pf::Value(*image))};
    info->PageUrl = entity && entity->SharedUrl ? *entity->SharedUrl : std::string();
    return info;
}

void ArticleDetailViewController::share() {
    auto social = SystemSocial::initWithViewController(std::dynamic_pointer_cast<pf::ui::ViewController>(shared_from_this()));
    // Filled before the share panel is shown, so it reflects the article on the page at the moment
    // of the tap.
    social->info = shareInfo();
    social->showSocialShare();
}
