/*
 * Shows the "我的设置" list, whose rows lead to the learner's profile, points, notices, downloads and
 * further settings. rowAt turns an index path into a row kind, and both the cell builder and the
 * tap handler go by it. User data and the unread count are requested by loadData; the answers
 * arrive through the two handlers registered in the constructor and change views that are kept as
 * members, so the list need not be reloaded for them. The remaining rows take their state when
 * their cells are built, which is why the list is reloaded as the screen comes and goes.
 */
#include "app/settings/view/SettingViewController.h"

#include "app/download/model/QLDownloadManage.h"
#include "app/download/screen/DownloadViewController.h"
#include "app/profile/model/PageInfoShare.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/profile/view/PersonalInfoViewController.h"
#include "app/rank/view/RankViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/config/AppConfig.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/settings/view/SetCtrl.h"
#include "app/shell/CommonData.h"
#include "app/shell/ShellScreens.h"
#include "app/signin/view/points/MyPointsViewController.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

constexpr double kUserRowHeight = 67;
constexpr double kSettingRowHeight = 50;
// About half of the 67-point user row; the portrait is centred here, and so is a name or account
// line that stands alone.
constexpr double kUserMiddle = 33;
constexpr double kShortScreenHeight = 480;

// Codes passed to analysisEvent. Taps on the video, ranking and notice rows report none here.
enum Event : unsigned { kUserEvent = 8001, kHistoryEvent = 8002, kPointEvent = 8003, kDownloadEvent = 8004, kSettingEvent = 8007 };

std::shared_ptr<pf::ui::Image> settingStyled(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

std::shared_ptr<pf::ui::Label> userLabel(double fontSize, double middle) {
    // Starts at 80 to clear the portrait, which runs from 15 to 65. The top of 0 is temporary:
    // with a middle of 21 the 18-point label ends up between 12 and 30.
    auto label = pf::ui::make<pf::ui::Label>(Rect(80, 0, 220, 18));
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->textColor = pf::ui::Color::hex(0x333333);
    label->setText(" ");
    label->setCenter({label->center().x, middle});
    return label;
}

void centreY(pf::ui::View& view, double middle) { view.setCenter({view.center().x, middle}); }

// The row's title and icon, the icon at its own size.
void titled(MyTableViewCell& cell, const std::string& title, const std::string& icon) {
    cell.titleLabel->setText(title);
    auto image = settingStyled(icon);
    cell.discribeImage->setImage(image);
    if (image) {
        // Setting the frame puts the icon's top at 0, so its middle is saved and restored. That
        // middle comes from setCell, which therefore has to run first.
        const auto middle = cell.discribeImage->center().y;
        cell.discribeImage->setFrame(Rect(15, 0, image->size().width, image->size().height));
        centreY(*cell.discribeImage, middle);
    }
}

// The inset line of the rows followed by another of their section.
void insetLine(MyTableViewCell& cell) { cell.mySeparatorView->setFrame(Rect(54, 49.5, cell.frame().size.width - 39, 0.5)); }

}  // namespace

// The casts are unchecked, so each name must stay paired with the message type that is sent under
// it.
SettingViewController::SettingViewController() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void SettingViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::WillAppear: willAppear(); break;
    case pf::fw::ScreenSignal::WillDisappear:
        if (tableView) tableView->reloadData();
        break;
    case pf::fw::ScreenSignal::FreeData:
        // Dropping the pointer alone would not detach this screen if something else still held the
        // model, so the observer is removed first.
        if (noticeModel) noticeModel->removeObserver(this);
        noticeModel.reset();
        break;
    default: break;
    }
}

void SettingViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    // Read once and kept, because the row count and rowAt must agree on whether the video row
    // exists.
    showVideoConference = AppConfig::shareInstance().showVideoEnter;
    projectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(responderRef().lock());
    // The project data is read before the table gets its data source, since the history row shows
    // the chosen title and counts the cached list.
    projectListModel->loadProjectEntity();
    projectListModel->loadCache();
    navigationView()->setTitle(std::string("我的设置"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const double top = navigationBarHeight();
    const auto screen = pf::ui::mainScreenBounds().size;
    containerView = pf::ui::make<pf::ui::View>(Rect(0, top, screen.width, view()->frame().size.height - top));
    containerView->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    view()->addSubview(containerView);
    tableView = pf::ui::make<QLTableView>(Rect(0, 0, screen.width, screen.height - top));
    tableView->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    tableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    auto self = shared_from_this();
    tableView->setDataSource(std::dynamic_pointer_cast<pf::ui::TableViewDataSource>(self));
    tableView->setDelegate(std::dynamic_pointer_cast<pf::ui::TableViewDelegate>(self));
    // Only a screen exactly 480 high scrolls, and it also loses the table header; at other heights
    // the list stays fixed.
    const bool shortScreen = screen.height == kShortScreenHeight;
    if (shortScreen) tableView->setTableHeaderView(nullptr);
    tableView->scrollEnabled = shortScreen;
    containerView->addSubview(tableView);
    loadData();
}

// The user views are members that sit in the row, so updating them after the reload still shows a
// name or portrait changed elsewhere.
void SettingViewController::willAppear() {
    if (tableView) tableView->reloadData();
    if (userInfoModel) {
        userInfoModel->loadCache();
        updateUserInfo(userInfoModel->userInfo);
    }
    loadData();
}

void SettingViewController::loadData() {
    // Each call starts a new user model. The cached user is shown at once and the request follows
    // only with a network, so offline the row keeps the cached data and no failure tip appears.
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(responderRef().lock());
    userInfoModel->loadCache();
    updateUserInfo(userInfoModel->userInfo);
    if (PubFunction::isConnectNetWork()) userInfoModel->firstPage();
    getUnreadNotice();
}

void SettingViewController::defaultMsgCenter(int command) { BaseViewController::defaultMsgCenter(command); }

// Reads the cache through a throwaway model without an observer, leaving userInfoModel untouched.
// The result can be null, and callers test for it.
std::shared_ptr<CUser> SettingViewController::cachedUser() const {
    auto cache = pf::fw::Model::modelWithObserver<UserInfoModel>(nullptr);
    cache->loadCache();
    return cache->userInfo;
}

void SettingViewController::updateUserInfo(const std::shared_ptr<CUser>& user) {
    // Without a user the row keeps what it already shows.
    if (!user) return;
    loadImage(user->UserLogo);
    makeUserViews();
    userName->setText(user->RealName.value_or(""));
    // Name and account normally sit at 21 and 45. Without an account the name moves to 33, the
    // middle of the row.
    if (user->Account) userId->setText(pf::format("帐号:%@", *user->Account));
    else centreY(*userName, kUserMiddle);
    if (user->RealName && user->RealName->empty()) centreY(*userId, kUserMiddle);
    PageInfoShare::sharedInstance().setMyUserId(user->UserId);
}

// A missing address becomes an empty string and is still passed on, together with the default
// portrait.
void SettingViewController::loadImage(const std::optional<std::string>& address) {
    originalUrl = address.value_or("");
    makeUserViews();
    headLogo->GET(originalUrl, true, settingStyled("common_userPic_defult"));
}

void SettingViewController::makeUserViews() {
    // The portrait and both labels are made together, so testing one stands for all three. Code
    // that uses them calls this method first and then skips null checks.
    if (headLogo) return;
    headLogo = pf::ui::make<pf::fw::CachingImageView>(Rect(15, 0, 50, 50));
    centreY(*headLogo, kUserMiddle);
    headLogo->setBackgroundColor(pf::ui::Color::clear());
    headLogo->contentMode = pf::ui::ContentMode::ScaleToFill;
    // Half the 50-point side, which makes the portrait a circle; masksToBounds is what clips the
    // picture to it.
    headLogo->layer().cornerRadius = 25;
    headLogo->layer().masksToBounds = true;
    headLogo->layer().borderWidth = 1;
    headLogo->layer().borderColor = pf::ui::Color::clear();
    headLogo->setImage(settingStyled("common_userPic_defult"));
    userName = userLabel(17, 21);
    userId = userLabel(14, 45);
    // The row may be built before any user has been passed to updateUserInfo, so the new views are
    // filled from the cache straight away.
    auto user = cachedUser();
    headLogo->GET(user && user->UserLogo ? *user->UserLogo : std::string(), true, settingStyled("common_userPic_defult"));
    if (user && user->RealName) userName->setText(*user->RealName);
    if (user && user->Account) userId->setText(pf::format("帐号:%@", *user->Account));
}

void SettingViewController::onApiRoutine(ApiRoutine& routine) {
    // Several requests can report here; the result class tells the user request apart, and the
    // others are ignored.
    if (userInfoModel && routine.resClassName.str() == userInfoModel->entityClassLevel1.str()) userInfoApi(routine);
}

void SettingViewController::userInfoApi(ApiRoutine& routine) {
    const auto state = routine.state();
    // A request still being sent leaves the tips alone. Any other state clears them before a new
    // one is shown, and a state that is neither success nor failure ends there.
    if (state == pf::fw::MessageState::Sending) return;
    dismissTips();
    if (state == pf::fw::MessageState::Succeeded) return updateUserInfo(userInfoModel->userInfo);
    if (state != pf::fw::MessageState::Failed) return;
    // After a failure the portrait is loaded again from the cached user, while the name and
    // account stay as they are.
    auto user = cachedUser();
    loadImage(user ? user->UserLogo : std::nullopt);
    presentFailureTips(ApiRoutine::errorMessageOr(routine, "获取用户信息失败"));
}

void SettingViewController::getUnreadNotice() {
    // One notice model is kept until FreeData, so that isSelfApi can recognise the answers to its
    // requests. Later calls just ask for the count again.
    if (noticeModel) return noticeModel->getUnreadCount();
    noticeModel = ZTDataModel::modelWithObserver<NoticeListModel>(responderRef().lock());
    noticeModel->getUnreadCount();
    noticeModel->loadCache();
}

void SettingViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Until the notice row has been built there is no dot to switch; the count is not lost,
    // because the row reads it from the model when it is made.
    if (!noticeModel || !noticeModel->isSelfApi(routine) || !noticeCellImage) return;
    noticeCellImage->setHidden(noticeModel->unreadCount.value_or(0) <= 0);
}

