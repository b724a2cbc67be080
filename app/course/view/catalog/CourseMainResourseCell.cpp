/*
 * Builds both kinds of catalogue row in code and runs the resource row. The layout is registered
 * under a name, and each cell class picks its own row out of the result. For the resource row,
 * awakeFromNib sets the fixed styling; fillData then writes one record, looks up its download task
 * and passes that to setDownloadInfo, which stores the key and starts or stops the polling timer.
 * Each tick reads the task again by that key. Download and preview taps are passed to a weakly
 * held delegate together with the stored resource id and type.
 */
#include "app/course/view/catalog/CourseMainResourseCell.h"

#include "app/course/view/catalog/CourseMainHeaderCell.h"

#include "app/account/view/VisitConfig.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Font;
using pf::ui::Rect;

namespace {

constexpr double kNameWidth = 210;
// The middle of the name label's frame in the layout, 6 + 29 / 2; the state icon is centred on the
// same height.
constexpr double kNameCentreY = 20.5;
// Four points under kNameWidth, so the smaller font sets in before the measured name is as wide as
// the label.
constexpr double kLongNameWidth = 206;
const char* const kNameFont = "TrebuchetMS-Bold";

std::shared_ptr<pf::ui::Image> mapped(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

std::shared_ptr<pf::ui::View> plainBackground(const Rect& bounds, const Color& color) {
    auto view = pf::ui::make<pf::ui::View>(bounds);
    view->setBackgroundColor(color);
    return view;
}

// Moving tasks are asked again; settled ones (none, finished, failed) are not.
bool settled(std::int64_t status) { return status == -1 || status == 2 || status == 4 || status == 5; }

// A file size of 0 gives 0 instead of a division by zero; 512 of 2048 bytes gives 0.25.
double progressOf(const QLDownloadInfo& info) {
    return info.fileSize == 0 ? 0 : static_cast<double>(info.downSize) / static_cast<double>(info.fileSize);
}

}  // namespace

// The "CourseMainCell" layout: the resource row first, the sub-chapter row last, both 57 points
// high and as wide as the screen, their timeline 20 points in.
namespace {

constexpr double kRowHeight = 57;
constexpr double kTimelineX = 20;

template <class T>
std::shared_ptr<T> place(pf::ui::LayoutLoad& load, pf::ui::View& into, const Rect& frame, unsigned resizing = 0) {
    auto view = load.make<T>(frame);
    view->autoresizingMask = resizing;
    into.addSubview(view);
    return view;
}

// The right-hand pieces are placed from width and have a flexible left margin, so they keep their
// distance from the right edge: on a 320-point row the ring's area spans 267 to 311.
std::shared_ptr<CourseMainResourseCell> resourceRow(pf::ui::LayoutLoad& load, double width) {
    auto cell = load.make<CourseMainResourseCell>();
    cell->setFrame({0, 0, width, kRowHeight});
    auto& content = *cell->contentView();
    const unsigned right = pf::ui::FlexibleLeftMargin;
    cell->imageViewVertical = place<pf::ui::ImageView>(load, content, {kTimelineX, 0, 2, 21});
    cell->imageViewVerticalDown = place<pf::ui::ImageView>(load, content, {kTimelineX, 21, 2, kRowHeight - 21});
    // Centred at x 21, the middle of the 2-point line that starts at 20.
    cell->imageViewState = place<pf::ui::ImageView>(load, content, {kTimelineX - 7, 14, 16, 16});
    cell->labName = place<pf::ui::Label>(load, content, {40, 6, 210, 29});
    // The type and length line only shows: a tap on it selects the row as anywhere else on it.
    cell->btnResources = place<pf::ui::Button>(load, content, {35, 36, 120, 18});
    cell->btnResources->userInteractionEnabled = false;
    // The download ring keeps its drawn size in the middle of a finger-sized touch area.
    cell->circleProcessView = place<CircleProcessView>(load, content, {width - 53, 6, 44, 44}, right);
    cell->visitPreviewBtn = place<pf::ui::Button>(load, content, {width - 92, 15, 40, 26}, right);
    cell->failedLabel = place<pf::ui::Label>(load, content, {width - 136, 40, 90, 14}, right);
    cell->sizeLabel = place<pf::ui::Label>(load, content, {width - 136, 40, 90, 14}, right);
    cell->viewSeparateLine = place<pf::ui::View>(load, content, {0, kRowHeight - 0.5, width, 0.5},
                                                 pf::ui::FlexibleWidth);
    return cell;
}

std::shared_ptr<CourseMainHeaderCell> subChapterRow(pf::ui::LayoutLoad& load, double width) {
    auto cell = load.make<CourseMainHeaderCell>();
    cell->setFrame({0, 0, width, kRowHeight});
    auto& content = *cell->contentView();
    cell->imageViewVertical = place<pf::ui::ImageView>(load, content, {kTimelineX, 0, 2, kRowHeight});
    cell->imageViewChapter = place<pf::ui::ImageView>(load, content, {kTimelineX - 10, 18, 22, 22});
    cell->labChapterNum = place<pf::ui::Label>(load, content, {kTimelineX - 10, 18, 22, 22});
    cell->labChapterNum->textAlignment = pf::ui::TextAlignment::Center;
    cell->labChapter = place<pf::ui::Label>(load, content, {40, 0, 250, kRowHeight});
    cell->viewSeparateLine = place<pf::ui::View>(load, content, {0, kRowHeight - 0.5, width, 0.5},
                                                 pf::ui::FlexibleWidth);
    return cell;
}

// The order is a contract: the two loadFromLayout methods take the front and the back object, and
// with the rows swapped both casts would give null.
void buildCourseMainCell(pf::ui::LayoutLoad& load) {
    const double width = pf::ui::mainScreenBounds().size.width;
    load.addTopLevel(resourceRow(load, width));
    load.addTopLevel(subChapterRow(load, width));
}

PF_REGISTER_LAYOUT("CourseMainCell", buildCourseMainCell);

}  // namespace

std::shared_ptr<CourseMainResourseCell> CourseMainResourseCell::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load("CourseMainCell");
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CourseMainResourseCell>(objects.front());
}

