// The control bar's behaviour: hiding and showing, the play button's forms, the time texts, the
// download button, the slider tips, and every button's action.
#include <cmath>

#include "app/download/model/QLDownloadManage.h"
#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/player/view/PlayerImage.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"

using pf::media::PlayerState;

// Zero and negative times give "00:00", and fractions are cut off, not rounded. Hours appear only
// from 3600 seconds on: 125 gives "02:05", 3599.9 gives "59:59" and 3661 gives "01:01:01".
std::string VLCMovieViewCtrl::timeText(double seconds) {
    if (seconds <= 0) return "00:00";
    const auto s = static_cast<long long>(seconds);
    if (s >= 3600) return pf::format("%0.2lld:%0.2lld:%0.2lld", s / 3600, s % 3600 / 60, s % 60);
    return pf::format("%0.2lld:%0.2lld", s / 60, s % 60);
}

// controlsHidden_ changes at once and the views follow with the animation. In portrait the header
// and the status bar are left alone. The orientation is read once, so both closures treat the same
// views even if it changes meanwhile.
void VLCMovieViewCtrl::setControlsHidden(bool hidden, bool animated) {
    controlsHidden_ = hidden;
    const bool landscape = !isPortraitDisplayMode_;
    if (landscape && isShowStateBar)
        pf::ui::Application::shared().setStatusBarHidden(
            hidden, animated ? pf::ui::StatusBarAnimation::Fade : pf::ui::StatusBarAnimation::None);
    // A hidden view would not show its fade, so the bars are unhidden before fading in, but hidden
    // only after fading out.
    if (!hidden) {
        if (landscape) headerView->setHidden(false);
        bottomView->setHidden(false);
    }
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    const double alpha = hidden ? 0 : 1;
    pf::ui::animate(
        animated ? 0.3 : 0,
        [weak, alpha, landscape] {
            auto screen = weak.lock();
            if (!screen) return;
            if (landscape) screen->headerView->setAlpha(alpha);
            screen->bottomView->setAlpha(alpha);
            if (screen->popView) screen->popView->setAlpha(alpha);
        },
        [weak, hidden, landscape](bool) {
            auto screen = weak.lock();
            // A later call may have reversed this one. If the bars are hidden and then shown again
            // within 0.3 seconds, the completion of the hiding finds controlsHidden_ false and
            // must not hide them.
            if (!screen || screen->controlsHidden_ != hidden) return;
            if (landscape) screen->headerView->setHidden(hidden);
            screen->bottomView->setHidden(hidden);
            // The tip fades with the bars and is then dropped for good; showing the bars again
            // does not bring it back.
            if (hidden && screen->popView) {
                screen->popView->removeFromSuperview();
                screen->popView.reset();
            }
        });
    updateMutilScrenMoviewFrameWithAnimated(animated);
}

// Adds a slide to the fade, in landscape only. With a view 390 high, a header of 44 and a bottom
// bar of 60, hiding moves the header to y = -44 and the bar to 390; showing moves them to 0 and
// 330.
void VLCMovieViewCtrl::setControlsHidden_animatedWithUpDown(bool hidden, bool animated) {
    if (!isPortraitDisplayMode_) {
        const double h = view()->bounds().height();
        pf::ui::Rect header = headerView->frame();
        pf::ui::Rect bottom = bottomView->frame();
        header.origin.y = hidden ? -header.height() : 0;
        bottom.origin.y = hidden ? h : h - bottom.height();
        auto headerView_ = headerView;
        auto bottomView_ = bottomView;
        pf::ui::animate(animated ? 0.3 : 0, [headerView_, bottomView_, header, bottom] {
            headerView_->setFrame(header);
            bottomView_->setFrame(bottom);
        });
    }
    setControlsHidden(hidden, animated);
}

void VLCMovieViewCtrl::updatePlayButton() {
    const PlayerState state = playerState();
    // isPlayerPause_ outweighs the player's state, so the button turns to "play" as soon as the
    // user pauses, even while the player still reports Playing or Buffering.
    const bool playing = !isPlayerPause_ &&
                         (state == PlayerState::Playing || state == PlayerState::Buffering || state == PlayerState::Opening);
    // Puts back the play action after setPlayButtonResume, which makes both buttons replay.
    playBtn->tag = kPlayTag;
    playBtn->setImage(player::image(playing ? "video_pause.png" : "video_play.png"));
    playBtn->setImage(player::image(playing ? "video_pause_hover.png" : "video_play_hover.png"),
                      pf::ui::ControlStateHighlighted);
    midPlayBtn->tag = kPlayTag;
    midPlayBtn->setBackgroundImage(player::image("video_mid_play.png"));
    midPlayBtn->setBackgroundImage(player::image("video_mid_play_hover"), pf::ui::ControlStateHighlighted);
    if (miniProgressView) miniProgressView->setPlayStatus(playing ? 0 : 1);
    // Used up by the first update that sees it; the next one shows or hides the large button by
    // the state again.
    if (isPoursePause_) {
        // The pause of the first start shows no large button.
        isPoursePause_ = false;
        midPlayBtn->setHidden(true);
        return;
    }
    midPlayBtn->setHidden(playing);
}

