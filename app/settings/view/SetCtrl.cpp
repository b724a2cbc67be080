/*
 * Runs the settings list: each index path is turned into a Row value by rowAt, and both the
 * building of cells and the handling of taps go by that value. Building a row leaves its labels,
 * switch and spinners in members, which the cache clearing and the version check update later;
 * these stay null until their row has been built, hence the null checks. Alerts come back through
 * one handler that tells them apart by tag. Answers from the network first check a weak reference
 * to the screen and do nothing once it is gone.
 */
#include "app/settings/view/SetCtrl.h"

#include <cstdlib>

#include "app/account/ZAVIRO.h"
#include "app/account/YOAUserObject.h"
#include "app/account/view/ChangePwdViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/widget/ViewToast.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/VersionManager.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/util/PubFunction.h"
#include "app/settings/view/AboutBoard.h"
#include "app/settings/view/ApplicationShareViewController.h"
#include "app/settings/view/FeedbackViewCtrl.h"
#include "app/settings/view/SetPaswordProtectViewController.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

constexpr double kRowHeight = 50;
// Half of kRowHeight; labels, arrows and the switch are centred on it, so the two constants must
// change together.
constexpr double kRowMiddle = 25;
// Tag of an alert that only informs: the click handler has no case naming it, so closing the alert
// leads to nothing further.
constexpr int kRefusalTag = -1;

std::shared_ptr<pf::ui::Image> styled(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

// The frame's y is overridden by the centring: a label 20 high ends up at y 15 in a row of 50,
// whatever y was passed. Only x, width and height of the frame count.
std::shared_ptr<pf::ui::Label> rowLabel(const std::string& text, Rect frame, double fontSize) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text);
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setCenter({label->center().x, kRowMiddle});
    return label;
}

std::shared_ptr<pf::ui::ImageView> arrowAt(double x) {
    auto arrow = pf::ui::make<pf::ui::ImageView>(Rect(x, 0, 8, 14));
    arrow->setImage(styled("setting_set-rightDirect"));
    arrow->setCenter({arrow->center().x, kRowMiddle});
    return arrow;
}

}  // namespace

void SetCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    else if (signal == pf::fw::ScreenSignal::WillAppear) willAppear();
}

