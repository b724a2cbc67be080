// The player's layouts, control bar, buttons, gestures, settings, alerts and life cycle, driven as
// a learner would on the scripted engine and the manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/download/model/QLDownloadManage.h"
#include "app/player/question/GetVideoQuestionModel.h"
#include "app/shell/guide/FirstGuide.h"
#include "platform/net/FakeDownloads.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/player/screen/PlayerScreenSupport.h"

using namespace player_test;
using pf::ui::Rect;

namespace {

// Base for the control, alert and button-tag tests. Helpers act on the player directly, so a test
// can reach a layout or a button without turning a device or finding the button on screen.
class PlayerControlsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        cacheUserVideo();
    }
    // Both objects are shared by the whole process. A hiddenNote left at true or a leftover
    // download task would change the layout or the button state that the next test starts from.
    void TearDown() override {
        AppConfig::shareInstance().hiddenNote = false;
        QLDownloadManage::resetForTests();
        PlayerFixture::TearDown();
    }
    // Looks at direct children of the player's view only and skips hidden ones. Alerts are found
    // this way because they are added straight to that view; an alert nested deeper would not be
    // counted.
    std::vector<std::shared_ptr<pf::ui::View>> shown(const char* className) const {
        std::vector<std::shared_ptr<pf::ui::View>> found;
        for (const auto& child : player->view()->subviews())
            if (child->className() == className && !child->hidden()) found.push_back(child);
        return found;
    }
    // The size is set before the mode, so that the full-screen layout is worked out for 568 by
    // 320.
    void landscape() {
        player->view()->setFrame({0, 0, 568, 320});
        player->setPortraitDisplayMode(false);
    }
    // A fresh button that carries nothing but a tag: receiveMsc chooses its action from the tag,
    // so this also works for buttons that the current layout hides.
    void press(int tag) {
        auto button = pf::ui::make<pf::ui::Button>(Rect{});
        button->tag = tag;
        player->receiveMsc(*button);
    }
};

TEST_F(PlayerControlsTest, ThePortraitLayoutCoversTheVideosLowestStrip) {
    open();
    EXPECT_EQ(player->movieView->frame(), (Rect{0, 0, 320, 182}));
    // 136 + 46 = 182, the video's own height: the bar lies over the picture instead of below it.
    EXPECT_EQ(player->bottomView->frame(), (Rect{0, 136, 320, 46}));
    EXPECT_TRUE(player->headerView->hidden());
    EXPECT_EQ(player->switchBtn->frame(), (Rect{282, 5, 40, 40}));
    EXPECT_TRUE(player->settingBtn->hidden());
    EXPECT_EQ(player->progressSlider->frame(), (Rect{49, 5, 238, 20}));
    // Half of 320 by 182, the middle of the video and not of the whole player view.
    EXPECT_EQ(player->midPlayBtn->center(), (pf::ui::Point{160, 91}));
}

TEST_F(PlayerControlsTest, TheLandscapeLayoutShowsHeaderSettingsAndNoSwitch) {
    open();
    landscape();
    EXPECT_EQ(player->movieView->frame(), (Rect{0, 0, 568, 320}));
    EXPECT_EQ(player->headerView->frame(), (Rect{0, 0, 568, 59}));
    EXPECT_FALSE(player->headerView->hidden());
    // 251 + 69 = 320, so the bar ends at the lower edge. The slider inside keeps 18 points on
    // either side: 568 - 36 = 532.
    EXPECT_EQ(player->bottomView->frame(), (Rect{0, 251, 568, 69}));
    EXPECT_EQ(player->progressSlider->frame(), (Rect{18, 5, 532, 20}));
    EXPECT_TRUE(player->switchBtn->hidden());
    EXPECT_EQ(player->settingBtn->frame(), (Rect{522, 25, 40, 40}));
    EXPECT_FALSE(player->noteBtn->hidden());
    EXPECT_EQ(player->askBtn->frame(), (Rect{463, 15, 45, 44}));
}

