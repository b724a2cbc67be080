/*
 * Builds the share panel, slides it in and out over the key window, and carries out the target
 * that is tapped. init() makes the whole view tree off screen and packs the available targets into
 * a grid of four columns; showSocialShare then attaches and raises it. A tap on a button goes by
 * its tag through socialShareBtnDeal, which composes the message from `info`, hands it on and
 * hides the panel. Since `info` is read at the tap, it can be set after init(), and each sender
 * copes with it being absent.
 */
#include "app/settings/share/SocialShareView.h"

#include "app/service/config/AppConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/settings/share/CommenMessage.h"
#include "app/settings/share/CommonActivity.h"
#include "app/settings/share/CommonDataShare.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf8.h"
#include "platform/framework/ImageCache.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/ShareClient.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using pf::ui::Rect;

namespace {

struct Target {
    const char* icon;
    const char* caption;
};

// The order is binding: entry i gets the tag kFirstTag + i, and isTargetShown and
// socialShareBtnDeal switch on those tags. Moving an entry means moving its cases too.
constexpr Target kTargets[SocialShareView::kTargetCount] = {
    {"socialShare_WeixiSession", "微信好友"}, {"socialShare_WeixiTimeLine", "微信朋友圈"},
    {"socialShare_SinaWeibo", "新浪微博"},    {"socialShare_QQ", "QQ好友"},
    {"socialShare_QQSpace", "QQ空间"},        {"socialShare_copyLink", "复制链接"},
    {"socialShare_chrom", "浏览器打开"},
};

constexpr double kCellHeight = 137;
constexpr double kButtonSize = 56;
// Distance from the body's lower edge to the bottom of the screen when the panel is up. The cancel
// bar starts kBarGap lower, which leaves it 53 - 5 = 48 points.
constexpr double kBottomGap = 53;
constexpr double kBarGap = 5;

std::string textOf(const std::optional<std::string>& text) { return text.value_or("(null)"); }

pf::ui::Size screenSize() { return pf::ui::mainScreenBounds().size; }

}  // namespace

// Set-up is separate from construction because it calls weak_from_this, which yields nothing until
// a shared_ptr owns the panel.
std::shared_ptr<SocialShareView> SocialShareView::init() {
    auto panel = pf::ui::make<SocialShareView>();
    CommonDataShare::sharedInstance().isSelectedSocialShareSinaWeibo = 0;
    panel->initSocialShareView();
    return panel;
}

// WeChat and QQ targets depend on the installed application and the microblog on a configured key;
// copying the link and opening it need neither, so they fall to the default.
bool SocialShareView::isTargetShown(int tag) {
    auto& platforms = pf::outside::OpenPlatform::shared();
    switch (tag) {
    case 101:
    case 102: return platforms.isWeChatInstalled();
    case 103: return !AppConfig::shareInstance().sinaAppKey.value_or("").empty();
    case 104:
    case 105: return platforms.isQQInstalled();
    default: return true;
    }
}