void SetCtrl::createViews() {
    // Read before the table gets its data source, because the row count of the network section
    // depends on it. It is not read again here, so the password row stays present or absent as
    // decided at this point.
    isThirdLogin = pf::UserDefaults::standard().boolean("userLoginThird");
    navigationView()->setTitle(std::string("设置"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    const double top = navigationBarHeight();
    const auto bounds = view()->bounds();
    tableView = pf::ui::make<QLTableView>(Rect(0, top, bounds.size.width, bounds.size.height - top), pf::ui::TableViewStyle::Grouped);
    tableView->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    tableView->scrollEnabled = true;
    auto self = shared_from_this();
    tableView->setDataSource(std::dynamic_pointer_cast<pf::ui::TableViewDataSource>(self));
    tableView->setDelegate(std::dynamic_pointer_cast<pf::ui::TableViewDelegate>(self));
    view()->addSubview(tableView);
    // refreshData measures the folder named here, so these paths must be set before the first
    // willAppear.
    foderPath = pf::AppPaths::caches().string();
    cacheFoderPath = pf::format("%@/ImageCache", foderPath);
    myVersion = pf::format("v%@", pf::Bundle::main().version());
    if (activityView) activityView->setHidden(true);
}

void SetCtrl::willAppear() {
    if (activityView) activityView->setHidden(true);
    refreshData();
}

void SetCtrl::refreshData() {
    // The size is kept in cacheNum even when the label does not exist yet; addCacheSize puts the
    // kept text into the label when the cache row is built.
    cacheNum = PubFunction::fileSizeForDir(cacheFoderPath);
    if (cacheNumLabel) cacheNumLabel->setText(pf::format("%@MB", cacheNum));
}

// These counts must agree with rowAt. The rows that can be left out, password for a third-party
// login and version for an App Store build, are the last of their sections, so leaving them out
// does not shift the row numbers that rowAt relies on.
int SetCtrl::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    switch (section) {
    case kNetworkSection: return isThirdLogin ? 1 : 2;
    case kCacheSection: return AppConfig::shareInstance().DistriforAppstore ? 1 : 2;
    case kEntrySection: return 3;
    default: return 1;
    }
}

// The single place that ties positions to rows. A new or moved row has to be changed here and in
// the row counts together; any section not named falls to Logout, just as the count falls to one
// row.
SetCtrl::Row SetCtrl::rowAt(const pf::ui::IndexPath& path) const {
    switch (path.section) {
    case kNetworkSection: return path.row == 0 ? Row::Network : Row::Password;
    case kCacheSection: return path.row == 0 ? Row::Cache : Row::Version;
    case kEntrySection: return path.row == 0 ? Row::Share : path.row == 1 ? Row::Feedback : Row::About;
    default: return Row::Logout;
    }
}

// Makes a new cell on every call instead of reusing one, so the builders can add subviews without
// clearing old ones. An empty title adds no label, which leaves the content to the caller.
std::shared_ptr<pf::ui::TableViewCell> SetCtrl::plainCell(const std::string& title, bool arrow, double fontSize) {
    auto cell = pf::ui::make<pf::ui::TableViewCell>();
    const double width = pf::ui::mainScreenBounds().size.width;
    cell->setFrame(Rect(0, 0, width, kRowHeight));
    cell->setBackgroundColor(pf::ui::Color::whiteColor());
    if (!title.empty()) cell->contentView()->addSubview(rowLabel(title, Rect(15, 0, width - 60, 20), fontSize));
    if (arrow) cell->contentView()->addSubview(arrowAt(width - 25));
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> SetCtrl::tableView_cellForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    switch (rowAt(path)) {
    case Row::Network: {
        auto cell = plainCell({}, false);
        cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
        cell->contentView()->addSubview(rowLabel("2G/3G/4G网络播放和下载", Rect(15, 0, 210, 20), 16));
        addNetworkSwitch(*cell);
        return cell;
    }
    case Row::Password: return plainCell("修改密码", true);
    case Row::Cache: {
        auto cell = plainCell("清除缓存", false);
        addCacheSize(*cell);
        return cell;
    }
    case Row::Version: {
        auto cell = plainCell({}, false);
        addVersionBlock(*cell);
        return cell;
    }
    case Row::Share: return plainCell("应用分享", true);
    case Row::Feedback: return plainCell("意见反馈", true);
    case Row::About: return plainCell("关于我们", true);
    case Row::Logout: {
        auto cell = plainCell({}, false);
        auto label = rowLabel("退出登录", Rect(0, 0, cell->frame().size.width, 20), 17);
        label->textAlignment = pf::ui::TextAlignment::Center;
        label->textColor = pf::ui::Color::hex(0xF15959);
        cell->contentView()->addSubview(label);
        return cell;
    }
    }
    return nullptr;
}

void SetCtrl::addNetworkSwitch(pf::ui::TableViewCell& cell) {
    const double width = pf::ui::mainScreenBounds().size.width;
    // The switch is 61 by 29, so starting 14.5 above the middle centres it. On a screen 320 wide
    // it runs from x 241 to 302, leaving 18 at the right.
    mySwitch = pf::ui::make<pf::ui::Switch>(Rect(width - 79, kRowMiddle - 14.5, 61, 29));
    // The state is set before the handler is attached, so showing the present setting cannot count
    // as a change by the user.
    mySwitch->setOn(CommonData::sharedInstance().isDownloadInAllNetwork());
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    mySwitch->addTarget(mySwitch.get(), [this, weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (weak.lock()) switchChanged(static_cast<pf::ui::Switch&>(sender));
    }, pf::ui::ControlEventValueChanged);
    cell.contentView()->addSubview(mySwitch);
}

void SetCtrl::addCacheSize(pf::ui::TableViewCell& cell) {
    const double width = pf::ui::mainScreenBounds().size.width;
    cacheNumLabel = pf::ui::make<pf::ui::Label>(Rect(width - 135, 0, 120, 17));
    cacheNumLabel->setCenter({cacheNumLabel->center().x, kRowMiddle});
    cacheNumLabel->textAlignment = pf::ui::TextAlignment::Right;
    cacheNumLabel->setFont(pf::ui::Font::systemFont(12));
    cacheNumLabel->textColor = pf::ui::Color::hex(0x999999);
    cacheNumLabel->setText(pf::format("%@MB", cacheNum));
    cell.contentView()->addSubview(cacheNumLabel);
    indicatorView = CMActivityIndicatorView::initWithActivityIndicatorStyle(styled("common-loadingBlue"));
    const double half = indicatorView->frame().size.width / 2;
    // Puts the spinner's right edge 15 from the screen's edge, level with the right end of the
    // size label, which runs from width - 135 for 120.
    indicatorView->setCenter({width - 15 - half, kRowMiddle});
    indicatorView->setHidden(true);
    cell.contentView()->addSubview(indicatorView);
}

void SetCtrl::addVersionBlock(pf::ui::TableViewCell& cell) {
    const double width = cell.frame().size.width;
    auto block = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kRowHeight));
    block->setBackgroundColor(pf::ui::Color::whiteColor());
    cell.contentView()->addSubview(block);
    // The button covers the whole block and starts the check itself. Selecting the row leads to
    // the same method, and isUpdateCheck keeps a second call from starting another check.
    auto button = pf::ui::make<pf::ui::Button>(block->bounds());
    button->setBackgroundImage(styled("common_bg_white.jpg"));
    button->setBackgroundImage(styled("comonBg_e4e4e4.jpg"), pf::ui::ControlStateHighlighted);
    button->setBackgroundImage(styled("comonBg_e4e4e4.jpg"), pf::ui::ControlStateSelected);
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    button->addTarget(button.get(), [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) checkVersionUpdate();
    }, pf::ui::ControlEventTouchUpInside);
    block->addSubview(button);
    button->addSubview(rowLabel("版本更新", Rect(15, 0, 75, 17), 17));
    hasNewVersionImage = pf::ui::make<pf::ui::ImageView>();
    hasNewVersionImage->setImage(styled("common_remind_red"));
    // The image has to be sized first, since its width is used to place it. A dot 8 wide in a row
    // of 320 gets its centre at 281 and ends at 285, clear of the arrow that starts at 298.
    hasNewVersionImage->sizeToFit();
    const double dot = hasNewVersionImage->frame().size.width;
    hasNewVersionImage->setCenter({width - 35 - dot / 2, kRowHeight / 2});
    button->addSubview(hasNewVersionImage);
    directImage2 = arrowAt(width - 22);
    button->addSubview(directImage2);
    newVersionLabel = pf::ui::make<pf::ui::Label>(Rect(width - 116, 0, 100, 12));
    newVersionLabel->setCenter({newVersionLabel->center().x, kRowMiddle});
    newVersionLabel->textAlignment = pf::ui::TextAlignment::Right;
    newVersionLabel->setFont(pf::ui::Font::systemFont(12));
    newVersionLabel->textColor = pf::ui::Color::hex(0x999999);
    newVersionLabel->setText(pf::format("当前版本 %@", myVersion));
    button->addSubview(newVersionLabel);
    activityView = pf::ui::make<pf::ui::ActivityIndicator>(pf::ui::ActivityIndicatorStyle::Gray);
    activityView->setFrame(Rect(width - 44, kRowMiddle - 15, 30, 30));
    activityView->setHidden(true);
    button->addSubview(activityView);
    // Must come last: showNewVersionMarks uses the dot, the arrow and the label without null
    // checks.
    showNewVersionMarks(CommonData::sharedInstance().m_HaveNewVersion);
}

