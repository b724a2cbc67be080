/*
 * Shows the unfinished and finished downloads in one table, grouped by script1, with an edit mode
 * for selecting and deleting rows. loadDownloadData rebuilds downloadingSectionArr from the
 * manager's two lists, and refreshUI then brings the table, the bars and the size text in line
 * with it. The table callbacks read rows through taskAt, so the sections must be current before a
 * reload. Ticks live apart from the rows, in downloadingSelectDic by task key, and so outlast a
 * rebuild of the list. Pausing, resuming, queueing and deleting are handed to QLDownloadManage by
 * key, and its kNeedToUpdate notification leads back to a rebuild.
 */
#include "app/download/screen/DownloadViewController.h"

#include <algorithm>
#include <cstdlib>

#include "app/download/model/QLDownloadManage.h"
#include "app/download/screen/OfflineKind.h"
#include "app/download/view/DownloadFinishCell.h"
#include "app/download/view/DownloadImages.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/widget/EmptyView.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlockAlertView.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr int kDeleteConfirmTag = 1;
constexpr double kBottomHeight = 30;
constexpr double kEditHeight = 44;
// Taken off the table's height both in the layout and in setEditMode; the two must agree or the
// table jumps when the mode changes.
constexpr double kStatusBar = 20;
constexpr const char* kAnswerViewNotification = "AnswerView_msgCenter";

using download_images::mapped;

// Builds the views from the screen size. On 320 x 568 the table gets 568 - 64 - 30 - 20 = 454
// points, the size bar starts at 538 and the two 160-point edit buttons at 524. Bar and buttons
// overlap, so setEditMode must keep one or the other hidden.
void buildLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const auto screen = pf::ui::mainScreenBounds().size;
    auto* owner = load.owner<DownloadViewController>();
    auto table = load.make<pf::ui::TableView>(Rect(0, 64, screen.width, screen.height - 64 - kBottomHeight - kStatusBar));
    auto bottom = load.make<pf::ui::View>(Rect(0, screen.height - kBottomHeight, screen.width, kBottomHeight));
    auto size = load.make<pf::ui::Label>(Rect(15, 0, screen.width - 30, kBottomHeight));
    auto selectAll = load.make<pf::ui::Button>(Rect(0, screen.height - kEditHeight, screen.width / 2, kEditHeight));
    auto remove = load.make<pf::ui::Button>(Rect(screen.width / 2, screen.height - kEditHeight, screen.width / 2, kEditHeight));
    bottom->addSubview(size);
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{table, bottom, selectAll, remove}) root->addSubview(view);
    // With an owner of another type the views are still built, but no outlet is filled and no
    // button is connected; this is why the screen checks each outlet before using it.
    if (owner) {
        owner->downloadingTableView = table;
        owner->bottomView = bottom;
        owner->sizeLabel = size;
        owner->selectAllBtn = selectAll;
        owner->deleteBtn = remove;
        load.connect(*selectAll, pf::ui::ControlEventTouchUpInside, *owner, &DownloadViewController::selectAllBtnPress);
        load.connect(*remove, pf::ui::ControlEventTouchUpInside, *owner, &DownloadViewController::deleteBtnPress);
    }
    load.addTopLevel(root);
}

// Registered under the name that create() gives to setNibName, which ties the screen to this
// layout.
PF_REGISTER_LAYOUT(DownloadViewController::kLayout, buildLayout);

// The size text of a finished row: 1 decimal, "1k" for a size that reads as 0.
std::string finishedSize(std::int64_t bytes) {
    // strtod reads the leading number and stops at the unit, so a text like "0.0M" gives 0 and
    // becomes "1k", while "12.3M" is returned as it is.
    const std::string text = PubFunction::formatDataSize(bytes, 1);
    return std::strtod(text.c_str(), nullptr) == 0 ? std::string("1k") : text;
}

}  // namespace

std::shared_ptr<DownloadViewController> DownloadViewController::create() {
    auto screen = pf::fw::makeBoard<DownloadViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

DownloadViewController::DownloadViewController() = default;

// The observers capture a bare this, so they are withdrawn here too, in case the screen is
// destroyed without a FreeData signal.
DownloadViewController::~DownloadViewController() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<DownloadViewController> DownloadViewController::self() {
    return std::static_pointer_cast<DownloadViewController>(shared_from_this());
}

// The base class handles the signal first, then the screen runs its own step for it. Observers are
// added in both createViews and loadData under the same observer, so one removal on FreeData
// covers them together.
void DownloadViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData: loadData(); break;
    case pf::fw::ScreenSignal::WillAppear: willAppear(); break;
    case pf::fw::ScreenSignal::FreeData: pf::NotificationCenter::defaultCenter().removeObserver(this); break;
    default: break;
    }
}

