#pragma once
// The player's alert card: a 272-point card over a dimmed backdrop with an optional orange title
// (and icon), a rich-text message and one to four buttons (the cancel button and at most three
// others). A press tells the delegate the button's index, then the alert removes itself. A tap on
// the backdrop hides the alert without telling anyone, unless only the buttons may close it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "app/player/VMAlertBase.h"
#include "platform/ui/View.h"

class VMAlertView;

class VMAlertViewDelegate {
public:
    virtual ~VMAlertViewDelegate() = default;
    virtual void VMAlertView_clickedButtonAtIndex(VMAlertView& alert, std::int64_t index) = 0;
};

class VMAlertView : public VMAlertBase<VMAlertViewDelegate> {
public:
    static constexpr double kCardWidth = 272, kTitleHeight = 50, kButtonHeight = 40, kMessageWidth = 228;
    static constexpr std::uint32_t kOrange = 0xF6710F;

    static std::shared_ptr<VMAlertView> initWithTitle(std::optional<std::string> title, std::optional<std::string> titleImgName,
                                                      std::optional<std::string> message,
                                                      std::weak_ptr<VMAlertViewDelegate> delegate,
                                                      std::string cancelButtonTitle,
                                                      std::vector<std::string> otherBthTitles = {});
    std::string className() const override { return "VMAlertView"; }

    bool isOnlyBtnCancel = false;
    // Told when a tap on the backdrop hid the alert, so the owner can forget it.
    std::function<void(VMAlertView&)> closedOutside;
    double minHeight = 0;
    std::shared_ptr<pf::ui::ImageView> bgView;
    std::shared_ptr<pf::ui::View> contentView, titleView;
    std::shared_ptr<pf::ui::ImageView> iconView;
    std::shared_ptr<pf::ui::Label> titleLab;
    std::shared_ptr<pf::ui::RichTextLabel> infoLab;

    void show(const std::function<void()>& completion = {});
    void dismissAnimated(bool animated, const std::function<void()>& completion = {});
    void setMessageText(const std::string& text);
    void setMessageAlignment(pf::ui::TextAlignment alignment);
    // The message's height as the card measures it: markup removed, 16-point font, 228 points wide.
    static double messageHeight(const std::string& markup);

    void layoutSubviews() override;
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void buildTitle();
    void buildButtons(double height);
    std::shared_ptr<pf::ui::Button> button(std::int64_t index, const std::string& text, pf::ui::Rect frame);
    void hairline(pf::ui::Rect frame);
    void pressed(std::int64_t index);
};