TEST_F(PlayerControlsTest, TheFirstFullScreenOfEachLayoutExplainsItsGesturesOnce) {
    // The same video with a slide directory and one page starting at 0 seconds. These two keys are
    // all that sets this case apart from the first one.
    Value withSlides = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})}));
    withSlides.set("imgFileDir", Value("http://img/"));
    withSlides.set("synFileArr", Value::list({Value::object({{"Duration", 0}, {"PageNumber", 1}})}));
    struct Case {
        const char* what;
        Value info;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"the video alone", playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})})), "亮度"},
        {"the video beside its slides", withSlides, "拖动调节视频进度"},
    };
    // Called once, ahead of the loop: each layout remembers its guide separately, so the second
    // case still shows its own after the first has been dismissed.
    FirstGuide::settingFirstLogin();
    for (const auto& c : cases) {
        open(c.info);
        // In the portrait panel the guide must not appear yet; it belongs to the change to full
        // screen.
        EXPECT_TRUE(pf::ui::findViewsByText(*player->view(), "我知道了").empty()) << c.what;
        landscape();
        const auto texts = pf::ui::findViewsByText(*player->view(), c.text);
        ASSERT_EQ(texts.size(), 1u) << c.what;
        // The text's parent is the guide's cover. It has to be a direct child of the player's view
        // and the last one, so that it lies above the controls and receives the tap.
        auto cover = texts.front()->superview();
        EXPECT_EQ(cover->superview(), player->view().get()) << c.what;
        EXPECT_EQ(player->view()->subviews().back().get(), cover) << c.what;
        pf::ui::tap(*buttonTitled(*cover, "我知道了"));
        EXPECT_TRUE(cover->hidden()) << c.what;
        // Back in the panel and full screen again: the guide has been seen.
        player->setPortraitDisplayMode(true);
        landscape();
        EXPECT_TRUE(pf::ui::findViewsByText(*player->view(), c.text).empty()) << c.what;
    }
}

TEST_F(PlayerControlsTest, AVisitorSeesNoEditorButtonsAndHiddenNoteMovesTheQuestionButton) {
    VisitConfig::sharedInstance().setIsVisit(true);
    open();
    landscape();
    EXPECT_TRUE(player->noteBtn->hidden());
    EXPECT_TRUE(player->askBtn->hidden());
    VisitConfig::sharedInstance().setIsVisit(false);
    AppConfig::shareInstance().hiddenNote = true;
    // The visitor flag and hiddenNote are read when the layout is applied, so the mode is set
    // again after changing them. The question button then takes over the frame of the hidden note
    // button.
    player->setPortraitDisplayMode(false);
    player->hiddenNoteBtn();
    EXPECT_TRUE(player->noteBtn->hidden());
    EXPECT_EQ(player->askBtn->frame(), player->noteBtn->frame());
}

TEST_F(PlayerControlsTest, ThePlayButtonTakesItsThreeForms) {
    open();
    startPlaying();
    EXPECT_TRUE(player->midPlayBtn->hidden());
    pf::ui::tap(*player->playBtn);
    // The engine reports its new state through the run loop, so the state and the buttons are
    // checked after settling.
    settle();
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    EXPECT_FALSE(player->midPlayBtn->hidden());
    EXPECT_EQ(player->midPlayBtn->tag, VLCMovieViewCtrl::kPlayTag);
    pf::ui::tap(*player->midPlayBtn);
    settle();
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    // The third form. Since receiveMsc acts on the tag, changing it on both buttons turns a press
    // from play into replay.
    player->setPlayButtonResume();
    EXPECT_EQ(player->playBtn->tag, VLCMovieViewCtrl::kReplayTag);
    EXPECT_EQ(player->midPlayBtn->tag, VLCMovieViewCtrl::kReplayTag);
}

TEST_F(PlayerControlsTest, TimeTexts) {
    EXPECT_EQ(VLCMovieViewCtrl::timeText(-1), "00:00");
    EXPECT_EQ(VLCMovieViewCtrl::timeText(75), "01:15");
    // Fractions are cut off, not rounded: 3599.9 stays at 59:59. The hour field appears from 3600
    // seconds on, and negative times count as zero.
    EXPECT_EQ(VLCMovieViewCtrl::timeText(3599.9), "59:59");
    EXPECT_EQ(VLCMovieViewCtrl::timeText(3600), "01:00:00");
}