// The dot with its arrow and the version text exclude each other, because they share the right end
// of the row.
void SetCtrl::showNewVersionMarks(bool shown) {
    hasNewVersionImage->setHidden(!shown);
    directImage2->setHidden(!shown);
    newVersionLabel->setHidden(shown);
}

// Returning no path refuses the selection, so the network row reacts only through its switch.
std::optional<pf::ui::IndexPath> SetCtrl::tableView_willSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (rowAt(path) == Row::Network) return std::nullopt;
    return path;
}

void SetCtrl::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    // Clears the highlight at once, so the row is not still marked when the user comes back from a
    // pushed screen.
    table->deselectRowAtIndexPath(path, true);
    auto* navigation = navigationController();
    switch (rowAt(path)) {
    case Row::Network: break;
    case Row::Password: goTochangePassView(); break;
    case Row::Cache: cleanCache(); break;
    case Row::Version: checkVersionUpdate(); break;
    case Row::Share:
        UMengAnalysisManager::sharedInstance().analysisEvent(8005);
        if (navigation) navigation->pushViewController(pf::fw::makeBoard<ApplicationShareViewController>(), true);
        break;
    case Row::Feedback:
        UMengAnalysisManager::sharedInstance().analysisEvent(8006);
        if (navigation) navigation->pushViewController(pf::fw::makeBoard<FeedbackViewCtrl>(), true);
        break;
    case Row::About: goToAboutView(); break;
    case Row::Logout: logout(); break;
    }
}