// The offline cache's red dot.

std::string SettingViewController::getCacheKey() const {
    // The account is part of the key, so each account has its own seen count. Changing className
    // or this format would orphan the stored counts and bring the dot back for existing downloads.
    return pf::md5Upper(pf::format("%@&%@&AppInfo", className(), lastLoginAccountText()));
}

void SettingViewController::loadReadCount() {
    auto stored = pf::UserDefaults::standard().object(getCacheKey());
    // A missing or non-numeric entry counts as 0, so the first download of an account shows the
    // dot.
    readCount = stored && stored->isNumber() ? stored->toInt() : 0;
}

std::int64_t SettingViewController::learnerDownloadCount() {
    auto& manager = QLDownloadManage::sharedInstance();
    std::int64_t count = static_cast<std::int64_t>(manager.getFinishedList().size());
    // Adds one for each task whose status is 0 or 1 and skips null entries: 3 finished items and
    // tasks with status 0, 1 and 2 give 5.
    for (const auto& task : manager.getDownloadList()) count += task && (task->status == 0 || task->status == 1);
    return count;
}

bool SettingViewController::hiddenDot() {
    loadReadCount();
    const std::int64_t sum = learnerDownloadCount();
    ZTLOG("Show down num compare :%d :: %d", *readCount, sum);
    // The dot shows once there are more downloads than were last seen: 3 seen and 4 now shows it.
    // After deletions, 5 seen and 4 now hides it, and it stays hidden until the total passes 5 or
    // a visit stores a new count.
    return *readCount >= sum;
}

// Replaces the seen count with the current total rather than adding to it.
void SettingViewController::addReadCount() {
    readCount = static_cast<std::int32_t>(learnerDownloadCount());
    saveReadCount();
}

