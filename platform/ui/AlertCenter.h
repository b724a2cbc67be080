#pragma once
// The alerts and action sheets on screen, in the order shown, and every one ever shown, so tests
// and scripts can read them and press their buttons as a person would. Alert views and sheets are
// shown in an alert-level window above everything; alert controllers are presented modally.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Window.h"

namespace pf::ui {

enum class AlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

class ShownAlert {
public:
    enum class Kind { AlertView, ActionSheet, AlertController, ContentDialog };
    virtual ~ShownAlert() = default;

    virtual Kind alertKind() const = 0;
    virtual std::optional<std::string> alertTitle() const = 0;
    virtual std::optional<std::string> alertMessage() const = 0;
    // In index order.
    virtual std::vector<std::string> buttonTitles() const = 0;
    virtual std::vector<AlertActionStyle> buttonStyles() const = 0;
    virtual int alertTag() const { return 0; }
    // The view it was shown in or the controller's view that presented it, if any (identity only).
    virtual const View* alertHost() const { return nullptr; }
    // As the learner presses it: the callbacks run and the alert goes away. False for an index
    // out of range.
    virtual bool pressButtonAtIndex(int index) = 0;
    // A tap beside a sheet: it cancels when it has a cancel button.
    virtual bool tapOutside() { return false; }
    // Taken off the screen at once, no button pressed and no callback run: what is left on
    // screen when a test ends goes with it, so nothing it holds outlives the test.
    virtual void withdraw() {}
};

struct AlertHistoryEntry {
    ShownAlert::Kind kind;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<std::string> buttonTitles;
    std::vector<AlertActionStyle> buttonStyles;
    int tag = 0;
    const View* host = nullptr;
};

class AlertCenter {
public:
    static AlertCenter& shared();

    const std::vector<std::shared_ptr<ShownAlert>>& shown() const { return shown_; }
    const std::vector<AlertHistoryEntry>& history() const { return history_; }
    std::shared_ptr<ShownAlert> top() const { return shown_.empty() ? nullptr : shown_.back(); }
    // On the top alert; false when none is shown or it has no such button.
    bool pressButton(int index);
    bool pressButton(const std::string& title);

    // The window alert views and sheets are shown in: visible while one is.
    Window& alertWindow();

    // For the alert classes.
    void didShow(const std::shared_ptr<ShownAlert>& alert, const std::shared_ptr<View>& view = nullptr);
    void didDismiss(const ShownAlert* alert, View* view = nullptr);

    void resetForTests();

private:
    std::vector<std::shared_ptr<ShownAlert>> shown_;
    std::vector<AlertHistoryEntry> history_;
    std::shared_ptr<Window> window_;
};

// Builds the look shared by alerts and sheets into `box`: title, message, then one button per
// title (side by side when there are two, else stacked), each pressing its index. Answers the
// height used from `top`.
double layoutAlertContent(View& box, double top, const std::optional<std::string>& title,
                          const std::optional<std::string>& message, const std::vector<std::string>& buttons,
                          const std::function<void(int)>& press, bool sideBySide);

}  // namespace pf::ui
