// The engine: opening and stopping, the time and state changes, seeks within the watched
// duration, the resume point and the history position, the address fallback, aspect and speed.
#include <algorithm>
#include <cmath>

#include "app/account/view/VisitConfig.h"
#include "app/player/DataFolder.h"
#include "app/player/VLCMediaPlayerInstance.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/VlcMediaPlayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

using pf::media::PlayerState;

namespace {

// States in which setting a time would not bring playback back, so progressDidChange reopens the
// address instead of seeking. A missing player counts too, since playerState reports it as
// Stopped.
bool stoppedOrFailed(PlayerState state) {
    return state == PlayerState::Stopped || state == PlayerState::Ended || state == PlayerState::Error;
}

// A player of its own, only where the process has no shared one: the stored subtitle and
// deinterlace settings as engine options.
std::shared_ptr<pf::media::MediaPlayer> ownPlayer() {
    std::vector<std::string> options;
    for (const char* key : {"quartztext-font", "quartztext-color", "quartztext-rel-fontsize", "deinterlace"}) {
        auto value = pf::UserDefaults::standard().object(key);
        options.push_back(pf::format("--%s=%s", key, value ? value->toText().c_str() : ""));
    }
    return std::make_shared<pf::media::VlcMediaPlayer>(options);
}

}  // namespace

// True when a connection exists, it is not Wi-Fi, the learner has not allowed mobile data and the
// address is remote. A local file costs no data, so it does not ask.
bool VLCMovieViewCtrl::awaitsMobileDataLeave() const {
    return isConnectNetwork() && !isConnectWifi() && !isAllowPlayInNotWifi_ && url && isRemoteUrl(*url);
}

// An address without a scheme counts as local, and so does a file scheme in either case, because
// the scheme is lowered before the comparison.
bool VLCMovieViewCtrl::isRemoteUrl(const std::string& address) {
    auto parts = pf::parseUrl(address);
    return parts && !parts->scheme.empty() && pf::toLower(parts->scheme) != "file";
}

// Addresses from server answers open only over http(s); a file only inside the app's own data
// root, where downloaded copies are kept.
bool VLCMovieViewCtrl::isOpenableUrl(const std::string& address) {
    auto source = pf::media::mediaSourceFor(address);
    if (!source) return false;
    return source->kind == pf::media::MediaSource::Kind::Network || player::isInsideDataFolder(source->location);
}

PlayerState VLCMovieViewCtrl::playerState() const {
    return mediaPlayer_ ? mediaPlayer_->state() : PlayerState::Stopped;
}

// In seconds. The record's Duration wins over the engine's length, which is in milliseconds: 90500
// becomes 90. The result is 0 while neither is known, so callers that divide by it must check
// first.
std::int64_t VLCMovieViewCtrl::movieDutation() const {
    if (userVideoEntity && userVideoEntity->Duration.value_or(0) != 0) return *userVideoEntity->Duration;
    return mediaPlayer_ ? mediaPlayer_->length() / 1000 : 0;
}

// Does nothing while playerIsSetup_ is set, so a caller that wants to reopen must call
// stopPlayback first. The stored content mode and speed are applied again at the end, since the
// player may be a new one.
void VLCMovieViewCtrl::startPlayback() {
    if (playerIsSetup_) return;
    if (!url) return stopPlayback();
    if (!VisitConfig::sharedInstance().isVisit() && videoRecordModel)
        videoRecordModel->getVideoRecord(videoId ? pf::Value(*videoId).toInt() : 0, courseId.value_or(0));
    // A local path is rewritten before isOpenableUrl sees it, because the data folder test must
    // judge the path that is really opened.
    if (!isRemoteUrl(*url)) url = formatAvailableLocalPath(*url);
    if (!mediaPlayer_) mediaPlayer_ = VLCMediaPlayerInstance::shareInstance();
    if (!mediaPlayer_) mediaPlayer_ = ownPlayer();
    mediaPlayer_->setDelegate(engineDelegate());
    mediaPlayer_->setDrawable(movieView);
    // The check stands first in the condition, so a refused address does not reach setMedia.
    const bool opened = isOpenableUrl(*url) && mediaPlayer_->setMedia(*url);
    mediaPlayer_->setTime(0);
    if (progressSlider) progressSlider->setValue(0);
    if (progressLabel) progressLabel->setText(std::string("00:00"));
    if (!opened) {
        // An address the engine may not open fails as the engine fails: the next address is tried.
        playerIsSetup_ = true;
        // Posted rather than called, so that the Error branch which may have called startPlayback
        // finishes, its switch count included, before the next failure is handled. The attempt
        // number is taken now: a stopPlayback in between raises it, and the late failure is then
        // ignored.
        std::weak_ptr<VLCMovieViewCtrl> weak = self();
        pf::RunLoop::main().post([weak, attempt = playbackAttempt_] {
            if (auto screen = weak.lock(); screen && screen->playerIsSetup_ && screen->playbackAttempt_ == attempt)
                screen->mediaPlayerStateChanged(PlayerState::Error);
        });
        return;
    }
    mediaPlayer_->play();
    mediaPlayer_->setVideoAspectRatio(std::nullopt);
    resetIdleTimer();
    playerIsSetup_ = true;
    setMovieContentMode(curContentMode_, std::nullopt);
    setMovieSpeedMode(curMovieSpeed_);
}