// The tag changes along with the picture, since receiveMsc chooses the action by tag: a press now
// reaches setResumeOperate. The mini bar gets status 2, beside 0 for playing and 1 for not
// playing.
void VLCMovieViewCtrl::setPlayButtonResume() {
    playBtn->tag = kReplayTag;
    playBtn->setImage(player::image("video_resume.png"));
    playBtn->setImage(player::image("video_resume_hover.png"), pf::ui::ControlStateHighlighted);
    midPlayBtn->tag = kReplayTag;
    midPlayBtn->setBackgroundImage(player::image("video_mid_resume.png"));
    midPlayBtn->setBackgroundImage(player::image("video_mid_resume_hover"), pf::ui::ControlStateHighlighted);
    midPlayBtn->setHidden(false);
    if (miniProgressView) miniProgressView->setPlayStatus(2);
}

void VLCMovieViewCtrl::updateProgressUI(double) {
    // The slider follows the player only in its Normal state, so a thumb being dragged is not
    // pulled away from the finger. The time text is updated regardless.
    if (progressSlider->state() == pf::ui::ControlStateNormal && mediaPlayer_)
        progressSlider->setValue(mediaPlayer_->position());
    progressLabel->setText(timeText(curPosition_) + "/" + timeText(static_cast<double>(movieDutation())));
    if (!miniProgressView) return;
    // The mini bar's views are held weakly and may be gone. Its slider copies the main one, so the
    // two cannot disagree.
    if (auto bar = miniProgressView->sliderProgress.lock(); bar && progressSlider->state() == pf::ui::ControlStateNormal)
        bar->setValue(progressSlider->value());
    if (auto text = miniProgressView->labelProgress.lock())
        text->setText("  " + timeText(curPosition_) + "/" + timeText(static_cast<double>(movieDutation())));
}

void VLCMovieViewCtrl::setDownloadBtnStatus(std::int64_t status) {
    // Only -1 leaves the button enabled to start a download. 4 shows the running form and any
    // other value, such as 1, the finished one; both disable the button, which is why they set the
    // disabled picture too.
    const char* image = status == -1 ? "video_down" : status == 4 ? "video_downing" : "video_downed";
    downloadBtn->setImage(player::image(image));
    if (status != -1) downloadBtn->setImage(player::image(image), pf::ui::ControlStateDisabled);
    downloadBtn->setEnabled(status == -1);
}

void VLCMovieViewCtrl::setStudyPosition() { progressSlider->setKeyPointArr(getKeyPointArr(), player::image("video_study.png")); }

// Shows one tip at a time, replacing the earlier one. No tag is set here: a caller that wants its
// button answered must set it afterwards, as VMPopoverView_btnPress ignores tags other than the
// history and question ones.
void VLCMovieViewCtrl::showSliderTipView(const std::string& text, pf::ui::Point position,
                                         const std::optional<std::string>& imageName) {
    if (popView) popView->removeFromSuperview();
    popView = VMPopoverView::initWithPoint_title_btnImage(position, text, imageName ? player::image(*imageName) : nullptr);
    popView->delegate = as<VMPopoverViewDelegate>();
    view()->addSubview(popView);
    popView->startDismissTimer(5);
}

void VLCMovieViewCtrl::VMPopoverView_btnPress(VMPopoverView& tip, pf::ui::Button&) {
    if (tip.tag == kHistoryTipTag) return lastPlayPositionReplay();
    if (tip.tag != kQuestionTipTag) return;
    // Playback stops before an alert comes up, and isPlayerPause_ records it so that
    // updatePlayButton agrees. Answered questions then lead to the "done" alert, others to the
    // "undone" one, each in the form for the orientation.
    if (!isPlayerPause_) {
        if (mediaPlayer_) mediaPlayer_->pause();
        isPlayerPause_ = true;
    }
    if (checkQuesitonIsAnswerAtIndex(showQuestionIndex_))
        return isPortraitDisplayMode_ ? showPortaitAnswerDoneAlertView() : showAnswerDoneAlertView();
    if (isPortraitDisplayMode_) return showPortaitAnswerUndoAlertView();
    showAnswerUndoWithQuestions(showQuestionIndex_);
}

// From the beginning rather than the resume point.
void VLCMovieViewCtrl::lastPlayPositionReplay() {
    if (popView) popView->dismissTips();
    // Cleared before the restart, as updatePlayButton would otherwise keep showing the paused
    // form.
    isPlayerPause_ = false;
    stopPlayback();
    firstStartPosition_ = 0;
    startPlayback();
    startPosition_ = 0;
}

// Runs a command as if its button had been pressed, including the reset of lastTouchTime_. The
// button lives only for this call, so receiveMsc must not keep its sender.
void VLCMovieViewCtrl::defaultMsgCenter(int command) {
    auto button = pf::ui::make<pf::ui::Button>(pf::ui::Rect{});
    button->tag = command;
    receiveMsc(*button);
}

