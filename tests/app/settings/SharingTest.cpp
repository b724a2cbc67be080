// Sharing: the share sheet's items and its two activities with their tips, application sharing
// in its states with the per-account answer, and the share panel with its targets and sends.
#include <gtest/gtest.h>

#include "app/settings/share/CommenMessage.h"
#include "app/settings/share/CommonActivity.h"
#include "app/settings/share/SocialShareView.h"
#include "app/settings/share/SystemSocial.h"
#include "app/settings/view/ApplicationShareViewController.h"
#include "platform/foundation/Utf8.h"
#include "platform/framework/ImageCache.h"
#include "platform/outside/OpenPlatform.h"
#include "platform/outside/ShareClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "tests/app/settings/SettingsTestSupport.h"
#include "tests/support/Shots.h"

using namespace settings_test;
using pf::ui::ActivityItem;

namespace {

// Drives sharing with stubbed network answers and a clock the tests move with pass(), then reads
// what reached the screen, the pasteboard, the opened addresses and the recorded client calls. The
// Sharing fixture scripts the QR code answer, can store it for the signed-in account and finds the
// presented sheet; SheetItems runs it over a table of picture cases. Panel builds on the same
// fixture, but opens the app's own share panel with a chosen set of installed clients. Steps
// depend on order: rules and cached pictures go in before a screen is pushed, and time has to pass
// before answers, slides and tips are checked.
constexpr const char* kQr = "http://server/static/qr.png";
constexpr const char* kPage = "http://server/settings/download.html";

std::shared_ptr<pf::ui::Image> picture() { return pf::ui::Image::named("set_about_logo37"); }

std::vector<ActivityItem::Kind> kinds(const std::vector<ActivityItem>& items) {
    std::vector<ActivityItem::Kind> out;
    for (const auto& item : items) out.push_back(item.kind);
    return out;
}

class Sharing : public SettingsFixture {
protected:
    // The cast gives null when nothing is presented or when it is another kind of controller, so
    // tests assert on it before reading items. It needs an earlier push(), which is what creates
    // the navigation controller.
    std::shared_ptr<pf::ui::ActivityViewController> sheet() {
        return std::dynamic_pointer_cast<pf::ui::ActivityViewController>(navigation->presentedViewController());
    }
    // The 37 in the path is the project id that SettingsFixture::SetUp sets; with another id the
    // rule would not match the screen's request.
    void answerQr(StubAnswer answer) { http->on("POST", "/v1/37/common/qrcode", std::move(answer)); }
    static StubAnswer qrAnswer(const std::string& page = kPage) {
        return StubAnswer::envelope(Value::object({{"SharedUrl", page}, {"CodeSrc", kQr}}));
    }
    // A stored answer of the account, as an earlier visit leaves it.
    void storeAnswer() {
        answerQr(qrAnswer());
        auto model = ZTDataModel::modelWithObserver<ShareAppQRcodeModel>(nullptr);
        // The model is made without an observer: only the answer it stores matters here, not a
        // screen reacting to it.
        model->getQRcode(std::nullopt);
        // The answer has to arrive and be stored before the rules go, or there would be nothing
        // for later loads to find.
        pass(0.3);
        // Dropping the rule leaves each test to script its own next answer, usually a failure.
        http->clearRules();
    }
};

// One row: which picture sources are filled in, whether the share comes from the settings, and the
// item kinds expected in their order.
struct ItemsCase {
    bool photo;
    bool cover;
    bool fromSetting;
    std::vector<ActivityItem::Kind> items;
};

class SheetItems : public Sharing, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(SheetItems, FollowThePictureRules) {
    // Storing the picture under the same address as the share's image lets it come from the cache;
    // the test adds no answer for a download.
    pf::fw::ImageCache::shared().storeImage(picture(), kQr);
    auto screen = push(pf::fw::makeBoard<BaseViewController>());
    auto share = SystemSocial::initWithViewController(screen);
    share->info->Content = "培训学校";
    share->info->PageUrl = kPage;
    if (GetParam().photo) share->info->ImgUrls = pf::fw::ObjectList{pf::fw::Object(Value(kQr))};
    // Photo and cover use different fields but the same cached address, so a row without an image
    // shows that the source was passed over, not that loading failed.
    if (GetParam().cover) share->info->RecommendCoverImg = kQr;
    share->fromSetting = GetParam().fromSetting;
    share->showSocialShare();
    pass(0.5);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(kinds(sheet()->activityItems()), GetParam().items);
    EXPECT_EQ(sheet()->activityItems().front().text, "培训学校");
    // An ASSERT, because the next two lines index into the list and must not run on a shorter one.
    ASSERT_EQ(sheet()->applicationActivities().size(), 2u);
    EXPECT_EQ(sheet()->applicationActivities()[0]->activityType(), "CopyLinkActivity");
    EXPECT_EQ(sheet()->applicationActivities()[1]->activityType(), "ChromeActivity");
}

using K = ActivityItem::Kind;
// The second and third rows differ only in fromSetting: a cover adds the image when it is false
// and is left out when it is true. A photo, as in the first row, is used even when it is true.
INSTANTIATE_TEST_SUITE_P(Cases, SheetItems,
                         ::testing::Values(ItemsCase{true, false, true, {K::Text, K::URL, K::Image}},
                                           ItemsCase{false, true, false, {K::Text, K::URL, K::Image}},
                                           ItemsCase{false, true, true, {K::Text, K::URL}},
                                           ItemsCase{false, false, false, {K::Text, K::URL}}));

TEST_F(Sharing, APictureThatDoesNotComeLeavesTheSheetWithTextAndPage) {
    auto screen = push(pf::fw::makeBoard<BaseViewController>());
    auto share = SystemSocial::initWithViewController(screen);
    share->info->Content = "培训学校";
    // Nothing is cached for this address, and PageUrl stays unset. The sheet must still open,
    // though neither an image nor a page can join the text.
    share->info->ImgUrls = pf::fw::ObjectList{pf::fw::Object(Value("http://server/missing.png"))};
    share->showSocialShare();
    pass(1);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(kinds(sheet()->activityItems()), (std::vector<K>{K::Text})) << "no page address: the text alone";
}

TEST_F(Sharing, TheActivitiesPerformWithAnyItemAndKeepTheLastOfEachKind) {
    CopyLinkActivity copy;
    EXPECT_TRUE(copy.canPerformWithActivityItems({ActivityItem::makeText("t")}));
    EXPECT_FALSE(copy.canPerformWithActivityItems({}));
    copy.prepareWithActivityItems({ActivityItem::makeURL("http://a"), ActivityItem::makeText("t"), ActivityItem::makeURL("http://b")});
    EXPECT_EQ(copy.url, std::optional<std::string>("http://b"));
    EXPECT_EQ(copy.title, std::optional<std::string>("t"));
}

TEST_F(Sharing, CopyLinkCopiesOrSaysItCouldNotAndTheTipFades) {
    // Tips are looked up in the window, so a screen is shown first even though the activities are
    // used without a sheet.
    show(pf::ui::make<pf::ui::ViewController>());
    CopyLinkActivity empty;
    // With a text and no address there is nothing to copy, so the pasteboard, emptied by the
    // fixture, has to stay empty.
    empty.prepareWithActivityItems({ActivityItem::makeText("t")});
    empty.performActivity();
    EXPECT_FALSE(pf::ui::Pasteboard::general().string());
    EXPECT_TRUE(tipShows(CopyLinkActivity::kNotCopied));
    CopyLinkActivity copy;
    copy.prepareWithActivityItems({ActivityItem::makeURL(kPage)});
    copy.performActivity();
    EXPECT_EQ(pf::ui::Pasteboard::general().string(), std::optional<std::string>(kPage));
    EXPECT_EQ(copy.finishedCompleted(), std::optional<bool>(true));
    // Called directly to get hold of the tip itself, whose place and removal are checked below.
    auto tip = CommenMessage::showTipMessage(CopyLinkActivity::kCopied);
    const auto screen = pf::ui::mainScreenBounds().size;
    // On the 568 point high phone the tip's top is at 468, and its middle at 160 of 320.
    EXPECT_DOUBLE_EQ(tip->frame().origin.y, screen.height - 100);
    EXPECT_DOUBLE_EQ(tip->frame().midX(), screen.width / 2);
    pass(2.6);
    EXPECT_FALSE(tip->superview()) << "gone after 2.5 s";
}

// The same activity is prepared twice, and the list of opened addresses is read once at the end:
// tel:123 must have left no entry, and the page exactly one.
TEST_F(Sharing, TheBrowserOpensWebAddressesOnly) {
    ChromeActivity browser;
    browser.prepareWithActivityItems({ActivityItem::makeURL("tel:123")});
    browser.performActivity();
    browser.prepareWithActivityItems({ActivityItem::makeURL(kPage)});
    browser.performActivity();
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{kPage}));
}