// The member is emptied before the player is touched, so a time change arriving during the stop
// returns at its null check. Raising playbackAttempt_ voids a failure still waiting on the run
// loop. It may be called without a player, and then just resets the flag and raises the count.
void VLCMovieViewCtrl::stopPlayback() {
    if (auto player = std::exchange(mediaPlayer_, nullptr)) {
        player->setPosition(1.0);
        if (player->isPlaying()) player->pause();
        player->stop();
        player->setDelegate(nullptr);
        player->setDrawable(nullptr);
    }
    playerIsSetup_ = false;
    ++playbackAttempt_;
}

// While a question panel is open the panel decides about playback, so this and resumeMoviePlay do
// nothing. The flag makes later time changes return early.
void VLCMovieViewCtrl::pauseMoviePlay() {
    if (quizView || !mediaPlayer_ || mediaPlayer_->state() == PlayerState::Paused) return;
    mediaPlayer_->pause();
    isPlayerPause_ = true;
}

void VLCMovieViewCtrl::resumeMoviePlay() {
    if (quizView || !mediaPlayer_ || mediaPlayer_->state() != PlayerState::Paused) return;
    mediaPlayer_->play();
    isPlayerPause_ = false;
}

// Playback resumes at the last position but never beyond the part the learner has watched, as far
// as that part is known.
std::int64_t VLCMovieViewCtrl::withinWatchedPart(std::int64_t second) const {
    if (!userVideoEntity || !userVideoEntity->WatchedDuration) return second;
    return std::min(second, *userVideoEntity->WatchedDuration);
}