void DownloadViewController::createViews() {
    view()->setBackgroundColor(Color::whiteColor());
    navigationView()->setTitle(std::string("离线缓存"), std::nullopt);
    // The 1 here and the 2 of the right button match the commands that defaultMsgCenter tells
    // apart; they have to change together.
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::string(" "), std::string("nav_delete"), std::string("nav_delete_hover"), 2);
    const double top = navigationBarHeight();
    const auto screen = pf::ui::mainScreenBounds().size;
    auto self = shared_from_this();
    if (auto table = downloadingTableView.get()) {
        // Replaces the layout's fixed 64 with the real bar height. The table reaches the screen's
        // end for now; setEditMode shortens it to leave room for the bar below.
        table->setFrame(Rect(0, top, screen.width, screen.height - top));
        table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
        table->setDataSource(std::dynamic_pointer_cast<pf::ui::TableViewDataSource>(self));
        table->setDelegate(std::dynamic_pointer_cast<pf::ui::TableViewDelegate>(self));
    }
    const Color tab = ColorScheme::sharedInstance().TabWordColor;
    if (auto bottom = bottomView.get()) bottom->setBackgroundColor(tab);
    if (auto button = selectAllBtn.get()) {
        button->setTitle(std::string("全选"));
        button->setTitleColor(Color::black());
        button->setTitleColor(Color::black().withAlpha(0.5), pf::ui::ControlStateHighlighted);
        button->setBackgroundImage(download_images::stretched(mapped("btn_white_rect")));
        button->setBackgroundImage(download_images::stretched(mapped("btn_white_rect_hover")), pf::ui::ControlStateHighlighted);
    }
    if (auto button = deleteBtn.get()) {
        button->setTitle(std::string("删除"));
        button->setTitleColor(Color::whiteColor());
        button->setTitleColor(Color::whiteColor().withAlpha(0.5), pf::ui::ControlStateHighlighted);
        button->setBackgroundColor(tab);
        button->setImage(mapped("nav_delete"));
        button->setImage(mapped("nav_delete_hover"), pf::ui::ControlStateHighlighted);
        button->setImageEdgeInsets({0, -10, 0, 0});
    }
    if (auto label = sizeLabel.get()) {
        label->setBackgroundColor(Color::clear());
        label->textColor = Color::whiteColor();
        label->setFont(pf::ui::Font::systemFont(12));
    }
    // Takes the table's frame as it stands now, at full height below the navigation bar; later
    // changes by setEditMode resize only the table.
    downloadingEmptyView = pf::ui::make<EmptyView>(downloadingTableView.get() ? downloadingTableView.get()->frame() : Rect());
    downloadingEmptyView->setEmptyImg(std::string("download_empty"), std::string("暂无下载内容"), std::string("WiFi下下载资源,离线时也能学习"));
    view()->addSubview(downloadingEmptyView);
    // Stays hidden until refreshTableView has looked at a loaded list, so the "nothing here"
    // picture does not show before the rows are known.
    downloadingEmptyView->setHidden(true);
    std::weak_ptr<pf::ui::ViewController> weak = self;
    pf::NotificationCenter::defaultCenter().addObserver(
        this, pf::ui::Application::willResignActiveNotification, &pf::ui::Application::shared(),
        [this](const pf::Notification&) { applicationWillResignActive(); }, weak);
}

void DownloadViewController::loadData() {
    // With both flags down, an appearance redraws everything and does not ask the manager to start
    // the current task again.
    isFromBackground1 = isFromBackground2 = false;
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, kAnswerViewNotification, nullptr, [this](const pf::Notification& n) { answerViewNotification(n); }, weak);
    center.addObserver(this, QLDownloadManage::kNeedToUpdate, nullptr, [this](const pf::Notification&) { refreshListData(); }, weak);
}

// The list is refreshed first, which uses up isFromBackground2, and only then is the current task
// started again if the app had been inactive. The back swipe is switched off at each appearance.
void DownloadViewController::willAppear() {
    refreshData();
    if (isFromBackground1) {
        QLDownloadManage::sharedInstance().startCurTask();
        isFromBackground1 = false;
    }
    setLeftPanPopCtrlEnabled(false);
}

