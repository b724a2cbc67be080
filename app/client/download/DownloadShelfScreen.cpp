/*
 * Shows the download manager's tasks twice, as table rows in two sections and as round buttons in
 * a strip above them. reload() copies both lists from the manager into Rows, reloads the table and
 * builds the buttons anew; it runs when the manager announces a changed list and after a toggle or
 * a mark. Between reloads a one-second timer calls refreshCircles(), which only updates the state
 * and progress of the buttons already there. Taps on either kind of button end in toggleTask(),
 * which finds the task by its key, so rows and buttons may change places without harm.
 */
#include "app/client/download/DownloadShelfScreen.h"

#include <set>

#include "app/download/model/QLDownloadManage.h"
#include "app/download/view/DownloadFinishCell.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// The question package is tested first and so wins over the other kinds. A "ths" extension counts
// as a document even where the manager's own test says no; whatever is left gets the play picture.
std::string typeImage(const QLDownloadInfo& info) {
    if (info.isQuestionPackage()) return "course_main_resources_exercises";
    bool document = QLDownloadManage::judegeIsDocument(info) || pf::pathExtension(info.url) == "ths";
    return document ? "course_main_resources_doc" : "course_main_resources_play";
}

}  // namespace

// The table's rows: the learner's lists as the manager has them at the last reload.
class DownloadShelfScreen::Rows : public pf::ui::TableViewDataSource,
                                  public pf::ui::TableViewDelegate,
                                  public DownloadCellDelegate {
public:
    explicit Rows(DownloadShelfScreen& screen) : screen_(screen) {}

    std::vector<QLDownloadManage::InfoPtr> unfinished;
    std::vector<QLDownloadManage::InfoPtr> finished;
    // Holds keys, not row numbers, so a mark stays with its task when a reload moves it, for
    // example from the unfinished to the finished section.
    std::set<std::string> marked;

    // Section 0 is the unfinished list and section 1 the finished one. The row count, the cells
    // and the selection all rely on this order.
    int numberOfSectionsInTableView(pf::ui::TableView*) override { return 2; }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override {
        return static_cast<int>(section == 0 ? unfinished.size() : finished.size());
    }
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return DownloadingCell::heightOfCell();
    }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                           const pf::ui::IndexPath& path) override {
        const bool done = path.section == 1;
        // The path indexes the lists of the last reload, the same ones the row counts came from.
        // They must therefore change only together with a reloadData(), or at() may throw.
        const auto& info = *(done ? finished : unfinished).at(static_cast<std::size_t>(path.row));
        auto image = pf::ui::Image::named(CommonData::chgResourceName(typeImage(info)));
        // The cells take 2 for a marked row and 1 for an unmarked one.
        int status = marked.contains(info.key) ? 2 : 1;
        if (done) {
            auto cell = std::dynamic_pointer_cast<DownloadFinishCell>(table->dequeueReusableCellWithIdentifier(DownloadFinishCell::kLayout));
            if (!cell) cell = DownloadFinishCell::cellWithReuseIdentifier(DownloadFinishCell::kLayout);
            cell->titleLab->setText(info.script2);
            cell->subTitleLabel->setText(PubFunction::formatDataSize(info.fileSize, 1));
            cell->resourceTypeImageView->setImage(image);
            cell->setSelectMode(screen_.selectMode_);
            cell->setSelectStatus(status);
            return cell;
        }
        auto cell = std::dynamic_pointer_cast<DownloadingCell>(table->dequeueReusableCellWithIdentifier(DownloadingCell::kLayout));
        if (!cell) {
            cell = DownloadingCell::cellWithReuseIdentifier(DownloadingCell::kLayout);
            // Set on new cells only, since a reused cell has already been given it. It is this
            // same Rows object, reached through the screen's shared pointer because a bare this
            // carries no ownership.
            cell->delegate = std::static_pointer_cast<DownloadCellDelegate>(screen_.rows_);
        }
        cell->resourceTypeImageView->setImage(image);
        cell->setSelectMode(screen_.selectMode_);
        cell->setDownloadInfo(info);
        cell->setSelectStatus(status);
        return cell;
    }
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override {
        if (!screen_.selectMode_) return;
        const auto& key = (path.section == 1 ? finished : unfinished).at(static_cast<std::size_t>(path.row))->key;
        // erase() returns how many keys it removed: 1 means the row was marked and is now cleared,
        // 0 means it was not and gets its mark. The key is a reference into the current lists, so
        // it must not be used after the reload below replaces them.
        if (!marked.erase(key)) marked.insert(key);
        screen_.reload();
    }
    // The task is found by the key the cell carries, not by a row number that may have changed
    // since the cell was filled.
    void downloadCell_btnPress(DownloadingCell& cell, pf::ui::Button&) override {
        toggleTask(cell.downloadKey);
        screen_.reload();
    }

private:
    DownloadShelfScreen& screen_;
};

// downloadClick() has no arguments, so each round button gets a link of its own that remembers the
// key. The button is handed a plain pointer while links_ owns the object, which is why links and
// circles are dropped and built together.
struct DownloadShelfScreen::CircleLink : CircleProcessViewDelegate {
    DownloadShelfScreen* screen = nullptr;
    std::string key;
    bool downloadClick() override {
        toggleTask(key);
        screen->reload();
        return true;
    }
};

DownloadShelfScreen::DownloadShelfScreen() : rows_(std::make_shared<Rows>(*this)) { setTitle(std::string("离线缓存")); }

