// The lecture slides of a video: the page that belongs to the current second, the page counter,
// label and picker, the swipe between pages, the resync button, and the landscape layouts - video
// and slides side by side, or either filling the screen.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/player/DataFolder.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/player/view/PlayerImage.h"
#include "platform/foundation/Format.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/Animation.h"

using pf::ui::Rect;

namespace {

// The width the slides must leave for the video in the split layout, however narrow the screen.
constexpr double kVideoLeastWidth = 142;
constexpr double kCounterSide = 142;
constexpr double kCounterTop = 41;

// A missing key reads as 0, so an entry without "Duration" applies as soon as the position is
// above 0.
std::int64_t entryNumber(const pf::Value& entry, const char* key) {
    const pf::Value* value = entry.get(key);
    return value ? value->toInt() : 0;
}

// Sized to its text, 25 high and 20 points wider, so the text keeps a margin on each side.
void fitPageLabel(pf::ui::Label& label) {
    label.sizeToFit();
    Rect frame = label.frame();
    frame.size.height = 25;
    frame.size.width += 20;
    label.setFrame(frame);
}

}  // namespace

// Builds the slide pieces once. It has to run before a video with slides is set up, because
// showLectureAtIndex uses the counter, picker and label without checking them.
void VLCMovieViewCtrl::createMutilScrenView() {
    miniProgressView = VMMiniProgeressView::loadFromLayout();
    miniProgressView->setHidden(true);
    view()->addSubview(miniProgressView);
    lectureIndexView = VMLectureIndexView::loadFromLayout();
    lectureIndexView->delegate = as<VMLectureIndexViewDelegate>();
    lectureIndexView->setHidden(true);
    // Placed under the video, while the picker goes on top of what the view holds so far.
    view()->insertSubviewBelow(lectureIndexView, movieView.get());
    lectureIndexSelectView = VMLectureIndexSelectView::loadFromLayout();
    lectureIndexSelectView->delegate = as<VMLectureIndexSelectViewDelegate>();
    lectureIndexSelectView->setHidden(true);
    view()->addSubview(lectureIndexSelectView);
    resumeFileSynBtn = pf::ui::make<pf::ui::Button>(Rect{0, 0, 50, 50});
    resumeFileSynBtn->tag = kResumeSynTag;
    resumeFileSynBtn->setImage(player::image("video_mutilScreen_reset_normal"));
    resumeFileSynBtn->setImage(player::image("video_mutilScreen_reset_click"), pf::ui::ControlStateHighlighted);
    resumeFileSynBtn->setBackgroundColor(pf::ui::Color::clear());
    // The resync button and the page label are not added to the view yet; updateLecture and
    // lectureButtonPress insert them at the height they need above the slides.
    wire(*resumeFileSynBtn);
    lectureIndexLabel = pf::ui::make<pf::ui::Label>(Rect{10, 69, 100, 25});
    lectureIndexLabel->setText(std::string(" 0/0 页 "));
    lectureIndexLabel->textColor = pf::ui::Color::whiteColor();
    lectureIndexLabel->setFont(pf::ui::Font::systemFont(14));
    lectureIndexLabel->textAlignment = pf::ui::TextAlignment::Center;
    lectureIndexLabel->setBackgroundColor(pf::ui::Color::hex(0x111111, 0.8));
    lectureIndexLabel->layer().cornerRadius = 3;
}

// A video with slides starts side by side, following the video from the first page.
void VLCMovieViewCtrl::setupLectures() {
    // Both the page folder and the timing list are needed; with just one of them the video counts
    // as having no slides.
    if (!imgFileDir.empty() && !synFileArr.empty()) {
        isMutilScreen_ = true;
        isLectureFullScreen_ = false;
        isFileSyn_ = true;
        showLectureAtIndex(0);
        return;
    }
    // Slides that filled the screen for the video before must not come back for this one.
    isMutilScreen_ = false;
    isLectureFullScreen_ = false;
    isVideoFullScreen_ = false;
    lectureScrollView->setHidden(true);
    setViewFullScreen(*movieView, false);
    movieView->autoresizingMask = pf::ui::AutoresizingNone;
}

