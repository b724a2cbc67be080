/*
 * Builds, fills and refreshes a download's row, including its look once the task is finished. The
 * layout builder is registered under kLayout, from where cellWithReuseIdentifier() can load it,
 * and awakeFromNib() sets the fonts, images and application observers. setDownloadInfo() stores
 * the task's key and starts or stops the poll; each refresh then looks the task up in
 * QLDownloadManage by that key. updateDownloadData() paints status and progress first and corrects
 * positions afterwards, depending on the finished state and isSelectMode.
 */
#include "app/download/view/DownloadingCell.h"

#include "app/download/model/QLDownloadManage.h"
#include "app/download/view/DownloadImages.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kDownloadingWidth = 320;

using download_images::mapped;

std::shared_ptr<pf::ui::Image> stretched(const std::string& name) { return download_images::stretched(mapped(name)); }

// The row is 320 by 64 points: the progress bar covers y 61 to 63 and the separator 63 to 64, so
// together they end at the bottom edge.
void buildDownloadingLayout(pf::ui::LayoutLoad& load) {
    auto cell = load.make<DownloadingCell>();
    cell->setFrame({0, 0, kDownloadingWidth, DownloadingCell::heightOfCell()});
    auto container = load.make<pf::ui::View>(Rect{0, 0, kDownloadingWidth, DownloadingCell::heightOfCell()});
    container->autoresizingMask = pf::ui::FlexibleWidth;
    cell->contentView()->addSubview(container);
    auto select = load.make<pf::ui::ImageView>(Rect{15, 22, 20, 20});
    auto button = load.make<pf::ui::Button>(Rect{15, 12, 40, 40});
    auto title = load.make<pf::ui::Label>(Rect{65, 12, 190, 20});
    auto subtitle = load.make<pf::ui::Label>(Rect{65, 36, 170, 16});
    auto size = load.make<pf::ui::Label>(Rect{kDownloadingWidth - 110, 36, 100, 16});
    size->textAlignment = pf::ui::TextAlignment::Right;
    size->autoresizingMask = pf::ui::FlexibleLeftMargin;
    auto type = load.make<pf::ui::ImageView>(Rect{kDownloadingWidth - 31, 11, 21, 21});
    type->autoresizingMask = pf::ui::FlexibleLeftMargin;
    auto progress = load.make<pf::ui::ImageView>(Rect{0, 61, 0, 2});
    auto separator = load.make<pf::ui::ImageView>(Rect{0, 63, kDownloadingWidth, 1});
    // The button is added last and so lies above the selection mark, whose area it covers;
    // setSelectMode() hides one whenever it shows the other.
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::ui::View>>{select, title, subtitle, size, type,
                                                                              progress, separator, button})
        container->addSubview(v);
    cell->containerView = container;
    cell->selectImageView = select;
    cell->downloadBtn = button;
    cell->titleLab = title;
    cell->subTitleLab = subtitle;
    cell->downloadSizeLab = size;
    cell->resourceTypeImageView = type;
    cell->progressView = progress;
    cell->separatorImageView = separator;
    load.connect(*button, pf::ui::ControlEventTouchUpInside, *cell, &DownloadingCell::downloadBtnPress);
    load.addTopLevel(cell);
}

PF_REGISTER_LAYOUT(DownloadingCell::kLayout, buildDownloadingLayout);

void placeX(pf::ui::View* view, double x) {
    if (!view) return;
    Rect f = view->frame();
    view->setFrame({x, f.y(), f.width(), f.height()});
}

void setWidth(pf::ui::View* view, double width) {
    if (!view) return;
    Rect f = view->frame();
    view->setFrame({f.x(), f.y(), width, f.height()});
}

}  // namespace

std::shared_ptr<DownloadingCell> DownloadingCell::cellWithReuseIdentifier(const std::string& identifier) {
    auto objects = pf::ui::LayoutRegistry::shared().load(identifier);
    // The cast yields null when the layout's last object is of another class, so callers have to
    // check the result.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<DownloadingCell>(objects.back());
}

DownloadingCell::~DownloadingCell() {
    // The notification handlers capture the raw this, so they must be removed before the cell is
    // gone.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    stopIdleTimer();
    ZTLOG("%@ dealloc", pf::format("<%@: %@>", className(), downloadKey));
}

