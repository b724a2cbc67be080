#pragma once
// The system share sheet: made with the items to share (in the order given) and the application's
// own activities; presented by a screen. The device offers no share targets of its own here, so
// the sheet lists the application activities that can perform with the items, each an icon with
// its title, above a cancel button. Choosing one prepares it with the items and lets it perform;
// its finished report dismisses the sheet (animated) and, when one is set, calls the completion.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Activity.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {

class ActivityViewController : public ViewController {
public:
    static constexpr double iconSize = 60;
    static constexpr double cellWidth = 76;

    ActivityViewController(std::vector<ActivityItem> items, std::vector<std::shared_ptr<Activity>> applicationActivities);
    std::string className() const override { return "ActivityViewController"; }

    const std::vector<ActivityItem>& activityItems() const { return items_; }
    const std::vector<std::shared_ptr<Activity>>& applicationActivities() const { return activities_; }
    // Those the sheet lists: not excluded, and able to perform with the items.
    std::vector<std::shared_ptr<Activity>> offeredActivities() const;

    std::vector<std::string> excludedActivityTypes;
    // Told the chosen activity's type and whether it completed; an empty type for a cancel.
    std::function<void(const std::string& activityType, bool completed)> completionHandler;

    // As a tap on the activity's icon: false when the sheet does not offer it.
    bool chooseActivity(Activity& activity);
    // As a tap on the cancel button.
    void cancel();

    void loadView() override;

private:
    friend class Activity;
    void activityFinished(Activity& activity, bool completed);
    void finish(const std::string& type, bool completed);

    std::vector<ActivityItem> items_;
    std::vector<std::shared_ptr<Activity>> activities_;
    Activity* running_ = nullptr;
};

}  // namespace pf::ui