void SocialShareView::initSocialShareView() {
    const auto screen = screenSize();
    setFrame(Rect(0, 0, screen.width, screen.height));
    setBackgroundColor(pf::ui::Color::rgba(0, 0, 0, 0.4));
    // The panel owns the recogniser and the buttons, and these own their callbacks. A strong
    // pointer in a callback would close that circle and keep the panel alive for good.
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    auto tap = std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer& gesture) {
        if (auto self = std::static_pointer_cast<SocialShareView>(weak.lock())) self->viewTapGr(gesture.locationInView(self.get()));
    });
    addGestureRecognizer(tap);

    // Starts 1.5 points below the screen's lower edge, out of sight until showSocialShare raises
    // it.
    body_ = pf::ui::make<pf::ui::View>(Rect(0, screen.height + 1.5, screen.width, kBodyHeight));
    body_->setBackgroundColor(pf::ui::Color::hex(0xEDEDED));
    addSubview(body_);
    auto heading = pf::ui::make<pf::ui::Label>(Rect(10, 15, 80, 15));
    heading->setText(std::string("分享到"));
    heading->textColor = pf::ui::Color::white(119 / 255.0);
    heading->setFont(pf::ui::Font::systemFont(14));
    body_->addSubview(heading);

    for (int i = 0; i < kTargetCount; ++i) {
        auto button = pf::ui::make<pf::ui::Button>(Rect(0, 0, kButtonSize, kButtonSize));
        button->tag = kFirstTag + i;
        button->setImage(pf::ui::Image::named(kTargets[i].icon));
        // Copied to a local so that the callback holds a plain number and not the button that owns
        // it.
        const int tag = button->tag;
        button->addTarget(button.get(), [weak, tag](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto self = std::static_pointer_cast<SocialShareView>(weak.lock())) self->socialShareBtnDeal(tag);
        }, pf::ui::ControlEventTouchUpInside);
        auto caption = pf::ui::make<pf::ui::Label>();
        caption->setText(std::string(kTargets[i].caption));
        caption->textColor = pf::ui::Color::hex(0xB2B2B2);
        caption->setFont(pf::ui::Font::systemFont(12));
        caption->sizeToFit();
        body_->addSubview(button);
        body_->addSubview(caption);
        buttons_.push_back(button);
        captions_.push_back(caption);
    }
    const double captionHeight = captions_.front()->frame().size.height;
    // Shares the height left over by two rows among three gaps. A row is the caption plus 63, the
    // 56-point button and 7 points between them: a caption of 15 makes 78, so two rows take 156.
    gap_ = (kBodyHeight - 2 * (captionHeight + 63)) / 3;
    const double cellWidth = screen.width / 4;
    for (int i = 0; i < kTargetCount; ++i)
        slots_.push_back(TmpRect::initWithFram(Rect(cellWidth * (i % 4), kCellHeight * (i / 4), cellWidth, kCellHeight)));
    for (std::size_t i = 0; i < buttons_.size(); ++i) placeCell(i, i);

    cancelBar_ = pf::ui::make<pf::ui::View>(Rect(0, body_->frame().maxY() + kBarGap, screen.width, kCancelHeight));
    cancelBar_->setBackgroundColor(pf::ui::Color::whiteColor());
    auto cancel = pf::ui::make<pf::ui::Button>(Rect(0, 0, screen.width, kCancelHeight));
    cancel->setTitle(std::string("取消"));
    cancel->setTitleColor(pf::ui::Color::hex(0x333333));
    cancel->addTarget(cancel.get(), [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = std::static_pointer_cast<SocialShareView>(weak.lock())) self->hideSocialShare();
    }, pf::ui::ControlEventTouchUpInside);
    cancelBar_->addSubview(cancel);
    addSubview(cancelBar_);
    // Comes last because it moves buttons and captions into slots and may shrink the body, all of
    // which must exist by now.
    showUPdate();
}

// The button and caption of a target in a slot of the grid, as the first layout places them.
void SocialShareView::placeCell(std::size_t target, std::size_t slot) {
    const Rect cell = slots_[slot].rect();
    const bool firstRow = slot < 4;
    auto& button = buttons_[target];
    auto& caption = captions_[target];
    // The first row also clears the heading. With a gap of 20 its buttons start at 0 + 35, and
    // those of the second row at 137 + 10 = 147.
    const double buttonTop = cell.origin.y + (firstRow ? gap_ + 15 : gap_ / 2);
    button->setFrame(Rect(cell.origin.x + (cell.size.width - kButtonSize) / 2, buttonTop, kButtonSize, kButtonSize));
    const auto size = caption->frame().size;
    // Centred by the caption's own width, which sizeToFit has set, so captions of different
    // lengths sit in the middle of their cells.
    caption->setFrame(Rect(cell.origin.x + (cell.size.width - size.width) / 2, button->frame().maxY() + 7, size.width, size.height));
}

void SocialShareView::showUPdate() {
    // Next free slot. It advances only for shown targets, so hidden ones leave no hole: without
    // WeChat the third target moves to slot 0 and the last to slot 4.
    std::size_t next = 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool shown = isTargetShown(buttons_[i]->tag);
        buttons_[i]->setHidden(!shown);
        captions_[i]->setHidden(!shown);
        if (shown) placeCell(i, next++);
    }
    // More than four targets need the second row and the full height.
    if (next > 4) return;
    Rect frame = body_->frame();
    // The top goes down by as much as the height shrinks, so the lower edge stays and the cancel
    // bar below still fits. With a height of 300 and a gap of 20, the top moves 140 and 160
    // remain.
    frame.origin.y += (kBodyHeight - gap_) / 2;
    frame.size.height = (kBodyHeight + gap_) / 2;
    body_->setFrame(frame);
}