TEST_F(PlayerControlsTest, TheDownloadButtonFollowsTheDownloadState) {
    open();
    player->setDownloadBtnStatus(-1);
    EXPECT_TRUE(player->downloadBtn->enabled());
    player->setDownloadBtnStatus(4);
    EXPECT_FALSE(player->downloadBtn->enabled());
    player->setDownloadBtnStatus(2);
    EXPECT_FALSE(player->downloadBtn->enabled());
    // Enabled again before the notification, so that a handler which wrongly applied some state to
    // a video without a record would be noticed.
    player->setDownloadBtnStatus(-1);
    pf::NotificationCenter::defaultCenter().post(QLDownloadManage::kArrayChange);
    EXPECT_TRUE(player->downloadBtn->enabled());  // no record for the video: nothing changes
}

// One button press: its tag, the ShowType it happens under and the commands it should post. The
// name becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
struct TagCase {
    const char* name;
    int tag;
    std::int64_t showType;
    std::vector<std::string> commands;
};

class ButtonTagTest : public PlayerControlsTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(ButtonTagTest, EachTagActs) {
    open();
    startPlaying();
    // Set after the opening, so each case starts from the same playing screen and differs in the
    // press alone.
    player->ShowType = GetParam().showType;
    // Opening and playing may post notifications of their own; clearing them leaves just those of
    // the press.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    press(GetParam().tag);
    settle();
    EXPECT_EQ(commands(), GetParam().commands);
    // Holds for the unknown tag as well, so the touch time is put back to 0 whatever the press
    // does.
    EXPECT_EQ(player->lastTouchTime_, 0);
}