// After each layout pass: in portrait the slide pieces hide; in landscape a video with slides
// takes the split layout.
void VLCMovieViewCtrl::layoutLectures() {
    for (pf::ui::View* piece : std::initializer_list<pf::ui::View*>{miniProgressView.get(), lectureIndexView.get(),
                                                                   lectureIndexSelectView.get(), resumeFileSynBtn.get(),
                                                                   lectureIndexLabel.get()})
        if (piece) piece->setHidden(true);
    if (isPortraitDisplayMode_ || !isMutilScreen_) return;
    const double w = view()->bounds().width();
    const double h = view()->bounds().height();
    // Slides take a 4:3 area of full height unless that leaves the video too little. On 812 by 375
    // they get 500 and the video 312 by 234; on 480 by 320 the 4:3 width of about 427 is cut to
    // 338, and the video gets 142.
    const double slides = std::min(h * 4 / 3, w - kVideoLeastWidth);
    const double video = w - slides;
    movieView->setFrame({0, h - video * 3 / 4, video, video * 3 / 4});
    movieView->layoutIfNeeded();
    // This frame and the slides' frame below are kept as the split layout that returnMutilScreen
    // goes back to after one side has filled the screen.
    mediaOriginFrame_ = movieView->frame();
    lectureScrollView->setFrame({video, 0, slides, h});
    lectureScrollView->setHidden(false);
    // Without a delegate no view is offered for zooming, so pages can be zoomed only while the
    // slides fill the screen.
    lectureScrollView->setDelegate({});
    lecturnOriginFrame_ = lectureScrollView->frame();
    lectureView->setFrame(lectureScrollView->bounds());
    lectureView->setHidden(false);
    miniProgressView->setFrame({0, mediaOriginFrame_.y() - 20, video, 20});
    miniProgressView->setHidden(false);
    lectureIndexView->setFrame({0, 0, kCounterSide, kCounterSide});
    // Half the side plus the top offset puts the counter's upper edge at 41.
    lectureIndexView->setCenter({video / 2, kCounterSide / 2 + kCounterTop});
    lectureIndexView->setHidden(false);
    lectureIndexSelectView->setFrame({0, 0, video, h});
    lectureIndexSelectView->keepRowsBelow(headerView->frame().maxY());
    resumeFileSynBtn->setFrame({w - 50, 59, 50, 50});
    lectureIndexLabel->setFrame({10, 69, 100, 25});
    lectureIndexView->updateIndex_total(curLectureIndex_, static_cast<std::int64_t>(synFileArr.size()));
    for (auto* button : {documentBtn.get(), videoBtn.get(), mutilScreenBtn.get()}) button->setHidden(false);
    // A new layout pass starts side by side, whichever side filled the screen before.
    chooseSplitLayout();
    // Comes last, since it starts from the frames set above and lifts the video clear of the
    // bottom bar if the controls are showing.
    updateMutilScrenMoviewFrameWithAnimated(false);
}

void VLCMovieViewCtrl::updateLecture() {
    if (synFileArr.empty() || imgFileDir.empty()) return;
    resumeFileSynBtn->setHidden(true);
    // While the learner turns pages by hand the position is ignored, and the resync button is
    // offered instead.
    if (!isFileSyn_) {
        view()->insertSubviewAbove(resumeFileSynBtn, lectureScrollView.get());
        resumeFileSynBtn->setHidden(false);
        return;
    }
    // A page applies once its second has passed.
    std::int64_t index = curLectureIndex_;
    for (std::size_t i = 0; i < synFileArr.size(); ++i)
        if (static_cast<double>(entryNumber(synFileArr[i], "Duration")) < curPosition_) index = static_cast<std::int64_t>(i);
    if (index != curLectureIndex_) showLectureAtIndex(index);
}