void SettingViewController::saveReadCount() {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(getCacheKey(), pf::Value(readCount.value_or(0)));
    defaults.synchronize();
}

std::string SettingViewController::getCacheNum() const {
    // Measures the ImageCache folder alone. The unit is appended here, so the settings screen
    // receives ready text and not a number.
    return pf::format("%@MB", PubFunction::fileSizeForDir(pf::format("%@/ImageCache", pf::AppPaths::caches().string())));
}

// The list.

int SettingViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    switch (section) {
    // The video row is the extra one; these counts have to match the mapping in rowAt.
    case kFeatureSection: return showVideoConference ? 4 : 3;
    case kStudySection: return 2;
    default: return 1;
    }
}

std::optional<double> SettingViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // setCell makes the same choice to size and centre the cell, so the two must change together.
    return path.section == kUserSection ? kUserRowHeight : kSettingRowHeight;
}

SettingViewController::Row SettingViewController::rowAt(const pf::ui::IndexPath& path) const {
    switch (path.section) {
    case kUserSection: return Row::User;
    case kFeatureSection: {
        // The shift removes the video row from the numbering. With it shown, row 0 gives -1 and is
        // the video row, and row 2 gives 1, the points row; without it, row 1 is the points row.
        const int row = path.row - (showVideoConference ? 1 : 0);
        if (row < 0) return Row::VideoConference;
        return row == 0 ? Row::StudyRank : row == 1 ? Row::Point : Row::Notice;
    }
    case kStudySection: return path.row == 0 ? Row::LearnProcess : Row::Download;
    default: return Row::Setting;
    }
}

std::shared_ptr<pf::ui::TableViewCell> SettingViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                                              const pf::ui::IndexPath& path) {
    // Cells are created anew and not reused, so the row methods never have to undo another row's
    // settings.
    auto cell = std::make_shared<MyTableViewCell>(pf::ui::TableViewCellStyle::Default, "MyTableViewCell2");
    cell->tishiImage->setHidden(true);
    // Runs before the row's own method, which relies on the frame and the centred views set here
    // and may override the accessory and separators.
    setCell(*cell, path);
    switch (rowAt(path)) {
    case Row::User: setUserInfoCellForTableView(*cell); break;
    case Row::VideoConference: setVideoConferenceCellForTableView(*cell); break;
    case Row::StudyRank: setStudyRankCellForTableView(*cell); break;
    case Row::Point: setPointCellForTableView(*cell); break;
    case Row::Notice: setSystemNoteCellForTableView(*cell); break;
    case Row::LearnProcess: setLearnProcessCellForTableView(*cell); break;
    case Row::Download: setDownLoadCellForTableView(*cell); break;
    case Row::Setting: setSettingCellForTableView(*cell); break;
    }
    return cell;
}

void SettingViewController::setCell(MyTableViewCell& cell, const pf::ui::IndexPath& path) {
    cell.setBackgroundColor(pf::ui::Color::whiteColor());
    auto background = pf::ui::make<pf::ui::View>();
    background->setBackgroundColor(pf::ui::Color::whiteColor());
    cell.setBackgroundView(background);
    cell.accessoryType = pf::ui::TableViewCellAccessoryType::DisclosureIndicator;
    auto selected = pf::ui::make<pf::ui::View>();
    selected->setBackgroundColor(pf::ui::Color::hex(0xE4E4E4));
    cell.setSelectedBackgroundView(selected);
    cell.separatorViewTop->setHidden(true);
    const double width = pf::ui::mainScreenBounds().size.width;
    const double height = path.section == kUserSection ? kUserRowHeight : kSettingRowHeight;
    cell.mySeparatorView->setFrame(Rect(0, 49.5, cell.frame().size.width, 0.5));
    cell.setFrame(Rect(0, 0, width, height));
    // Centred on half the row height: 25 for an ordinary row, 33.5 for the user row.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(cell.titleLabel), std::static_pointer_cast<pf::ui::View>(cell.discribeImage),
                             std::static_pointer_cast<pf::ui::View>(cell.tishiImage), std::static_pointer_cast<pf::ui::View>(cell.directImage)})
        centreY(*view, height / 2);
}