// Tag 2 is the pair to watch: with ShowType 1 the player stays and asks for a change of
// orientation, with 2 it asks to be popped. Tag 99 checks that an unknown button posts nothing.
INSTANTIATE_TEST_SUITE_P(
    Tags, ButtonTagTest,
    ::testing::Values(TagCase{"BackEmbedded", 2, 1, {"switchOrientation"}},
                      TagCase{"BackFromDownloads", 2, 2, {"popResourceCtrl"}},
                      TagCase{"Switch", 11, 1, {"switchOrientation"}},
                      TagCase{"NoteEmbedded", 14, 1, {"showNoteAddCtrl"}},
                      TagCase{"AskEmbedded", 15, 1, {"showQaAddCtrl"}},
                      TagCase{"Unknown", 99, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControlsTest, TheEditorButtonsPauseAndTheReturnResumesWithoutANewTip) {
    open();
    startPlaying();
    playTo(130);
    press(VLCMovieViewCtrl::kNoteTag);
    // isPopBack_ marks that the learner left for an editor. loadData below takes the return path
    // because of it and clears it again.
    EXPECT_TRUE(player->isPopBack_);
    EXPECT_EQ(engine().state(), PlayerState::Paused);
    // The newest notification is the editor request. It names the player as its object and carries
    // the course and catalog ids.
    const auto& posted = pf::NotificationCenter::defaultCenter().recorded().back();
    EXPECT_EQ(posted.object, static_cast<const void*>(player.get()));
    EXPECT_EQ(posted.userInfo.get("CourseId")->toText(), "7");
    EXPECT_EQ(posted.userInfo.get("CatalogId")->toInt(), 11);
    engine().clearCalls();
    // Stands for the screen coming back. The calls were cleared just before, so the "setTime
    // 130000" found afterwards, 130 s in milliseconds, can only come from the return.
    player->loadData();
    EXPECT_FALSE(player->isPopBack_);
    EXPECT_FALSE(player->isPlayerPause_);
    EXPECT_NE(std::find(engine().calls().begin(), engine().calls().end(), "setTime 130000"), engine().calls().end());
    EXPECT_EQ(engine().state(), PlayerState::Playing);
}

TEST_F(PlayerControlsTest, TheReplayNearTheEndStartsOverAndEarlierOnlyRestarts) {
    open();
    startPlaying();
    player->setMovieSpeedMode(1);
    // 598 counts as the end: speed mode, start position and stored history all go to 0, and the
    // play button gets its play tag back.
    player->curPosition_ = 598;
    player->setResumeOperate();
    settle(0.2);
    EXPECT_EQ(player->curMovieSpeed_, 0);
    EXPECT_EQ(player->startPosition_, 0);
    EXPECT_EQ(pf::UserDefaults::standard().object(player->getSaveHistoryPositionKey())->toInt(), 0);
    EXPECT_EQ(player->playBtn->tag, VLCMovieViewCtrl::kPlayTag);
    // The first replay has reset the speed, so it is chosen again. At 595 the replay keeps both
    // speed and position, which puts the limit for starting over between 595 and 598.
    player->setMovieSpeedMode(1);
    player->curPosition_ = 595;
    player->setResumeOperate();
    settle(0.2);
    EXPECT_EQ(player->curMovieSpeed_, 1);
    EXPECT_EQ(player->curPosition_, 595);
}

// ---- gestures ----

TEST_F(PlayerControlsTest, DragThresholdsChooseTheMode) {
    open();
    startPlaying();
    auto& movie = *player->movieView;
    // The drag begins where it has moved 10 points (the recognizer's hysteresis): steps of 10 points.
    engine().clearCalls();
    pf::ui::pan(movie, {100, 100}, {108, 120}, 0.1, 2);  // 4 points sideways after the beginning: no seek
    EXPECT_TRUE(engine().calls().empty());
    // Set after the first drag, which also moved vertically, so that the 0.5 belongs to the next
    // drag alone.
    pf::Device::current().setScreenBrightness(0.5);
    pf::ui::pan(movie, {50, 120}, {50, 20}, 0.1, 10);  // 90 points up after the beginning
    // 90 points add 0.225, or 0.0025 a point, so 400 points cover the whole range. The tip shows
    // 0.725 as 72%, without the half percent.
    EXPECT_NEAR(pf::Device::current().screenBrightness(), 0.725, 1e-9);
    EXPECT_EQ(player->tipsView->tipLbael->text(), "72%");
    // Starting on the right half changes the volume. The 450 points after the beginning would be
    // 1.125 at the rate of the brightness, more than the full range, so the volume has to stop at
    // 0 from any starting level. The finger ends far below the video, and the drag still counts.
    pf::ui::pan(movie, {250, 80}, {250, 540}, 0.1, 46);
    EXPECT_DOUBLE_EQ(pf::Device::current().volume(), 0);
    EXPECT_EQ(player->tipsView->tipLbael->text(), "0%");
    EXPECT_FALSE(pf::ui::SystemVolumeView::systemOverlayShown());
    engine().clearCalls();
    // Together with the first drag this brackets the sideways threshold: 4 points do not seek, 10
    // do.
    pf::ui::pan(movie, {100, 100}, {120, 100}, 0.1, 2);  // 10 points sideways: a seek
    EXPECT_FALSE(engine().calls().empty());
}

TEST_F(PlayerControlsTest, ASeekDragIsClampedToTheVideoAndToTheWatchedPart) {
    open();
    startPlaying();
    playTo(20);
    // A seek counts from the start position, so it is aligned with the 20 s just played: 20 + 30 =
    // 50.
    player->startPosition_ = 20;
    engine().clearCalls();
    // Steps of 10 points: the drag begins 10 points on, so 300 points after it are 30 s.
    pf::ui::pan(*player->movieView, {0, 100}, {310, 100}, 0.1, 31);  // to 50 s
    EXPECT_NE(std::find(engine().calls().begin(), engine().calls().end(), "setTime 50000"), engine().calls().end());
    EXPECT_EQ(player->startPosition_, 50);
    // Ten points are one second in both directions. The drag begins at 300, and its 300 points
    // back take 50 s to 20 s.
    pf::ui::pan(*player->movieView, {310, 100}, {0, 100}, 0.1, 31);  // 30 s back
    EXPECT_EQ(player->curPosition_, 20);
    player->curPosition_ = 100;
    pf::ui::pan(*player->movieView, {0, 100}, {310, 100}, 0.1, 31);  // 130 s, beyond the 120 watched
    EXPECT_EQ(player->curPosition_, 120);
    // Exactly one warning: the clamped drag raises it, while the two earlier ones within the
    // watched part raised none.
    EXPECT_EQ(shown("VMPortraitAlertView").size(), 1u);
}

TEST_F(PlayerControlsTest, ADoubleTapDoesNothing) {
    open();
    startPlaying();
    pf::ui::tap(*player->movieView, 2);
    // Half a second leaves room for a delayed single-tap reaction, which would have hidden the
    // controls.
    settle(0.5);
    EXPECT_FALSE(player->controlsHidden_);
}

// ---- settings ----

TEST_F(PlayerControlsTest, TheSettingsPanelHasFourGroupsAndEachChoiceApplies) {
    open(playInfo(Value::list({file(3, "hd.mp4", {"http://h/a"}), file(2, "sd.mp4", {"http://h/a"})})));
    startPlaying();
    playTo(130);
    press(VLCMovieViewCtrl::kSettingTag);
    ASSERT_TRUE(player->settingView);
    EXPECT_TRUE(player->settingBtn->selected());
    // A reference into the open panel. The first selection below closes the panel and the player
    // lets go of it, so groups must not be used after that.
    const auto& groups = player->settingView->dataArr;
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(player->settingView->title, "设置");
    EXPECT_EQ(groups[0].get("optionTitle")->toText(), "画面比例：");
    EXPECT_EQ(groups[1].get("optionValueArr")->listValue()->size(), 2u);
    EXPECT_EQ(groups[1].get("optionDisableArr"), nullptr);
    EXPECT_EQ(groups[2].get("optionSelect")->toInt(), 0);
    EXPECT_EQ(groups[3].get("optionValueArr")->listValue()->front().toText(), "默认");
    EXPECT_EQ(groups[3].get("optionDisableArr")->listValue()->front().toInt(), 0);

    // The index is group, then row: group 2 is the speed and row 1 is 1.5. Each choice closes the
    // panel and deselects its button, so every further choice presses the settings button again.
    player->VMOptionSelectView_selectIndexPath(*player->settingView, {2, 1});
    EXPECT_DOUBLE_EQ(engine().rate(), 1.5);
    EXPECT_FALSE(player->settingView);
    EXPECT_FALSE(player->settingBtn->selected());

    press(VLCMovieViewCtrl::kSettingTag);
    player->VMOptionSelectView_selectIndexPath(*player->settingView, {0, 2});
    EXPECT_EQ(engine().videoAspectRatio(), "16:9");

    press(VLCMovieViewCtrl::kSettingTag);
    // Row 0 is the first file, of quality 3. The new file starts one second before the current
    // position, 130 - 1 = 129, and its address is the file's url, a slash and the file name.
    player->VMOptionSelectView_selectIndexPath(*player->settingView, {1, 0});
    EXPECT_EQ(player->curMovieQuality(), 3);
    EXPECT_EQ(player->firstStartPosition_, 129);
    EXPECT_EQ(engine().media()->location, "http://h/a/hd.mp4");

    // One second before 0.5 would be negative, so the start is held at 0.
    player->curPosition_ = 0.5;
    press(VLCMovieViewCtrl::kSettingTag);
    player->VMOptionSelectView_selectIndexPath(*player->settingView, {1, 1});
    EXPECT_EQ(player->firstStartPosition_, 0);
}

// Rows of the quality group are counted over the listed files, not over all files. In the first
// case quality 5 has no label and is skipped, so row 1 means the third file, quality 1; using the
// row as a file index would play hd.mp4. In the second case the missing quality counts as 0 and
// has a label, so the file is listed.
TEST_F(PlayerControlsTest, EachQualityOptionPlaysTheFileItNamesAndMarksIt) {
    const Value noQuality = Value::object({{"FileName", "fast.mp4"}, {"Urls", Value::list({Value("http://h/a")})}});
    struct Case {
        const char* what;
        pf::ValueList files;
        std::vector<std::string> labels;
        std::int64_t row;
        std::int64_t quality;
        const char* address;
    };
    const std::vector<Case> cases = {
        {"a quality without a label is not listed", {file(5, "x.mp4", {"http://h/a"}), file(3, "hd.mp4", {"http://h/a"}),
                                                     file(1, "ld.mp4", {"http://h/a"})},
         {"高清", "流畅"}, 1, 1, "http://h/a/ld.mp4"},
        {"a file without a quality is the fastest", {file(2, "sd.mp4", {"http://h/a"}), noQuality}, {"标清", "极速"}, 1, 0,
         "http://h/a/fast.mp4"},
    };
    for (const auto& c : cases) {
        open(playInfo(Value(c.files)));
        startPlaying();
        EXPECT_EQ(player->qualityArr(), c.labels) << c.what;
        press(VLCMovieViewCtrl::kSettingTag);
        ASSERT_TRUE(player->settingView) << c.what;
        player->VMOptionSelectView_selectIndexPath(*player->settingView, {1, static_cast<int>(c.row)});
        settle();
        EXPECT_EQ(player->curMovieQuality(), c.quality) << c.what;
        EXPECT_EQ(engine().media()->location, c.address) << c.what;
        // The panel is built anew when reopened, so the marked row is worked out from the quality
        // now playing and must lead back to the row chosen.
        press(VLCMovieViewCtrl::kSettingTag);
        EXPECT_EQ(player->settingView->dataArr[1].get("optionSelect")->toInt(), c.row) << c.what;
    }
}

// ---- alerts ----

struct AlertCase {
    const char* name;
    // A pointer to the member that shows the alert, so one test body can run all the rows of the
    // table.
    void (VLCMovieViewCtrl::*show)();
    int tag;
    const char* kind;
    // Empty means that the alert has no such text, which differs from an empty string: the
    // portrait alert for answered questions has a message, and it is "". Titles are compared for
    // landscape cards only.
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::string cancel;
    std::vector<std::string> others;
};

class PlayerAlertTest : public PlayerControlsTest, public ::testing::WithParamInterface<AlertCase> {};

// The row's class name must find exactly one visible alert. The two alert classes are read through
// separate casts, and the cast that succeeds decides which fields are compared.
TEST_P(PlayerAlertTest, TextsTagsAndButtons) {
    open();
    (player.get()->*GetParam().show)();
    auto alerts = shown(GetParam().kind);
    ASSERT_EQ(alerts.size(), 1u);
    auto* alert = alerts.front().get();
    EXPECT_EQ(alert->tag, GetParam().tag);
    if (auto* card = dynamic_cast<VMAlertView*>(alert)) {
        EXPECT_EQ(card->title, GetParam().title);
        EXPECT_EQ(card->message, GetParam().message);
        EXPECT_EQ(card->cancelButtonTitle, GetParam().cancel);
        EXPECT_EQ(card->otherBthTitles, GetParam().others);
    } else {
        auto* veil = dynamic_cast<VMPortraitAlertView*>(alert);
        ASSERT_TRUE(veil);
        EXPECT_EQ(veil->message, GetParam().message);
        EXPECT_EQ(veil->cancelButtonTitle, GetParam().cancel);
        EXPECT_EQ(veil->otherBthTitles, GetParam().others);
    }
}

using V = VLCMovieViewCtrl;
// Class names as shown() compares them: the card is the landscape alert, the veil the portrait
// one.
const char* const kCard = "VMAlertView";
const char* const kVeil = "VMPortraitAlertView";
// Tags are written as plain numbers here, so changing a constant in the player makes its row fail.
// The first button text is the cancel button, index 0; the others follow from index 1.
INSTANTIATE_TEST_SUITE_P(
    Twelve, PlayerAlertTest,
    ::testing::Values(
        AlertCase{"SeekPortrait", &V::showWatchSeekAlertViewP, 43, kVeil, {}, "首次观看,不可快进,请认真学习", "继续学习", {}},
        AlertCase{"SeekLandscape", &V::showWatchSeekAlertView, 44, kCard, {}, "首次观看,不可快进,请认真学习", "继续学习", {}},
        AlertCase{"EndPortrait", &V::showResumeAlertView, 41, kVeil, {}, "当前视频已结束", "重播", {"学习下一个"}},
        AlertCase{"EndLandscape", &V::showResumVMAlertView, 42, kCard, "当前视频已结束", {}, "重播", {"学习下一个"}},
        AlertCase{"OtherDevice", &V::showRecordMutitierLogin, 45, kCard, "温馨提示",
                  "您的帐号正在其他终端播放视频,当前视频已自动暂停播放", "继续播放", {"退出"}},
        AlertCase{"Cellular", &V::showNetworkConnetAlertView, 33, kCard, "温馨提示",
                  "您目前的网络是非wifi环境继续播放可能会带来较多的流量费用是否仍要播放？", "继续播放", {"退出"}},
        AlertCase{"NoNetwork", &V::showNetworkUnConnetableAlertView, 34, kCard, "网络连接提醒", "网络异常，请查看网络连接！",
                  "确定", {}},
        AlertCase{"PoorNetwork", &V::showNetworkConnetTimeoutAlertView, 35, kCard, "温馨提示", "您当前的网络差，是否继续？",
                  "继续缓冲", {"退出"}},
        AlertCase{"AnswerFirst", &V::showAnswerUndoAlertView, 31, kCard, "您需答题后才能继续播放",
                  "<font size=18 color='#989898'>您还未完成答题，若想观看前面部分可拖动进度条。</font>", "重播", {"进入答题"}},
        AlertCase{"Answered", &V::showAnswerDoneAlertView, 32, kCard, {},
                  "<font size=17 color='#ffffff'>\n您已完成该知识点的答题</font>", "继续播放", {"重新答题", "查看解析"}},
        AlertCase{"AnswerFirstPortrait", &V::showPortaitAnswerUndoAlertView, 39, kVeil, {}, "请先完成以下练习题，才可继续播放",
                  "重播", {"进入答题"}},
        AlertCase{"AnsweredPortrait", &V::showPortaitAnswerDoneAlertView, 40, kVeil, {}, "", "继续播放",
                  {"重新答题", "查看解析"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControlsTest, OneLandscapeAlertAtATimeAndATapOutsideFreesTheNext) {
    open();
    player->showNetworkConnetTimeoutAlertView();
    // The buffering alert is still up, so this second one must be dropped, not stacked or queued.
    player->showResumVMAlertView();
    EXPECT_EQ(shown(kCard).size(), 1u);
    auto card = std::static_pointer_cast<VMAlertView>(shown(kCard).front());
    card->touchesBegan({}, {});  // no touch: nothing
    // A tap in the corner misses the card. It has to clear both the popup flag and the player's
    // reference; with the flag left set, the next alert would be refused.
    pf::ui::tapAt(*window, {5, 5});
    EXPECT_FALSE(player->isCurrentPopup_);
    EXPECT_FALSE(player->bufferTimeoutAlertView_);
    player->showNetworkConnetTimeoutAlertView();
    EXPECT_EQ(shown(kCard).size(), 1u);
}

TEST_F(PlayerControlsTest, ASecondPortraitQuestionAlertDoesNotAppear) {
    open();
    player->showPortaitAnswerUndoAlertView();
    player->showPortaitAnswerDoneAlertView();
    ASSERT_EQ(shown(kVeil).size(), 1u);
    // Tag 39 is the first alert: it stays, and the later one with tag 40 does not replace it.
    EXPECT_EQ(shown(kVeil).front()->tag, 39);
}

TEST_F(PlayerControlsTest, AlertAnswers) {
    open();
    startPlaying();
    // The cellular alert: "继续播放" allows the cellular network and plays.
    player->showNetworkConnetAlertView();
    // The handler is called directly with the button's index, 0 for cancel. Besides allowing the
    // network it must drop the alert's reference.
    player->VMAlertView_clickedButtonAtIndex(*player->connectAlertView_, 0);
    EXPECT_TRUE(player->isAllowPlayInNotWifi_);
    EXPECT_FALSE(player->connectAlertView_);
    // "退出" of the other-device alert: the embedded player asks its page; one of the downloads
    // screen leaves itself.
    player->showRecordMutitierLogin();
    pf::NotificationCenter::defaultCenter().clearRecorded();
    // The copy keeps the alert alive during the handler, which may release the player's own
    // reference to it.
    auto multi = player->recordMutiAlertView_;
    player->VMAlertView_clickedButtonAtIndex(*multi, 1);
    EXPECT_EQ(commands(), (std::vector<std::string>{"popResourceCtrl"}));
    // The end in landscape: "学习下一个" posts the next resource.
    player->showResumVMAlertView();
    pf::NotificationCenter::defaultCenter().clearRecorded();
    player->VMAlertView_clickedButtonAtIndex(*player->resumeVMAlertView_, 1);
    EXPECT_EQ(commands(), (std::vector<std::string>{"playNextResource"}));
    EXPECT_FALSE(player->isCurrentPopup_);
    // The seek limit: "继续学习" plays on.
    engine().pause();
    // Paused beforehand, so that the playing state at the end is the work of the answer.
    settle();
    player->showWatchSeekAlertViewP();
    auto veil = player->watchWarnAlertViewP_;
    player->VMPortraitAlertView_clickedButtonAtIndex(*veil, 0);
    settle();
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    // The seek warning shares its alert class and handler with the question alerts, so its button
    // must not open the quiz.
    EXPECT_FALSE(player->portraitQuizView_);
}

// ---- life cycle ----

TEST_F(PlayerControlsTest, BecomingActiveKeepsAnAlertPausedAndRestartsAStoppedPlayerAtItsHistory) {
    open();
    startPlaying();
    playTo(100);
    player->receiveMsc(*player->playBtn);
    settle();
    // Playback is paused and an alert stands, so becoming active must not start the video behind
    // it.
    player->showNetworkUnConnetableAlertView();
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::didBecomeActiveNotification);
    settle();
    EXPECT_EQ(engine().state(), PlayerState::Paused);

    engine().tellState(PlayerState::Stopped);  // stopped under the screen, e.g. by a lost network
    settle();
    engine().clearCalls();
    // The alert is still unanswered, yet a stopped engine is started again: it goes to 100 s, sent
    // as 100000 ms. The position is checked with no settling, so it has to be restored while the
    // notification is being handled.
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::didBecomeActiveNotification);
    EXPECT_EQ(player->curPosition_, 100);
    EXPECT_NE(std::find(engine().calls().begin(), engine().calls().end(), "setTime 100000"), engine().calls().end());
}

TEST_F(PlayerControlsTest, BackToQAListRunsTheAppearanceAgain) {
    open();
    // Zeroed so that the 120 below can come from nothing but the appearance running again.
    player->firstStartPosition_ = 0;
    pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kBackToQAList);
    EXPECT_EQ(player->firstStartPosition_, 120);
}

TEST_F(PlayerControlsTest, TheDownloadButtonAddsTheTaskAndFetchesOnlyTheQuestionsNotStored) {
    auto fake = std::make_shared<pf::net::FakeDownloads>();
    pf::net::FakeDownloads::install(fake);
    // Question 31 is put into the cache by a model without an observer, as it is used for storing
    // and not for a request.
    auto stored = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(nullptr);
    stored->qIds = "31";
    const Value question = Value::object({{"QuestionId", 31}, {"QuestionType", 1}, {"Title", "题"}});
    stored->question = CQuestion::objectWithDictionary(&question);
    stored->saveCache();
    Value info = playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})}));
    // The video asks for 31 and 32. With 31 in the cache, one request for "32" is expected, and
    // one model is kept for it.
    info.set("questionInfoArr", Value::list({Value::object({{"QuestionInTime", 1}, {"QuestionIds", Value::list({31, 32})}})}));
    open(info);
    ASSERT_TRUE(player->url);
    press(10);
    settle();
    // The task is looked up by the key "5001", and its single address is the one the player is
    // using.
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId("5001");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->urls, std::vector<std::string>{*player->url});
    const auto asked = stub->requestsTo("/v1/37/7/video/videoquestionlist");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().formValue("qIds"), std::optional<std::string>("32"));
    EXPECT_EQ(player->downloadResourseModelArray.size(), 1u);
    // TearDown resets the manager too, but by then the fake is gone; here its tasks are dropped
    // while the fake is still installed.
    QLDownloadManage::resetForTests();
    pf::net::FakeDownloads::install(nullptr);
}

