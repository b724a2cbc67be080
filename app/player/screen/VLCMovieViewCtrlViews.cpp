// The player's views and their two layouts: portrait in the course page's panel (the video 182
// points high, the control bar over its lowest 46 points) and full screen in landscape.
#include <cmath>

#include "app/account/view/VisitConfig.h"
#include "app/player/guide/VLCMovieViewGuide.h"
#include "app/player/guide/VLCMovieViewMutilScreenGuide.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/player/view/PlayerImage.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/ScrollView.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// Shared by the control bar, the seek bubble and the full-screen header, so the three stay the
// same shade.
const Color kBarColor = Color::hex(0x111111, 0.8);

// Stretched with a left cap of 2, as the slider's tracks are.
std::shared_ptr<pf::ui::Image> stretched2(const std::string& name) {
    // The image may be missing; the slider is then given a null track image instead of the code
    // reaching through a null pointer.
    auto image = player::image(name);
    return image ? image->stretchable(2, 0) : nullptr;
}

// Takes null so that the layouts can list overlays that may not exist at that moment, the portrait
// alert for one.
void centre(pf::ui::View* view, pf::ui::Point at) {
    if (view) view->setCenter(at);
}

}  // namespace

// Sends a button's tap to receiveMsc. The screen owns its buttons and each button keeps its
// handler, so the handler holds the screen weakly: a strong pointer would close a ring and neither
// would be released. A tap that comes after the screen is gone does nothing.
void VLCMovieViewCtrl::wire(pf::ui::Control& control) {
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    control.addTarget(this, [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (auto screen = weak.lock()) screen->receiveMsc(sender);
    }, pf::ui::ControlEventTouchUpInside);
}

// Builds the picture area and, above it, the hidden slide area. refreshOrientationUI takes a set
// movieView as the sign that there are views to lay out, so the views the layouts touch without a
// null check must be built before the next refresh.
void VLCMovieViewCtrl::createMovieView() {
    const Rect bounds = view()->bounds();
    movieView = pf::ui::make<pf::ui::View>(bounds);
    movieView->setBackgroundColor(Color::black());
    movieView->opaque = true;
    movieView->contentMode = pf::ui::ContentMode::ScaleToFill;
    movieView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    view()->addSubview(movieView);
    lectureScrollView = pf::ui::make<pf::ui::ScrollView>(bounds);
    lectureScrollView->setBackgroundColor(Color::black());
    // A slide can be enlarged up to three times its fitted size, never shrunk below it.
    lectureScrollView->minimumZoomScale = 1;
    lectureScrollView->maximumZoomScale = 3;
    lectureScrollView->setHidden(true);
    view()->addSubview(lectureScrollView);
    lectureView = pf::ui::make<pf::fw::CachingImageView>(lectureScrollView->bounds());
    lectureView->setBackgroundColor(Color::black());
    lectureScrollView->addSubview(lectureView);
}

// Created with an empty frame; layoutPortrait and layoutLandscape each give the label its place,
// so no text can be seen before the first layout.
void VLCMovieViewCtrl::createSubTitleView() {
    subTitleLabel_ = pf::ui::make<pf::ui::OutlinedLabel>(Rect{});
    subTitleLabel_->textAlignment = pf::ui::TextAlignment::Center;
    subTitleLabel_->textColor = Color::whiteColor();
    subTitleLabel_->setBackgroundColor(Color::clear());
    subTitleLabel_->outlineColor = Color::black();
    subTitleLabel_->outlineWidth = pf::Device::current().isTablet() ? 3 : 1.5;
    view()->addSubview(subTitleLabel_);
}