// The repeating timer could otherwise go on firing after the row is gone.
CourseMainResourseCell::~CourseMainResourseCell() { stopIdleTimer(); }

void CourseMainResourseCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    const Rect bounds = this->bounds();
    if (auto* name = labName.get()) {
        Rect frame = name->frame();
        frame.size.width = kNameWidth;
        name->setFrame(frame);
        name->setFont(Font::named(kNameFont, 13));
        name->numberOfLines = 0;
        name->setCenter({name->center().x, kNameCentreY});
        name->setBackgroundColor(Color::clear());
    }
    for (auto* piece : {imageViewVertical.get(), imageViewVerticalDown.get()})
        if (piece) {
            auto image = mapped("training_progress_vertical");
            piece->setImage(image ? image->stretchable(0, 2) : nullptr);
        }
    if (auto* state = imageViewState.get()) {
        state->setImage(mapped("course_main_time_unfinish"));
        // Takes the image's own size before centring, so the icon sits on the timeline whatever
        // that size is.
        state->sizeToFit();
        if (auto* piece = imageViewVertical.get()) state->setCenter({piece->center().x, kNameCentreY});
    }
    if (auto* button = btnResources.get()) {
        button->contentHorizontalAlignment = pf::ui::ContentHorizontalAlignment::Left;
        button->setContentEdgeInsets({0, 5, 0, 0});
        button->setTitleEdgeInsets({0, 5, 0, 0});
        button->titleLabel().setFont(Font::systemFont(11));
        button->setTitleColor(Color::hex(0x999999));
    }
    if (auto* line = viewSeparateLine.get()) {
        line->setBackgroundColor(Color::hex(0xCCCCCC));
        line->setFrame({0, bounds.size.height - 0.5, bounds.size.width, 0.5});
    }
    if (auto* circle = circleProcessView.get()) {
        // The row itself receives the ring's clicks, in downloadClick. Whether the ring is hidden
        // is decided here, when the row is loaded; fillData does not change it.
        circle->delegate = this;
        circle->setHidden(VisitConfig::sharedInstance().isVisit());
    }
    if (auto* preview = visitPreviewBtn.get()) {
        preview->setImage(pf::ui::Image::named("course_preview"));
        preview->setImage(pf::ui::Image::named("course_preview_h"), pf::ui::ControlStateHighlighted);
        std::weak_ptr<pf::ui::View> weak = weak_from_this();
        preview->addTarget(this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) visitPreviewBtnPress();
        }, pf::ui::ControlEventTouchUpInside);
        contentView()->addSubview(preview->shared());
        preview->setHidden(true);
    }
    if (auto* failed = failedLabel.get()) {
        failed->textAlignment = pf::ui::TextAlignment::Right;
        failed->setText(std::string(kFailedText));
        failed->textColor = Color::red();
        failed->setFont(Font::systemFont(10));
        failed->setHidden(true);
    }
    setSelectedBackgroundView(plainBackground(bounds, Color::hex(0xE3F4FF)));
    if (auto* size = sizeLabel.get()) {
        size->textColor = Color::hex(0xF8862A);
        size->textAlignment = pf::ui::TextAlignment::Right;
        // The failure mark's font: the two share the 14-point-high frame under the download button.
        size->setFont(Font::systemFont(10));
        size->setHidden(true);
    }
}

