// Touch on the video (tap to show or hide the controls, a sideways drag to seek, an up or down
// drag for brightness on the left half and volume on the right), the settings panel, and the
// slider's question-point callbacks.
#include <algorithm>
#include <cmath>

#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "app/player/view/PlayerImage.h"
#include "platform/framework/TipCenter.h"

using pf::media::PlayerState;

namespace {

// Stored as a plain number in curPanChangeMode_, which the slides' pan handler shares and sets to
// 0 and 3 directly, so these values cannot be renumbered here alone.
enum PanMode { kNone = 0, kBrightness = 1, kVolume = 2, kSeek = 3 };

std::string percentText(double value) {
    // Volume and brightness values may run past 0 to 1 during a long drag, so the text is held to
    // 0% to 100%. The fraction is cut, not rounded: 0.299 shows as 29%.
    const double shown = value < 0 ? 0 : std::min(value, 1.0);
    return pf::format("%d%%", static_cast<int>(100 * shown));
}

}  // namespace

void VLCMovieViewCtrl::setupUserInteraction() {
    view()->userInteractionEnabled = true;
    movieView->userInteractionEnabled = true;
    // The screen keeps the recognizers and they keep these closures, so a strong pointer here
    // would form a cycle and the screen would never be freed.
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    auto tapAction = [weak](pf::ui::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock()) screen->handleTap(recognizer);
    };
    singleTap_ = std::make_shared<pf::ui::TapGestureRecognizer>(this, tapAction);
    doubleTap_ = std::make_shared<pf::ui::TapGestureRecognizer>(this, tapAction);
    doubleTap_->numberOfTapsRequired = 2;
    // The single tap waits until a double tap is ruled out. Without this, a double tap would also
    // switch the controls.
    singleTap_->requireGestureRecognizerToFail(doubleTap_);
    movieView->addGestureRecognizer(singleTap_);
    movieView->addGestureRecognizer(doubleTap_);
    pan_ = std::make_shared<pf::ui::PanGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock()) screen->paningGestureReceive(static_cast<pf::ui::PanGestureRecognizer&>(recognizer));
    });
    movieView->addGestureRecognizer(pan_);
    // No double tap is paired with this one, so a tap on the buffering view acts without that
    // wait.
    bufferTap_ = std::make_shared<pf::ui::TapGestureRecognizer>(this, tapAction);
    bufferView->addGestureRecognizer(bufferTap_);
    lectureView->userInteractionEnabled = true;
    lectureTap_ = std::make_shared<pf::ui::TapGestureRecognizer>(this, tapAction);
    lectureDoubleTap_ = std::make_shared<pf::ui::TapGestureRecognizer>(this, tapAction);
    lectureDoubleTap_->numberOfTapsRequired = 2;
    lectureTap_->requireGestureRecognizerToFail(lectureDoubleTap_);
    lectureView->addGestureRecognizer(lectureTap_);
    lectureView->addGestureRecognizer(lectureDoubleTap_);
    lecturePan_ = std::make_shared<pf::ui::PanGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer& recognizer) {
        if (auto screen = weak.lock())
            screen->lecturePaningGestureReceive(static_cast<pf::ui::PanGestureRecognizer&>(recognizer));
    });
    lectureView->addGestureRecognizer(lecturePan_);
}

void VLCMovieViewCtrl::handleTap(pf::ui::GestureRecognizer& recognizer) {
    auto* tap = dynamic_cast<pf::ui::TapGestureRecognizer*>(&recognizer);
    // The double tap recognizers share this handler and are turned away here by their tap count: a
    // double tap does nothing except hold back the single one.
    if (recognizer.state() != pf::ui::GestureState::Ended || !tap || tap->numberOfTapsRequired != 1) return;
    if (controlsHidden_) {
        setControlsHidden_animatedWithUpDown(false, true);
        lastTouchTime_ = 0;
    } else {
        setControlsHidden_animatedWithUpDown(true, true);
    }
    setLectureIndexSelectViewHide(true, true);
}

