#pragma once
// The course video player. The course page embeds it in its resource panel (show type 1) and
// keeps it for the next video; the downloads screen presents it full screen for a downloaded copy
// (show type 2). Both hand it the same play information. It plays the chosen quality on the
// process's one media player from the learner's last position, never beyond the part the server
// counts as watched, reports the watched interval every tenth tick of its study timer and whenever
// the interval is cut (merging it into an offline list while the device is offline), and speaks
// up through its alerts for the seek limit, the end of the video, another device, the network.
//
// Sources: VLCMovieViewCtrl.cpp (hand-in, life cycle, notifications), …Files.cpp (files, quality,
// addresses), …Playback.cpp (engine, position, resume, seek limit, aspect, speed), …Reports.cpp
// (study timer and watch-time reports), …Views.cpp (views and layouts), …Controls.cpp (control
// bar behaviour and button actions), …Gestures.cpp (touch and settings), …Alerts.cpp (alerts),
// …Questions.cpp (question points and the question panel), …Lectures.cpp (slides and the split
// layout), …Subtitles.cpp (the video's subtitle list and line).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/VMAlertView.h"
#include "app/player/VMPortraitAlertView.h"
#include "app/player/VMSlider.h"
#include "app/player/model/SaveVideoStatModel.h"
#include "app/player/model/UserVideoModel.h"
#include "app/player/model/GetVideoSubtitleModel.h"
#include "app/player/model/VideoRecordModel.h"
#include "app/player/overlay/VMBufferView.h"
#include "app/player/overlay/VMLectureIndexSelectView.h"
#include "app/player/overlay/VMLectureIndexView.h"
#include "app/player/overlay/VMMiniProgeressView.h"
#include "app/player/overlay/VMPopoverView.h"
#include "app/player/overlay/VMTipsView.h"
#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/quiz/QuizView.h"
#include "app/player/screen/VLCMovieCourseHost.h"
#include "app/player/view/VMButton.h"
#include "app/player/view/VMOptionSelectView.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/framework/CachingImageView.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutlinedLabel.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/VolumeControl.h"

class ApiRoutine;
class PrjApiRoutine;
class QLDownloadInfo;
class VLCMovieViewGuide;
class VLCMovieViewMutilScreenGuide;
namespace pf {
struct Notification;
}