// Makes one header button and adds it to headerView, which must exist by then. The frame here is a
// starting value that createHeaderView replaces. With an empty caption the icon keeps its normal
// place and no insets are set.
std::shared_ptr<VMButton> VLCMovieViewCtrl::headerButton(int tag, const std::string& caption, const std::string& icon,
                                                         const std::string& iconHighlighted) {
    auto button = VMButton::initWithFrame_hightlightImage(Rect{0, 15, 45, 44}, player::image("video_hover1.png"));
    button->tag = tag;
    button->setImage(player::image(icon));
    button->setImage(player::image(iconHighlighted), pf::ui::ControlStateHighlighted);
    if (!caption.empty()) {
        button->setTitle(caption);
        button->titleLabel().setFont(pf::ui::Font::systemFont(10));
        button->setTitleColor(Color::whiteColor());
        button->setTitleColor(Color::white(1, 0.5), pf::ui::ControlStateHighlighted);
        // The caption stands under its icon, both in the middle of the button.
        const pf::ui::Size icon = button->currentImage() ? button->currentImage()->size() : pf::ui::Size{};
        // Measured after the font is set, since the insets below depend on the caption's real
        // size.
        const pf::ui::Size text = button->titleLabel().sizeThatFits({45, 44});
        // Each part gives back the room the other takes. With an icon of 20 by 20 and a caption 24
        // wide and 12 high, the icon gets -12 at the top and -24 at the right, the caption -20 at
        // the left and -20 at the bottom.
        button->setImageEdgeInsets({-text.height, 0, 0, -text.width});
        button->setTitleEdgeInsets({0, -icon.width, -icon.height, 0});
    }
    wire(*button);
    headerView->addSubview(button);
    return button;
}

void VLCMovieViewCtrl::createHeaderView() {
    const double width = view()->bounds().width();
    headerView = pf::ui::make<pf::ui::ImageView>(Rect{0, 0, width, 59});
    headerView->tag = kHeaderTag;
    // The header is an image view that carries buttons, so touches have to reach its children.
    headerView->userInteractionEnabled = true;
    headerView->autoresizingMask = pf::ui::FlexibleWidth;
    view()->addSubview(headerView);
    backBtn = headerButton(kBackTag, "", "nav_back", "nav_back_hover.png");
    backBtn->setFrame({0, 15, 61, 44});
    noteBtn = headerButton(kNoteTag, "笔记", "answer_nav_note_normal", "answer_nav_note_click");
    // The two right-hand buttons are 45 wide with a gap of 10: at a width of 568 the discussion
    // button covers 463 to 508 and this one 518 to 563. The flexible left margin holds that
    // distance from the right edge when the header widens.
    noteBtn->setFrame({width - 50, 15, 45, 44});
    noteBtn->autoresizingMask = pf::ui::FlexibleLeftMargin;
    askBtn = headerButton(kAskTag, "讨论", "answer_nav_qa_normal", "answer_nav_qa_click");
    askBtn->setFrame({width - 105, 15, 45, 44});
    askBtn->autoresizingMask = pf::ui::FlexibleLeftMargin;
    titleLab = pf::ui::make<pf::ui::Label>(Rect{61, 15, width - 244, 44});
    titleLab->textColor = Color::hex(0xE1E1E1);
    titleLab->setBackgroundColor(Color::clear());
    headerView->addSubview(titleLab);
}

// Makes one of the three layout choices in the control bar, so bottomView must exist first. The
// button starts hidden at the origin; layoutLandscape gives it its place, and both layouts hide it
// again before layoutLectures runs.
std::shared_ptr<VMButton> VLCMovieViewCtrl::layoutButton(int tag, const std::string& caption) {
    auto button = VMButton::initWithFrame(Rect{0, 0, 50, 28});
    button->tag = tag;
    button->setTitle(caption);
    button->setTitleColor(Color::whiteColor());
    button->setTitleColor(Color::hex(0xFF8D14), pf::ui::ControlStateSelected);
    button->setBackgroundImage(player::stretchedImage("btn_bolder_white_normal"));
    button->setBackgroundImage(player::stretchedImage("btn_bolder_white_click"), pf::ui::ControlStateHighlighted);
    button->setBackgroundImage(player::stretchedImage("btn_border_orgen_normal"), pf::ui::ControlStateSelected);
    button->setHidden(true);
    wire(*button);
    bottomView->addSubview(button);
    return button;
}