// One event raises two flags because they are used up in different places: refreshData lowers the
// second, willAppear the first. queueTask also calls refreshData, so the second can be gone while
// the first still waits for the next appearance.
void DownloadViewController::applicationWillResignActive() { isFromBackground1 = isFromBackground2 = true; }

void DownloadViewController::refreshData() {
    loadDownloadData();
    if (!isFromBackground2) refreshUI();
    isFromBackground2 = false;
}

// Answers the manager's update notification: it redraws whatever the background flags say and
// leaves them for refreshData and willAppear.
void DownloadViewController::refreshListData() {
    loadDownloadData();
    refreshUI();
}

// Puts tasks with the same script1 into one section, in order of first appearance, unfinished
// tasks ahead of finished ones. Unfinished A1 and B1 followed by finished A2 give the sections
// [A1, A2] and [B1].
void DownloadViewController::loadDownloadData() {
    downloadingSectionArr.clear();
    auto& manager = QLDownloadManage::sharedInstance();
    auto tasks = manager.getDownloadList();
    for (const auto& task : manager.getFinishedList()) tasks.push_back(task);
    for (const auto& task : tasks) {
        if (!task) continue;
        auto section = std::find_if(downloadingSectionArr.begin(), downloadingSectionArr.end(), [&](const auto& rows) {
            // An empty script1 matches no section, so such a task gets a section of its own.
            // rows.front() is valid because a section is created with its first task already in
            // it.
            return !task->script1.empty() && rows.front()->script1 == task->script1;
        });
        if (section == downloadingSectionArr.end()) {
            downloadingSectionArr.push_back({task});
            continue;
        }
        // A key present in both lists under the same script1 is shown once; the unfinished entry
        // wins, as those tasks are visited first.
        const bool listed = std::any_of(section->begin(), section->end(), [&](const auto& row) { return row->key == task->key; });
        if (!listed) section->push_back(task);
    }
}

// The edit button's enabled state is set after refreshEditMode, since that step sets the right
// button anew through showBarForEditMode.
void DownloadViewController::refreshUI() {
    refreshTableView();
    refreshEditMode();
    refreshEditBtn();
    refreshBottomView();
    refreshSizeLabel();
}

void DownloadViewController::refreshTableView() {
    if (auto table = downloadingTableView.get()) table->reloadData();
    if (downloadingEmptyView) downloadingEmptyView->setHidden(!downloadingSectionArr.empty());
}

// Applies the current mode again rather than changing it, so the table height, the hidden bars and
// the titles follow a rebuilt list.
void DownloadViewController::refreshEditMode() { setEditMode(isEditMode); }

void DownloadViewController::refreshEditBtn() {
    if (auto button = navigationView()->m_rightBtn()) button->setEnabled(!downloadingSectionArr.empty());
}

// Rows are counted here and keys in selectedCount. The two agree on "all selected" as long as each
// row has a key of its own and no key of an unlisted task is still ticked.
int DownloadViewController::listedCount() const {
    int total = 0;
    for (const auto& rows : downloadingSectionArr) total += static_cast<int>(rows.size());
    return total;
}

int DownloadViewController::selectedCount() const {
    // The entries must be checked one by one: a row ticked and then unticked stays in the map as
    // kUnselected, so the map's size would count too many.
    return static_cast<int>(std::count_if(downloadingSelectDic.begin(), downloadingSelectDic.end(),
                                          [](const auto& entry) { return entry.second == kSelected; }));
}

// With 3 of 5 rows ticked the buttons read "删除(3)" and "全选"; with 5 of 5 they read "删除(5)" and
// "取消全选". The test for more than 0 keeps an empty list, where 0 equals 0, from offering to
// deselect.
void DownloadViewController::refreshBottomView() {
    const int selected = selectedCount();
    auto remove = deleteBtn.get();
    auto selectAll = selectAllBtn.get();
    if (remove) remove->setTitle(selected > 0 ? pf::format("删除(%d)", selected) : std::string("删除"));
    // Fewer than all rows selected always offers to select all, whatever the bar said last.
    if (selectAll) selectAll->setTitle(selected > 0 && selected == listedCount() ? std::string("取消全选") : std::string("全选"));
}