class VLCMovieViewCtrl : public BaseViewController,
                         public pf::media::MediaPlayerDelegate,
                         public VMAlertViewDelegate,
                         public VMPortraitAlertViewDelegate,
                         public VMOptionSelectViewDelegate,
                         public VMSliderDelegate,
                         public VMPopoverViewDelegate,
                         public VMLectureIndexViewDelegate,
                         public VMLectureIndexSelectViewDelegate,
                         public pf::ui::ScrollViewDelegate {
public:
    static constexpr const char* kMsgCenter = "VideoCtrl_msgCenter";
    static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
    static constexpr const char* kPopResourceCtrl = "popResourceCtrl";
    static constexpr const char* kPlayNextResource = "playNextResource";
    static constexpr const char* kSwitchOrientation = "switchOrientation";
    static constexpr const char* kShowNoteAddCtrl = "showNoteAddCtrl";
    static constexpr const char* kShowQaAddCtrl = "showQaAddCtrl";
    static constexpr const char* kCourseProcessChange = "CourseCenter_courseProcessChange";
    static constexpr const char* kBackToQAList = "BackToQAList";
    static constexpr const char* kQuizViewNotification = "QuizViewNotification";
    static constexpr double kPortraitVideoHeight = 182;
    static constexpr int kReportEveryTicks = 10;
    static constexpr int kHideControlsAfterTicks = 5;
    static constexpr double kPoorNetworkSeconds = 15;
    static constexpr int kMaxAddressSwitches = 3;

    // Alert tags.
    enum AlertTag : int {
        kAnswerUndoTag = 31, kAnswerDoneTag = 32, kNetworkConnectTag = 33, kNetworkUnConnectTag = 34,
        kNetworkTimeoutTag = 35, kHistoryTipTag = 37, kQuestionTipTag = 38, kPortraitAnswerUndoTag = 39,
        kPortraitAnswerDoneTag = 40, kResumePortraitTag = 41, kResumeTag = 42, kWatchSeekPortraitTag = 43,
        kWatchSeekTag = 44, kRecordMutiTag = 45
    };
    // Button tags, which receiveMsc acts on.
    enum ButtonTag : int {
        kHeaderTag = 1, kBackTag = 2, kBottomTag = 4, kPlayTag = 6, kReplayTag = 7, kDownloadTag = 10,
        kSwitchTag = 11, kSettingTag = 13, kNoteTag = 14, kAskTag = 15, kDocumentTag = 16, kVideoTag = 17,
        kMutilScreenTag = 18, kResumeSynTag = 19
    };

    static std::shared_ptr<VLCMovieViewCtrl> create();
    VLCMovieViewCtrl();
    ~VLCMovieViewCtrl() override;
    std::string className() const override { return "VLCMovieViewCtrl"; }

    // ---- the hand-in ----
    std::optional<std::string> videoId;
    std::optional<std::string> fileTitle;
    pf::ValueList fileArray;
    std::vector<std::string> urlArr;
    std::optional<std::string> fileName;
    std::optional<std::string> url;
    std::optional<std::string> serialId;
    pf::ValueList questionInfoArr;
    pf::ValueList answerArr;
    std::string imgFileDir;
    pf::ValueList synFileArr;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> unitId;
    std::optional<std::int64_t> catalogId;
    std::string catalogTitle;
    std::int64_t ShowType = 1;
    std::weak_ptr<VLCMovieCourseHost> couseMainViewCtrl;
    bool isFromDownloadCtrl = false;
    bool isShowStateBar = true;

    // Fills the hand-in from a play-information record; "Files" last, through setMovieFileArray.
    void setPlayInfo(const pf::Value& info);

    // ---- request models and their answers ----
    std::shared_ptr<UserVideoModel> userVideoModel;
    std::shared_ptr<UserVideoEntity> userVideoEntity;
    std::shared_ptr<VideoRecordModel> videoRecordModel;
    std::shared_ptr<VideoRecordEntity> videoRecordEntity;
    std::vector<std::shared_ptr<SaveVideoStatModel>> myOfflineDataArray;
    // Every report sent and not yet answered, owned only here: a report is never cancelled by a
    // later one, and those left when the screen goes wait in the offline queue.
    std::vector<std::shared_ptr<SaveVideoStatModel>> reportsOnTheirWay;
    // The offline list's reports that a flush sent and that are not answered yet: kept on the
    // device with the list, until each is answered or queued offline.
    std::vector<std::shared_ptr<SaveVideoStatModel>> unsentOnTheirWay;
    std::vector<std::shared_ptr<pf::fw::Model>> downloadResourseModelArray;

    // ---- views ----
    std::shared_ptr<pf::ui::View> movieView;
    std::shared_ptr<pf::ui::ScrollView> lectureScrollView;
    std::shared_ptr<pf::fw::CachingImageView> lectureView;
    std::shared_ptr<pf::ui::ImageView> headerView;
    std::shared_ptr<VMButton> backBtn, noteBtn, askBtn;
    std::shared_ptr<pf::ui::Label> titleLab;
    std::shared_ptr<pf::ui::View> bottomView;
    std::shared_ptr<pf::ui::Button> playBtn;
    std::shared_ptr<pf::ui::Label> progressLabel;
    std::shared_ptr<VMSlider> progressSlider;
    std::shared_ptr<VMButton> switchBtn, settingBtn, downloadBtn, documentBtn, videoBtn, mutilScreenBtn;
    std::shared_ptr<pf::ui::Button> midPlayBtn;
    std::shared_ptr<VMOptionSelectView> settingView;
    std::shared_ptr<VMBufferView> bufferView;
    std::shared_ptr<pf::ui::VolumeControl> volumeCtrl;
    std::shared_ptr<VMTipsView> tipsView;
    std::shared_ptr<VMPopoverView> popView;
    std::shared_ptr<QuizView> quizView;  // the in-video question view while one is open
    std::shared_ptr<VMPortraitAlertView> portraitAlertView;
    std::shared_ptr<VMTipsView> forwardView;
    std::shared_ptr<pf::ui::ImageView> forwardImageView;
    std::shared_ptr<pf::ui::Label> forwardPosLabel, forwardDurLabel;
    std::shared_ptr<pf::ui::SystemVolumeView> systemVolumeView;
    std::shared_ptr<VMMiniProgeressView> miniProgressView;
    std::shared_ptr<VMLectureIndexView> lectureIndexView;
    std::shared_ptr<VMLectureIndexSelectView> lectureIndexSelectView;
    std::shared_ptr<pf::ui::Button> resumeFileSynBtn;
    std::shared_ptr<pf::ui::Label> lectureIndexLabel;
    std::shared_ptr<GetVideoSubtitleModel> getVideoSubtitleModel;

    // ---- life cycle ----
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void viewDidLoad() override;
    void loadUI();
    void loadLearnerRecords();
    void loadData();
    void NextVideoloadData();
    void unLoadData();
    void popViewCtrl();
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const override;
    unsigned supportedInterfaceOrientations() const override;

    void setPortraitDisplayMode(bool portrait);
    void updateInterfaceOrientationDisplay();
    static bool deviceOrientationIsPortrait();
    void setMovieTitle(const std::string& title);
    void setIsShowStateBar(bool show) { isShowStateBar = show; }

    void setupNotification();
    void dismissNotification();
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    static bool isCurrentViewControllerVisible(pf::ui::ViewController& screen);
    void downloadArrayChangeNotification();
    static bool isConnectWifi();
    static bool isConnectNetwork();
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void onApiRoutine(ApiRoutine& routine);

    // ---- files, quality and addresses ----
    void setMovieFileArray(const pf::ValueList& files);
    static pf::ValueList removeMp4(const pf::ValueList& files);
    static pf::ValueList removeAudio(const pf::ValueList& files);
    void setMovieQuality(std::int64_t quality);
    std::vector<std::int64_t> getQualityDisableArray() const;
    std::optional<std::string> getVideoUrl() const;
    static std::string formatAvailableLocalPath(const std::string& path);
    // An address with a scheme other than "file".
    static bool isRemoteUrl(const std::string& address);
    // What the engine may open: an http or https address, or a file inside the app's data root.
    static bool isOpenableUrl(const std::string& address);
    void resetPlay();
    void setAudioBackColor();
    const std::vector<std::string>& qualityArr() const { return qualityArr_; }
    // The quality a row of the quality options stands for, and the row of the quality playing.
    std::int64_t qualityAtRow(std::int64_t row) const;
    std::int64_t rowOfCurrentQuality() const;
    std::int64_t curMovieQuality() const { return curMovieQuality_; }
    std::size_t curUrlIndex() const { return curUrlIndex_; }
    // Switches made since the last failure message, across every player of the process.
    static int& addressSwitchCount();

    // ---- playback ----
    void startPlayback();
    void stopPlayback();
    void pauseMoviePlay();
    void resumeMoviePlay();
    std::int64_t movieDutation() const;
    void mediaPlayerTimeChanged(std::int64_t milliseconds) override;
    void mediaPlayerStateChanged(pf::media::PlayerState state) override;
    void progressDidChange(VMSlider& slider);
    void sliderAllEvent();
    double getVideoCurrentPosition();
    std::int64_t withinWatchedPart(std::int64_t second) const;
    std::string getSaveHistoryPositionKey() const;
    void saveLastMoviePostion();
    void showHistoryPositionTipAtSecond(double second);
    void setMovieContentMode(std::int64_t mode, const std::optional<std::string>& defaultMode);
    void setMovieSpeedMode(std::int64_t index);
    pf::media::PlayerState playerState() const;
    const std::shared_ptr<pf::media::MediaPlayer>& mediaPlayer() const { return mediaPlayer_; }

    // ---- study timer and reports ----
    void resetIdleTimer();
    void idleTimerExceeded();
    void stopIdleTimer();
    void setTimerRun(bool run);
    void setIdleTimerEnabled();
    bool hasOpenInterval() const;
    void updateStudyProgress();
    void makeMyOfflineData();
    void saveMyOfflineData();
    // Stores what the screen holds unsent (the offline list and the flushed reports on their way).
    void keepUnsent();
    void setMovieStartSecond(double second) { startPosition_ = second; }
    void saveVideoStatApi(ApiRoutine& routine);

    // ---- views, layouts and the control bar ----
    void refreshOrientationUI();
    void hiddenNoteBtn();
    void setControlsHidden(bool hidden, bool animated);
    void setControlsHidden_animatedWithUpDown(bool hidden, bool animated);
    void updatePlayButton();
    void setPlayButtonResume();
    void updateProgressUI(double position);
    void setDownloadBtnStatus(std::int64_t status);
    void setStudyPosition();
    void showSliderTipView(const std::string& text, pf::ui::Point position, const std::optional<std::string>& imageName);
    void VMPopoverView_btnPress(VMPopoverView& tip, pf::ui::Button& button) override;
    bool answersBtnPress() const override { return true; }
    void lastPlayPositionReplay();
    void receiveMsc(pf::ui::Control& sender) override;
    void defaultMsgCenter(int command) override;
    void setResumeOperate();
    // "00:00", "mm:ss", or "hh:mm:ss" from an hour on.
    static std::string timeText(double seconds);

    // ---- gestures and settings ----
    void handleTap(pf::ui::GestureRecognizer& recognizer);
    void paningGestureReceive(pf::ui::PanGestureRecognizer& recognizer);
    void createSetingView();
    void VMOptionSelectView_selectIndexPath(VMOptionSelectView& picker, pf::ui::IndexPath indexPath) override;
    void slider_pressKeyPointIndex(VMSlider& slider, std::int64_t index) override;
    void slider_touchUpInsideAtValue(VMSlider& slider, double value) override;
    bool slider_panAtKeyPointIndex(VMSlider& slider, std::int64_t index) override;

    // ---- alerts ----
    void showWatchLimit();
    void showWatchSeekAlertViewP();
    void showWatchSeekAlertView();
    void showResumeAlertView();
    void showResumVMAlertView();
    void showRecordMutitierLogin();
    void showNetworkConnetAlertView();
    void showNetworkUnConnetableAlertView();
    void showNetworkConnetTimeoutAlertView();
    void showAnswerUndoAlertView();
    void showAnswerDoneAlertView();
    void showPortaitAnswerUndoAlertView();
    void showPortaitAnswerDoneAlertView();
    void VMAlertView_clickedButtonAtIndex(VMAlertView& alert, std::int64_t index) override;
    void VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView& alert, std::int64_t index) override;
    void learnNext();

    // ---- question points ----
    // Sorts the points by second; their places as fractions of the duration (none without one).
    pf::ValueList getKeyPointArr();
    bool checkVideoSecondIsAnswerAtSecond(std::int64_t second);
    bool checkQuesitonIsAnswerAtIndex(std::int64_t index) const;
    void showQuestionView(std::int64_t index, int questionMode);
    void closeQuestionView();
    void quizViewNotification(const pf::Notification& notification);
    void settingPortrait();
    void rePlayAtLastStudyPoint();
    std::shared_ptr<GetVideoQuestionModel> getVideoQuestion(const std::string& questionId);

    // ---- slides and the split layout ----
    void createMutilScrenView();
    void setupLectures();
    void layoutLectures();
    void updateLecture();
    void showLectureAtIndex(std::int64_t index);
    void setLectureIndexSelectViewHide(bool hide, bool animated);
    void updateMutilScrenMoviewFrameWithAnimated(bool animated);
    void setViewFullScreen(pf::ui::View& target, bool animated);
    void returnMutilScreen();
    // The split layout's button selected, neither side filling the screen, the slides unzoomed.
    void chooseSplitLayout();
    void lectureButtonPress(int tag);
    void lecturePaningGestureReceive(pf::ui::PanGestureRecognizer& recognizer);
    bool answersSelectBtnPress() const override { return true; }
    void lectureIndexView_selectBtnPress(VMLectureIndexView& counter, pf::ui::Button& button) override;
    bool answersIndexSelectView() const override { return true; }
    void indexSelectView_selectIndex(VMLectureIndexSelectView& picker, std::int64_t index) override;
    std::shared_ptr<pf::ui::View> viewForZoomingInScrollView(pf::ui::ScrollView* scrollView) override;

    // ---- subtitles ----
    void setMovieSubTitleArray(const pf::ValueList& records);
    // The video's subtitle list, asked for once per video while online; offline none is in use.
    void requestSubtitles();
    void subtitleListApi(ApiRoutine& routine);
    void selectSubtitle(std::int64_t row);
    std::string loadSubtitleByTime(std::int64_t second) const;

    // ---- state open to the screen's own parts and its tests ----
    std::shared_ptr<pf::media::MediaPlayer> mediaPlayer_;
    bool playerIsSetup_ = false;
    // Counts the engines stopped, so that an error posted for an address the engine may not open
    // is not taken for a later start's.
    std::uint64_t playbackAttempt_ = 0;
    bool isPlayerPause_ = false;
    bool isFirstPlay_ = false;
    bool isPoursePause_ = false;
    bool isSetVolume_ = false;
    std::size_t curUrlIndex_ = 0;
    double startPosition_ = 0;
    double curPosition_ = 0;
    std::int64_t firstStartPosition_ = 0;
    std::int64_t studySecond_ = 0;
    double lastTouchTime_ = 0;
    double lastBufferTimeInterval_ = 0;
    std::shared_ptr<pf::Timer> idleTimer_;
    std::int64_t isStudyPointShow_ = 0;
    bool isShowHistoryPositionTip_ = false;
    bool isAllowPlayInNotWifi_ = false;
    bool isPopBack_ = false;
    bool isCurrentPopup_ = false;
    std::shared_ptr<VMAlertView> connectAlertView_, bufferTimeoutAlertView_, recordMutiAlertView_, resumeVMAlertView_,
        watchWarnAlertView_;
    std::shared_ptr<VMPortraitAlertView> resumeAlertView_, watchWarnAlertViewP_;
    bool controlsHidden_ = false;
    bool isPortraitDisplayMode_ = true;
    bool isUserSwitchOrientation_ = false;
    std::int64_t lastDeviceOrientation_ = 0;
    bool portraitQuizView_ = false;
    std::int64_t showQuestionIndex_ = 0;
    std::int64_t curContentMode_ = 0;
    std::int64_t curMovieQuality_ = 0;
    std::int64_t curMovieSpeed_ = 0;
    std::int64_t curSubTitle_ = 0;
    std::vector<std::string> aspectRatios_;
    std::vector<std::string> speedArr_;
    std::vector<std::string> qualityArr_;
    std::vector<std::size_t> qualityFiles_;  // the place in fileArray of each listed quality
    std::vector<std::string> subtitleArr_;
    pf::ValueList subtitlePathArray_;
    bool isMutilScreen_ = false;
    bool isLectureFullScreen_ = false;
    bool isVideoFullScreen_ = false;
    bool isFileSyn_ = false;
    std::int64_t curLectureIndex_ = 0;
    pf::ui::Rect mediaOriginFrame_;
    pf::ui::Rect lecturnOriginFrame_;
    std::optional<std::string> subtitleVideoId_;  // the video whose subtitle list was asked for
    std::optional<std::string> subtitleAddress_;  // the file this screen last put in the subtitle store
    std::uint64_t subtitleStoreLoad_ = 0;         // the store's load that was this screen's
    double startChangeValue_ = 0;
    pf::ui::Point startTouchPoint_;
    bool isPaning_ = false;
    int curPanChangeMode_ = 0;
    double paningPosition_ = 0;
    std::shared_ptr<pf::ui::OutlinedLabel> subTitleLabel_;
    std::shared_ptr<pf::ui::ImageView> movieBgImgView_;
    bool hiddenInitGuit2_ = false;
    // The latest guide of each layout; its cover holds it only weakly.
    std::shared_ptr<VLCMovieViewGuide> videoGuide_;
    std::shared_ptr<VLCMovieViewMutilScreenGuide> multiScreenGuide_;