// Began stores the starting point, the first clear movement picks one mode, and that mode stays
// until the finger lifts. Values are computed from the start of the drag, not added up from event
// to event, so dragging back to the start restores the old value.
void VLCMovieViewCtrl::paningGestureReceive(pf::ui::PanGestureRecognizer& recognizer) {
    const pf::ui::Point at = recognizer.locationInView(view().get());
    switch (recognizer.state()) {
    case pf::ui::GestureState::Began: startTouchPoint_ = at; return;
    case pf::ui::GestureState::Changed: break;
    case pf::ui::GestureState::Ended:
    case pf::ui::GestureState::Cancelled: {
        if (curPanChangeMode_ == kSeek) {
            if (const PlayerState state = playerState();
                !mediaPlayer_ || state == PlayerState::Stopped || state == PlayerState::Ended || state == PlayerState::Error) {
                // A player that is missing, stopped, ended or failed cannot simply be moved to a
                // new position, so playback is started again there. A cancelled drag takes this
                // path too, and seeks just like a finished one.
                restartAt(paningPosition_);
            } else {
                seekTo(paningPosition_);
                isPlayerPause_ = false;
                updatePlayButton();
            }
        }
        isPaning_ = false;
        // Has to be cleared on each end, or the next drag, here or on the slides, would go on in
        // the old mode.
        curPanChangeMode_ = kNone;
        dismissTips();
        tipsView->dismissTips();
        forwardView->dismissTips();
        return;
    }
    default: return;
    }
    const auto dx = static_cast<float>(at.x - startTouchPoint_.x);
    const auto dy = static_cast<float>(at.y - startTouchPoint_.y);
    if (curPanChangeMode_ == kNone) {
        // The cast cuts the fraction, so a sideways drag counts from 6 points on. It is tested
        // first, and therefore wins when the first event moves both ways.
        if (std::abs(static_cast<int>(dx)) > 5) {
            curPanChangeMode_ = kSeek;
            startChangeValue_ = curPosition_;
        } else if (dy != 0) {
            // The half is judged by where the touch began, so a drag that crosses the middle keeps
            // its mode.
            const bool left = startTouchPoint_.x < view()->bounds().width() / 2;
            curPanChangeMode_ = left ? kBrightness : kVolume;
            startChangeValue_ = left ? pf::Device::current().screenBrightness() : volumeCtrl->volume();
        } else {
            return;
        }
        isPaning_ = true;
    }
    if (curPanChangeMode_ == kBrightness || curPanChangeMode_ == kVolume) {
        // 400 points cover the whole range. Up is negative in y, so dragging up 100 points from
        // 0.5 gives 0.75.
        const double value = startChangeValue_ - dy * 0.0025;
        const bool brightness = curPanChangeMode_ == kBrightness;
        if (brightness) pf::Device::current().setScreenBrightness(std::clamp(value, 0.0, 1.0));
        else volumeCtrl->setVolume(value);
        // The picture is set just once, as the tip appears; it stays right because the mode cannot
        // change within a drag.
        if (tipsView->hidden()) {
            tipsView->tipImageView->setImage(
                player::image(brightness ? "video_tip_bringtness.png" : "video_tip_volume.png"));
            tipsView->setHidden(false);
        }
        // The volume is read back after being set, so the text shows what volumeCtrl reports and
        // not what was asked for.
        tipsView->tipLbael->setText(percentText(brightness ? value : volumeCtrl->volume()));
        lastTouchTime_ = 0;
        if (controlsHidden_) setControlsHidden(false, true);
        return;
    }
    const double duration = static_cast<double>(movieDutation());
    // Ten points are one second: 150 points to the right from second 60 aims at 75. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow. Nothing is
    // sought until the drag ends.
    paningPosition_ = std::clamp(startChangeValue_ + dx * 0.1, 0.0, std::max(duration, 0.0));
    forwardView->setHidden(false);
    forwardImageView->setImage(
        player::image(paningPosition_ < startChangeValue_ ? "video_duration_pre.png" : "video_duration_next.png"));
    forwardPosLabel->setText(timeText(paningPosition_));
    forwardDurLabel->setText("/ " + timeText(duration));
}