std::string CourseMainResourseCell::typeIcon(std::int64_t resourceType) {
    if (resourceType == 1) return "course_main_resources_play";
    if (resourceType == 2) return "course_main_resources_doc";
    return "course_main_resources_exercises";
}

std::string CourseMainResourseCell::typeTitle(const CourseCatalogAllEntity& row) {
    const std::int64_t kind = row.Type.value_or(0);
    if (kind == 1) return PubFunction::formatTimeInterval(row.Duration.value_or(0), false);
    if (kind == 2) return pf::format("%d", static_cast<int>(row.Duration.value_or(0)));
    return pf::format("%d", static_cast<int>(row.Size.value_or(0)));
}

// States other than 1 and 2 all take the finished icon.
std::string CourseMainResourseCell::stateIcon(std::int64_t state) {
    if (state == 1) return "course_main_time_unfinish";
    if (state == 2) return "course_main_time_learning";
    return "course_main_time_finish";
}

std::string CourseMainResourseCell::sizeText(std::int64_t bytes) {
    std::string text = PubFunction::formatDataSize(bytes, 1);
    return text == "0K" ? std::string("1k") : text;
}

// Fills the row from the record, then ties it to the record's download task. A path outside the
// rows changes nothing, not even the timer.
void CourseMainResourseCell::fillData(const Rows& rows, const pf::ui::IndexPath& path, std::int64_t status, bool) {
    if (rows.empty() || path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size()) return;
    const auto& row = *rows[static_cast<std::size_t>(path.row)];
    const bool visitor = VisitConfig::sharedInstance().isVisit();
    // Visitors see state 1 whatever the record says. Otherwise a non-zero status wins over the
    // record: with a Status of 2, a status of 0 gives the learning icon and 3 the finished one.
    const std::int64_t state = visitor ? 1 : (status == 0 ? row.Status.value_or(0) : status);
    if (auto* icon = imageViewState.get()) icon->setImage(mapped(stateIcon(state)));
    if (auto* name = labName.get()) {
        const std::string title = row.Title.value_or("");
        name->setText(title);
        // The width is measured in the 13-point system font, not in the label's own. A name
        // measuring 205 keeps size 13, one of 206 gets 12.
        const double measured = pf::ui::TextMetrics::sizeOf(title, Font::systemFont(13),
                                                            {bounds().size.width - 30, 0}).width;
        name->setFont(Font::named(kNameFont, measured >= kLongNameWidth ? 12 : 13));
    }
    type = row.Type.value_or(0);
    if (auto* button = btnResources.get()) {
        button->setImage(mapped(typeIcon(type)));
        button->setTitle(typeTitle(row));
    }
    resourseId = row.Id.value_or(0);
    // The task is looked up by the resource id as text; the polling then goes by the key stored in
    // the task itself.
    if (auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(resourseId))) {
        showTask(*task);
        setDownloadInfo(*task);
    } else {
        // Status -1 stands for no task. Passing this placeholder to setDownloadInfo replaces the
        // old key and stops a timer left from the row's last record.
        QLDownloadInfo none;
        none.key = std::to_string(resourseId);
        none.status = -1;
        // A reused cell may still show the size of its last row's download.
        updateSizeLabelData(none);
        setDownloadInfo(none);
    }
    if (auto* preview = visitPreviewBtn.get()) preview->setHidden(!(row.GuestCanSee.value_or(0) != 0 && visitor));
}

void CourseMainResourseCell::showTask(const QLDownloadInfo& info) {
    updateSizeLabelData(info);
    setDownloadStatus(info.status);
    if (info.status == 1) setDownloadProgess(progressOf(info));
}

void CourseMainResourseCell::updateSizeLabelData(const QLDownloadInfo& info) {
    auto* size = sizeLabel.get();
    if (!size) return;
    if (info.status == 2) size->setText(sizeText(info.fileSize));
    size->setHidden(info.status != 2);
}

void CourseMainResourseCell::setDownloadStatus(std::int64_t status) {
    if (auto* circle = circleProcessView.get()) circle->setDownloadState(static_cast<int>(status));
    // Statuses 4 to 6 show the failure mark. The size shows only for 2, so the two labels in the
    // shared frame belong to different statuses.
    if (auto* failed = failedLabel.get()) failed->setHidden(!(status >= 4 && status <= 6));
}