// Adds up downSize over the listed rows, so the part already fetched of an unfinished task counts
// as well. Free space is shown with 2 decimals, the used total with none.
void DownloadViewController::refreshSizeLabel() {
    std::int64_t used = 0;
    for (const auto& rows : downloadingSectionArr)
        for (const auto& task : rows) used += task->downSize;
    const std::string text = pf::format("可用空间 %@", PubFunction::formatDataSize(PubFunction::freeDiskSpaceInBytes(), 2)) +
                             pf::format("/已下载 %@", PubFunction::formatDataSize(used, 0));
    if (auto label = sizeLabel.get()) label->setText(text);
}

// The edit mode.

void DownloadViewController::defaultMsgCenter(int command) {
    if (command == 1) {
        // In edit mode command 1 only ends the editing; the base class gets it, and may act on it,
        // just when the screen is not being edited.
        if (!isEditMode) return BaseViewController::defaultMsgCenter(command);
        setEditMode(false);
        return initSelectArr();
    }
    if (command != 2) return BaseViewController::defaultMsgCenter(command);
    if (!isEditMode) {
        setEditMode(true);
        return initSelectArr();
    }
    // Here isSelectAll decides, the same flag that showBarForEditMode uses for the button's title,
    // so the press does what the title says. The bottom button goes by the counts instead.
    isSelectAll ? cancelSelectAll() : selectBtnPress();
}

// Switches the bars and fits the table above the one that shows. On a 568-point screen with a
// 64-point navigation bar the table is 568 - 64 - 44 - 20 = 440 high while editing and 454
// otherwise. The ticks are left alone, so a refresh in the middle of editing keeps them;
// initSelectArr is what clears them.
void DownloadViewController::setEditMode(bool on) {
    isEditMode = on;
    showBarForEditMode();
    if (on) refreshBottomView();
    const double top = navigationBarHeight();
    const double screenHeight = pf::ui::mainScreenBounds().size.height;
    auto bottom = bottomView.get();
    auto remove = deleteBtn.get();
    const double below = on ? (remove ? remove->frame().size.height : 0) : (bottom ? bottom->frame().size.height : 0);
    if (auto table = downloadingTableView.get()) {
        const Rect frame = table->frame();
        table->setFrame(Rect(frame.x(), frame.y(), frame.width(), screenHeight - top - below - kStatusBar));
        table->reloadData();
    }
    if (bottom) bottom->setHidden(on);
    if (remove) remove->setHidden(!on);
    if (auto selectAll = selectAllBtn.get()) selectAll->setHidden(!on);
}

void DownloadViewController::showBarForEditMode() {
    if (isEditMode) {
        navigationView()->setTitle(std::string("下载删除"), std::nullopt);
        // Both edit titles keep the number 2, so the press still arrives as the same command as
        // the delete icon's.
        navigationView()->setRightBtnTitle(std::string(isSelectAll ? "取消" : "全选"), std::nullopt, 2);
    } else {
        navigationView()->setTitle(std::string("离线缓存"), std::nullopt);
        navigationView()->setRightBtnTitle(std::string(" "), std::string("nav_delete"), std::string("nav_delete_hover"), 2);
    }
}

// Run on entering and on leaving edit mode, so no tick carries over from one to the next.
// isSelectAll is lowered before showBarForEditMode, which reads it for the right button's title.
void DownloadViewController::initSelectArr() {
    downloadingSelectDic.clear();
    isSelectAll = false;
    showBarForEditMode();
    refreshBottomView();
    if (auto table = downloadingTableView.get()) table->reloadData();
}

void DownloadViewController::selectBtnPress() {
    isSelectAll = true;
    navigationView()->setRightBtnTitle(std::string("取消"), std::nullopt, 2);
    // Ticks by key; a row with an empty key is passed over, since that key could not tell it from
    // another such row.
    for (const auto& rows : downloadingSectionArr)
        for (const auto& task : rows)
            if (!task->key.empty()) downloadingSelectDic[task->key] = kSelected;
    if (auto table = downloadingTableView.get()) table->reloadData();
    refreshBottomView();
}

void DownloadViewController::cancelSelectAll() {
    downloadingSelectDic.clear();
    navigationView()->setRightBtnTitle(std::string("全选"), std::nullopt, 2);
    isSelectAll = false;
    if (auto table = downloadingTableView.get()) table->reloadData();
    refreshBottomView();
}