// Builds the bar with full-screen measures; layoutPortrait later squeezes the same views into a
// lower bar. bottomView comes first because the helpers below add their buttons to it.
void VLCMovieViewCtrl::createBottomView() {
    const Rect bounds = view()->bounds();
    bottomView = pf::ui::make<pf::ui::View>(Rect{0, bounds.height() - 69, bounds.width(), 69});
    bottomView->tag = kBottomTag;
    bottomView->setBackgroundColor(kBarColor);
    bottomView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleTopMargin;
    view()->addSubview(bottomView);

    // Starts with no key points.
    progressSlider = VMSlider::initWithFrame_delegate_keyPointArr(Rect{18, 5, bounds.width() - 36, 20},
                                                                  as<VMSliderDelegate>(), {});
    progressSlider->setValue(0);
    // The value change is reported once, when the finger lifts, so progressDidChange runs once for
    // a drag and not for each movement on the way.
    progressSlider->continuous = false;
    progressSlider->minimumTrackImage = stretched2("video_min.png");
    progressSlider->maximumTrackImage = stretched2("video_max.png");
    progressSlider->setThumbImage(player::image("video_thumb.png"));
    progressSlider->setThumbImage(player::image("video_thumb2.png"), pf::ui::ControlStateHighlighted);
    progressSlider->setKeyPointImage(player::image("video_study.png"));
    progressSlider->setKeyPointCenterY(10.5);
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    progressSlider->addTarget(this, [weak](pf::ui::Control& slider, pf::ui::ControlEvent) {
        if (auto screen = weak.lock()) screen->progressDidChange(static_cast<VMSlider&>(slider));
    }, pf::ui::ControlEventValueChanged);
    // Registered for all events, so it also runs for the touches during a drag, which the handler
    // above does not hear of, and again along with the value change.
    progressSlider->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto screen = weak.lock()) screen->sliderAllEvent();
    }, pf::ui::ControlEventAllEvents);
    bottomView->addSubview(progressSlider);

    playBtn = pf::ui::make<pf::ui::Button>(Rect{12, 25, 46, 46});
    playBtn->tag = kPlayTag;
    wire(*playBtn);
    bottomView->addSubview(playBtn);
    progressLabel = pf::ui::make<pf::ui::Label>(Rect{70, 25, 200, 46});
    progressLabel->setText(std::string("00:00"));
    progressLabel->textColor = Color::whiteColor();
    progressLabel->setFont(pf::ui::Font::systemFont(14));
    progressLabel->textAlignment = pf::ui::TextAlignment::Left;
    progressLabel->setBackgroundColor(Color::clear());
    bottomView->addSubview(progressLabel);

    // A null selected image leaves the button with one look in both states, as for the download
    // button.
    auto barButton = [this](int tag, const char* image, const char* selected) {
        auto button = VMButton::initWithFrame_hightlightImage(Rect{0, 0, 40, 40}, player::image("video_hover1.png"));
        button->tag = tag;
        button->setImage(player::image(image));
        if (selected) button->setImage(player::image(selected), pf::ui::ControlStateSelected);
        wire(*button);
        bottomView->addSubview(button);
        return button;
    };
    switchBtn = barButton(kSwitchTag, "video_switch.png", "video_switch2.png");
    switchBtn->setSelected(true);
    settingBtn = barButton(kSettingTag, "video_option.png", "video_option_hover.png");
    downloadBtn = barButton(kDownloadTag, "video_down.png", nullptr);
    downloadBtn->setHidden(true);
    documentBtn = layoutButton(kDocumentTag, "文档");
    videoBtn = layoutButton(kVideoTag, "视频");
    mutilScreenBtn = layoutButton(kMutilScreenTag, "双屏");
    mutilScreenBtn->setSelected(true);
}

