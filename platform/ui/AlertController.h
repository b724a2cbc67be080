#pragma once
// The alert controller of systems from 8.0: an alert or an action sheet with actions, presented
// modally over the screen (which stays on screen below it). Pressing an action dismisses the
// controller, then runs the action's handler.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertCenter.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {

class AlertController;
class TextField;

struct AlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::Default;
    std::function<void(const AlertAction&)> handler;
    bool enabled = true;
};

enum class AlertControllerStyle { ActionSheet = 0, Alert = 1 };

class AlertController : public ViewController, public ShownAlert {
public:
    AlertController(std::optional<std::string> title, std::optional<std::string> message,
                    AlertControllerStyle style = AlertControllerStyle::Alert);
    std::string className() const override { return "AlertController"; }

    std::optional<std::string> title;
    std::optional<std::string> message;
    AlertControllerStyle preferredStyle() const { return style_; }

    void addAction(AlertAction action);
    const std::vector<AlertAction>& actions() const { return actions_; }
    void addTextField(const std::function<void(TextField&)>& configure = {});
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return fields_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Dismissed from code: no longer listed, so a later press reaches nothing.
    void viewDidDisappear(bool animated) override;

    // ShownAlert
    Kind alertKind() const override { return Kind::AlertController; }
    std::optional<std::string> alertTitle() const override { return title; }
    std::optional<std::string> alertMessage() const override { return message; }
    std::vector<std::string> buttonTitles() const override;
    std::vector<AlertActionStyle> buttonStyles() const override;
    const View* alertHost() const override;
    bool pressButtonAtIndex(int index) override;
    bool tapOutside() override;
    void withdraw() override;

private:
    AlertControllerStyle style_;
    std::vector<AlertAction> actions_;
    std::vector<std::shared_ptr<TextField>> fields_;
    bool listed_ = false;
    bool built_ = false;

    void buildBox();
};

}  // namespace pf::ui