void CourseMainResourseCell::setDownloadProgess(double fraction) {
    if (auto* circle = circleProcessView.get()) circle->setProcessValue(fraction);
}

// The key must be stored first, because updateDownloadData looks the task up by it. The status
// passed in then decides whether polling runs.
void CourseMainResourseCell::setDownloadInfo(const QLDownloadInfo& info) {
    downloadKey = info.key;
    updateDownloadData();
    if (settled(info.status)) stopIdleTimer();
    else resetIdleTimer();
}

// One polling step, also run at once by setDownloadInfo: it reads the task afresh and shows its
// size, state and progress. A task the manager does not find shows as -1.
void CourseMainResourseCell::updateDownloadData() {
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_Key(downloadKey);
    if (!task) return setDownloadStatus(-1);
    updateSizeLabelData(*task);
    setDownloadStatus(task->status);
    setDownloadProgess(progressOf(*task));
    if (settled(task->status)) stopIdleTimer();
}

void CourseMainResourseCell::resetIdleTimer() {
    // A valid timer is kept. It reads downloadKey at each tick, so it follows a reused row to its
    // new task without a second timer.
    if (idleTimer && idleTimer->isValid()) return;
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    // The common mode keeps the ticks coming while the table is being scrolled.
    idleTimer = pf::Timer::scheduled(
        kPollSeconds, true,
        [weak, this](pf::Timer&) {
            if (weak.lock()) updateDownloadData();
        },
        pf::RunLoopMode::Common);
}

// May be called with no timer running. The timer is invalidated before the pointer is dropped,
// since a scheduled timer can live on without it.
void CourseMainResourseCell::stopIdleTimer() {
    if (idleTimer) idleTimer->invalidate();
    idleTimer.reset();
}

void CourseMainResourseCell::setTimerRun(bool run) {
    if (!idleTimer || !idleTimer->isValid()) return;
    // A pause only moves the next tick far away; the timer stays valid, so resetIdleTimer does not
    // start another beside it.
    if (!run) return idleTimer->setFireDate(pf::Timer::distantFuture);
    idleTimer->fire();
    idleTimer->setFireDate(pf::RunLoop::main().now() + kPollSeconds);
}

void CourseMainResourseCell::setSelectedBackgroundColor(bool tinted) {
    setSelectedBackgroundView(
        plainBackground(bounds(), tinted ? ColorScheme::sharedInstance().MyQADetailColor : Color::clear()));
}

void CourseMainResourseCell::visitPreviewBtnPress() {
    if (auto owner = delegate.lock()) owner->visitPreviewBtnPress(*this, resourseId, type);
}

// The failure mark is hidden before the delegate is told, so a new attempt starts without it and a
// status set by the delegate is not overwritten.
bool CourseMainResourseCell::downloadClick() {
    if (auto* failed = failedLabel.get()) failed->setHidden(true);
    if (auto owner = delegate.lock()) owner->resourseCellDownloadClick(*this, resourseId, type);
    // The whole row ignores touches for kDownloadLockSeconds, so a quick second tap does not reach
    // the delegate again. The delayed call holds the row weakly and does nothing if it is gone.
    userInteractionEnabled = false;
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    pf::dispatchAfter(kDownloadLockSeconds, [weak] {
        if (auto cell = weak.lock()) cell->userInteractionEnabled = true;
    });
    return true;
}

void CourseMainResourseCell::willMoveToWindow(pf::ui::Window* newWindow) {
    TableViewCell::willMoveToWindow(newWindow);
    // A null window means the row is leaving its window. Entering one starts no polling here; that
    // comes with setDownloadInfo.
    if (!newWindow) stopIdleTimer();
}

void CourseMainResourseCell::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    // The grey lasts as long as the press; the selected background is made clear meanwhile so that
    // it does not cover it.
    setBackgroundColor(Color::hex(0xE4E4E4));
    setSelectedBackgroundColor(false);
    TableViewCell::touchesBegan(touches, event);
}

void CourseMainResourseCell::endTouchFeedback() {
    setBackgroundColor(Color::clear());
    setSelectedBackgroundColor(true);
}

// The first movement already ends the press colour, so a row dragged in a scroll does not stay
// grey.
void CourseMainResourseCell::touchesMoved(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    endTouchFeedback();
    TableViewCell::touchesMoved(touches, event);
}

void CourseMainResourseCell::touchesEnded(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    endTouchFeedback();
    TableViewCell::touchesEnded(touches, event);
}

// A cancelled touch gets no touchesEnded, so the colours are put back here as well.
void CourseMainResourseCell::touchesCancelled(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    endTouchFeedback();
    TableViewCell::touchesCancelled(touches, event);
}