TEST_F(Sharing, AFirstVisitWithoutNetworkShowsTheFailurePictureAndRetriesOnATap) {
    // The failure comes after 1 s while push() lets only 0.1 s pass, which leaves the loading view
    // up for the first check. The 1.5 s further down then goes past the failure.
    answerQr(StubAnswer::failure().after(1));
    auto screen = push(pf::fw::makeBoard<ApplicationShareViewController>());
    EXPECT_FALSE(screen->loadingView()->hidden());
    tc::test::shot(*window, "settings_sharing_loading");
    pass(1.5);
    EXPECT_TRUE(screen->loadingView()->hidden());
    EXPECT_EQ(screen->qrcodeLabel->text(), ApplicationShareViewController::kRetryText);
    EXPECT_EQ(screen->qrcodeImageView->image(), pf::ui::Image::named("common_load_failed"));
    tc::test::shot(*window, "settings_sharing_failed");
    // Counted before the tap, so the test checks for one more request whatever number the first
    // appearance sent.
    const auto sent = http->requestsTo("/v1/37/common/qrcode").size();
    pf::ui::tap(*screen->qrcodeImageView);
    pass(0.5);
    EXPECT_EQ(http->requestsTo("/v1/37/common/qrcode").size(), sent + 1);
}

TEST_F(Sharing, AStoredAnswerWithItsPictureShowsAtOnceAndStaysOffline) {
    storeAnswer();
    // The stored answer holds only the picture's address; the picture itself must be in the image
    // cache to show without network.
    pf::fw::ImageCache::shared().storeImage(picture(), kQr);
    answerQr(StubAnswer::failure());
    auto screen = push(pf::fw::makeBoard<ApplicationShareViewController>());
    EXPECT_TRUE(screen->loadingView()->hidden());
    EXPECT_EQ(screen->qrcodeLabel->text(), ApplicationShareViewController::kScanText);
    // Gives the failing request time to come back: its failure must not replace what the stored
    // answer already shows.
    pass(0.5);
    EXPECT_EQ(screen->qrcodeLabel->text(), ApplicationShareViewController::kScanText);
    EXPECT_TRUE(screen->qrcodeImageView->image());
}