// Goes by the counts, not by isSelectAll: ticking each row by hand never raises that flag, and
// unticking one after a select-all does not lower it. In the first case the press clears the
// selection, in the second it selects everything again.
void DownloadViewController::selectAllBtnPress() {
    const int selected = selectedCount();
    selected > 0 && selected == listedCount() ? cancelSelectAll() : selectBtnPress();
}

// Deletes nothing itself: it asks for confirmation, and deleteSelectRow runs from the alert's
// answer. Both the edit bar and the swipe on a single row come through here, so the selection must
// be set before the call.
void DownloadViewController::deleteBtnPress() {
    const int selected = selectedCount();
    if (selected == 0) return presentMessageTips("未选中删除内容");
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("删除下载"), pf::format("您当前选中了 %d 个下载内容，确定要删除吗？", selected),
                                             alertDelegate(), std::string("取消"), std::vector<std::optional<std::string>>{std::string("确定")});
    alert->setTag(kDeleteConfirmTag);
    alert->show();
}

void DownloadViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    // Index 1 is the confirming button, given after the cancel title in deleteBtnPress; the tag
    // makes sure the answer belongs to that question.
    if (alert.tag == kDeleteConfirmTag && index == 1) deleteSelectRow();
}

// Walks sections and rows backwards so that an erase does not shift positions still to be visited.
// With rows 1 and 3 ticked, row 3 goes first and row 1 is still at 1; going forwards, row 3 would
// have moved to 2.
void DownloadViewController::deleteSelectRow() {
    auto& manager = QLDownloadManage::sharedInstance();
    auto table = downloadingTableView.get();
    for (int section = static_cast<int>(downloadingSectionArr.size()) - 1; section >= 0; --section) {
        auto& rows = downloadingSectionArr[static_cast<std::size_t>(section)];
        for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
            // A copy, because the erase below drops the list's hold on the task while the key is
            // still needed afterwards.
            const std::string key = rows[static_cast<std::size_t>(row)]->key;
            auto selected = downloadingSelectDic.find(key);
            if (selected == downloadingSelectDic.end() || selected->second != kSelected) continue;
            manager.deleteDownloadTask_Key(key);
            // The row leaves the array before the table is told, since the table takes its row
            // counts from that array.
            rows.erase(rows.begin() + row);
            if (table) table->deleteRowsAtIndexPaths({{section, row}}, pf::ui::TableViewRowAnimation::Fade);
            if (!key.empty()) downloadingSelectDic.erase(key);
        }
        // An emptied section goes as well, which keeps the rule that a listed section has a first
        // row; the header takes its title from it.
        if (rows.empty()) {
            downloadingSectionArr.erase(downloadingSectionArr.begin() + section);
            if (table) table->deleteSections({section}, pf::ui::TableViewRowAnimation::Fade);
        }
    }
    refreshBottomView();
    // Editing goes on while rows remain. Once the last one is gone the mode ends, and the list is
    // read again from the manager before the redraw.
    if (!downloadingSectionArr.empty()) return;
    isEditMode = false;
    loadDownloadData();
    refreshUI();
}

// The rows.

DownloadViewController::InfoPtr DownloadViewController::taskAt(const pf::ui::IndexPath& path) const {
    // A path outside the current sections gives null, which the callers check; a row equal to the
    // section's size is already outside.
    if (path.section < 0 || path.section >= static_cast<int>(downloadingSectionArr.size())) return nullptr;
    const auto& rows = downloadingSectionArr[static_cast<std::size_t>(path.section)];
    return path.row >= 0 && path.row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(path.row)] : nullptr;
}

int DownloadViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    return section >= 0 && section < static_cast<int>(downloadingSectionArr.size())
               ? static_cast<int>(downloadingSectionArr[static_cast<std::size_t>(section)].size())
               : 0;
}

std::optional<double> DownloadViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) {
    return DownloadingCell::heightOfCell();
}

std::shared_ptr<pf::ui::View> DownloadViewController::tableView_viewForHeaderInSection(pf::ui::TableView* table, int section) {
    auto header = pf::ui::make<pf::ui::Label>(Rect(15, 0, table ? table->frame().width() : 320, 33));
    header->setBackgroundColor(Color::hex(0xF1F1F1));
    header->textColor = Color::hex(0x999999);
    header->setFont(pf::ui::Font::systemFont(14));
    // The first row speaks for its section because its rows share one script1. A task without
    // script1 leaves a header of blanks only.
    auto task = taskAt({section, 0});
    header->setText(pf::format("   %@", task ? task->script1 : std::string()));
    return header;
}