void SocialShareView::showSocialShare() {
    auto* window = pf::ui::Window::keyWindow();
    if (!window) return;
    const auto screen = screenSize();
    Rect frame = body_->frame();
    // Puts the panel back below the screen before it is attached, so the slide starts there
    // whatever position it had.
    frame.origin.y = screen.height + 1.5;
    body_->setFrame(frame);
    cancelBar_->setFrame(Rect(0, frame.maxY() + kBarGap, screen.width, kCancelHeight));
    window->addSubview(shared_from_this());
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    pf::ui::animate(kSlideSeconds, [weak, screen] {
        auto self = std::static_pointer_cast<SocialShareView>(weak.lock());
        if (!self) return;
        Rect body = self->body_->frame();
        // Uses the body's present height, so a one-row panel also ends 53 above the bottom: 160
        // high on a 568 screen, it stops at 355 and the bar at 520.
        body.origin.y = screen.height - kBottomGap - body.size.height;
        self->body_->setFrame(body);
        self->cancelBar_->setFrame(Rect(0, body.maxY() + kBarGap, screen.width, kCancelHeight));
    });
}

void SocialShareView::hideSocialShare() {
    // Another tap while the panel slides out must not start a second animation and removal.
    if (hiding_) return;
    hiding_ = true;
    const auto screen = screenSize();
    // Held strongly here, unlike in the other callbacks: the panel has to live until the
    // animation's end has taken it off the window.
    auto self = std::static_pointer_cast<SocialShareView>(shared_from_this());
    pf::ui::animate(
        kSlideSeconds,
        [self, screen] {
            Rect body = self->body_->frame();
            body.origin.y = screen.height + 1.5;
            self->body_->setFrame(body);
            self->cancelBar_->setFrame(Rect(0, body.maxY() + kBarGap, screen.width, kCancelHeight));
        },
        [self](bool) { self->removeFromSuperview(); });
}

void SocialShareView::viewTapGr(pf::ui::Point location) {
    // The location is in the panel's coordinates, and so are both frames, as these views are its
    // direct subviews. Only a tap on the dimmed area outside them closes the panel.
    if (body_->frame().contains(location) || cancelBar_->frame().contains(location)) return;
    hideSocialShare();
}

std::string SocialShareView::topic() {
    const auto hometown = pf::UserDefaults::standard().string("MainViewControll_Hometown");
    return pf::format("#%@#", hometown.value_or("(null)"));
}

std::string SocialShareView::summary() const {
    std::string text = pf::format("%@ %@", topic(), textOf(info ? info->Content : std::nullopt));
    // Lengths are in UTF-16 units. A text of 140 or more is cut to 136, which makes 139 with the
    // dots; a shorter one is kept whole and gets the dots as well.
    if (pf::utf16Length(text) >= 140) text = pf::utf16Cut(text, 136);
    return text + "...";
}

std::string SocialShareView::weiboText() const {
    const std::string page = info && info->PageUrl ? *info->PageUrl : std::string();
    std::string text = pf::format("%@ %@", topic(), textOf(info ? info->Title : std::nullopt));
    if (!page.empty() && pf::utf16Length(text) >= 139) {
        // A page address of 137 characters or more leaves no room: only the address goes.
        const std::size_t room = pf::utf16Length(page) < 137 ? 137 - pf::utf16Length(page) : 0;
        text = pf::utf16Cut(text, room) + "...";
    }
    return pf::format("%@\n%@", text, textOf(info ? info->PageUrl : std::nullopt));
}

std::optional<std::string> SocialShareView::imageAddress() const {
    if (!info) return std::nullopt;
    // The first picture of the content wins over the cover; either way the result may be unset,
    // and callers handle that.
    if (auto first = info->firstImageUrl()) return first;
    return info->RecommendCoverImg;
}

void SocialShareView::socialShareBtnDeal(int tag) {
    // Whether WeChat or QQ is installed is asked again at the tap, as it may have changed since
    // the grid was laid out; the user then gets a tip in place of a share.
    auto& platforms = pf::outside::OpenPlatform::shared();
    switch (tag) {
    case 101:
    case 102:
        if (!platforms.isWeChatInstalled()) CommenMessage::showTipMessage(kNoWeChat);
        else shareLink(tag, summary());
        break;
    case 103: sendWeibo(); break;
    case 104:
        if (!platforms.isQQInstalled()) CommenMessage::showTipMessage(kNoQQ);
        else sendQQNews();
        break;
    case 105:
        if (!platforms.isQQInstalled()) CommenMessage::showTipMessage(kNoQQ);
        else shareLink(tag, summary());
        break;
    case 106: copyLink(); break;
    case 107:
        // Only a web address leaves the application.
        if (info && ChromeActivity::isWebAddress(info->PageUrl)) pf::ui::Application::shared().openURL(*info->PageUrl);
        break;
    default: break;
    }
    // Runs for each tag, also after a mere tip. The tip sits on the key window and not in the
    // panel, so it stays visible while the panel leaves.
    hideSocialShare();
}