// The time passed in is ignored; the position is read from the player after any resume seek. The
// early returns leave curPosition_ as it was, so time told during a pause or a question does not
// lengthen the interval to be reported.
void VLCMovieViewCtrl::mediaPlayerTimeChanged(std::int64_t) {
    if (quizView || !mediaPlayer_) return;
    if (auto answerFirst = view()->viewWithTag(kPortraitAnswerUndoTag);
        answerFirst && answerFirst->className() == "VMPortraitAlertView") {
        if (mediaPlayer_->isPlaying()) mediaPlayer_->pause();
        return;
    }
    if (isPlayerPause_) return;
    // idleTimerExceeded adds one each second while not paused and warns of a poor network above
    // its limit; a time change shows that playback moves, so the count starts again.
    lastBufferTimeInterval_ = 0;
    if (!isStudyPointShow_) {
        setStudyPosition();
        isStudyPointShow_ = 1;
    }
    bool resumeSeek = false;
    // Nonzero means a resume seek is still due. It is set to 0 once done, or each time change
    // would seek back to the same second.
    if (firstStartPosition_ != 0) {
        // The learner's watched part may have arrived after the appearance chose the start.
        firstStartPosition_ = withinWatchedPart(firstStartPosition_);
        // The report's start follows the cut. With a start of 300 and 120 seconds watched, the
        // seek goes to 120 and startPosition_ drops to 120; left at 300, the interval would stay
        // closed until playback passed 300.
        startPosition_ = std::min(startPosition_, static_cast<double>(firstStartPosition_));
        mediaPlayer_->setTime(firstStartPosition_ * 1000);
        firstStartPosition_ = 0;
        resumeSeek = true;
    }
    if (!isFirstPlay_) {
        isFirstPlay_ = true;
        // Marks the pause as the screen's own, so the play button is not updated for it below.
        isPoursePause_ = true;
        mediaPlayer_->pause();
        // A question or the mobile-data check of this same time change may pause behind its alert.
        std::weak_ptr<VLCMovieViewCtrl> weak = self();
        pf::dispatchAfter(0.1, [weak] {
            if (auto screen = weak.lock(); screen && screen->mediaPlayer_ && !screen->quizView && !screen->alertStands())
                screen->mediaPlayer_->play();
        });
    }
    if (!isSetVolume_) {
        mediaPlayer_->setAudioVolume(static_cast<int>(volumeCtrl->volume() * 100));
        isSetVolume_ = true;
    }
    if (mediaPlayer_->isPlaying()) bufferView->showBuffer_percent_hasTip(false, 0, false);
    // Milliseconds to seconds: 12750 gives 12.75 for the progress display, and the whole second 12
    // for subtitles, questions and the history position.
    curPosition_ = static_cast<double>(mediaPlayer_->time()) / 1000.0;
    const auto second = static_cast<std::int64_t>(curPosition_);
    subTitleLabel_->setText(loadSubtitleByTime(second));
    updateProgressUI(curPosition_);
    if (!isPoursePause_) updatePlayButton();
    // Skipped in the call that did the resume seek, as is the history write below, because the
    // time just read may still be from before the seek. The next time change does both.
    if (!resumeSeek) checkVideoSecondIsAnswerAtSecond(second);
    if (awaitsMobileDataLeave()) {
        showNetworkConnetAlertView();
        if (!isPlayerPause_) {
            if (mediaPlayer_) mediaPlayer_->pause();
            isPlayerPause_ = true;
        }
    }
    // A time change means the stream is running again, so the timeout alert is withdrawn.
    if (bufferTimeoutAlertView_) {
        bufferTimeoutAlertView_->dismissAnimated(false);
        isCurrentPopup_ = false;
        bufferTimeoutAlertView_.reset();
    }
    updateLecture();
    if (!resumeSeek && videoId) pf::UserDefaults::standard().set(getSaveHistoryPositionKey(), pf::Value(second));
}

void VLCMovieViewCtrl::mediaPlayerStateChanged(PlayerState state) {
    switch (state) {
    case PlayerState::Error: {
        // Must come before the next address is tried, since startPlayback returns at once while
        // the old one counts as set up. From index 0 with two addresses, the first failure opens
        // index 1 and the second shows the failure message and clears the switch count.
        stopPlayback();
        ++curUrlIndex_;
        if (curUrlIndex_ < urlArr.size() && addressSwitchCount() <= kMaxAddressSwitches) {
            url = getVideoUrl();
            startPlayback();
            ++addressSwitchCount();
        } else {
            addressSwitchCount() = 0;
            presentMessageTips("播放失败");
            setPlayButtonResume();
            bufferView->showBuffer_percent_hasTip(false, 0, true);
            if (loadingView()) loadingView()->setHidden(true);
        }
        break;
    }
    case PlayerState::Stopped:
    case PlayerState::Ended: afterStop(); break;
    case PlayerState::Buffering: {
        if (isPlayerPause_) break;
        if (portraitAlertView && !portraitAlertView->hidden()) bufferView->showBuffer_percent_hasTip(false, 0, false);
        else bufferView->showBuffer_percent_hasTip(true, 0, !isPortraitDisplayMode_);
        updatePlayButton();
        // The tip about the last position is offered at the first buffering that gets this far,
        // and left out for a position under one second.
        if (!isShowHistoryPositionTip_) {
            isShowHistoryPositionTip_ = true;
            const double last = getVideoCurrentPosition();
            if (last >= 1) showHistoryPositionTipAtSecond(last);
        }
        break;
    }
    case PlayerState::Playing:
        isPlayerPause_ = false;
        updatePlayButton();
        break;
    case PlayerState::Paused:
        isPlayerPause_ = true;
        updatePlayButton();
        break;
    case PlayerState::Opening: break;
    }
    // Tested again after the switch, because the Error branch may have left no player.
    if (mediaPlayer_ && mediaPlayer_->isPlaying() && loadingView() && !loadingView()->hidden())
        loadingView()->setHidden(true);
}