// Differs from the test above by the missing cached picture. The stored answer still keeps the
// loading view hidden, but the label ends on the retry text.
TEST_F(Sharing, AStoredAnswerWithoutItsPictureShowsTheFailureOffline) {
    storeAnswer();
    answerQr(StubAnswer::failure());
    auto screen = push(pf::fw::makeBoard<ApplicationShareViewController>());
    EXPECT_TRUE(screen->loadingView()->hidden());
    pass(0.5);
    EXPECT_EQ(screen->qrcodeLabel->text(), ApplicationShareViewController::kRetryText);
}

TEST_F(Sharing, AFreshAnswerIsAskedAtEveryAppearanceAndSharedWithTheTitle) {
    answerQr(qrAnswer());
    auto screen = push(pf::fw::makeBoard<ApplicationShareViewController>());
    pass(0.5);
    EXPECT_EQ(screen->qrcodeLabel->text(), ApplicationShareViewController::kScanText);
    EXPECT_EQ(screen->qrcodeModel->shareUrl, std::optional<std::string>(kPage));
    EXPECT_FALSE(http->last("/v1/37/common/qrcode").formValue("url")) << "no address asked for";
    // Covering the screen and popping back makes it appear a second time, which must send the
    // second request.
    auto other = push(pf::fw::makeBoard<BaseViewController>());
    navigation->popViewControllerAnimated(false);
    pass(0.5);
    EXPECT_EQ(http->requestsTo("/v1/37/common/qrcode").size(), 2u);
    const auto info = screen->shareDescription();
    EXPECT_EQ(info->Content, std::optional<std::string>("培训学校"));
    EXPECT_EQ(info->PageUrl, std::optional<std::string>(kPage));
    EXPECT_EQ(info->firstImageUrl(), std::optional<std::string>(kQr));
    EXPECT_TRUE(screen->share()->fromSetting);
}