// Builds what floats over the picture. The overlays are centred on the view as it is now and
// centred again by each layout. volumeCtrl is set up here but not added to this view.
void VLCMovieViewCtrl::createCommonView() {
    volumeCtrl = pf::ui::make<pf::ui::VolumeControl>(Rect{});
    volumeCtrl->minimumTrackImage = player::image("video_min.png");
    volumeCtrl->maximumTrackImage = player::image("video_max.png");
    // The knob starts at the volume in force, not at zero.
    volumeCtrl->setValue(volumeCtrl->volume());
    const Rect bounds = view()->bounds();
    const pf::ui::Point middle{bounds.width() / 2, bounds.height() / 2};
    midPlayBtn = pf::ui::make<pf::ui::Button>(Rect{0, 0, 56, 56});
    // Carries the same tag as the small play button in the bar, so receiveMsc cannot tell the two
    // apart by tag and a tap on either means the same.
    midPlayBtn->tag = kPlayTag;
    midPlayBtn->setBackgroundImage(player::image("video_mid_play.png"));
    midPlayBtn->setBackgroundImage(player::image("video_mid_play_hover"), pf::ui::ControlStateHighlighted);
    midPlayBtn->setCenter(middle);
    midPlayBtn->setHidden(true);
    wire(*midPlayBtn);
    view()->addSubview(midPlayBtn);
    bufferView = VMBufferView::initWithFrame(Rect{0, 0, VMBufferView::kWidth, 120});
    bufferView->setCenter(middle);
    bufferView->setHidden(true);
    view()->addSubview(bufferView);
    tipsView = VMTipsView::initWithFrame(Rect{0, 0, 100, 100});
    tipsView->setCenter(middle);
    tipsView->setHidden(true);
    view()->addSubview(tipsView);
    // Far outside the visible area and without size: part of the view tree, yet never seen.
    systemVolumeView = pf::ui::make<pf::ui::SystemVolumeView>(Rect{-1000, -1000, 0, 0});
    view()->addSubview(systemVolumeView);
    updatePlayButton();
}

// Builds the bubble that shows a position against the duration. It borrows VMTipsView for its
// frame and picture, hides that view's own label and puts two labels in its place, so that
// position and duration can have different colours.
void VLCMovieViewCtrl::createForwardView() {
    forwardView = VMTipsView::initWithFrame(Rect{0, 0, 188, 65});
    forwardView->setBackgroundColor(kBarColor);
    forwardView->setHidden(true);
    forwardView->setCenter({view()->bounds().width() / 2, view()->bounds().height() / 2});
    forwardImageView = forwardView->tipImageView;
    if (forwardImageView) {
        forwardImageView->setFrame({0, 0, 30, 30});
        // 94 is half the bubble's width of 188. At 30 high around 20 the picture spans 5 to 35,
        // clear of the labels that begin at 40.
        forwardImageView->setCenter({94, 20});
    }
    if (forwardView->tipLbael) forwardView->tipLbael->setHidden(true);
    forwardPosLabel = pf::ui::make<pf::ui::Label>(Rect{30, 40, 60, 20});
    forwardPosLabel->setText(std::string("00:00"));
    forwardPosLabel->textColor = Color::hex(0xF6710F);
    forwardPosLabel->setFont(pf::ui::Font::systemFont(14));
    // Right-aligned to end at x = 90, where the duration label begins, so the two read as one text
    // such as 00:00/00:00 while the position grows to the left.
    forwardPosLabel->textAlignment = pf::ui::TextAlignment::Right;
    forwardView->addSubview(forwardPosLabel);
    forwardDurLabel = pf::ui::make<pf::ui::Label>(Rect{90, 40, 80, 20});
    forwardDurLabel->setText(std::string("/00:00"));
    forwardDurLabel->textColor = Color::hex(0x989898);
    forwardDurLabel->setFont(pf::ui::Font::systemFont(14));
    forwardView->addSubview(forwardDurLabel);
    view()->addSubview(forwardView);
}

// With notes switched off in the configuration, the discussion button moves into the place at the
// right edge. Testing noteBtn is enough for both, as createHeaderView makes them together.
void VLCMovieViewCtrl::hiddenNoteBtn() {
    if (!AppConfig::shareInstance().hiddenNote || !noteBtn) return;
    noteBtn->setHidden(true);
    askBtn->setFrame(noteBtn->frame());
}

