#pragma once
// An action sheet: a title and a column of buttons rising from the bottom of a view.
//
// Indexes: the destructive button first (0), then the others, the cancel button last; -1 for
// absent ones. A press tells the delegate clicked, will-dismiss, did-dismiss; a tap beside the
// sheet presses cancel (and tells actionSheetCancel first). Child views (a date wheel) may be added.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/View.h"

namespace pf::ui {

class ActionSheet;

class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheet_clickedButtonAtIndex(ActionSheet&, int /*index*/) {}
    virtual void actionSheetCancel(ActionSheet&) {}
    virtual void actionSheet_willDismissWithButtonIndex(ActionSheet&, int /*index*/) {}
    virtual void actionSheet_didDismissWithButtonIndex(ActionSheet&, int /*index*/) {}
};

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 1, BlackOpaque = 2 };

class ActionSheet : public View, public ShownAlert {
public:
    ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate = {},
                std::optional<std::string> cancelButtonTitle = {},
                std::optional<std::string> destructiveButtonTitle = {}, std::vector<std::string> otherButtonTitles = {});
    std::string className() const override { return "ActionSheet"; }

    std::optional<std::string> title;
    std::weak_ptr<ActionSheetDelegate> delegate;
    ActionSheetStyle actionSheetStyle = ActionSheetStyle::Automatic;

    // Added buttons go before the cancel button, which stays last.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(titles_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    int firstOtherButtonIndex() const;

    void showInView(View& view);
    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(int index, bool animated);

    // ShownAlert
    Kind alertKind() const override { return Kind::ActionSheet; }
    std::optional<std::string> alertTitle() const override { return title; }
    std::optional<std::string> alertMessage() const override { return std::nullopt; }
    std::vector<std::string> buttonTitles() const override { return titles_; }
    std::vector<AlertActionStyle> buttonStyles() const override;
    int alertTag() const override { return tag; }
    const View* alertHost() const override { return host_; }
    bool pressButtonAtIndex(int index) override;
    bool tapOutside() override;

private:
    double buildContent();  // answers the height it takes

    std::vector<std::string> titles_;
    std::vector<std::weak_ptr<View>> built_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    bool visible_ = false;
    const View* host_ = nullptr;
};

}  // namespace pf::ui