void SetCtrl::goToAboutView() {
    // The about screen is made on the first tap and kept for later ones, unlike the share and
    // feedback screens, which are made anew each time.
    if (!aboutBoard) aboutBoard = pf::fw::makeBoard<AboutBoard>();
    if (auto* navigation = navigationController()) navigation->pushViewController(aboutBoard, true);
}

void SetCtrl::switchChanged(pf::ui::Switch& sender) { QLUISwitchSetStatus(sender.isOn() ? 1 : 0); }

void SetCtrl::QLUISwitchSetStatus(std::uint64_t status) {
    auto& defaults = pf::UserDefaults::standard();
    // Stored as a number, 1 for on and 0 for off, and synchronized straight away.
    defaults.set(kNoWifiKey, pf::Value(static_cast<std::int64_t>(status)));
    defaults.synchronize();
}

// The tag is all the click handler has to recognise the alert by, so an alert whose button should
// act needs a tag with a case there. The cancel button has index 0 and the others follow from 1.
void SetCtrl::showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                        const std::string& cancel, const std::vector<std::optional<std::string>>& others, int tag) {
    auto alert = pf::ui::make<ZTUIAlertView>(title, message, alertDelegate(), cancel, others);
    alert->setTag(tag);
    alert->show();
}

void SetCtrl::cleanCache() {
    // The size is text, so it is read as a number: "0.00" gives 0 and only the notice appears,
    // while "1.25" leads to the question. Text that does not begin with a number also counts as 0.
    if (std::strtod(cacheNum.c_str(), nullptr) == 0) {
        showAlert(std::string("没有缓存可以清除"), std::nullopt, "确 定", {}, kNothingToClean);
        return;
    }
    showAlert(std::string("清除缓存"), std::string("该操作不会删除下载的课程，确定清除应用缓存吗？"), "取消",
              {std::string("确定")}, kCleanConfirm);
}

void SetCtrl::cleanCacheAction() {
    if (indicatorView) indicatorView->startAnimating();
    if (PubFunction::deleteFile(pf::format("%@/ImageCache", foderPath)))
        ViewToast::makeTopSystemToast(view().get(), std::string(kCacheCleared));
    else
        presentFailureTips(kCacheNotCleared);
    if (indicatorView) indicatorView->stopAnimating();
    // Measured again after success and failure alike, so the label shows what is really left in
    // the folder.
    refreshData();
}

void SetCtrl::checkVersionUpdate() {
    // Only one check runs at a time. The flag is set after the network test, so a tap without a
    // network leaves it clear and the next tap can try again; appUpdate clears it when the answer
    // arrives.
    if (isUpdateCheck) return;
    if (PubFunction::currentNetworkStatus() == 0) {
        presentFailureTips(kNoNetwork);
        return;
    }
    if (newVersionLabel) newVersionLabel->setHidden(true);
    isUpdateCheck = true;
    if (hasNewVersionImage) hasNewVersionImage->setHidden(true);
    if (directImage2) directImage2->setHidden(true);
    // isNewVersion becomes true once a check has found nothing newer, so repeated checks after
    // that run without the spinner.
    if (activityView && !isNewVersion) {
        activityView->startAnimating();
        activityView->setHidden(false);
    }
    auto& checker = VersionManager::sharedInstance();
    // The key is supplied only when the shared checker has none, and this has to happen before the
    // check is started.
    if (!checker.appKey || checker.appKey->empty()) checker.setAppKey(AppConfig::shareInstance().umengKey);
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    checker.checkNewestUpdate([this, weak](const std::optional<pf::Value>& answer) {
        if (weak.lock()) appUpdate(answer);
    });
}