// The way into both layouts: isPortraitDisplayMode_ picks one, then the slides, the question panel
// and the key points are fitted to the frames it has set. Before the views exist it does nothing,
// so it may be called early.
void VLCMovieViewCtrl::refreshOrientationUI() {
    if (!isViewLoaded() || !movieView) return;
    isPortraitDisplayMode_ ? layoutPortrait() : layoutLandscape();
    layoutLectures();
    if (quizView) quizView->refreshLayout(isPortraitDisplayMode_);
    // Has to follow the layout, which changes the slider's width and with it the place of each
    // point.
    if (isStudyPointShow_) progressSlider->refreshKeyPointLayout();
    // An open pop-up is closed at each refresh, even when the orientation stays the same, since
    // the frames it was placed against may have moved.
    if (popView) {
        popView->removeFromSuperview();
        popView.reset();
    }
}

// Takes the width from the screen, not from the view, so the result does not depend on whether the
// view has been resized yet. The heights are fixed numbers tied to kPortraitVideoHeight: change
// that constant and the offsets 136 and 147 below must change too.
void VLCMovieViewCtrl::layoutPortrait() {
    const double w = pf::ui::mainScreenBounds().width();
    movieView->setFrame({0, 0, w, kPortraitVideoHeight});
    // Fits the contents of the video area to the new frame now instead of at the next layout pass.
    movieView->layoutIfNeeded();
    lectureScrollView->setFrame({0, 0, w, 46});
    lectureView->setFrame(lectureScrollView->bounds());
    // In portrait the slide area shows only while isLectureFullScreen_ is set; full screen hides
    // it and leaves the rest to layoutLectures.
    lectureScrollView->setHidden(!isLectureFullScreen_);
    headerView->setFrame({0, 64, w, 47});
    headerView->setImage(player::stretchedImage("video_ver_header_bg.png"));
    headerView->setBackgroundColor(Color::clear());
    // The header and its three buttons are out of sight in portrait; layoutLandscape has to bring
    // back each of them itself.
    headerView->setHidden(true);
    titleLab->setFrame({40, 0, w - 90, 30});
    titleLab->textAlignment = pf::ui::TextAlignment::Center;
    titleLab->setFont(pf::ui::Font::systemFont(14));
    for (auto* button : {backBtn.get(), noteBtn.get(), askBtn.get()}) button->setHidden(true);
    bottomView->setFrame({0, 136, w, 46});
    playBtn->setFrame({-5, 0, 46, 46});
    settingBtn->setHidden(true);
    switchBtn->setFrame({w - 38, 5, 40, 40});
    switchBtn->setSelected(true);
    switchBtn->setHidden(false);
    // Placed even while hidden, because the slider's width below is measured to this button's
    // right edge.
    downloadBtn->setFrame({w - 73, 5, 40, 40});
    for (auto* button : {documentBtn.get(), videoBtn.get(), mutilScreenBtn.get()}) button->setHidden(true);
    // Reads the frames just set, so both buttons must be placed first. At a width of 320 the play
    // button ends at 41 and the slider starts at 49; the download button ends at 287, which leaves
    // a width of 238. The time label uses the same left edge and width, one row lower.
    const double sliderX = playBtn->frame().maxX() + 8;
    const double sliderW = std::floor(downloadBtn->frame().maxX() - sliderX);
    progressSlider->setFrame({sliderX, 5, sliderW, 20});
    progressLabel->setFrame({sliderX, 25, sliderW, 14});
    const pf::ui::Point middle{w / 2, kPortraitVideoHeight / 2};
    for (pf::ui::View* overlay : std::initializer_list<pf::ui::View*>{midPlayBtn.get(), bufferView.get(), tipsView.get(),
                                                                     forwardView.get(), portraitAlertView.get()})
        centre(overlay, middle);
    // The settings belong to full screen, and their button is hidden here. The panel is dropped
    // and the button deselected, so the next full-screen layout does not show it as open.
    if (settingView) {
        settingView->removeFromSuperview();
        settingView.reset();
        settingBtn->setSelected(false);
    }
    // Spans 147 to 172, ten points above the lower edge of the video.
    subTitleLabel_->setFrame({10, 147, w - 20, 25});
    // Set here as well, so that a direct call to this layout is kept by the next refresh.
    isPortraitDisplayMode_ = true;
    pf::ui::Application::shared().setStatusBarHidden(false);
}