void VLCMovieViewCtrl::showLectureAtIndex(std::int64_t index) {
    const auto count = static_cast<std::int64_t>(synFileArr.size());
    // Turns down an index outside the list, which is how a swipe back from the first page or on
    // from the last one leaves the page as it is.
    if (count == 0 || imgFileDir.empty() || index < 0 || index >= count) return;
    curLectureIndex_ = index;
    lectureIndexView->updateIndex_total(index, count);
    lectureIndexSelectView->setSelectIndex_count(index, count);
    // Index counts from 0, the label from 1: index 2 of 10 reads 3/10.
    lectureIndexLabel->setText(pf::format(" %d/%d 页 ", static_cast<int>(index + 1), static_cast<int>(count)));
    fitPageLabel(*lectureIndexLabel);
    if (imgFileDir.back() != '/') imgFileDir += "/";
    // The file is named by the entry's "PageNumber", not by its place in the list, so pages may
    // repeat or be skipped.
    const std::string page =
        imgFileDir + pf::format("%lld.jpg", static_cast<long long>(entryNumber(synFileArr[static_cast<std::size_t>(index)], "PageNumber")));
    if (isRemoteUrl(page)) {
        lectureView->GET(page, true, lectureView->image());
    } else if (const auto source = pf::media::mediaSourceFor(page);
               source && player::isInsideDataFolder(source->location) && std::filesystem::is_regular_file(source->location)) {
        // Only pages kept in the data folder are read; any other file keeps the page shown.
        if (auto image = pf::ui::Image::fromFile(source->location)) {
            // A web page still on its way, of this video or the one before, must not replace it.
            lectureView->showPlaceHolder();
            lectureView->setImage(image);
        }
    }
    // A new page starts unzoomed. The scale goes back first, so the frame set next is not laid
    // over a zoomed page.
    lectureScrollView->setZoomScale(1);
    lectureView->setFrame(lectureScrollView->bounds());
}

// Fades the page picker in or out. It returns early when there is no picker or it is already in
// the wanted state, so handleTap can call it for any video.
void VLCMovieViewCtrl::setLectureIndexSelectViewHide(bool hide, bool animated) {
    auto picker = lectureIndexSelectView;
    if (!picker || picker->hidden() == hide) return;
    // Made visible even when hiding, so that the fade can be seen; the completion step sets the
    // final state.
    picker->setHidden(false);
    Rect frame = picker->frame();
    const double shown = frame.x();
    frame.origin.x = hide ? 0 : -shown;
    picker->setFrame(frame);
    picker->setAlpha(hide ? 1 : 0);
    frame.origin.x = hide ? -shown : 0;
    pf::ui::animate(
        animated ? 0.3 : 0,
        [picker, frame, hide] {
            picker->setFrame(frame);
            picker->setAlpha(hide ? 0 : 1);
        },
        [picker, hide](bool) { picker->setHidden(hide); });
}

// Moves the split layout to suit the controls. With them showing, the video rises by the height of
// the bottom bar; with them hidden, it rests on the lower edge. It does nothing while either side
// fills the screen, whose frame it would otherwise overwrite.
void VLCMovieViewCtrl::updateMutilScrenMoviewFrameWithAnimated(bool animated) {
    if (isPortraitDisplayMode_ || !isMutilScreen_ || isVideoFullScreen_ || isLectureFullScreen_) return;
    const bool hidden = controlsHidden_;
    miniProgressView->setHidden(false);
    // The strip starts at the opposite of its final alpha and fades from there: it ends visible
    // when the controls are hidden, and invisible when they show.
    miniProgressView->setAlpha(hidden ? 0 : 1);
    const double h = view()->bounds().height();
    Rect video = movieView->frame();
    // With a height of 375, a video 234 high and a bar of 60, y is 141 with the controls hidden
    // and 81 with them showing. The strip and the video keep touching because its y is taken from
    // this one.
    video.origin.y = h - video.height() - (hidden ? 0 : bottomView->frame().height());
    Rect mini = miniProgressView->frame();
    mini.origin.y = video.y() - mini.height();
    Rect counter = lectureIndexView->frame();
    counter.origin.y = hidden ? 41 : 20;
    auto movie = movieView;
    auto strip = miniProgressView;
    auto pages = lectureIndexView;
    pf::ui::animate(animated ? 0.3 : 0, [movie, strip, pages, video, mini, counter, hidden] {
        movie->setFrame(video);
        strip->setFrame(mini);
        strip->setAlpha(hidden ? 1 : 0);
        pages->setFrame(counter);
    });
}