TEST_F(Sharing, BeforeAnyAnswerTheShareCarriesTheTitleAlone) {
    // No answer arrives, so page and picture stay unknown when the right button is tapped; the
    // title is there without them.
    answerQr(StubAnswer::silence());
    auto screen = push(pf::fw::makeBoard<ApplicationShareViewController>());
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    pass(0.5);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(kinds(sheet()->activityItems()), (std::vector<K>{K::Text}));
    EXPECT_EQ(sheet()->activityItems().front().text, "培训学校");
}

TEST_F(Sharing, EachAccountKeepsItsOwnAnswer) {
    storeAnswer();
    signInAs("newcomer");
    auto model = ZTDataModel::modelWithObserver<ShareAppQRcodeModel>(nullptr);
    // The same model is loaded under both accounts. For newcomer it finds no address; back on
    // learner the stored one returns, so signing in as someone else did not erase it.
    model->loadCache();
    EXPECT_FALSE(model->qrcodeSrc);
    signInAs("learner");
    model->loadCache();
    EXPECT_EQ(model->qrcodeSrc, std::optional<std::string>(kQr));
}

class Panel : public Sharing {
protected:
    std::shared_ptr<SocialShareView> open(bool chat, bool qq, const std::string& weiboKey = "") {
        // Decides which clients count as installed, and has to run before the panel is built and
        // shown.
        pf::outside::OpenPlatform::shared().loadScript(Value::object({{"weChatInstalled", chat}, {"qqInstalled", qq}}));
        AppConfig::shareInstance().sinaAppKey = weiboKey;
        show(pf::ui::make<pf::ui::ViewController>());
        auto panel = SocialShareView::init();
        // Each open() makes new info, so a test may change the title, content or page of one panel
        // without touching the next.
        panel->info = std::make_shared<DetailInfo>();
        panel->info->Title = "应用分享";
        panel->info->Content = "随时随地学习";
        panel->info->PageUrl = kPage;
        panel->showSocialShare();
        return panel;
    }
    // Tags come in button order with hidden buttons skipped, so the result shows which targets are
    // offered, not where they sit.
    static std::vector<int> shownTags(SocialShareView& panel) {
        std::vector<int> out;
        for (const auto& button : panel.targetButtons())
            if (!button->hidden()) out.push_back(button->tag);
        return out;
    }
};

TEST_F(Panel, OffersTheInstalledTargetsPackedIntoTheFirstSlots) {
    auto panel = open(false, true, "weibo-key");
    EXPECT_EQ(shownTags(*panel), (std::vector<int>{103, 104, 105, 106, 107}));
    // Without WeChat the buttons 101 and 102 are hidden, so the microblog, at index 2, moves up to
    // slot 0 instead of leaving a gap.
    EXPECT_EQ(panel->targetButtons()[2]->frame().midX(), panel->slots()[0].rect().midX()) << "the microblog in the first slot";
    EXPECT_DOUBLE_EQ(panel->body()->frame().size.height, SocialShareView::kBodyHeight);
    pass(0.5);
    tc::test::shot(*window, "settings_share_panel");
}

