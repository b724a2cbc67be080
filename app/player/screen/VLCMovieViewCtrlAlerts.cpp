// The player's twelve alerts: landscape cards (one on screen at a time) and portrait veils, their
// texts, tags and the answers to their buttons.
#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/player/screen/VLCMovieViewCtrl.h"

namespace {

// Shared by the portrait veil and the landscape card, so both orientations word the limit alike;
// kEndedText is shared in the same way.
const char* const kWatchLimitText = "首次观看,不可快进,请认真学习";
const char* const kEndedText = "当前视频已结束";
const char* const kTip = "温馨提示";

}  // namespace

// Builds a card without showing it; presentLandscape does that. The tag is what
// VMAlertView_clickedButtonAtIndex switches on, and the cancel text is button 0, with the others
// following from 1.
std::shared_ptr<VMAlertView> VLCMovieViewCtrl::landscapeAlert(int tag, std::optional<std::string> title,
                                                              std::optional<std::string> message, std::string cancel,
                                                              std::vector<std::string> others, bool rootSized,
                                                              bool onlyCancel) {
    auto alert = VMAlertView::initWithTitle(std::move(title), std::nullopt, std::move(message), as<VMAlertViewDelegate>(),
                                            std::move(cancel), std::move(others));
    alert->tag = tag;
    alert->isOnlyBtnCancel = onlyCancel;
    const pf::ui::Size size = view()->bounds().size;
    // Only a root-sized card in portrait takes the bounds as they are. Otherwise the longer side
    // becomes the width, whichever way the view is turned: bounds of 390 x 844 give a card of 844
    // x 390.
    if (rootSized && isPortraitDisplayMode_) alert->setFrame({0, 0, size.width, size.height});
    else alert->setFrame({0, 0, std::max(size.width, size.height), std::min(size.width, size.height)});
    // The screen may hold the alert in a field and the alert holds this closure, so a strong
    // pointer here would keep both alive for good.
    std::weak_ptr<VLCMovieViewCtrl> weak = self();
    alert->closedOutside = [weak](VMAlertView& closed) {
        if (auto screen = weak.lock()) screen->alertClosedOutside(closed);
    };
    return alert;
}

// Only one landscape alert shows at a time; one made while another shows is held but not shown.
void VLCMovieViewCtrl::presentLandscape(const std::shared_ptr<VMAlertView>& alert) {
    // Whoever wants to replace a visible card must free isCurrentPopup_ first, or the new one
    // stops here.
    if (isCurrentPopup_) return;
    isCurrentPopup_ = true;
    view()->addSubview(alert);
    alert->show();
}

// A tap beside the card closed it: the screen forgets it, so later alerts still show.
void VLCMovieViewCtrl::alertClosedOutside(VMAlertView& alert) {
    // Clearing a field below may drop a strong reference to the alert, and it is still needed for
    // removeFromSuperview, so this one lasts to the end of the call.
    auto keep = std::static_pointer_cast<VMAlertView>(alert.shared_from_this());
    isCurrentPopup_ = false;
    // Compared by address: a field that already holds a newer alert keeps it.
    for (auto* field : {&bufferTimeoutAlertView_, &resumeVMAlertView_, &watchWarnAlertView_})
        if (field->get() == &alert) field->reset();
    alert.removeFromSuperview();
}

// Takes the field itself by reference and leaves it empty; an empty field is left alone.
void VLCMovieViewCtrl::closeAlertAtOnce(std::shared_ptr<VMAlertView>& alert) {
    if (!alert) return;
    // Read before the dismissal, which may change it. A card that was held but not shown did not
    // take isCurrentPopup_, so closing it must not free the place of the card that is really on
    // screen.
    const bool shown = alert->superview() != nullptr;
    alert->dismissAnimated(false);
    if (shown) isCurrentPopup_ = false;
    alert.reset();
}

