/*
 * Lays out the share sheet and runs one activity at a time from it. A tap on a cell leads to
 * chooseActivity, which marks the activity as running, links it weakly to the sheet and lets it
 * perform. The activity's activityDidFinish comes back through activityFinished to finish, which
 * dismisses the sheet and calls the completion. A cancel goes straight to finish with an empty
 * type. While running_ is set, further choices and cancels are ignored.
 */
#include "platform/ui/ActivityViewController.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

namespace pf::ui {

namespace {
constexpr double kMargin = 8;
// Fits one cell: 10 above it and its height of 96 leave 4 below.
constexpr double kRowHeight = 110;
constexpr double kCancelHeight = 44;
const Color kPanelColor = Color::white(0.97);
const Color kIconBackground = Color::rgb255(229, 229, 234);

// An icon with its title under it; the whole cell takes the tap.
std::shared_ptr<Button> activityCell(const Activity& activity, double x) {
    auto cell = make<Button>(Rect(x, 10, ActivityViewController::cellWidth, 96));
    cell->accessibilityLabel = activity.activityTitle();
    double iconX = (ActivityViewController::cellWidth - ActivityViewController::iconSize) / 2;
    auto icon = make<ImageView>(Rect(iconX, 0, ActivityViewController::iconSize, ActivityViewController::iconSize));
    icon->setImage(activity.activityImage());
    icon->setBackgroundColor(kIconBackground);
    icon->layer().cornerRadius = 12;
    icon->layer().masksToBounds = true;
    icon->userInteractionEnabled = false;
    cell->addSubview(icon);
    auto title = make<Label>(Rect(0, ActivityViewController::iconSize + 6, ActivityViewController::cellWidth, 28));
    title->setText(activity.activityTitle());
    title->setFont(Font::systemFont(11));
    title->textAlignment = TextAlignment::Center;
    title->numberOfLines = 2;
    title->userInteractionEnabled = false;
    cell->addSubview(title);
    return cell;
}
}  // namespace

// The result is recorded even when no sheet is linked or the sheet is gone; nothing is dismissed
// then.
void Activity::activityDidFinish(bool completed) {
    finished_ = completed;
    if (auto sheet = sheet_.lock()) sheet->activityFinished(*this, completed);
}

ActivityViewController::ActivityViewController(std::vector<ActivityItem> items,
                                               std::vector<std::shared_ptr<Activity>> applicationActivities)
    : items_(std::move(items)), activities_(std::move(applicationActivities)) {
    modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
}

// Worked out afresh on each call from the current exclusions, keeping the application's order and
// skipping null entries.
std::vector<std::shared_ptr<Activity>> ActivityViewController::offeredActivities() const {
    std::vector<std::shared_ptr<Activity>> out;
    for (const auto& a : activities_) {
        if (!a) continue;
        bool excluded = std::find(excludedActivityTypes.begin(), excludedActivityTypes.end(), a->activityType()) !=
                        excludedActivityTypes.end();
        if (!excluded && a->canPerformWithActivityItems(items_)) out.push_back(a);
    }
    return out;
}

void ActivityViewController::loadView() {
    Rect screen = mainScreenBounds();
    auto root = make<View>(screen);
    root->setBackgroundColor(Color::black().withAlpha(0.4));
    root->autoresizingMask = FlexibleWidth | FlexibleHeight;
    double width = screen.width() - 2 * kMargin;
    // Placed upwards from the bottom edge: on a 320 by 480 screen the button is at y 480 - 8 - 44
    // = 428 and the panel at 428 - 8 - 110 = 310, both 304 wide.
    auto cancelButton = make<Button>(Rect(kMargin, screen.height() - kMargin - kCancelHeight, width, kCancelHeight),
                                     ButtonType::System);
    cancelButton->setTitle(std::string("取消"));
    cancelButton->setBackgroundColor(Color::whiteColor());
    cancelButton->layer().cornerRadius = 4;
    cancelButton->addTarget(this, [this](Control&, ControlEvent) { cancel(); }, ControlEventTouchUpInside);
    auto panel = make<View>(Rect(kMargin, cancelButton->frame().y() - kMargin - kRowHeight, width, kRowHeight));
    panel->setBackgroundColor(kPanelColor);
    panel->layer().cornerRadius = 4;
    double x = 0;
    for (const auto& activity : offeredActivities()) {
        auto cell = activityCell(*activity, x);
        std::weak_ptr<Activity> weak = activity;
        cell->addTarget(this, [this, weak](Control&, ControlEvent) {
            if (auto a = weak.lock()) chooseActivity(*a);
        }, ControlEventTouchUpInside);
        panel->addSubview(cell);
        x += cellWidth;
    }
    root->addSubview(panel);
    root->addSubview(cancelButton);
    setView(root);
}

// The activity is matched by identity, not by type. True means that it was started, not that it
// completed.
bool ActivityViewController::chooseActivity(Activity& activity) {
    if (running_) return false;
    auto offered = offeredActivities();
    if (std::none_of(offered.begin(), offered.end(), [&](auto& a) { return a.get() == &activity; })) return false;
    auto keep = shared_from_this();
    // The running mark and the link must both be in place before performActivity, which may report
    // its end before it returns, as the base version does; activityFinished drops a report from an
    // activity that is not running_.
    running_ = &activity;
    activity.sheet_ = std::static_pointer_cast<ActivityViewController>(keep);
    activity.prepareWithActivityItems(items_);
    activity.performActivity();
    return true;
}

void ActivityViewController::cancel() {
    if (!running_) finish({}, false);
}

void ActivityViewController::activityFinished(Activity& activity, bool completed) {
    if (running_ != &activity) return;
    // Cleared before finish, so the sheet no longer counts as busy when the completion runs.
    running_ = nullptr;
    activity.sheet_.reset();
    finish(activity.activityType(), completed);
}

void ActivityViewController::finish(const std::string& type, bool completed) {
    // Dismissing, or the handler itself, may release the last other owner, and completionHandler
    // is a member still needed after the dismissal.
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
    if (completionHandler) completionHandler(type, completed);
}

}  // namespace pf::ui