// The kind found from localPath decides, and resourceType counts only for an unfinished task of
// kind Unnamed. Such a task of type 1 gets the play picture, while a finished one gets the
// exercise picture whatever its type.
void DownloadViewController::setTypeImage(pf::ui::ImageView* view, const QLDownloadInfo& task, bool finished) const {
    if (!view) return;
    std::string name;
    switch (offline_kind::kindOf(task.localPath)) {
    case offline_kind::Kind::Unnamed:
        if (finished) name = "course_main_resources_exercises";
        else if (task.resourceType == 1) name = "course_main_resources_play";
        else if (task.resourceType == 2) name = "course_main_resources_doc";
        else if (task.resourceType >= 3 && task.resourceType <= 5) name = "course_main_resources_exercises";
        break;
    case offline_kind::Kind::Video: name = "course_main_resources_play"; break;
    case offline_kind::Kind::Pdf: name = "course_main_resources_doc"; break;
    default: name = "course_main_resources_exercises"; break;
    }
    if (!name.empty()) view->setImage(mapped(name));
}

// Status 2 gets a finished cell, any other status a downloading cell. Cells are reused, so texts,
// visibility and edit state are set on each call and not just when a cell is made.
std::shared_ptr<pf::ui::TableViewCell> DownloadViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                               const pf::ui::IndexPath& path) {
    auto task = taskAt(path);
    if (!task) return nullptr;
    auto selection = downloadingSelectDic.find(task->key);
    // A row never touched has no entry in the map and counts as unselected.
    const int selectStatus = selection == downloadingSelectDic.end() ? kUnselected : selection->second;
    if (task->status == 2) {
        auto cell = std::dynamic_pointer_cast<DownloadFinishCell>(table ? table->dequeueReusableCellWithIdentifier("DownloadFinishCell") : nullptr);
        if (!cell) cell = DownloadFinishCell::cellWithReuseIdentifier("DownloadFinishCell");
        if (!cell) return nullptr;
        if (auto title = cell->titleLab.get()) title->setText(task->script2);
        if (auto subtitle = cell->subTitleLabel.get()) subtitle->setText(finishedSize(task->fileSize));
        const bool lastRow = path.row == tableView_numberOfRowsInSection(table, path.section) - 1;
        const bool lastSection = path.section == static_cast<int>(downloadingSectionArr.size()) - 1;
        // The line is left out where another section's header follows. With sections of 3 and 2
        // rows it is hidden on the last row of the first section and shown on the last row of the
        // second.
        if (auto line = cell->separatorImageView.get()) line->setHidden(lastRow && !lastSection);
        cell->setSelectMode(isEditMode);
        if (isEditMode) cell->setSelectStatus(selectStatus);
        setTypeImage(cell->resourceTypeImageView.get(), *task, true);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<DownloadingCell>(table ? table->dequeueReusableCellWithIdentifier("DownloadingCell") : nullptr);
    if (!cell) {
        cell = DownloadingCell::cellWithReuseIdentifier("DownloadingCell");
        if (!cell) return nullptr;
        // Needed only for a new cell: a reused one was made here earlier and already has its
        // delegate.
        cell->delegate = std::dynamic_pointer_cast<DownloadCellDelegate>(shared_from_this());
    }
    cell->setDownloadInfo(*task);
    // Set in both directions, as a reused cell may come from a row with the opposite setting.
    if (auto size = cell->downloadSizeLab.get()) size->setHidden(task->resourceType >= 3 && task->resourceType <= 5);
    cell->setSelectMode(isEditMode);
    if (isEditMode) cell->setSelectStatus(selectStatus);
    setTypeImage(cell->resourceTypeImageView.get(), *task, false);
    return cell;
}

void DownloadViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto task = taskAt(path);
    if (!task) return;
    if (isEditMode) {
        // A key not yet in the map gets an entry here and goes through the same switch; unticking
        // keeps the entry as kUnselected.
        auto& value = downloadingSelectDic[task->key];
        value = value == kSelected ? kUnselected : kSelected;
        if (table) table->reloadData();
        return refreshBottomView();
    }
    if (task->status != 2) {
        // Tapping an unfinished row acts as its download button. The press needs the cell itself,
        // so nothing happens when the table has none for this path.
        auto cell = std::dynamic_pointer_cast<DownloadingCell>(table ? table->cellForRowAtIndexPath(path) : nullptr);
        if (cell && cell->downloadBtn.get()) downloadCell_btnPress(*cell, *cell->downloadBtn.get());
        return;
    }
    switch (offline_kind::kindOf(task->localPath)) {
    case offline_kind::Kind::Video: return getVideoCacheData(*task);
    case offline_kind::Kind::Pdf: return getDocumentCacheData(*task);
    case offline_kind::Kind::HtmlPackage: return getHtmlCacheData(*task);
    case offline_kind::Kind::HtmlPage: return getTxtCacheData(*task);
    default: return getAnswerCacheDataAndStudy(*task);
    }
}