void VLCMovieViewCtrl::createSetingView() {
    if (subtitleArr_.empty()) subtitleArr_ = {"默认"};
    // The shortened titles replace the stored ones, so later readers of subtitleArr_ see at most
    // three UTF-16 units of each.
    for (auto& title : subtitleArr_) title = pf::utf16Substr(title, 0, 3);
    auto texts = [](const std::vector<std::string>& list) {
        pf::ValueList values;
        for (const auto& text : list) values.emplace_back(text);
        return pf::Value(std::move(values));
    };
    auto group = [](const char* title, pf::Value options, std::int64_t selected) {
        return pf::Value::object({{"optionTitle", pf::Value(title)}, {"optionValueArr", std::move(options)},
                                  {"optionSelect", pf::Value(selected)}});
    };
    pf::Value subtitles = group("字幕选择：", texts(subtitleArr_), curSubTitle_);
    // With a single subtitle there is nothing to choose, so its row 0 is marked disabled.
    if (subtitleArr_.size() <= 1) subtitles.set("optionDisableArr", pf::Value(pf::ValueList{pf::Value(0)}));
    // The order of these groups is the section number that VMOptionSelectView_selectIndexPath
    // switches on: 0 picture ratio, 1 quality, 2 speed, 3 subtitle. Change both together.
    pf::ValueList groups{group("画面比例：", texts({"原始", "4:3", "16:9", "铺满"}), curContentMode_),
                         group("画     质：", texts(qualityArr_), rowOfCurrentQuality()),
                         group("播放速度：", texts(speedArr_), curMovieSpeed_), std::move(subtitles)};
    if (settingView) settingView->removeFromSuperview();
    settingView = VMOptionSelectView::initWithTitle_dataArr_delegate(
        "设置", std::move(groups), as<VMOptionSelectViewDelegate>().lock());
    view()->addSubview(settingView);
    view()->bringSubviewToFront(settingView.get());
}

void VLCMovieViewCtrl::VMOptionSelectView_selectIndexPath(VMOptionSelectView&, pf::ui::IndexPath indexPath) {
    const auto row = static_cast<std::int64_t>(indexPath.row);
    switch (indexPath.section) {
    case 0: setMovieContentMode(row, std::nullopt); break;
    case 1: {
        setMovieQuality(qualityAtRow(row));
        isPlayerPause_ = false;
        // One second before the current position, never before the start.
        firstStartPosition_ = std::max<std::int64_t>(0, static_cast<std::int64_t>(curPosition_) - 1);
        // The new quality has its own address list, so it starts from the first one; an index left
        // from the old list could lie past its end and make resetPlay close the screen.
        curUrlIndex_ = 0;
        resetPlay();
        break;
    }
    case 2: setMovieSpeedMode(row); break;
    case 3: selectSubtitle(row); break;
    default: break;
    }
    settingBtn->setSelected(false);
    if (settingView) {
        settingView->removeFromSuperview();
        settingView.reset();
    }
}

// Shows the tip of a question mark pressed on the slider. The old tip goes first, so a press that
// is then turned down still closes it.
void VLCMovieViewCtrl::slider_pressKeyPointIndex(VMSlider& slider, std::int64_t index) {
    if (popView) {
        popView->removeFromSuperview();
        popView.reset();
    }
    const pf::ValueList points = getKeyPointArr();
    if (index < 0 || index >= static_cast<std::int64_t>(points.size())) return;
    // Key points are fractions of the length: 0.25 in a video of 600 seconds is second 150.
    const double second = points[static_cast<std::size_t>(index)].toDouble() * static_cast<double>(movieDutation());
    // A question beyond the part watched so far does not open. Without a userVideoEntity there is
    // no such limit.
    if (userVideoEntity && second > static_cast<double>(userVideoEntity->WatchedDuration.value_or(0))) return;
    showQuestionIndex_ = index;
    double markX = 0;
    // The mark is found by its tag, and its centre counts from the slider's left edge, so the
    // slider's own x is added below. If no mark is found, the tip sits at that edge.
    if (auto mark = slider.viewWithTag(static_cast<int>(index) + VMSlider::kKeyPointTagBase)) markX = mark->center().x;
    showSliderTipView(pf::format("练习 %d %s", static_cast<int>(index + 1), ""),
                      {slider.frame().x() + markX, bottomView->frame().y()}, std::string("video_portrait_pup_pratice"));
    // Depends on showSliderTipView having put the new tip in popView, which was cleared above.
    popView->tag = kQuestionTipTag;
    lastTouchTime_ = 0;
}

void VLCMovieViewCtrl::slider_touchUpInsideAtValue(VMSlider& slider, double) { progressDidChange(slider); }

// False means nothing was done here, because a quiz is already open or the answer check claims
// this second. True means the slider's value has gone through progressDidChange, as on a normal
// release.
bool VLCMovieViewCtrl::slider_panAtKeyPointIndex(VMSlider& slider, std::int64_t) {
    if (portraitQuizView_) return false;
    const double second = static_cast<double>(movieDutation()) * slider.value();
    if (checkVideoSecondIsAnswerAtSecond(static_cast<std::int64_t>(second))) return false;
    progressDidChange(slider);
    slider.setIsUpdatethumbRect(false);
    return true;
}
