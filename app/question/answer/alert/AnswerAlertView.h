#pragma once
// The alert box of the exercise screens: a dimmed full-screen layer with a centred box holding an
// optional title bar (icon, title, close button), a rich-text message and one to four buttons.
// The progress style adds a transfer bar with its status and size texts. The caller adds it to a
// view; a button or the close button tells the delegate, lets it go and removes the alert.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/answer/alert/AnswerAlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

class AnswerAlertView : public pf::ui::View {
public:
    enum Style { Plain = 0, Progress = 1 };
    static constexpr double kBoxWidth = 290;
    static constexpr double kMessageWidth = 246;
    static constexpr std::size_t kMostOtherButtons = 3;

    using Titles = std::vector<std::string>;
    AnswerAlertView(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                    const std::optional<std::string>& message, std::weak_ptr<AnswerAlertViewDelegate> delegate,
                    const std::optional<std::string>& cancelButtonTitle, const Titles& otherButtonTitles);
    AnswerAlertView() = default;
    std::string className() const override { return "AnswerAlertView"; }

    void loadUIWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                         const std::optional<std::string>& message, const std::optional<std::string>& cancelButtonTitle,
                         const Titles& otherButtonTitles, Style style);

    std::shared_ptr<pf::ui::ImageView> bgView;
    std::shared_ptr<pf::ui::View> contentView;
    std::shared_ptr<pf::ui::View> titleView;
    std::shared_ptr<pf::ui::ImageView> iconView;
    std::shared_ptr<pf::ui::Label> titleLab;
    std::shared_ptr<pf::ui::RichTextLabel> infoLab;
    std::shared_ptr<pf::ui::Slider> progressSlider;
    std::shared_ptr<pf::ui::Label> statusLabel;
    std::shared_ptr<pf::ui::Label> sizeLabel;
    std::shared_ptr<pf::ui::Button> closeButton;
    std::vector<std::shared_ptr<pf::ui::Button>> buttons;
    Titles otherBthTitles;
    Style style = Plain;
    double minHeight = 250;
    // Taps outside the box leave it open.
    bool isOnlyBtnCancel = false;
    std::weak_ptr<AnswerAlertViewDelegate> delegate;

    void setMessageText(const std::string& text);
    void setMessageAlignment(pf::ui::TextAlignment alignment);
    // Opacity to 0 (hidden) or 1, over 0.3 s when animated, then the hidden flag.
    void setHidden(bool hidden, bool animated);
    void setHidden(bool hidden);
    // Keeps the box centred in every new frame, also when it resizes with its superview.
    void layoutSubviews() override;
    static bool deviceOrientationIsLandscape();

    // The message's height in the system font of 16 at the message width, its tags left out.
    static double messageHeight(const std::string& message);

    void buttonPressed(int index);
    void closeBtnPress();

private:
    void buildBox(double boxHeight);
    void buildTitleBar(const std::string& title, const std::optional<std::string>& titleImgName);
    void buildProgress(double top);
    void buildButtons(const std::optional<std::string>& cancelTitle, double contentHeight);
    std::shared_ptr<pf::ui::Button> makeButton(const std::optional<std::string>& title, int tag, const pf::ui::Rect& frame);
    void tappedOutside(const pf::ui::GestureRecognizer& tap);
    void finish();
};