// Unlike a landscape card, a veil is added and shown at once and neither reads nor sets
// isCurrentPopup_. Callers keep the returned pointer to replace the veil or to avoid a second one.
std::shared_ptr<VMPortraitAlertView> VLCMovieViewCtrl::portraitAlert(int tag, std::optional<std::string> message,
                                                                     std::string cancel, std::vector<std::string> others) {
    auto alert = VMPortraitAlertView::initWithTitle(std::nullopt, std::nullopt, std::move(message),
                                                    as<VMPortraitAlertViewDelegate>(), std::move(cancel), std::move(others));
    alert->tag = tag;
    alert->setFrame(view()->bounds());
    view()->addSubview(alert);
    alert->show();
    return alert;
}

void VLCMovieViewCtrl::playNow() {
    if (mediaPlayer_) mediaPlayer_->play();
}

// Does nothing in visit mode. The pause goes straight to the player and leaves isPlayerPause_ as
// it was; button 0 of either alert resumes through playNow.
void VLCMovieViewCtrl::showWatchLimit() {
    if (VisitConfig::sharedInstance().isVisit()) return;
    if (mediaPlayer_ && mediaPlayer_->isPlaying()) mediaPlayer_->pause();
    isPortraitDisplayMode_ ? showWatchSeekAlertViewP() : showWatchSeekAlertView();
}

void VLCMovieViewCtrl::showWatchSeekAlertViewP() {
    if (watchWarnAlertViewP_) watchWarnAlertViewP_->removeFromSuperview();
    watchWarnAlertViewP_ = portraitAlert(kWatchSeekPortraitTag, std::string(kWatchLimitText), "继续学习", {});
}

void VLCMovieViewCtrl::showWatchSeekAlertView() {
    // Closing the earlier card first also frees isCurrentPopup_ if it was showing; otherwise
    // presentLandscape would refuse its replacement.
    closeAlertAtOnce(watchWarnAlertView_);
    watchWarnAlertView_ = landscapeAlert(kWatchSeekTag, std::nullopt, std::string(kWatchLimitText), "继续学习", {}, false, false);
    presentLandscape(watchWarnAlertView_);
}

// The portrait form of the end of a video. It also closes the card about another terminal, which
// would otherwise stay over the veil.
void VLCMovieViewCtrl::showResumeAlertView() {
    if (resumeAlertView_) resumeAlertView_->removeFromSuperview();
    closeAlertAtOnce(recordMutiAlertView_);
    resumeAlertView_ = portraitAlert(kResumePortraitTag, std::string(kEndedText), "重播", {"学习下一个"});
}

// The landscape form of the end of a video. Either of the two cards closed here may be the one
// holding isCurrentPopup_, so both go before the new one is presented.
void VLCMovieViewCtrl::showResumVMAlertView() {
    closeAlertAtOnce(resumeVMAlertView_);
    closeAlertAtOnce(recordMutiAlertView_);
    resumeVMAlertView_ = landscapeAlert(kResumeTag, std::string(kEndedText), std::nullopt, "重播", {"学习下一个"}, false, false);
    presentLandscape(resumeVMAlertView_);
}

void VLCMovieViewCtrl::showRecordMutitierLogin() {
    closeAlertAtOnce(recordMutiAlertView_);
    recordMutiAlertView_ = landscapeAlert(kRecordMutiTag, std::string(kTip),
                                          std::string("您的帐号正在其他终端播放视频,当前视频已自动暂停播放"), "继续播放",
                                          {"退出"}, true, true);
    presentLandscape(recordMutiAlertView_);
}

void VLCMovieViewCtrl::showNetworkConnetAlertView() {
    closeAlertAtOnce(connectAlertView_);
    connectAlertView_ = landscapeAlert(kNetworkConnectTag, std::string(kTip),
                                       std::string("您目前的网络是非wifi环境继续播放可能会带来较多的流量费用是否仍要播放？"),
                                       "继续播放", {"退出"}, true, true);
    presentLandscape(connectAlertView_);
}

