/*
 * Shows the QR picture of the cached answer first and replaces it when a fresh one comes.
 * createViews makes the model and reads its cache, reloadQrcode sends the request, and
 * onPrjApiRoutine receives the outcome and sets picture, caption and loading view together. share
 * reads the same model, so what goes to the sheet follows the latest answer. After freeData the
 * model is null, which the later calls check for.
 */
#include "app/settings/view/ApplicationShareViewController.h"

#include "app/screen/extension/WholeLine.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ImageCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

ApplicationShareViewController::ApplicationShareViewController() {
    // The cast relies on the name: messages under this key must be PrjApiRoutine objects.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void ApplicationShareViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: createViews(); break;
    case ScreenSignal::DidAppear: reloadQrcode(); break;
    case ScreenSignal::FreeData: freeData(); break;
    default: break;
    }
}

void ApplicationShareViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("应用分享"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::nullopt, std::string("socialShare_share"), std::string("socialShare_share"), 2);
    const double top = navigationBarHeight();
    const auto screen = pf::ui::mainScreenBounds().size;
    const Rect content(0, top, screen.width, screen.height - top);
    auto loading = pf::ui::make<LoadDataView>(content);
    setLoadingView(loading);
    if (!qrcodeModel) qrcodeModel = ZTDataModel::modelWithObserver<ShareAppQRcodeModel>(responderRef().lock());
    // The cache has to be read before the views are built, because the picture's address and the
    // loading view's visibility come from it.
    qrcodeModel->loadCache();

    qrcodeView = pf::ui::make<pf::ui::View>(content);
    qrcodeView->setBackgroundColor(pf::ui::Color::rgba(0.945098, 0.945098, 0.945098));
    view()->addSubview(qrcodeView);
    // A 480-point screen has less room: the picture then spans 30 to 180 instead of 80 to 230.
    const double imageTop = screen.height == 480 ? 30 : 80;
    qrcodeImageView = pf::ui::make<pf::fw::CachingImageView>(Rect((screen.width - 150) / 2, imageTop, 150, 150));
    qrcodeImageView->userInteractionEnabled = true;
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    qrcodeImageView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) reloadQrcode();
    }));
    qrcodeImageView->GET(qrcodeModel->qrcodeSrc, true, nullptr);
    qrcodeView->addSubview(qrcodeImageView);
    qrcodeLabel = pf::ui::make<pf::ui::Label>();
    // The caption's 15 points are lower than its font's line.
    qrcodeLabel->setFrame(wholeLineFrame(Rect(0, qrcodeImageView->frame().maxY() + 15, screen.width, 15), qrcodeLabel->font()));
    qrcodeLabel->textAlignment = pf::ui::TextAlignment::Center;
    qrcodeView->addSubview(qrcodeLabel);
    // An address alone is not enough for the caption, which invites scanning: the picture itself
    // must be in the image cache.
    if (qrPictureCached()) {
        showScanCaption();
        qrcodeImageView->GET(qrcodeModel->qrcodeSrc, true, nullptr);
    }
    // Added last, it covers the QR view until an answer comes, unless an address was cached.
    view()->addSubview(loading);
    loading->setHidden(qrcodeModel->qrcodeSrc.has_value());
}

bool ApplicationShareViewController::qrPictureCached() const {
    return qrcodeModel && qrcodeModel->qrcodeSrc && pf::fw::ImageCache::shared().contains(*qrcodeModel->qrcodeSrc);
}

void ApplicationShareViewController::showScanCaption() {
    qrcodeLabel->setText(std::string(kScanText));
    qrcodeLabel->textColor = pf::ui::Color::white(0.2);
}

void ApplicationShareViewController::reloadQrcode() {
    if (qrcodeModel) qrcodeModel->getQRcode(std::nullopt);
}

void ApplicationShareViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Answers to other requests may pass through the same handler and are dropped here.
    if (!qrcodeModel || !qrcodeModel->isSelfApi(routine)) return;
    const auto failedPicture = pf::ui::Image::named("common_load_failed");
    switch (routine.state()) {
    case State::Succeeded:
        showScanCaption();
        qrcodeImageView->GET(qrcodeModel->qrcodeSrc, true, nullptr);
        loadingView()->setHidden(true);
        break;
    case State::Failed:
        // A failed request leaves a cached code usable. Without one the image view gets no address
        // but the failure picture, and the caption asks for a tap, which leads back to
        // reloadQrcode.
        if (qrPictureCached()) {
            showScanCaption();
            qrcodeImageView->GET(qrcodeModel->qrcodeSrc, true, failedPicture);
        } else {
            qrcodeImageView->GET(std::nullopt, true, failedPicture);
            qrcodeLabel->setText(std::string(kRetryText));
            qrcodeLabel->textColor = pf::ui::Color::white(0.6);
        }
        // Hidden after a failure too, or it would cover the picture that takes the retry tap.
        loadingView()->setHidden(true);
        break;
    default: break;
    }
}

void ApplicationShareViewController::freeData() {
    // The model is shared and may outlive this screen's pointer, so the observer is taken off
    // before the pointer is dropped.
    if (qrcodeModel) qrcodeModel->removeObserver(this);
    qrcodeModel.reset();
}

std::shared_ptr<DetailInfo> ApplicationShareViewController::shareDescription() const {
    auto info = std::make_shared<DetailInfo>();
    const auto src = qrcodeModel ? qrcodeModel->qrcodeSrc : std::nullopt;
    // Without an address ImgUrls is left alone, and the share has no picture to fetch.
    if (src && !src->empty()) info->ImgUrls = pf::fw::ObjectList{pf::fw::Object(pf::Value(*src))};
    info->Content = pf::format("%@", AppConfig::shareInstance().ProjectTitle.value_or("(null)"));
    info->PageUrl = qrcodeModel ? qrcodeModel->shareUrl : std::nullopt;
    return info;
}

std::shared_ptr<SystemSocial> ApplicationShareViewController::share() {
    auto social = SystemSocial::initWithViewController(shared_from_this());
    social->info = shareDescription();
    // Set before showSocialShare, which reads it while choosing the picture.
    social->fromSetting = true;
    social->showSocialShare();
    return social;
}

void ApplicationShareViewController::defaultMsgCenter(int command) {
    if (command == 2) share();
    else BaseViewController::defaultMsgCenter(command);
}