void DownloadingCell::awakeFromNib() {
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    titleLab->setFont(pf::ui::Font::systemFont(14));
    titleLab->setBackgroundColor(Color::clear());
    titleLab->textColor = Color::black();
    subTitleLab->setFont(pf::ui::Font::systemFont(11));
    subTitleLab->setBackgroundColor(Color::clear());
    subTitleLab->textColor = Color::hex(0x999999);
    downloadBtn->setImage(mapped("drawer_down"));
    downloadSizeLab->setBackgroundColor(Color::clear());
    downloadSizeLab->textColor = Color::hex(0x999999);
    downloadSizeLab->setFont(pf::ui::Font::systemFont(11));
    progressView->setImage(stretched("course-main-tableProgress"));
    Rect line = separatorImageView->frame();
    separatorImageView->setFrame({line.x(), line.y(), line.width(), 1});
    separatorImageView->setImage(stretched("separator"));
    selectImageView->setImage(mapped("download_select"));
    selectImageView->setHidden(true);
    auto& center = pf::NotificationCenter::defaultCenter();
    const void* application = &pf::ui::Application::shared();
    // weak_from_this() needs the cell to be owned by a shared_ptr already, so this cannot move
    // into the constructor.
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    center.addObserver(this, pf::ui::Application::willResignActiveNotification, application,
                       [this](const pf::Notification&) { applicationWillResignActive(); }, weak);
    center.addObserver(this, pf::ui::Application::didBecomeActiveNotification, application,
                       [this](const pf::Notification&) { applicationDidBecomeActive(); }, weak);
}

void DownloadingCell::applicationDidBecomeActive() {
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    // The delayed block holds the cell weakly; a cell destroyed within the two seconds is simply
    // skipped.
    pf::dispatchAfter(kRestartDelay, [weak] {
        if (auto self = std::static_pointer_cast<DownloadingCell>(weak.lock())) self->resetIdleTimer();
    });
}

void DownloadingCell::setDownloadInfo(const QLDownloadInfo& info) {
    // The key has to be stored before updateDownloadData(), which finds the task by it.
    downloadKey = info.key;
    resourceType_ = info.resourceType;
    updateDownloadData();
    // Statuses 2 to 5 stop the poll and the others start it. The status passed in decides this,
    // while the text shown comes from the manager's task.
    if (info.status >= 2 && info.status <= 5)
        stopIdleTimer();
    else
        resetIdleTimer();
}

void DownloadingCell::updateDownloadData() {
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_Key(downloadKey);
    // With no task under the key the row keeps what it last showed.
    if (!task) return;
    titleLab->setText(task->script2);
    std::string total = PubFunction::formatDataSize(task->fileSize, 1);
    downloadSizeLab->setText(pf::format("%@/%@", PubFunction::formatDataSize(task->downSize, 1), total));
    // This resets the subtitle, the button and the bar's image, so the finished branch below must
    // come after it to put its own subtitle in.
    setDownloadStatus(task->status);
    // A size of 0, when the total is not known, counts as no progress and avoids dividing by zero;
    // 5 of 20 bytes gives 0.25.
    setDownloadProgess(task->fileSize == 0 ? 0 : static_cast<double>(task->downSize) / static_cast<double>(task->fileSize));
    double width = bounds().width();
    if (task->status == 2) {
        // A finished row has no button image, so its title starts at 15, or at 55 beside the
        // selection mark. At a width of 320 the title is 320 - 15 - 41 = 264 wide and ends at 279,
        // 10 points before the type image at 289.
        double x = isSelectMode ? 55 : 15;
        placeX(titleLab.get(), x);
        placeX(subTitleLab.get(), x);
        setWidth(titleLab.get(), width - x - 41);
        subTitleLab->setText(total);
        downloadSizeLab->setHidden(true);
        Rect t = resourceTypeImageView->frame();
        // Centres the image in the 64 point row: a height of 21 gives y = 21.5.
        resourceTypeImageView->setFrame({t.x(), (64 - t.height()) / 2, t.width(), t.height()});
        return;
    }
    // The right edge stays the same in both modes: at a width of 320 the title is 190 wide from 65
    // or 200 wide from 55, ending at 255.
    double x = isSelectMode ? 55 : 65;
    placeX(titleLab.get(), x);
    placeX(subTitleLab.get(), x);
    setWidth(titleLab.get(), width - x - 65);
    // Set on each unfinished refresh, which also undoes the hiding done for a finished task when
    // the cell shows another one.
    downloadSizeLab->setHidden(resourceType_ >= 3 && resourceType_ <= 5);
    Rect t = resourceTypeImageView->frame();
    resourceTypeImageView->setFrame({t.x(), 11, t.width(), t.height()});
}