// Ends the check in every case, first releasing the flag and the spinner, then sorting the answer.
// With "update" true and "version" 2.3 the alert is titled "发现新版本 2.3"; with "update" false or
// absent the label changes to kUpToDate.
void SetCtrl::appUpdate(const std::optional<pf::Value>& answer) {
    isUpdateCheck = false;
    if (activityView) {
        activityView->setHidden(true);
        activityView->stopAnimating();
    }
    if (newVersionLabel) newVersionLabel->setHidden(false);
    // A check that failed says nothing about the version: the label keeps what it showed.
    if (!answer) return;
    const auto* update = answer->get("update");
    if (update && update->toBool()) {
        auto text = [&](const char* key) {
            const auto* value = answer->get(key);
            // A key that is absent and one holding null both give no value, so an offer without
            // "path" leaves updateVersionUrl empty and its download button opens nothing.
            return value && !value->isNull() ? std::optional<std::string>(value->toText()) : std::nullopt;
        };
        updateVersionUrl = text("path");
        showAlert(pf::format("发现新版本 %@", text("version").value_or("(null)")), text("update_log"), "忽略",
                  {std::string("下载")}, kUpdateOffer);
        return;
    }
    if (newVersionLabel) newVersionLabel->setText(std::string(kUpToDate));
    isNewVersion = true;
}

void SetCtrl::goTochangePassView() {
    // Accounts whose password cannot be changed here are turned away before any request is made.
    // For the others the user's data decides: the change screen if isCanModifyPwd is set,
    // otherwise a notice that leads on to setting up password protection. A missing user_info is
    // treated like an unset flag.
    if (!AppConfig::shareInstance().passwordCanModify) {
        showAlert(std::string("提 示"), std::string("您正在使用第三方账号登录，无法在此修改密码。"), "确 定", {}, kRefusalTag);
        return;
    }
    presentLoadingTips("");
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    ZAVIRO::queryUserInfoWithToken(
        ZAVIRO::accessToken(),
        [this, weak](const YOAInfo& info) {
            if (!weak.lock()) return;
            // Both callbacks take the loading tip down before showing anything else; a new way out
            // of the request must do the same or the tip stays up.
            dismissTips();
            if (info.user_info && info.user_info->isCanModifyPwd) {
                if (auto* navigation = navigationController()) navigation->pushViewController(ChangePwdViewController::create(), true);
                return;
            }
            showAlert(std::string("提 示"), std::string("您尚未设置密码保护，请先设置密码保护。"), "确 定", {}, kNoProtection);
        },
        [this, weak](const YOAError&) {
            if (!weak.lock()) return;
            dismissTips();
            presentFailureTips(kNoNetwork);
        });
}

void SetCtrl::openPasswordProtection() {
    if (auto* navigation = navigationController()) navigation->pushViewController(SetPaswordProtectViewController::create(), true);
}

void SetCtrl::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    switch (alert.tag) {
    case kUpdateOffer:
        // Only the addresses the update check trusts leave the application.
        if (index == 1 && updateVersionUrl && pf::utf16Length(*updateVersionUrl) > 2 &&
            VersionManager::isOpenableUpdateAddress(*updateVersionUrl))
            pf::ui::Application::shared().openURL(*updateVersionUrl);
        break;
    case kCleanConfirm:
        if (index == 1) cleanCacheAction();
        break;
    // The index is not looked at, because this alert has a single button: closing it opens the
    // protection screen.
    case kNoProtection: openPasswordProtection(); break;
    default: break;
    }
}