void VLCMovieViewCtrl::showNetworkUnConnetableAlertView() {
    // No field keeps this card: if another is showing, it is simply dropped. Its tag has no case
    // in the click handler, so a press only clears isCurrentPopup_.
    presentLandscape(landscapeAlert(kNetworkUnConnectTag, std::string("网络连接提醒"), std::string("网络异常，请查看网络连接！"),
                                    "确定", {}, true, true));
}

void VLCMovieViewCtrl::showNetworkConnetTimeoutAlertView() {
    // Repeated timeouts do not stack cards. The field is emptied by a button press or by
    // alertClosedOutside, and only then can a new card be built.
    if (bufferTimeoutAlertView_) return;
    bufferTimeoutAlertView_ = landscapeAlert(kNetworkTimeoutTag, std::string(kTip), std::string("您当前的网络差，是否继续？"),
                                             "继续缓冲", {"退出"}, true, false);
    presentLandscape(bufferTimeoutAlertView_);
}

// The alert on screen is the one shown, so taking it away frees the place for its successor.
void VLCMovieViewCtrl::showAnswerUndoAlertView() {
    while (auto earlier = view()->viewWithTag(kAnswerUndoTag)) {
        // A view of another class under this tag is not removed, so the search would find it again
        // and again; the loop has to stop here.
        if (earlier->className() != "VMAlertView") break;
        earlier->removeFromSuperview();
        isCurrentPopup_ = false;
    }
    presentLandscape(landscapeAlert(kAnswerUndoTag, std::string("您需答题后才能继续播放"),
                                    std::string("<font size=18 color='#989898'>您还未完成答题，若想观看前面部分可拖动进度条。</font>"),
                                    "重播", {"进入答题"}, true, true));
}

// Asks the view tree instead of isCurrentPopup_, since that flag is set for other cards too and
// would not tell whether this one got its place.
bool VLCMovieViewCtrl::answerUndoAlertShown() {
    auto alert = view()->viewWithTag(kAnswerUndoTag);
    return alert && alert->className() == "VMAlertView";
}

// The question view waits under the alert until the learner chooses to answer; when another alert
// keeps this one off the screen, the questions show at once, as nothing else would lead to them.
void VLCMovieViewCtrl::showAnswerUndoWithQuestions(std::int64_t index) {
    // The order matters: whether the question view is hidden depends on whether the card really
    // reached the screen, so the hiding comes last.
    showAnswerUndoAlertView();
    showQuestionView(index, 1);
    if (quizView) quizView->setHidden(answerUndoAlertShown());
}

void VLCMovieViewCtrl::showAnswerDoneAlertView() {
    presentLandscape(landscapeAlert(kAnswerDoneTag, std::nullopt,
                                    std::string("<font size=17 color='#ffffff'>\n您已完成该知识点的答题</font>"), "继续播放",
                                    {"重新答题", "查看解析"}, true, true));
}

// portraitAlertView is shared with the "done" veil, so while either is held neither is built
// again. The portrait click handler empties it.
void VLCMovieViewCtrl::showPortaitAnswerUndoAlertView() {
    if (portraitAlertView) return;
    portraitAlertView = portraitAlert(kPortraitAnswerUndoTag, std::string("请先完成以下练习题，才可继续播放"), "重播", {"进入答题"});
}

void VLCMovieViewCtrl::showPortaitAnswerDoneAlertView() {
    if (portraitAlertView) return;
    portraitAlertView = portraitAlert(kPortraitAnswerDoneTag, std::string(), "继续播放", {"重新答题", "查看解析"});
}

void VLCMovieViewCtrl::learnNext() { postCommand(kPlayNextResource); }