// The player stopped: the interval is reported, and a stop before the end keeps its restart point.
void VLCMovieViewCtrl::afterStop() {
    if (loadingView()) loadingView()->setHidden(true);
    // Reported before the positions below are changed, since the report is built from
    // startPosition_ and curPosition_.
    updateStudyProgress();
    stopIdleTimer();
    bufferView->showBuffer_percent_hasTip(false, 0, true);
    if (url && isRemoteUrl(*url) && !isConnectNetwork()) showNetworkUnConnetableAlertView();
    // With 600 seconds in all, a stop at 300 leaves 300 and keeps the restart point; a stop at
    // 598.5 leaves 1.5 and counts as the end. Setting startPosition_ to curPosition_ closes the
    // interval just reported, so it is not reported again.
    if (static_cast<double>(movieDutation()) - curPosition_ > 2) {
        startPosition_ = curPosition_;
        firstStartPosition_ = static_cast<std::int64_t>(curPosition_);
        updatePlayButton();
        return;
    }
    videoEnded();
}

void VLCMovieViewCtrl::videoEnded() {
    if (ShowType == 2) {
        setPlayButtonResume();
    } else if (ShowType == 1) {
        auto host = couseMainViewCtrl.lock();
        const bool hasNext = host && host->hasNextIndex().has_value();
        // The alert appears when a next item exists or the host is gone; a host without a next
        // item gets just the resume button.
        if (hasNext || !host) isPortraitDisplayMode_ ? showResumeAlertView() : showResumVMAlertView();
        if (host && !hasNext) setPlayButtonResume();
    }
    curPosition_ = static_cast<double>(movieDutation());
    startPosition_ = 0;
    progressLabel->setText(timeText(curPosition_) + "/" + timeText(static_cast<double>(movieDutation())));
}

void VLCMovieViewCtrl::progressDidChange(VMSlider& slider) {
    if (!slider.isUpdatethumbRect()) return;
    // The interval before the drag is reported first, because the seek or restart below overwrites
    // its start.
    PubFunction::isConnectNetWork() ? updateStudyProgress() : makeMyOfflineData();
    // The slider gives a fraction: 0.25 of 600 seconds is 150.
    const double target = static_cast<double>(movieDutation()) * slider.value();
    curPosition_ = target;
    if (stoppedOrFailed(playerState())) return restartAt(target);
    seekTo(target);
    // Uses curPosition_ rather than the target, since seekTo may have cut it. If a question stops
    // playback here, the buffer display is left alone.
    if (!checkVideoSecondIsAnswerAtSecond(static_cast<std::int64_t>(curPosition_)))
        bufferView->showBuffer_percent_hasTip(false, 0, false);
}

// A stopped player opens again; its first time change seeks to the start position, so the chosen
// second (cut to the watched duration) becomes it, not the point where the player stopped.
void VLCMovieViewCtrl::restartAt(double target) {
    // Set before reopening, as startPlayback puts the engine at 0 and the first time change then
    // seeks here. A target of 0 needs no seek.
    firstStartPosition_ = withinWatchedPart(static_cast<std::int64_t>(target));
    startPosition_ = static_cast<double>(firstStartPosition_);
    curPosition_ = startPosition_;
    stopPlayback();
    startPlayback();
}

// A seek, cut to the watched duration; the next report starts where the player now stands.
void VLCMovieViewCtrl::seekTo(double target) {
    // With 120 seconds watched, a drag to 300 shows the limit and goes to 120. Without a user
    // record there is no cut.
    if (userVideoEntity && target > static_cast<double>(userVideoEntity->WatchedDuration.value_or(0))) {
        showWatchLimit();
        target = static_cast<double>(userVideoEntity->WatchedDuration.value_or(0));
    }
    curPosition_ = target;
    // Moving the start along keeps skipped video out of the reports: after a jump from 100 to 200,
    // the next interval begins at 200.
    startPosition_ = target;
    if (mediaPlayer_) mediaPlayer_->setTime(static_cast<std::int64_t>(target * 1000));
    updateProgressUI(curPosition_);
    updatePlayButton();
}

// Restarts the count after which idleTimerExceeded hides the controls.
void VLCMovieViewCtrl::sliderAllEvent() { lastTouchTime_ = 0; }

