/*
 * Builds the notice screen from a registered layout and drives it from two sources: screen signals
 * and the answers of its detail model. CreateViews has to come first, since it makes the model
 * that each later request goes through. WillAppear then asks for the notice, and the answer
 * returns as a routine message that toggles the loading and empty views and lets refreshUI lay out
 * title, page and attachment bar. From then on the web view consults this screen, as its delegate,
 * about what it may load.
 */
#include "app/shell/view/notice/NoticeDetailViewController.h"

#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/screen/widget/ViewToast.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/shell/view/notice/NoticeDocument.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

namespace {

// Shared by the bar's frame and its label: with 8 points kept free above and below, the label gets
// 80 - 16 = 64.
constexpr double kAttachBarHeight = 80;

// The title under the bar, the page below it and the attachment bar along the bottom.
void buildNoticeDetailLayout(pf::ui::LayoutLoad& load) {
    // These frames are only a starting point, because the title's real height is unknown until a
    // notice arrives. With a bar height of 64 the title starts at 76 and ends at 100, so the page
    // starts at 108; refreshUI moves the page once the title has grown.
    auto root = load.makeRootView();
    const double top = navigationBarHeight();
    const auto size = root->bounds().size;
    auto title = load.make<pf::ui::Label>(Rect(15, top + 12, size.width - 30, 24));
    title->setFont(pf::ui::Font::boldSystemFont(17));
    title->textColor = pf::ui::Color::hex(0x333333);
    title->numberOfLines = 0;
    title->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    root->addSubview(title);
    auto page = load.make<pf::ui::WebView>(Rect(0, title->frame().maxY() + 8, size.width, size.height - title->frame().maxY() - 8));
    page->setBackgroundColor(pf::ui::Color::clear());
    root->addSubview(page);
    auto bar = load.make<pf::ui::View>(Rect(0, size.height - kAttachBarHeight, size.width, kAttachBarHeight));
    bar->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    auto files = load.make<pf::ui::Label>(Rect(15, 8, size.width - 30, kAttachBarHeight - 16));
    files->setFont(pf::ui::Font::systemFont(13));
    files->textColor = pf::ui::Color::hex(0x666666);
    files->numberOfLines = 0;
    bar->addSubview(files);
    bar->setHidden(true);
    root->addSubview(bar);
    // The outlets are filled only when the layout is loaded for this screen type; otherwise they
    // stay null, which is why refreshUI checks them.
    if (auto* owner = load.owner<NoticeDetailViewController>()) {
        owner->titleLabel = title;
        owner->webView = page;
        owner->attachView = bar;
        owner->attachLabel = files;
    }
    load.addTopLevel(root);
}

// The name registered here must equal the nib name set in create(), or the screen would not find
// its layout.
PF_REGISTER_LAYOUT(NoticeDetailViewController::kLayout, buildNoticeDetailLayout);

}  // namespace

std::shared_ptr<NoticeDetailViewController> NoticeDetailViewController::create(std::optional<std::int64_t> noticeId) {
    auto screen = pf::fw::makeBoard<NoticeDetailViewController>();
    screen->setNibName(std::string(kLayout));
    screen->setNoticeId(noticeId);
    return screen;
}

// The cast is unchecked, so only PrjApiRoutine objects may be sent under this message name.
NoticeDetailViewController::NoticeDetailViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void NoticeDetailViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: createViews(); break;
    case ScreenSignal::WillAppear: requestNotice(); break;
    case ScreenSignal::FreeData:
        // Unregisters the screen so that the model no longer reports to it once its data is freed.
        if (noticeDetailModel) noticeDetailModel->removeObserver(this);
        break;
    default: break;
    }
}

void NoticeDetailViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("公告详情"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const double top = navigationBarHeight();
    const Rect below(0, top, view()->bounds().size.width, view()->bounds().size.height - top);
    emptyView()->setFrame(below);
    emptyView()->setEmptyImg(std::string("setting_notice_empty"), std::string("暂无消息公告"));
    emptyView()->textLab()->setFont(pf::ui::Font::systemFont(15));
    emptyView()->textLab()->textColor = pf::ui::Color::rgb255(85, 85, 85);
    if (!emptyView()->superview()) view()->addSubview(emptyView());
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    // The gesture's closure holds the screen weakly, so the view does not keep its own controller
    // alive; the raw pointer is used only after the lock shows that the screen still exists.
    emptyView()->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, this](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTap();
    }));
    emptyView()->setHidden(true);
    loadingView()->setFrame(below);
    if (!loadingView()->superview()) view()->addSubview(loadingView());
    loadingView()->setHidden(true);
    noticeDetailModel = ZTDataModel::modelWithObserver<NoticeDetailModel>(responderRef().lock());
}

void NoticeDetailViewController::requestNotice() {
    // A missing id is requested as 0. Without a model, before CreateViews, nothing is sent.
    if (noticeDetailModel) noticeDetailModel->getNoticeDetail(noticeId.value_or(0));
}

void NoticeDetailViewController::emptyViewTap() { requestNotice(); }

void NoticeDetailViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Routines that belong to another model are ignored, so they cannot toggle this screen's
    // views.
    if (!noticeDetailModel || !noticeDetailModel->isSelfApi(routine)) return;
    using State = pf::fw::MessageState;
    if (routine.state() == State::Sending) {
        // The loading view appears only while the model has no results, so asking again on a later
        // appearance does not cover a notice already shown.
        if (noticeDetailModel->resultArray.empty()) loadingView()->setHidden(false);
        return;
    }
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        dismissTips();
        // A successful answer may still carry no notice: the empty view then shows, and refreshUI
        // returns early.
        emptyView()->setHidden(noticeDetailModel->noticeDataEntity != nullptr);
        refreshUI();
    } else if (routine.state() == State::Failed) {
        ViewToast::makeTopSystemToast(view().get(), std::string(kFailureToast));
        // The empty view also serves as the retry button, as a tap on it sends the request again.
        emptyView()->setHidden(false);
    }
}

void NoticeDetailViewController::refreshUI() {
    const auto& notice = noticeDetailModel->noticeDataEntity;
    if (!notice || !titleLabel || !webView) return;
    titleLabel->setText(notice->Title.value_or(""));
    // The title must be resized before its lower edge is read, since the page's position and
    // height both derive from it.
    LabelAutoHeightAndWidth::autoHeight(titleLabel.get());
    Rect page = webView->frame();
    page.origin.y = titleLabel->frame().maxY() + 8;
    const double height = view()->bounds().size.height;
    const auto& files = noticeDetailModel->attachFileArray;
    if (!files.empty() && attachView && attachLabel) {
        // The page ends where the bar begins: in a view 800 high with the page at 108 and a bar of
        // 80, it gets 612.
        page.size.height = height - page.origin.y - attachView->frame().size.height;
        std::string names;
        // One name per line; a file without a name leaves a blank line.
        for (const auto& file : files) names += file->FileName.value_or("") + "\n";
        attachLabel->setText(names);
        attachView->setHidden(false);
    } else {
        if (attachView) attachView->setHidden(true);
        page.size.height = height - titleLabel->frame().maxY();
    }
    webView->setFrame(page);
    // Set before the load, so that the notice's own document is already put to the delegate.
    webView->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    webView->loadHTMLString(notice_document::page(notice->RichTextContent));
}

bool NoticeDetailViewController::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                                   const pf::ui::WebRequest& request,
                                                                                   pf::ui::WebViewNavigationType type) {
    const std::string scheme = request.scheme();
    // A link handed to the system successfully yields false, which keeps the web view on the
    // notice. A tapped link of another scheme, such as tel, falls through to loadsInside and is
    // refused there.
    if (type == pf::ui::WebViewNavigationType::LinkClicked && notice_document::opensOutside(scheme))
        return !pf::ui::Application::shared().openURL(request.url);
    return notice_document::loadsInside(request.url, scheme);
}