DownloadShelfScreen::~DownloadShelfScreen() {
    // The timer exists only once viewDidLoad() has run, so a screen that was never shown has none
    // to stop.
    if (timer_) timer_->invalidate();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// From the top come a bar of 64, the strip of 56 and the table, which starts at 120 and takes the
// rest: 448 on a view 568 high.
void DownloadShelfScreen::viewDidLoad() {
    Rect bounds = view()->bounds();
    view()->setBackgroundColor(Color::whiteColor());
    auto bar = pf::ui::make<pf::ui::View>(Rect{0, 0, bounds.width(), 64});
    bar->setBackgroundColor(Color::hex(0x39A5EC));
    auto title = pf::ui::make<pf::ui::Label>(Rect{0, 20, bounds.width(), 44});
    title->setText("离线缓存");
    title->setFont(pf::ui::Font::boldSystemFont(18));
    title->textColor = Color::whiteColor();
    title->textAlignment = pf::ui::TextAlignment::Center;
    bar->addSubview(title);
    view()->addSubview(bar);
    strip_ = pf::ui::make<pf::ui::View>(Rect{0, 64, bounds.width(), kStripHeight});
    strip_->setBackgroundColor(Color::hex(0xF5F5F5));
    view()->addSubview(strip_);
    edit_ = pf::ui::make<pf::ui::Button>(Rect{bounds.width() - 60, 12, 50, 32});
    edit_->setTitle("编辑");
    edit_->setTitleColor(Color::hex(0x39A5EC));
    edit_->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { toggleSelectMode(); },
                     pf::ui::ControlEventTouchUpInside);
    strip_->addSubview(edit_);
    table_ = pf::ui::make<pf::ui::TableView>(Rect{0, 64 + kStripHeight, bounds.width(), bounds.height() - 64 - kStripHeight});
    table_->setDataSource(rows_);
    table_->setDelegate(rows_);
    view()->addSubview(table_);
    // The timer's callback holds only this weak pointer, so the repeating timer does not keep the
    // screen alive; once the screen is gone, lock() gives null and a tick does nothing.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::NotificationCenter::defaultCenter().addObserver(
        this, QLDownloadManage::kArrayChange, nullptr, [this](const pf::Notification&) { reload(); }, weak);
    timer_ = pf::Timer::scheduled(1.0, true, [weak](pf::Timer&) {
        if (auto self = std::static_pointer_cast<DownloadShelfScreen>(weak.lock())) self->refreshCircles();
    });
    // The first fill has to come after table_ is made, because reload() returns at once without a
    // table.
    reload();
}

// An unknown key and status 2 change nothing. Status 0 or 1 is paused, and any other value, such
// as 3, is resumed.
void DownloadShelfScreen::toggleTask(const std::string& key) {
    auto& manager = QLDownloadManage::sharedInstance();
    auto info = manager.getDownloadInfo_Key(key);
    if (!info || info->status == 2) return;
    if (info->status == 0 || info->status == 1)
        manager.pauseDownloadTask_Key(key);
    else
        manager.resumeDownloadTask_Key(key);
}

void DownloadShelfScreen::toggleSelectMode() {
    selectMode_ = !selectMode_;
    edit_->setTitle(selectMode_ ? "完成" : "编辑");
    // Cleared on entering and on leaving select mode, so each round of marking starts empty.
    rows_->marked.clear();
    reload();
}

void DownloadShelfScreen::reload() {
    if (!table_) return;
    auto& manager = QLDownloadManage::sharedInstance();
    rows_->unfinished = manager.getDownloadList();
    rows_->finished = manager.getFinishedList();
    table_->reloadData();
    // The old buttons leave the strip before the vectors are emptied; otherwise the strip would go
    // on showing them beneath the new ones.
    for (auto& circle : circles_) circle->removeFromSuperview();
    circles_.clear();
    links_.clear();
    // Buttons 40 wide with a gap of 4 start at x = 10, 54, 98 and so on, unfinished tasks first.
    // circles_[i] and links_[i] always belong to the same task, which refreshCircles() relies on.
    double x = 10;
    for (const auto* list : {&rows_->unfinished, &rows_->finished})
        for (const auto& info : *list) {
            auto circle = pf::ui::make<CircleProcessView>(Rect{x, 8, 40, 40});
            auto link = std::make_unique<CircleLink>();
            link->screen = this;
            link->key = info->key;
            circle->delegate = link.get();
            strip_->addSubview(circle);
            circles_.push_back(circle);
            links_.push_back(std::move(link));
            x += 44;
        }
    refreshCircles();
}

void DownloadShelfScreen::refreshCircles() {
    auto& manager = QLDownloadManage::sharedInstance();
    for (std::size_t i = 0; i < circles_.size(); ++i) {
        auto info = manager.getDownloadInfo_Key(links_[i]->key);
        // A task the manager no longer knows is shown as state -1 with no progress.
        int state = info ? static_cast<int>(info->status) : -1;
        circles_[i]->setDownloadState(state);
        // The size is tested first, so an unknown size of 0 gives 0 and not a division by zero;
        // 600 of 2400 bytes gives 0.25.
        circles_[i]->setProcessValue(info && info->fileSize > 0 ? static_cast<double>(info->downSize) /
                                                                      static_cast<double>(info->fileSize)
                                                                : 0);
    }
}
