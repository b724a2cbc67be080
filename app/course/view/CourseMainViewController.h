#pragma once
// The course page of one course, opened with the course's record (push routing gives only its
// id): the course header with the learner's hours, a tab bar over four pages side by side (brief,
// catalogue, discussion, notes) that swipe, a continue bar at the bottom, and the resource panel
// over the header area while a resource is open. The header folds away while a list scrolls up
// and returns when it is pulled down. The page asks the hours again whenever the learner's
// progress changes and replays the offline queue once, just after it first appears.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/model/CourseLastStudyRecord.h"
#include "app/course/model/CourseListEntity.h"
#include "app/course/model/CourseStudyModels.h"
#include "app/course/view/catalog/CourseMainTableView.h"
#include "app/course/view/header/CourseAlertController.h"
#include "app/course/view/header/CourseBriefView.h"
#include "app/course/view/header/CourseLoadingTipView.h"
#include "app/course/view/header/CourseMainHeaderView.h"
#include "app/discuss/view/DiscussListViewController.h"
#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/qa/view/note/CourseNoteView.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/result/CoursePracticeMiniView.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/widget/CMActivityIndicatorView.h"
#include "app/screen/widget/QLSegmentView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Orientation.h"
#include "platform/ui/ScrollView.h"

class CourseMainViewController : public BaseViewController,
                                 public CourseMainTableViewDelegate,
                                 public CourseBriefViewDelegate,
                                 public DiscussListViewControllerDelegate,
                                 public CourseNoteViewDelegate,
                                 public CourseMainHeaderViewDelegate,
                                 public QLSegmentDelegate,
                                 public pf::ui::ScrollViewDelegate,
                                 public VLCMovieCourseHost,
                                 public ImageGroupReaderDelegate,
                                 public QuestionDataCenterManagerDelegate,
                                 public CoursePracticeMiniViewDelegate {
public:
    // Tabs, as `curListTag`; an item id of the tab bar is the tag plus kItemOffset.
    enum Tab : std::int64_t { kBrief = 1, kCatalogue = 2, kDiscussion = 3, kNotes = 4 };
    static constexpr std::int64_t kItemOffset = 200;
    // Layouts, as `displayType`.
    enum Display : std::int64_t { kNormal = 1, kExpanded = 2, kPanelOpen = 3 };
    static constexpr double kTabBarHeight = 40;
    static constexpr double kContinueBarHeight = 40;
    static constexpr double kCollapseOffset = 30;
    static constexpr double kRestoreOffset = -10;
    static constexpr double kHeaderSlideSeconds = 0.5;
    static constexpr double kFadeSeconds = 1.5;
    static constexpr double kReplayDelay = 0.3;
    static constexpr const char* kProcessChange = "CourseCenter_courseProcessChange";
    static constexpr const char* kSyncTitle = "同步学时中...";
    static constexpr const char* kNoNetworkTip = "当前网络不可用,请检查网络连接";
    static constexpr unsigned kContinueEvent = 4001;
    static constexpr double kVideoPreviewSeconds = 1.6;
    static constexpr double kFailedPreviewSeconds = 0.8;
    static constexpr double kPanelSeconds = 0.3;
    static constexpr int kDataNoticeTag = 1001;
    static constexpr int kAllNetworksTag = 1002;
    static constexpr const char* kNoVideoAddress = "未获取到可用视频地址！";
    static constexpr double kPracticeRefreshSeconds = 0.1;
    static constexpr double kScorePushSeconds = 0.4;
    static constexpr double kCatalogueReloadSeconds = 0.4;
    static constexpr double kThreeScreenLoadSeconds = 0.5;
    static constexpr const char* kNoAddressTip = "获取文档地址失败";
    static constexpr const char* kOfflineTip = "当前无网络连接，请检查网络后重试";
    static constexpr const char* kNoCopyTip = "文档加载失败，请重新下载";
    static constexpr const char* kDocumentMsgCenter = "DocumentCtrl_msgCenter";
    static constexpr const char* kBackToPlayDocumentMini = "backToPlayDocumentMini";
    static constexpr const char* kAnswerMsgCenter = "AnswerView_msgCenter";
    static constexpr const char* kPracticeFinished = "practiceStateNeedTofinish";

    CourseMainViewController();
    ~CourseMainViewController() override;
    std::string className() const override { return "CourseMainViewController"; }

    // Public state.
    std::shared_ptr<CourseListEntity> entity;
    std::int64_t catalogId = 0;
    std::shared_ptr<CourseMainTableView> tableViewCourseMain;
    std::shared_ptr<CourseMainHeaderView> headerView;
    std::shared_ptr<pf::ui::Button> statusBgView;
    std::shared_ptr<pf::ui::Button> closeBtn;
    std::shared_ptr<CoursePracticeMiniView> preView;
    std::shared_ptr<CourseAlertController> cAlert;
    // Training-task context a creator may set; nothing on the page reads it.
    std::optional<std::string> taskId, taskCatalogId, taskResourceId, taskResourceType;
    std::optional<std::int64_t> taskRemindViewIsOn;
    std::shared_ptr<CoursePointRemainModel> coursePointRemainModel;
    std::shared_ptr<GetVideoUrlModel> videoUrlModel;
    std::shared_ptr<GetDocumentUrlModel> documentUrlModel;
    std::shared_ptr<CourseHourGetModel> courseHourGetModel;
    std::optional<std::string> resTitle;
    std::optional<double> resSize;
    std::optional<std::string> catalogTitle;
    std::int64_t resType = 0;
    std::optional<std::string> resourceId;
    std::vector<std::shared_ptr<pf::fw::Model>> downloadResourseModelArray;
    // The title of each exercise pressed for download, by resource id, until its question task is
    // added: the page's own title follows whatever was pressed or opened since.
    std::map<std::int64_t, std::optional<std::string>> exerciseDownloadTitles;
    std::shared_ptr<CourseLastStudyRecord> lastStudyRecord;
    // The panel's content: a view (the loading preview, the practice panel) or a screen (the
    // player, the PDF reader); none while the panel is closed.
    std::shared_ptr<pf::ui::View> currentResourseView;
    std::shared_ptr<pf::ui::ViewController> currentResourseScreen;
    std::int64_t currentResourseId = 0;
    std::int64_t currentResourseType = 0;
    bool isMiniShowMode = false;
    std::optional<double> startloadDate;
    std::shared_ptr<MyQACreateCtrl> qaCreateCtrl;
    std::shared_ptr<AddNoteView> noteCreateCtrl;
    bool isPreviewAnimation = false;
    std::shared_ptr<pf::Timer> idleTimer;
    std::shared_ptr<VLCMovieViewCtrl> myCtrl;
    std::optional<bool> isFromMiniLookBackScreen;
    std::shared_ptr<CMActivityIndicatorView> indicatorView;
    // The pages of the image group being browsed, for the reader's data source.
    std::vector<std::shared_ptr<pf::ui::Photo>> photos;

    void setEntity(std::shared_ptr<CourseListEntity> record) { entity = std::move(record); }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void setupNotification();
    void setReceiveNotification(bool receive);
    // The learner's hours again.
    void loadData_FromUrl();
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void reloadData();
    void offlineDataSynchronous();
    void offlineDataChange();
    void clearDownloadResourseModelArray();
    // The panel's view: the content itself, or the content screen's view.
    std::shared_ptr<pf::ui::View> getCurrentStudyResource() const;

    // Tabs and layouts.
    void qlSegmentSelectBtn(std::int64_t bankId) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) override;
    void updateData();
    void scrollHeaderView(pf::ui::ScrollView* scrollView) override;
    void scrollHeaderView(pf::ui::TableView* table) override { scrollHeaderView(static_cast<pf::ui::ScrollView*>(table)); }
    void showNormalView();
    void showExpandView();
    void refreshOrientation();
    static pf::ui::AffineTransform getTransfrom(pf::ui::InterfaceOrientation orientation);
    void screenTransfrom();

    void courseMainHeaderView_returnBtnPress(CourseMainHeaderView&, pf::ui::Control&) override;
    void courseMainHeaderView_studyTipsBtnPress(CourseMainHeaderView&, pf::ui::Control&) override {}
    void showTaskRemindView() override {}

    // Continue studying, questions and notes, closing the panel and the handlers
    // (CourseMainViewControllerPanel.cpp).
    void reloadContinueBtn();
    void continueStudying();
    void askQuestion() override;
    void showQAdetail(const std::shared_ptr<BaseViewController>& detail) override;
    void recordNote() override;
    void editNote(pf::ui::Button& button) override;
    void deleteNote() override;
    void closeBtnPress() override;
    void closeBtnPressAction();
    void closeLoadingPreview();
    void closeSmallScreen();
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void downloadArrayChangeNotification();
    void reachabilityChanged(const pf::Notification&) override;
    // One one-shot timer at a time: a second request before stopIdleTimer is ignored, also when the
    // first has fired.
    void resetIdleTimerWithTimeInterval(double seconds, std::function<void()> action);
    void stopIdleTimer();
    // Holds (false) or fires now (true) the held timer; one remembered value for every course page.
    void setTimerRun(bool run);
    static bool& timerRunValue();
    void defaultMsgCenter(int command) override;
    void popViewCtrl();

    // The resource hand-over (CourseMainViewControllerResource.cpp).
    void showResource(std::int64_t type, std::int64_t resourceId, const std::optional<pf::Value>& dict) override;
    void showResourcePreView(std::int64_t type, const std::string& title);
    void showResourceView(std::shared_ptr<pf::ui::View> view, std::shared_ptr<pf::ui::ViewController> screen = nullptr);
    // A player that leaves the panel for another resource hears the application no more, as a closed one.
    void silenceLeavingPlayer(const std::shared_ptr<pf::ui::ViewController>& coming);
    void showResourceViewWithDownloadRes(std::shared_ptr<pf::ui::View> view,
                                         std::shared_ptr<pf::ui::ViewController> screen = nullptr);
    std::shared_ptr<pf::ui::View> openPanel(const std::shared_ptr<pf::ui::ViewController>& coming);
    std::function<void()> panelSettled();
    void placeInPanel(const std::shared_ptr<pf::ui::View>& shown, const std::shared_ptr<pf::ui::ViewController>& screen,
                      pf::ui::Rect frame);
    void slidePanelIn(const std::shared_ptr<pf::ui::View>& shown, const std::shared_ptr<pf::ui::ViewController>& screen,
                      pf::ui::Rect panel, std::function<void(bool)> done);
    std::shared_ptr<pf::ui::ViewController> getCurrentMovieViewCtrl() const { return currentResourseScreen; }
    void closeLoading();
    void noNetShow();
    void show2GdownlaodAlertView();
    void has3G4GAlertView();
    pf::ui::Rect panelFrame() const;

    // The document hand-over (CourseMainViewControllerDocument.cpp). A catalogue document is read
    // from its downloaded copy; an image group is browsed online.
    std::shared_ptr<GetDocumentUrlModel> getDocumentUrlModel(std::int64_t documentId, const std::string& title,
                                                             bool isDownloadTaskRequest);
    void getDocumentUrlApi(ApiRoutine& routine);
    void getDocumentCacheData(const QLDownloadInfo& info);
    void playTXTDocument(const std::string& path, const CDocumentData& documentData);
    // The hand-in: "fileTitle", "documentId", "path", "courseId", "catalogId".
    void playDocument(const pf::Value& info);
    void playDocumentHorizontalScreen();
    void playCurrentDocuemnt();
    void documentCtrlNotification(const pf::Notification& notification);
    static pf::Value returnNULLStrIfNil(const std::optional<std::string>& text);
    // The address a document of the kind downloads from; none for an image group or when missing.
    static std::optional<std::string> documentDownloadUrl(const CDocumentData& documentData);
    std::size_t numberOfPhotosInPhotoBrowser(ImageGroupReader&) override { return photos.size(); }
    std::shared_ptr<pf::ui::Photo> photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) override;
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t) override;

    // The exercise hand-over (CourseMainViewControllerExercise.cpp).
    void showPraticeResource(std::int64_t resourceId, std::int64_t type);
    void getExerciseStatus(std::int64_t resourceId, std::int64_t type);
    void updatePracticePreView();
    void refreshPracticeState();
    void preView_sender(CoursePracticeMiniView& panel, pf::ui::Control& sender) override;
    void restartPrac_sender(CoursePracticeMiniView& panel, pf::ui::Control& sender) override;
    void lookBackPrac_sender(CoursePracticeMiniView& panel, pf::ui::Control& sender) override;
    void startAnswer(bool isStart);
    std::shared_ptr<ExerciseStartModel> exerciseStart(std::int64_t resourceId, std::int64_t type, bool isStart,
                                                      bool isDownloadTaskRequest);
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override;
    void pushAnswerViewCtrl(const ExerciseStartData::AnswerInfo& info);
    void answerViewNotification(const pf::Notification& notification);
    void pushScoreStatisticsViewCtrl();

    // The catalogue's download buttons (CourseMainViewControllerDownload.cpp).
    void download(std::int64_t resourceId, std::int64_t type, const pf::Value& dict) override;
    void downloadResource(std::int64_t resourceId, std::int64_t type, const std::optional<pf::Value>& dict);
    std::shared_ptr<GetVideoQuestionModel> getVideoQuestion(const std::string& questionId);
    // A video's addresses asked for its download: the task, its questions and its slide document.
    void videoDownloadAnswered(CVideoData& video);
    // A video's slide document asked for its download: its page images into the image cache.
    void slideImagesAnswered(const CDocumentData& documentData);
    void showDataNoticeAlertView();

    // The video hand-over and the player's commands (CourseMainViewControllerVideo.cpp).
    std::shared_ptr<GetVideoUrlModel> getVideoModel(std::int64_t videoId, const std::string& title,
                                                    bool isDownloadTaskRequest);
    void onApiRoutine(ApiRoutine& routine);
    void getVideoUrlApi(ApiRoutine& routine);
    void getVideoCacheData();
    void playVideo(const pf::Value& info, bool isDonmload);
    void setVlcMovie(VLCMovieViewCtrl& player, const pf::Value& info);
    std::optional<pf::ui::IndexPath> hasNextIndex() override;
    void videoCtrlNotification(const pf::Notification& notification);

    // Private state, open to the page's own parts and its tests.
    std::shared_ptr<QuestionDataCenterManager> practiceCenter;
    bool hasNext = false;
    std::shared_ptr<CourseLoadingTipView> tipView;
    std::shared_ptr<QLSegmentView> segmentView;
    std::shared_ptr<pf::ui::View> segmentSeparator;
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::int64_t curListTag = 0;
    std::shared_ptr<CourseBriefView> courseBriefView;
    std::shared_ptr<DiscussListViewController> questionctrl;
    std::shared_ptr<CourseNoteView> noteView;
    std::int64_t displayType = kNormal;
    std::shared_ptr<pf::ui::View> continueStudyView;
    std::shared_ptr<pf::ui::Label> continueTitleLabel;
    std::shared_ptr<pf::ui::ViewController> myQACreateCtrlView;
    std::shared_ptr<AddNoteView> myNoteCreateCtrlView;
    bool reach = false;
    bool isFisrtOpen = true;
    std::int32_t notSynchroNums = 0;