// The bool is ignored: the target always grows to the whole view over 0.3 seconds. The weak
// pointer keeps the animation from holding on to the view.
void VLCMovieViewCtrl::setViewFullScreen(pf::ui::View& target, bool) {
    const Rect whole{0, 0, view()->bounds().width(), view()->bounds().height()};
    std::weak_ptr<pf::ui::View> weak = target.shared_from_this();
    pf::ui::animate(0.3, [weak, whole] {
        if (auto shown = weak.lock()) shown->setFrame(whole);
    });
}

// Sets the buttons, flags and zoom of the split layout but moves no view, so layoutLectures and
// returnMutilScreen can share it and place the frames themselves.
void VLCMovieViewCtrl::chooseSplitLayout() {
    documentBtn->setSelected(false);
    videoBtn->setSelected(false);
    mutilScreenBtn->setSelected(true);
    isLectureFullScreen_ = false;
    isVideoFullScreen_ = false;
    // Has to come before the delegate is removed, since the delegate supplies the view to be
    // scaled back.
    lectureScrollView->setZoomScale(1);
    lectureScrollView->setDelegate({});
}

void VLCMovieViewCtrl::returnMutilScreen() {
    // The full-screen flags must be cleared first, or the call at the end would return without
    // adjusting anything.
    chooseSplitLayout();
    const double headerHeight = headerView->frame().height();
    const double screenWidth = view()->bounds().width();
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    pf::ui::animate(0.3, [weak, headerHeight, screenWidth] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->movieView->setFrame(screen->mediaOriginFrame_);
        screen->lectureScrollView->setFrame(screen->lecturnOriginFrame_);
        screen->lectureView->setFrame(screen->lectureScrollView->bounds());
        const Rect video = screen->movieView->frame();
        screen->miniProgressView->setFrame({video.x(), video.y() - 20, video.width(), 20});
        // The progress bar inside the strip does not get its width from the strip's new frame
        // here, so it is set to the video's width by hand.
        if (auto bar = screen->miniProgressView->sliderProgress.lock()) {
            Rect frame = bar->frame();
            frame.size.width = video.width();
            bar->setFrame(frame);
        }
        screen->lectureIndexView->setFrame({0, 0, 104, 104});
        // The counter is 104 wide here, so half of it, 52, plus the offset again puts its upper
        // edge at 41.
        screen->lectureIndexView->setCenter({video.width() / 2, 52 + kCounterTop});
        screen->lectureIndexSelectView->setFrame({0, 0, video.width(), screen->lecturnOriginFrame_.height()});
        screen->resumeFileSynBtn->setFrame({screenWidth - 50, headerHeight, 50, 50});
        screen->lectureIndexLabel->setFrame({10, headerHeight + 10, 100, 25});
        fitPageLabel(*screen->lectureIndexLabel);
    });
    updateMutilScrenMoviewFrameWithAnimated(false);
}