// The place is freed before the answer is carried out, so that an action below can present a card
// of its own.
void VLCMovieViewCtrl::VMAlertView_clickedButtonAtIndex(VMAlertView& alert, std::int64_t index) {
    isCurrentPopup_ = false;
    // "退出" leaves a player of the downloads screen itself; the course page closes an embedded one.
    auto leave = [this] { ShowType == 2 ? popViewCtrl() : postCommand(kPopResourceCtrl); };
    switch (alert.tag) {
    case kAnswerUndoTag:
        // The questions may already be loaded and hidden under the card, so replaying has to close
        // them, while button 1 only reveals them. In portrait the screen is switched first, with
        // portraitQuizView_ set before the command goes out.
        if (index == 0) {
            closeQuestionView();
            rePlayAtLastStudyPoint();
        } else if (index == 1) {
            if (isPortraitDisplayMode_) {
                portraitQuizView_ = true;
                defaultMsgCenter(kSwitchTag);
            }
            if (quizView) quizView->setHidden(false);
        }
        break;
    case kAnswerDoneTag:
        if (index == 0) playNow();
        else showQuestionView(showQuestionIndex_, static_cast<int>(index));
        break;
    case kNetworkConnectTag:
        if (index == 0) {
            // Permission is recorded before playback goes on. A player already set up just
            // resumes; otherwise resetPlay starts it.
            isAllowPlayInNotWifi_ = true;
            playerIsSetup_ ? playNow() : resetPlay();
        } else {
            leave();
        }
        connectAlertView_.reset();
        break;
    case kNetworkTimeoutTag:
        if (index == 0) bufferView->showBuffer_percent_hasTip(true, 0, true);
        else if (auto host = couseMainViewCtrl.lock()) host->closeBtnPress();
        // Zeroed whichever button was pressed, and the emptied field lets the next timeout show
        // its card.
        lastBufferTimeInterval_ = 0;
        bufferTimeoutAlertView_.reset();
        break;
    case kResumeTag:
        // Dismissed before the field is cleared, as that may release the alert; it is not touched
        // afterwards.
        alert.dismissAnimated(false);
        resumeVMAlertView_.reset();
        index == 0 ? setResumeOperate() : learnNext();
        break;
    case kWatchSeekTag:
        if (index == 0) playNow();
        watchWarnAlertView_.reset();
        break;
    case kRecordMutiTag:
        index == 0 ? resetPlay() : leave();
        recordMutiAlertView_.reset();
        break;
    default: break;
    }
}

// Answers the veils, with the same numbering of buttons as the landscape cards. isCurrentPopup_
// stays untouched because portraitAlert does not take it.
void VLCMovieViewCtrl::VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView& alert, std::int64_t index) {
    // The flags are set before the switch command is sent, and the questions are opened after it.
    // The mode is 1 for unanswered questions, otherwise the number of the button.
    auto openQuestions = [this](int mode) {
        portraitQuizView_ = true;
        hiddenInitGuit2_ = true;
        defaultMsgCenter(kSwitchTag);
        showQuestionView(showQuestionIndex_, mode);
    };
    switch (alert.tag) {
    case kPortraitAnswerUndoTag:
        if (index == 0) {
            // The slider is made usable again before playback returns to the last study point.
            progressSlider->setEnabled(true);
            progressSlider->setIsUpdatethumbRect(true);
            rePlayAtLastStudyPoint();
        } else if (index == 1) {
            openQuestions(1);
        }
        break;
    case kPortraitAnswerDoneTag:
        if (index == 0) playNow();
        else openQuestions(static_cast<int>(index));
        break;
    case kResumePortraitTag:
        alert.dismissAnimated(false);
        index == 0 ? setResumeOperate() : learnNext();
        break;
    case kWatchSeekPortraitTag:
        if (index == 0) playNow();
        break;
    default: break;
    }
    // Only the veil that was answered is forgotten; one that has since replaced it in the field
    // stays.
    if (resumeAlertView_.get() == &alert) resumeAlertView_.reset();
    if (watchWarnAlertViewP_.get() == &alert) watchWarnAlertViewP_.reset();
    portraitAlertView.reset();
}