void SettingViewController::setUserInfoCellForTableView(MyTableViewCell& cell) {
    // The cell's standard views are hidden because this row shows the screen's own portrait and
    // labels instead.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(cell.tishiImage), std::static_pointer_cast<pf::ui::View>(cell.mySeparatorView),
                             std::static_pointer_cast<pf::ui::View>(cell.discribeImage), std::static_pointer_cast<pf::ui::View>(cell.titleLabel)})
        view->setHidden(true);
    makeUserViews();
    // The same three views go into each new user cell, which lets updateUserInfo change the row
    // without a reload.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(headLogo), std::static_pointer_cast<pf::ui::View>(userName),
                             std::static_pointer_cast<pf::ui::View>(userId)})
        cell.addSubview(view);
}

void SettingViewController::setVideoConferenceCellForTableView(MyTableViewCell& cell) {
    titled(cell, "视频会议", "set_viedo_logo");
    // Another row of the section follows, so the inset line replaces the full one at the bottom.
    insetLine(cell);
    cell.separatorViewBottom->setHidden(true);
}

void SettingViewController::setStudyRankCellForTableView(MyTableViewCell& cell) {
    titled(cell, "学习排行", "set_rank_logo");
    insetLine(cell);
    cell.separatorViewBottom->setHidden(true);
}

void SettingViewController::setPointCellForTableView(MyTableViewCell& cell) {
    titled(cell, "积分", "setiing_score_logo");
    insetLine(cell);
}

void SettingViewController::setSystemNoteCellForTableView(MyTableViewCell& cell) {
    titled(cell, "消息公告", "set_info_logo");
    // Last row of its section, so it keeps the full bottom line and gets no inset one.
    cell.separatorViewBottom->setHidden(false);
    // Points to the dot of the newest notice cell, so that a later unread count can switch it
    // without rebuilding the row.
    noticeCellImage = cell.tishiImage;
    noticeCellImage->setHidden(!noticeModel || noticeModel->unreadCount.value_or(0) <= 0);
}

void SettingViewController::setLearnProcessCellForTableView(MyTableViewCell& cell) {
    titled(cell, "学习历程", "setting_history_logo");
    insetLine(cell);
    cell.accessoryType = pf::ui::TableViewCellAccessoryType::None;
    // The row has an arrow of its own, shown only while it opens the choice of projects.
    cell.directImage->setHidden(true);
    const double width = pf::ui::mainScreenBounds().size.width;
    const double height = cell.frame().size.height;
    // Ends 35 points from the right edge, and the arrow starts at 25, leaving a gap of 10. On a
    // 320-point screen the title spans 110 to 285 and the arrow 295 to 303.
    auto title = pf::ui::make<pf::ui::Label>(Rect(width - 210, 0, 175, 17));
    centreY(*title, height / 2);
    title->textAlignment = pf::ui::TextAlignment::Right;
    title->setFont(pf::ui::Font::systemFont(17));
    title->textColor = pf::ui::Color::hex(0x999999);
    title->setBackgroundColor(pf::ui::Color::clear());
    auto chosen = projectListModel ? projectListModel->projectEntity : nullptr;
    title->setText(chosen ? chosen->Title.value_or("") : "");
    auto arrow = pf::ui::make<pf::ui::ImageView>(Rect(cell.frame().size.width - 25, (height - 13) / 2, 8, 14));
    arrow->setImage(settingStyled("setting_set-rightDirect"));
    // With two or more cached projects the chosen title stays and the arrow shows. With one, that
    // project's title replaces it, chosen or not; with none the text is empty.
    if (cachedProjectCount() > 1) {
        arrow->setHidden(false);
    } else {
        arrow->setHidden(true);
        std::shared_ptr<ProjectListEntity> first;
        if (projectListModel && !projectListModel->resultArray.empty())
            first = std::dynamic_pointer_cast<ProjectListEntity>(projectListModel->resultArray.front());
        title->setText(first ? first->Title.value_or("") : "");
    }
    cell.contentView()->addSubview(title);
    cell.contentView()->addSubview(arrow);
}