// Each switch to full screen offers the gestures' guide of its layout; the guide store lets each
// show once. A learner sent to full screen to answer questions is spared the video's guide, and
// the side-by-side one too while those questions stand upright over the player: it would lie
// under them and stay over the panel they return to.
void VLCMovieViewCtrl::showGestureGuide() {
    if (isMutilScreen_ && portraitQuizView_) return;
    if (isMutilScreen_) {
        // Held in a member, since a local pointer would let go of the guide at the end of this
        // block. The file state is handed over before the guide is shown.
        multiScreenGuide_ = std::make_shared<VLCMovieViewMutilScreenGuide>(self(), "Video2");
        multiScreenGuide_->setIsFileSyn(isFileSyn_);
        multiScreenGuide_->showGuide();
    } else if (!hiddenInitGuit2_) {
        videoGuide_ = std::make_shared<VLCMovieViewGuide>(self(), "Video1");
        videoGuide_->showGuide();
    }
}

// Runs at each refresh in full screen, not just on turning, so all of it must bear repeating.
// Unlike portrait it measures the view's bounds, so the view must already have its landscape size
// when this is called.
void VLCMovieViewCtrl::layoutLandscape() {
    showGestureGuide();
    const double w = view()->bounds().width();
    const double h = view()->bounds().height();
    movieView->setFrame({0, 0, w, h});
    movieView->layoutIfNeeded();
    lectureScrollView->setHidden(true);
    for (auto* button : {documentBtn.get(), videoBtn.get(), mutilScreenBtn.get()}) button->setHidden(true);
    headerView->setFrame({0, 0, w, 59});
    headerView->setImage(nullptr);
    headerView->setBackgroundColor(kBarColor);
    headerView->setHidden(false);
    // The back button is 61 wide, so the title loses 244. At a width of 568 it runs from 61 to 385
    // and ends well before the discussion button at 463.
    titleLab->setFrame({61, 15, w - 4 * backBtn->frame().width(), 44});
    titleLab->textAlignment = pf::ui::TextAlignment::Left;
    titleLab->setFont(pf::ui::Font::systemFont(20));
    // A visitor gets neither notes nor discussion; the two frames are set all the same.
    const bool visitor = VisitConfig::sharedInstance().isVisit();
    backBtn->setHidden(false);
    noteBtn->setFrame({w - 50, 15, 45, 44});
    askBtn->setFrame({w - 105, 15, 45, 44});
    noteBtn->setHidden(visitor);
    askBtn->setHidden(visitor);
    bottomView->setFrame({0, h - 69, w, 69});
    progressSlider->setFrame({18, 5, std::floor(w - 36), 20});
    playBtn->setFrame({12, 25, 46, 46});
    progressLabel->setFrame({70, 25, 200, 46});
    // Shares its place with the settings button. This layout shows the settings and hides the
    // switch, portrait does the reverse, so the two never overlap on screen.
    switchBtn->setFrame({w - 46, 25, 40, 40});
    switchBtn->setSelected(true);
    switchBtn->setHidden(true);
    settingBtn->setFrame({w - 46, 25, 40, 40});
    settingBtn->setHidden(false);
    // The three choices stand in a row to the left of the settings, 50 wide with gaps of 10. At a
    // width of 568 they start at 342, 402 and 462, and the settings button at 522.
    documentBtn->setFrame({w - 106, 35, 50, 28});
    videoBtn->setFrame({w - 166, 35, 50, 28});
    mutilScreenBtn->setFrame({w - 226, 35, 50, 28});
    const pf::ui::Point middle{w / 2, h / 2};
    // portraitAlertView is left out here; layoutPortrait alone places it.
    for (pf::ui::View* overlay :
         std::initializer_list<pf::ui::View*>{midPlayBtn.get(), bufferView.get(), tipsView.get(), forwardView.get()})
        centre(overlay, middle);
    // Ten points above the lower edge, as in portrait: at a height of 320 it spans 285 to 310.
    subTitleLabel_->setFrame({10, h - 35, w - 20, 25});
    isPortraitDisplayMode_ = false;
}