// With ShowType 1 the request is posted with the course and catalogue ids; otherwise the editor is
// presented from here. Missing ids become 0.
void VLCMovieViewCtrl::presentEditor(bool note) {
    bufferView->showBuffer_percent_hasTip(false, 0, false);
    isPopBack_ = true;
    if (!isPlayerPause_) {
        if (mediaPlayer_) mediaPlayer_->pause();
        isPlayerPause_ = true;
    }
    if (ShowType == 1) {
        postCommand(note ? kShowNoteAddCtrl : kShowQaAddCtrl,
                    pf::Value::object({{"CourseId", pf::Value(std::to_string(courseId.value_or(0)))},
                                       {"CatalogId", pf::Value(catalogId.value_or(0))}}));
        return;
    }
    // Generic because the note and question editors are different types that take the same
    // settings.
    auto fill = [this](auto& editor) {
        editor->isLandscape = false;
        editor->courseId = std::to_string(courseId.value_or(0));
        editor->catalogId = catalogId;
        editor->isVLC = 1;
        presentViewController(editor, true);
    };
    if (note) {
        auto editor = pf::fw::makeBoard<AddNoteView>();
        fill(editor);
    } else {
        auto editor = MyQACreateCtrl::initWithType(1);
        fill(editor);
    }
}

// Every action is chosen by the sender's tag, not by which button it is. That lets one button
// change its meaning and lets defaultMsgCenter issue commands without a visible button.
void VLCMovieViewCtrl::receiveMsc(pf::ui::Control& sender) {
    lastTouchTime_ = 0;
    switch (sender.tag) {
    case kBackTag:
        // With ShowType 1, going back only switches the orientation; otherwise the position is
        // saved before the screen is left.
        if (ShowType == 1) return defaultMsgCenter(kSwitchTag);
        saveLastMoviePostion();
        return popViewCtrl();
    case kPlayTag: {
        const PlayerState state = playerState();
        // With no player, or one that has ended, failed or stopped, there is nothing to resume, so
        // playback is started afresh. Past this point mediaPlayer_ is not null.
        if (!mediaPlayer_ || state == PlayerState::Ended || state == PlayerState::Error || state == PlayerState::Stopped) {
            stopPlayback();
            startPlayback();
            return;
        }
        if (state == PlayerState::Paused) {
            isPlayerPause_ = false;
            // Only Paused resumes; any other state left here, Opening and Buffering included, is
            // paused. isPlayerPause_ is set in both branches before updatePlayButton reads it.
            mediaPlayer_->play();
        } else {
            mediaPlayer_->pause();
            isPlayerPause_ = true;
            bufferView->showBuffer_percent_hasTip(false, 0, false);
        }
        return updatePlayButton();
    }
    case kReplayTag: return setResumeOperate();
    case kDownloadTag: {
        if (popView) {
            popView->removeFromSuperview();
            popView.reset();
        }
        if (!isConnectNetwork()) return (void)presentMessageTips("当前无网络连接");
        if (!url || url->empty()) return (void)presentMessageTips("当前播放视频地址无效");
        // Comes after both checks, so a press without network or address leaves the button
        // unselected.
        downloadBtn->setSelected(true);
        QLDownloadManage::sharedInstance().addDownloadTask_KeyWithUerId(videoId.value_or(""), {*url}, catalogTitle,
                                                                        fileTitle.value_or(""), 1);
        // The questions of the question points come along for playing offline.
        for (const auto& id : GetVideoQuestionModel::uncachedQuestionIds(questionInfoArr)) {
            auto question = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(nullptr);
            question->courseId = courseId;
            question->qIds = id;
            // The array keeps the model alive beyond this turn of the loop, where the local
            // pointer ends, while its request may still be running.
            downloadResourseModelArray.push_back(question);
            question->firstPage();
        }
        showSliderTipView("已添加到下载列表", {downloadBtn->center().x, bottomView->frame().y()}, std::nullopt);
        return;
    }
    case kSwitchTag:
        postCommand(kSwitchOrientation);
        setAudioBackColor();
        return hiddenNoteBtn();
    case kSettingTag:
        settingBtn->setSelected(true);
        return createSetingView();
    case kNoteTag: return presentEditor(true);
    case kAskTag: return presentEditor(false);
    case kDocumentTag:
    case kVideoTag:
    case kMutilScreenTag:
    case kResumeSynTag: return lectureButtonPress(sender.tag);
    default: return;
    }
}

// With less than 3 seconds left the video counts as finished and starts over: at 598 of 600 the
// positions, the saved one included, go to zero and the first lecture page is shown. At 300 of 600
// they are kept.
void VLCMovieViewCtrl::setResumeOperate() {
    if (static_cast<double>(movieDutation()) - curPosition_ < 3) {
        curMovieSpeed_ = 0;
        curPosition_ = 0;
        startPosition_ = 0;
        if (videoId) pf::UserDefaults::standard().set(getSaveHistoryPositionKey(), pf::Value(0));
        showLectureAtIndex(0);
    }
    stopPlayback();
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    // The restart comes 0.1 seconds after the stop, by which time the screen may be gone, hence
    // the weak pointer. The tag is put back so that the next press pauses instead of replaying.
    pf::dispatchAfter(0.1, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->startPlayback();
        screen->playBtn->tag = kPlayTag;
    });
}