void SettingViewController::setDownLoadCellForTableView(MyTableViewCell& cell) {
    titled(cell, "离线缓存", "my-download");
    cell.separatorViewBottom->setHidden(false);
    // Worked out when the cell is built, so a change in downloads shows at the next reload.
    cell.tishiImage->setHidden(hiddenDot());
}

void SettingViewController::setSettingCellForTableView(MyTableViewCell& cell) { titled(cell, "设置", "setting_set_logo_h"); }

// A missing model counts as no projects, which hides the history row's arrow and makes its tap do
// nothing.
std::size_t SettingViewController::cachedProjectCount() const { return projectListModel ? projectListModel->resultArray.size() : 0; }

// Taps.

void SettingViewController::push(const std::shared_ptr<pf::ui::ViewController>& screen) {
    // Does nothing when this screen has no navigation controller or the new screen is null.
    if (auto* navigation = navigationController(); navigation && screen) navigation->pushViewController(screen, true);
}

void SettingViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    if (table) table->deselectRowAtIndexPath(path, true);
    auto& analytics = UMengAnalysisManager::sharedInstance();
    switch (rowAt(path)) {
    case Row::User:
        analytics.analysisEvent(kUserEvent);
        return openPersonalInfo();
    case Row::VideoConference: {
        auto alert = pf::ui::make<ZTUIAlertView>(std::string("提示"), std::string("功能正在开发中"), alertDelegate(), std::string("确 认"),
                                                 std::vector<std::optional<std::string>>{});
        alert->setTag(1);
        return alert->show();
    }
    case Row::StudyRank: {
        auto rank = pf::fw::makeBoard<RankViewController>();
        rank->setRanks(RankViewController::storedProjectRanks());
        return push(rank);
    }
    case Row::Point: {
        analytics.analysisEvent(kPointEvent);
        auto points = pf::fw::makeBoard<MyPointsViewController>();
        // The id is left empty while no user is known, and the points screen is still opened.
        points->setQueryUserId(userInfoModel && userInfoModel->userInfo ? userInfoModel->userInfo->UserId : std::nullopt);
        return push(points);
    }
    case Row::Notice: return messageNoticBtnClick();
    case Row::LearnProcess:
        // The same limit as for the arrow: with fewer than two projects there is nothing to
        // choose, so no event is sent either.
        if (cachedProjectCount() >= 2) learnBtnClick();
        return;
    case Row::Download:
        analytics.analysisEvent(kDownloadEvent);
        downloadManage();
        // Opening the downloads marks the present total as seen, which clears the dot at the next
        // reload.
        return addReadCount();
    case Row::Setting:
        analytics.analysisEvent(kSettingEvent);
        return goToSetView();
    }
}

void SettingViewController::openPersonalInfo() {
    auto info = pf::fw::makeBoard<PersonalInfoViewController>();
    info->setMyDelegate(std::static_pointer_cast<pf::ui::ViewController>(shared_from_this()));
    // Without a user model a tip is shown and the prepared screen is dropped unpushed. A model
    // that holds no user yet passes this test, and its null user is handed on.
    if (!userInfoModel) return presentLoadingTips("未获得用户数据");
    info->setUserInfo(userInfoModel->userInfo);
    push(info);
}

void SettingViewController::messageNoticBtnClick() { push(ShellScreens::make(ShellScreens::messageNotices(), true)); }

void SettingViewController::learnBtnClick() {
    UMengAnalysisManager::sharedInstance().analysisEvent(kHistoryEvent);
    auto choice = pf::fw::makeBoard<ProjectViewController>();
    choice->setFromSetting(true);
    push(choice);
}

void SettingViewController::downloadManage() { push(DownloadViewController::create()); }

void SettingViewController::goToSetView() {
    mySetView = pf::fw::makeBoard<SetCtrl>();
    // The size is measured afresh at each opening and handed over before the push, so it is in
    // place when the cache row is built.
    mySetView->setCacheNum(getCacheNum());
    push(mySetView);
}