// The layout buttons and the resync button.
void VLCMovieViewCtrl::lectureButtonPress(int tag) {
    // Makes the three layout buttons exclusive. Pressing the one already chosen gives false, and
    // the caller leaves before any view is moved.
    auto choose = [this](VMButton& chosen) {
        if (chosen.selected()) return false;
        for (auto* button : {documentBtn.get(), videoBtn.get(), mutilScreenBtn.get()}) button->setSelected(button == &chosen);
        return true;
    };
    switch (tag) {
    case kDocumentTag:
        if (!choose(*documentBtn)) return;
        isVideoFullScreen_ = false;
        isLectureFullScreen_ = true;
        view()->insertSubviewAbove(lectureScrollView, movieView.get());
        setViewFullScreen(*lectureScrollView, true);
        // The page is given the final size directly, because the scroll view around it is still
        // growing.
        lectureView->setFrame({0, 0, view()->bounds().width(), view()->bounds().height()});
        view()->insertSubviewAbove(lectureIndexLabel, lectureScrollView.get());
        lectureIndexLabel->setHidden(false);
        miniProgressView->setHidden(true);
        // Turns zooming on: from here viewForZoomingInScrollView is asked for the page.
        lectureScrollView->setDelegate(as<pf::ui::ScrollViewDelegate>());
        break;
    case kVideoTag:
        if (!choose(*videoBtn)) return;
        isVideoFullScreen_ = true;
        isLectureFullScreen_ = false;
        view()->insertSubviewAbove(movieView, lectureScrollView.get());
        setViewFullScreen(*movieView, true);
        // Row 0 of the picture ratio group, the original ratio, so a ratio picked earlier does not
        // carry over to the full screen.
        setMovieContentMode(0, std::nullopt);
        lectureIndexLabel->setHidden(true);
        miniProgressView->setHidden(true);
        // A zoomed page returns to its size while the scroll view can still zoom it.
        lectureScrollView->setZoomScale(1);
        lectureScrollView->setDelegate({});
        break;
    case kMutilScreenTag:
        if (!choose(*mutilScreenBtn)) return;
        returnMutilScreen();
        lectureIndexLabel->setHidden(true);
        break;
    case kResumeSynTag:
        // Set before the call, since updateLecture would otherwise show the button again and not
        // move to the page of the current second.
        isFileSyn_ = true;
        updateLecture();
        break;
    default: break;
    }
    // The bars stay above whichever side fills the screen.
    for (pf::ui::View* bar : std::initializer_list<pf::ui::View*>{headerView.get(), bottomView.get()})
        view()->bringSubviewToFront(bar);
}

// A sideways swipe over the slides turns the page and stops the slides following the video.
void VLCMovieViewCtrl::lecturePaningGestureReceive(pf::ui::PanGestureRecognizer& recognizer) {
    const pf::ui::Point at = recognizer.locationInView(view().get());
    switch (recognizer.state()) {
    case pf::ui::GestureState::Began: startTouchPoint_ = at; return;
    case pf::ui::GestureState::Changed: {
        const auto dx = static_cast<float>(at.x - startTouchPoint_.x);
        // These fields are shared with the video's pan handler, and 3 is its seek mode. Nothing is
        // sought here, though: the position computed below serves just to tell the direction.
        if (curPanChangeMode_ == 0) {
            if (std::abs(dx) <= 5) return;
            curPanChangeMode_ = 3;
            isPaning_ = true;
            startChangeValue_ = curPosition_;
        }
        if (curPanChangeMode_ == 3) paningPosition_ = startChangeValue_ + dx * 0.1;
        return;
    }
    case pf::ui::GestureState::Ended:
    case pf::ui::GestureState::Cancelled:
        if (curPanChangeMode_ == 3) {
            isFileSyn_ = false;
            // Dragging left makes the position smaller and goes to the next page; dragging right
            // goes back one. At either end the page stays, but following the video has stopped all
            // the same.
            showLectureAtIndex(curLectureIndex_ + (paningPosition_ < startChangeValue_ ? 1 : -1));
        }
        isPaning_ = false;
        curPanChangeMode_ = 0;
        dismissTips();
        tipsView->dismissTips();
        forwardView->dismissTips();
        return;
    default: return;
    }
}

void VLCMovieViewCtrl::lectureIndexView_selectBtnPress(VMLectureIndexView&, pf::ui::Button&) {
    setLectureIndexSelectViewHide(false, true);
}

void VLCMovieViewCtrl::indexSelectView_selectIndex(VMLectureIndexSelectView&, std::int64_t index) {
    showLectureAtIndex(index);
    // Otherwise the next updateLecture would pull the slides back to the page of the current
    // second. With it off, that call shows the resync button.
    isFileSyn_ = false;
    setLectureIndexSelectViewHide(true, true);
}

std::shared_ptr<pf::ui::View> VLCMovieViewCtrl::viewForZoomingInScrollView(pf::ui::ScrollView* scrollView) {
    if (!scrollView || scrollView->subviews().empty()) return nullptr;
    // Takes the first subview as the page, so a view inserted beneath it in the scroll view would
    // be zoomed in its place.
    return scrollView->subviews().front();
}
