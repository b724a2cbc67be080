#pragma once
// What the system share sheet shares, and the base of the sheet's custom activities.
//
// An activity is offered when it can perform with the sheet's items. Chosen, it is prepared with
// the items, then performs; reporting that it finished dismisses the sheet.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf::ui {

class ActivityViewController;
class Image;

// One shared item: a text, a URL (its absolute text) or an image.
struct ActivityItem {
    enum class Kind { Text, URL, Image };
    Kind kind = Kind::Text;
    std::string text;  // the text, or the URL's absolute text
    std::shared_ptr<Image> image;

    static ActivityItem makeText(std::string text) { return {Kind::Text, std::move(text), nullptr}; }
    static ActivityItem makeURL(std::string url) { return {Kind::URL, std::move(url), nullptr}; }
    static ActivityItem makeImage(std::shared_ptr<Image> image) { return {Kind::Image, {}, std::move(image)}; }
};

enum class ActivityCategory { Action, Share };

class Activity {
public:
    virtual ~Activity() = default;

    // Custom activities are actions unless a kind says otherwise.
    virtual ActivityCategory activityCategory() const { return ActivityCategory::Action; }
    virtual std::string activityType() const = 0;
    virtual std::string activityTitle() const = 0;
    virtual std::shared_ptr<Image> activityImage() const { return nullptr; }
    virtual bool canPerformWithActivityItems(const std::vector<ActivityItem>&) const { return false; }
    virtual void prepareWithActivityItems(const std::vector<ActivityItem>&) {}
    // What the activity does; it reports the end through activityDidFinish.
    virtual void performActivity() { activityDidFinish(false); }

    // Dismisses the sheet the activity runs in; remembered for inspection.
    void activityDidFinish(bool completed);
    const std::optional<bool>& finishedCompleted() const { return finished_; }

private:
    friend class ActivityViewController;
    std::weak_ptr<ActivityViewController> sheet_;
    std::optional<bool> finished_;
};

}  // namespace pf::ui