// Picks the subtitle, its colour, the button icon and the bar image from one table entry. The
// texts are what the user reads, and a null entry clears the matching view.
void DownloadingCell::setDownloadStatus(std::int64_t status) {
    struct Look {
        const char* text;
        std::uint32_t colour;
        const char* button;
        const char* progress;
    };
    // Also the look for a status not listed below: no text, no button icon and the normal bar.
    Look look{nullptr, 0x999999, nullptr, "course-main-tableProgress"};
    switch (status) {
        case -1: look = {"未下载", 0x999999, "download_start", "course-main-tableProgress"}; break;
        case 0: look = {"等待中", 0x999999, "download_wait", "course-main-tableProgress"}; break;
        case 1: look = {"正在下载", 0x999999, "download_start", "course-main-tableProgress"}; break;
        case 2: look = {nullptr, 0x999999, nullptr, nullptr}; break;
        case 3: look = {"暂停", 0x999999, "download_pause", "course-main-tableProgress"}; break;
        case 4:
        case 5: look = {"网络不给力，请稍后重试", 0xD62626, "download_resume", "download_progress_error"}; break;
        case 6: look = {"文件不存在,请点击重新下载", 0xD62626, "download_resume", "download_progress_error"}; break;
        default: break;
    }
    subTitleLab->setText(look.text ? look.text : "");
    subTitleLab->textColor = Color::hex(look.colour);
    downloadBtn->setImage(look.button ? mapped(look.button) : nullptr);
    progressView->setImage(look.progress ? stretched(look.progress) : nullptr);
    downloadBtn->setFrame({15, 0, 40, 40});
    // Only the vertical place depends on the row: at a height of 64 the centre is 32, so the 40
    // point button starts at y = 12.
    downloadBtn->setCenter({downloadBtn->center().x, bounds().height() / 2});
}

// Turns a fraction into a bar width: at 320 points, 0.5 gives 160 and 1 gives 322, 2 points past
// the edge. The fraction is not clamped here.
void DownloadingCell::setDownloadProgess(double fraction) {
    double width = bounds().width() * fraction + (fraction >= 1 ? 2 : 0);
    setWidth(progressView.get(), width);
}

void DownloadingCell::setSelectMode(bool selectMode) {
    // Kept as state because later refreshes place the labels by it; without it the next poll would
    // move them back.
    isSelectMode = selectMode;
    selectImageView->setHidden(!selectMode);
    placeX(titleLab.get(), selectMode ? 55 : 65);
    placeX(subTitleLab.get(), selectMode ? 55 : 65);
    downloadBtn->setHidden(selectMode);
    progressView->setHidden(selectMode);
    // The separator moves in by 15 points in select mode and loses the same width, so its right
    // end stays at the row's edge.
    double x = selectMode ? 15 : 0;
    placeX(separatorImageView.get(), x);
    setWidth(separatorImageView.get(), bounds().width() - x);
}

// 2 shows the marked image and 1 the unmarked one; other values leave the image as it is.
void DownloadingCell::setSelectStatus(int selectStatus) {
    if (selectStatus == 2)
        selectImageView->setImage(mapped("download_select_hover.png"));
    else if (selectStatus == 1)
        selectImageView->setImage(mapped("download_select"));
}

void DownloadingCell::downloadBtnPress(pf::ui::Control& button) {
    // The delegate is held weakly, so a press after it has gone does nothing.
    auto listener = delegate.lock();
    auto* pressed = dynamic_cast<pf::ui::Button*>(&button);
    if (listener && pressed) listener->downloadCell_btnPress(*this, *pressed);
}

void DownloadingCell::resetIdleTimer() {
    // A running timer is kept, so repeated calls neither stack timers nor shift the current
    // rhythm.
    if (idleTimer) return;
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    idleTimer = pf::Timer::scheduled(
        kPollInterval, true,
        [weak](pf::Timer&) {
            if (auto self = std::static_pointer_cast<DownloadingCell>(weak.lock())) self->idleTimerExceeded();
        },
        pf::RunLoopMode::Common);
    idleTimer->name = "idleTimerExceeded";
}

void DownloadingCell::stopIdleTimer() {
    if (idleTimer && idleTimer->isValid()) idleTimer->invalidate();
    // The handle must be cleared as well as invalidated, since resetIdleTimer() does nothing while
    // it is set.
    idleTimer.reset();
}

void DownloadingCell::setTimerRun(bool run) {
    // Moves the next fire date instead of replacing the timer: distantFuture holds it, distantPast
    // makes it due at once. Without a timer the call has no effect.
    if (idleTimer) idleTimer->setFireDate(run ? pf::Timer::distantPast : pf::Timer::distantFuture);
}