TEST_F(PlayerControlsTest, ACellularNetworkAsksBeforeARemoteVideoPlays) {
    // Set before opening, so the question comes first and no media player exists until it is
    // answered.
    network(1);
    open();
    EXPECT_FALSE(player->mediaPlayer());
    EXPECT_EQ(shown(kCard).front()->tag, VLCMovieViewCtrl::kNetworkConnectTag);
}

TEST_F(PlayerControlsTest, TheNextVideoOnCellularWaitsForTheLearnersLeave) {
    open();
    startPlaying();
    // The network changes during playback, so the question has to come from opening the next video
    // and not from the first start.
    network(1);
    engine().clearCalls();
    openNextVideo();
    const std::string opening = "setMedia http://media/b/other.mp4";
    EXPECT_NE(engine().state(), PlayerState::Playing);
    // Counted instead of searched for: the address must not be opened while the alert waits, and
    // exactly once after the answer.
    EXPECT_EQ(std::count(engine().calls().begin(), engine().calls().end(), opening), 0);
    ASSERT_EQ(shown(kCard).size(), 1u);
    EXPECT_EQ(shown(kCard).front()->tag, VLCMovieViewCtrl::kNetworkConnectTag);
    ASSERT_TRUE(pressAlertButton(VLCMovieViewCtrl::kNetworkConnectTag, "继续播放"));
    EXPECT_EQ(engine().state(), PlayerState::Playing);
    EXPECT_EQ(std::count(engine().calls().begin(), engine().calls().end(), opening), 1);
}

}  // namespace