TEST_F(Panel, FourTargetsOrFewerGetTheSmallerBodyAndItSlidesOnTheClock) {
    auto panel = open(true, false);
    EXPECT_EQ(shownTags(*panel), (std::vector<int>{101, 102, 106, 107}));
    // Four targets are the upper limit for the smaller body; the five in the test above get the
    // full height.
    EXPECT_DOUBLE_EQ(panel->body()->frame().size.height, (SocialShareView::kBodyHeight + panel->gap()) / 2);
    const double height = pf::ui::mainScreenBounds().size.height;
    pass(0.4);
    // Once the slide is over, the body ends at 515 and the cancel bar starts at 520 on the 568
    // point screen.
    EXPECT_DOUBLE_EQ(panel->body()->frame().maxY(), height - 53);
    EXPECT_DOUBLE_EQ(panel->cancelBar()->frame().origin.y, height - 48);
    // The tap only starts the way out: the panel keeps its superview until the slide ends, which
    // the next 0.4 s covers.
    pf::ui::tapAt(*window, {160, 100});
    EXPECT_TRUE(panel->superview()) << "still sliding away";
    pass(0.4);
    EXPECT_FALSE(panel->superview());
}

TEST_F(Panel, TheTextsAreCutAsTheTargetsTakeThem) {
    auto panel = open(true, true);
    // Set after the panel is open, yet expected in the summary, so the hometown is read when the
    // text is built.
    pf::UserDefaults::standard().set("MainViewControll_Hometown", Value("家乡"));
    EXPECT_EQ(panel->summary(), "#家乡# 随时随地学习...");
    panel->info->Content = std::string(140, 'a');
    // Length is counted in UTF-16 units over the whole summary, cut text plus three dots: 136 + 3
    // = 139.
    EXPECT_EQ(pf::utf16Length(panel->summary()), 139u) << "136 characters and the dots";
    panel->info->Title = std::string(140, 'b');
    const std::string weibo = panel->weiboText();
    EXPECT_EQ(weibo.substr(weibo.find('\n') + 1), kPage);
    // The page address is 36 characters long and is never cut; the line before it gives way. That
    // leaves 137 - 36 = 101 characters and three dots, 104 in all.
    EXPECT_EQ(pf::utf16Length(weibo.substr(0, weibo.find('\n'))), 137 - std::string(kPage).size() + 3);
}

TEST_F(Panel, EachTargetSendsItsMessageOrSaysTheClientIsMissing) {
    auto panel = open(true, true);
    // Calling the handler by tag skips the button, so a target can be tried even when its button
    // would be hidden. Every send gets a newly opened panel.
    panel->socialShareBtnDeal(101);
    panel = open(true, true);
    panel->socialShareBtnDeal(104);
    panel = open(true, true);
    panel->socialShareBtnDeal(103);
    pass(0.5);
    const auto links = pf::outside::ShareClient::shared().callsTo("shareLink");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().arguments.get("url")->toText(), kPage);
    const auto& platforms = pf::outside::OpenPlatform::shared();
    EXPECT_EQ(platforms.callsTo("sendQQNews").size(), 1u);
    EXPECT_EQ(platforms.callsTo("sendWeiboRequest").size(), 1u);
    // The fixture sets this mark to 0 before each test, so the 1 comes from the microblog send.
    EXPECT_EQ(CommonDataShare::sharedInstance().isSelectedSocialShareSinaWeibo, 1);
    panel = open(false, false);
    panel->socialShareBtnDeal(101);
    EXPECT_TRUE(tipShows(SocialShareView::kNoWeChat));
    panel = open(false, false);
    panel->socialShareBtnDeal(105);
    EXPECT_TRUE(tipShows(SocialShareView::kNoQQ));
}

TEST_F(Panel, CopyAndBrowserTakeThePageAddress) {
    auto panel = open(false, false);
    // A real tap here, unlike the calls by tag elsewhere: index 5 is the copy button.
    pf::ui::tap(*panel->targetButtons()[5]);
    EXPECT_EQ(pf::ui::Pasteboard::general().string(), std::optional<std::string>(kPage));
    panel = open(false, false);
    // Only this panel's info is changed; the next open() has the web page again. One entry in the
    // opened addresses therefore shows that the first was refused and the second went through.
    panel->info->PageUrl = "javascript:alert(1)";
    panel->socialShareBtnDeal(107);
    panel = open(false, false);
    panel->socialShareBtnDeal(107);
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{kPage}));
}

}  // namespace
