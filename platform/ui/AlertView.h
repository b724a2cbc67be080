#pragma once
// The alert view of systems before 8.0: title, message, buttons and a delegate.
//
// Indexes: with a cancel title the cancel button is 0 and the others follow from 1; without one
// the others count from 0 and the cancel index is -1. Added buttons come after.
// A press (pressButtonAtIndex, or a tap on the button) tells the delegate clicked, then
// will-dismiss, then did-dismiss. A programmatic dismissWithClickedButtonIndex tells it nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/View.h"

namespace pf::ui {

class AlertView;
class TextField;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView_clickedButtonAtIndex(AlertView&, int /*index*/) {}
    virtual void alertView_willDismissWithButtonIndex(AlertView&, int /*index*/) {}
    virtual void alertView_didDismissWithButtonIndex(AlertView&, int /*index*/) {}
};

enum class AlertViewStyle { Default = 0, SecureTextInput = 1, PlainTextInput = 2, LoginAndPasswordInput = 3 };

class AlertView : public View, public ShownAlert {
public:
    AlertView(std::optional<std::string> title, std::optional<std::string> message,
              std::weak_ptr<AlertViewDelegate> delegate = {}, std::optional<std::string> cancelButtonTitle = {},
              std::vector<std::string> otherButtonTitles = {});
    std::string className() const override { return "AlertView"; }

    std::optional<std::string> title;
    std::optional<std::string> message;
    std::weak_ptr<AlertViewDelegate> delegate;

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(titles_.size()); }
    std::optional<std::string> buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }
    int firstOtherButtonIndex() const;

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The text fields of the input styles (login and password: 0 and 1); null otherwise.
    std::shared_ptr<TextField> textFieldAtIndex(int index) const;

    void show();
    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(int index, bool animated);

    // ShownAlert
    Kind alertKind() const override { return Kind::AlertView; }
    std::optional<std::string> alertTitle() const override { return title; }
    std::optional<std::string> alertMessage() const override { return message; }
    std::vector<std::string> buttonTitles() const override { return titles_; }
    std::vector<AlertActionStyle> buttonStyles() const override;
    int alertTag() const override { return tag; }
    bool pressButtonAtIndex(int index) override;

private:
    void build();

    std::vector<std::string> titles_;
    int cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> fields_;
    bool visible_ = false;
};

}  // namespace pf::ui