pf::ui::TableViewCellEditingStyle DownloadViewController::tableView_editingStyleForRowAtIndexPath(pf::ui::TableView*,
                                                                                                  const pf::ui::IndexPath&) {
    // The swipe is offered only outside edit mode, where rows carry ticks instead.
    return isEditMode ? pf::ui::TableViewCellEditingStyle::None : pf::ui::TableViewCellEditingStyle::Delete;
}

void DownloadViewController::tableView_commitEditingStyle_forRowAtIndexPath(pf::ui::TableView*, pf::ui::TableViewCellEditingStyle style,
                                                                            const pf::ui::IndexPath& path) {
    auto task = taskAt(path);
    if (style != pf::ui::TableViewCellEditingStyle::Delete || !task) return;
    // Replaces the whole selection with this one row, so the shared confirmation counts 1 and
    // deletes only it. If the user cancels, the entry stays until initSelectArr clears it on
    // entering edit mode.
    downloadingSelectDic = {{task->key, kSelected}};
    deleteBtnPress();
}

// The download button of an unfinished row.

void DownloadViewController::downloadCell_btnPress(DownloadingCell& cell, pf::ui::Button&) {
    auto table = downloadingTableView.get();
    // The task is looked up from the cell's position at the moment of the press, because a reused
    // cell may have shown another task before.
    auto path = table ? table->indexPathForCell(&cell) : std::nullopt;
    auto task = path ? taskAt(*path) : nullptr;
    if (!task) return;
    auto& manager = QLDownloadManage::sharedInstance();
    // Status 0 resumes, 1 pauses and 2 has nothing to do. The remaining statuses put the task back
    // in the queue, and only they go through the network checks below.
    switch (task->status) {
    case 0: manager.resumeDownloadTask_Key(task->key); return;
    case 1: manager.pauseDownloadTask_Key(task->key); return;
    case 2: return;
    default: break;
    }
    const bool reachable = PubFunction::isConnectNetWork();
    const bool allNetworks = CommonData::sharedInstance().isDownloadInAllNetwork();
    // Queued at once on network status 2, or on any reachable network if the setting allows them
    // all. With the setting off, another reachable network leads to the question below, and no
    // network at all to a message.
    if (PubFunction::currentNetworkStatus() == 2 || (allNetworks && reachable)) return queueTask(task->key, false);
    if (!reachable) return presentMessageTips("当前没有网络，请连接可用网络！");
    auto alert = std::make_shared<pf::ui::BlockAlertView>(std::string("温馨提示"), std::string("当前网络无Wi-Fi,继续使用会耗费大量2G/3G网络流量。"));
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    // The key is kept instead of the task or its row, since the list may be rebuilt while the
    // question is open.
    const std::string key = task->key;
    alert->addButton("继续下载", pf::ui::BlockAlertView::ButtonStyle::Default, [this, weak, key] {
        // The lock comes before any use of the bare this: the alert can be answered after the
        // screen is gone.
        if (weak.lock()) queueTask(key, true);
    });
    alert->addButton("取消", pf::ui::BlockAlertView::ButtonStyle::Cancel);
    alert->show();
}

// Sets the task waiting, then adds the permission for mobile data only if the user agreed to it in
// the question; the setting for all networks does not pass through it. The refresh comes last so
// that the rows are read after the manager's changes.
void DownloadViewController::queueTask(const std::string& key, bool onMobileData) {
    auto& manager = QLDownloadManage::sharedInstance();
    manager.waitDownloadTaskWithKey(key);
    if (onMobileData) manager.allowOnMobileData(key);
    refreshData();
}