private:
    // The panel's content leaves: a player stops at once and goes 0.3 s later.
    void releasePanel(const std::shared_ptr<pf::ui::View>& panel);
    void switchPlayerOrientation();
    std::shared_ptr<QuestionDataCenterManagerDelegate> selfAsDataDelegate();
    void refreshPracticeAfterMinimum();
    std::shared_ptr<GetExerciseStatusModel> requestExerciseStatus(std::int64_t resourceId, std::int64_t type,
                                                                  bool isDownloadTaskRequest);
    void observeResourceScreens();
    void playAfterPreview(const pf::Value& info);
    // The slide document of a video (CourseMainViewControllerSlides.cpp).
    void requestVideoDocument(std::int64_t documentId, const pf::Value& info);
    bool isVideoDocumentAnswer(const ApiRoutine& routine) const;
    void getVideoDocumentApi(ApiRoutine& routine);
    static void addCachedPageFolder(pf::Value& info, const CVideoData& video);
    void buildViews();
    void buildNavigationBar();
    void buildTabs(double headerHeight);
    void buildPages();
    void buildPanelControls();
    void buildContinueBar();
    void loadModels();
    void didAppear();
    void hoursAnswered(const PrjApiRoutine& routine);
    void pointsAnswered(PrjApiRoutine& routine);
    // The continue bar: the stored resource's name, shown on the catalogue tab for a signed-in
    // learner with a stored resource while no panel is open; the pages are not re-laid.
    void showContinueBarByRule();
    // The four pages at height h; the brief reloads and the catalogue re-lays its rows.
    void layOutPages(double h);
    void fadeHeader(bool shown);
    void animateHeader(pf::ui::ScrollView* list, bool restore);
    double headerHeight() const;
    double barHeight() const;
    std::shared_ptr<CourseMainViewController> self();
};