// Online, the cached user record is preferred; the entity is tested again after loadCache before
// its position is read. Otherwise the second kept on the device is used, or 0 if none is stored.
double VLCMovieViewCtrl::getVideoCurrentPosition() {
    if (PubFunction::isConnectNetWork() && userVideoEntity && userVideoEntity->CurrentPlayPosition) {
        userVideoModel->videoId = videoId ? pf::Value(*videoId).toInt() : 0;
        userVideoModel->courseId = courseId;
        userVideoModel->loadCache();
        if (userVideoEntity && userVideoEntity->CurrentPlayPosition)
            return static_cast<double>(*userVideoEntity->CurrentPlayPosition);
    }
    auto stored = pf::UserDefaults::standard().object(getSaveHistoryPositionKey());
    return stored ? static_cast<double>(stored->toInt()) : 0;
}

// Account and video both enter the digest, so accounts sharing a device keep separate positions.
// Changing the text or its order would orphan positions already stored.
std::string VLCMovieViewCtrl::getSaveHistoryPositionKey() const {
    return pf::md5Upper("VideoHistoryPosition_" + lastLoginAccountText() + "_" + videoId.value_or(""));
}

void VLCMovieViewCtrl::saveLastMoviePostion() {
    // Within the last second the position is stored as 0, so the next opening starts over: 599.5
    // of 600 leaves 0.5.
    if (static_cast<double>(movieDutation()) - curPosition_ < 1) curPosition_ = 0;
    if (videoId)
        pf::UserDefaults::standard().set(getSaveHistoryPositionKey(), pf::Value(static_cast<std::int64_t>(curPosition_)));
}

void VLCMovieViewCtrl::showHistoryPositionTipAtSecond(double second) {
    const pf::ui::Rect slider = progressSlider->frame();
    showSliderTipView("您上次观看到 " + timeText(second), {slider.x(), bottomView->frame().y()}, std::nullopt);
    if (popView) popView->tag = kHistoryTipTag;
}

void VLCMovieViewCtrl::setMovieContentMode(std::int64_t mode, const std::optional<std::string>& defaultMode) {
    if (!mediaPlayer_) return;
    // Cleared first, or a crop set by mode 3 would stay when another mode is chosen.
    mediaPlayer_->setVideoCropGeometry(std::nullopt);
    curContentMode_ = mode;
    switch (mode) {
    case 0: mediaPlayer_->setVideoAspectRatio(defaultMode); break;
    case 1: mediaPlayer_->setVideoAspectRatio(std::string("4:3")); break;
    case 2: mediaPlayer_->setVideoAspectRatio(std::string("16:9")); break;
    case 3: {
        mediaPlayer_->setVideoAspectRatio(std::nullopt);
        const bool portrait = deviceOrientationIsPortrait();
        const pf::ui::Rect screen = pf::ui::mainScreenBounds();
        // A 320 by 568 screen gives 0.5633803 upright, and the same when turned if the bounds turn
        // too. If they stay upright, the turned case gives 1.775, which is why some ratios are
        // listed both ways.
        const float ratio = portrait ? static_cast<float>(screen.width() / screen.height())
                                     : static_cast<float>(screen.height() / screen.width());
        // Float division is seldom exact, hence the small tolerance. A screen matching no listed
        // ratio gets no crop.
        auto near = [ratio](float value) { return std::fabs(ratio - value) < 1e-6f; };
        if (near(0.5633803f) || near(1.775f) || near(0.5625f)) mediaPlayer_->setVideoCropGeometry(std::string("16:9"));
        else if (near(0.6666667f) || near(1.5f)) mediaPlayer_->setVideoCropGeometry(std::string("16:10"));
        else if (near(0.75f)) mediaPlayer_->setVideoCropGeometry(std::string("4:3"));
        // Upright, the crop chosen above is dropped and a fixed 16:10 ratio is used instead.
        if (portrait) {
            mediaPlayer_->setVideoCropGeometry(std::nullopt);
            mediaPlayer_->setVideoAspectRatio(std::string("16:10"));
        }
        break;
    }
    default: break;
    }
}

// An index outside the list is ignored and the current speed kept. The index is stored even
// without a player, and startPlayback applies it later.
void VLCMovieViewCtrl::setMovieSpeedMode(std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(speedArr_.size())) return;
    curMovieSpeed_ = index;
    if (mediaPlayer_) mediaPlayer_->setRate(pf::Value(speedArr_[static_cast<std::size_t>(index)]).toDouble());
}