private:
    void initSetting();
    std::shared_ptr<VLCMovieViewCtrl> self();
    std::shared_ptr<pf::media::MediaPlayerDelegate> engineDelegate();
    template <class Delegate>
    std::weak_ptr<Delegate> as() {
        return std::shared_ptr<Delegate>(self(), static_cast<Delegate*>(this));
    }
    void postCommand(const char* command, pf::Value extra = pf::Value::object({}));
    void appearance(bool nextVideo);
    // A remote video on mobile data that the learner has not yet agreed to play there.
    bool awaitsMobileDataLeave() const;
    bool alertStands();
    void resetVideoState();
    void reportOpenInterval(bool offlineFlush);
    void send(const std::shared_ptr<SaveVideoStatModel>& report);
    void afterStop();
    void videoEnded();
    void seekTo(double target);
    void restartAt(double target);
    static std::uint64_t& subtitleStoreLoads();
    void putSubtitleInStore(const std::optional<std::string>& address);

    // Views (VLCMovieViewCtrlViews.cpp).
    void createMovieView();
    void createHeaderView();
    void createBottomView();
    void createCommonView();
    void createForwardView();
    void createSubTitleView();
    void setupUserInteraction();
    void layoutPortrait();
    void layoutLandscape();
    void showGestureGuide();
    std::shared_ptr<VMButton> headerButton(int tag, const std::string& caption, const std::string& icon,
                                           const std::string& iconHighlighted);
    std::shared_ptr<VMButton> layoutButton(int tag, const std::string& caption);
    void wire(pf::ui::Control& control);
    void presentEditor(bool note);

    // Alerts (VLCMovieViewCtrlAlerts.cpp).
    std::shared_ptr<VMAlertView> landscapeAlert(int tag, std::optional<std::string> title, std::optional<std::string> message,
                                                std::string cancel, std::vector<std::string> others, bool rootSized,
                                                bool onlyCancel);
    std::shared_ptr<VMPortraitAlertView> portraitAlert(int tag, std::optional<std::string> message, std::string cancel,
                                                       std::vector<std::string> others);
    void presentLandscape(const std::shared_ptr<VMAlertView>& alert);
    void closeAlertAtOnce(std::shared_ptr<VMAlertView>& alert);
    bool answerUndoAlertShown();
    void showAnswerUndoWithQuestions(std::int64_t index);
    void alertClosedOutside(VMAlertView& alert);
    void playNow();
    void commitAnswer(const pf::Value& userInfo);

    std::shared_ptr<pf::ui::TapGestureRecognizer> singleTap_, doubleTap_, bufferTap_;
    std::shared_ptr<pf::ui::PanGestureRecognizer> pan_, lecturePan_;
    std::shared_ptr<pf::ui::TapGestureRecognizer> lectureTap_, lectureDoubleTap_;
};