void SocialShareView::shareLink(int tag, const std::string& text) {
    using pf::outside::ShareTarget;
    // Missing fields go as empty strings here, whereas the composed text shows "(null)" for them.
    pf::outside::LinkMessage message;
    message.text = text;
    message.image = imageAddress().value_or("");
    message.title = info && info->Title ? *info->Title : std::string();
    message.url = info && info->PageUrl ? *info->PageUrl : std::string();
    // The WeChat conversation has its own path: it also carries the default text and logs the
    // outcome, while the other two targets ignore theirs.
    if (tag == 101) {
        message.defaultText = text;
        pf::outside::ShareClient::shared().shareLink(ShareTarget::WeChatSession, message, true, [](const auto& error) {
            if (!error) ZTLOG("分享成功");
            else ZTLOG("分享失败,错误码:%d,错误描述:%@", error->code, error->description);
        });
        return;
    }
    if (tag == 105) message.description = AppConfig::shareInstance().socialShareContent.value_or("");
    // Whatever is not 102 goes to QZone; socialShareBtnDeal sends only 105 this way.
    const auto target = tag == 102 ? ShareTarget::WeChatTimeline : ShareTarget::QZone;
    pf::outside::ShareClient::shared().shareLink(target, message, true, [](const auto&) {});
}

void SocialShareView::sendWeibo() {
    pf::outside::WeiboMessage message;
    message.text = weiboText();
    message.authorisation = pf::outside::WeiboAuthorisationRequest{info && info->PageUrl ? *info->PageUrl : std::string(), "all"};
    message.userInfo = pf::Value::object({{"ShareMessageFrom", "SocialShareView"},
                                          {"Other_Info_1", 123},
                                          {"Other_Info_2", pf::Value(pf::ValueList{pf::Value("obj1"), pf::Value("obj2")})},
                                          {"Other_Info_3", pf::Value::object({{"key1", "obj1"}, {"key2", "obj2"}})}});
    // Captures nothing from the panel, so it can run after the panel has gone. Both ways below use
    // it, and it sets the shared flag as soon as the request is handed over, without waiting for
    // an outcome.
    auto send = [](pf::outside::WeiboMessage ready) {
        auto& platforms = pf::outside::OpenPlatform::shared();
        platforms.enableWeiboDebugMode(true);
        platforms.sendWeiboRequest(ready);
        CommonDataShare::sharedInstance().isSelectedSocialShareSinaWeibo = 1;
    };
    const auto address = imageAddress();
    if (!address || address->empty()) {
        // With no picture to fetch, the message goes at once.
        send(std::move(message));
        return;
    }
    // The picture comes through the image cache; the message waits for it, not the main loop.
    pf::fw::ImageCache::shared().load(*address, pf::fw::ImageCache::Fetched::Keep,
                                      [message, send](std::shared_ptr<pf::ui::Image> picture) mutable {
                                          // If the picture could not be loaded, the message still
                                          // goes, without image data. The callback works on its
                                          // own copy of the message, since this method has long
                                          // returned.
                                          if (picture) message.imageData = picture->pngData();
                                          send(std::move(message));
                                      });
}

void SocialShareView::sendQQNews() {
    auto& platforms = pf::outside::OpenPlatform::shared();
    // The application id is set before each send, and an unset one is passed as empty.
    platforms.setUpQQ(AppConfig::shareInstance().qqAppid.value_or(""));
    platforms.sendQQNews({info && info->PageUrl ? *info->PageUrl : std::string(),
                          info && info->Title ? *info->Title : std::string(), summary(), imageAddress().value_or("")});
}

void SocialShareView::copyLink() {
    // Tested from left to right, so PageUrl is read only when `info` exists. The tips are those of
    // CopyLinkActivity, which keeps both ways of copying alike for the user.
    if (!info || !info->PageUrl || info->PageUrl->empty()) {
        CommenMessage::showTipMessage(CopyLinkActivity::kNotCopied);
        return;
    }
    pf::ui::Pasteboard::general().setString(*info->PageUrl);
    CommenMessage::showTipMessage(CopyLinkActivity::kCopied);
}
