#pragma once
// A dialog drawn from the application's own images: a dimmed overlay over the whole screen with a
// panel holding an optional title row with an icon, the message, an optional progress row (style
// 1) and up to four buttons. The cancel button is index 0, the other buttons 1, 2, ...; a press
// tells the delegate and removes the dialog. Its creator adds it to a view.
//
// The message is a rich-text label; its space is measured with the markup tags removed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

namespace pf::ui {
class GestureRecognizer;
}

class DialogBoxView;

class DialogBoxViewDelegate {
public:
    virtual ~DialogBoxViewDelegate() = default;
    // Whether the delegate takes button presses; only then is the callback sent.
    virtual bool respondsToClickedButtonAtIndex() const { return false; }
    virtual void dialogBoxView_clickedButtonAtIndex(DialogBoxView&, int /*buttonIndex*/) {}
};

class DialogBoxView : public pf::ui::View {
public:
    static constexpr int kProgressStyle = 1;
    static constexpr double kPanelWidth = 272;
    static constexpr double kTextWidth = 228;

    DialogBoxView(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                  const std::optional<std::string>& message, const std::weak_ptr<DialogBoxViewDelegate>& delegate,
                  const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles,
                  int style = 0);
    std::string className() const override { return "DialogBoxView"; }

    void btnPress(pf::ui::Button& button);
    // Hiding takes effect at once; showing fades in over 0.3 s (the animation "hidden").
    void setHidden(bool hidden, bool animated);
    // Opacity 0 when hidden, 1 when shown, then the hidden flag.
    void setHidden(bool hidden);
    // Re-centres the panel in the new size, then takes the frame.
    void setFrame(const pf::ui::Rect& frame);

    void setProgressStatus(int status);
    void setProgressSliderValue(double value);
    void setprogressText(const std::string& text);
    // Sets the message and fits the message label's height to it.
    void setMessageText(const std::string& text);
    void setMessageAlignment(pf::ui::TextAlignment alignment);
    // Nothing to refresh: every part is laid out when it changes.
    void refreshUI() {}
    void dragView(pf::ui::GestureRecognizer&) {}

    // Plain style: a touch outside the panel hides the dialog, with no callback.
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    bool isOnlyBtnCancel = false;
    const std::vector<std::string>& otherBthTitles() const { return otherBthTitles_; }
    int style() const { return style_; }
    double minHeight() const { return minHeight_; }
    const std::shared_ptr<pf::ui::ImageView>& bgView() const { return bgView_; }
    const std::shared_ptr<pf::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<pf::ui::View>& titleView() const { return titleView_; }
    const std::shared_ptr<pf::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<pf::ui::Label>& titleLab() const { return titleLab_; }
    const std::shared_ptr<pf::ui::RichTextLabel>& infoLab() const { return infoLab_; }
    const std::shared_ptr<pf::ui::Slider>& progressSlider() const { return progressSlider_; }
    const std::shared_ptr<pf::ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<pf::ui::Label>& sizeLabel() const { return sizeLabel_; }
    std::shared_ptr<DialogBoxViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<DialogBoxViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The message without markup tags, as its space is measured, and its height in the message width.
    static std::string stripMarkup(const std::string& message);
    static double messageHeight(const std::string& message);

private:
    void loadUIWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                         const std::optional<std::string>& message, const std::optional<std::string>& cancelButtonTitle,
                         const std::vector<std::string>& otherButtonTitles, int style);
    void buildTitleRow(const std::string& title, const std::optional<std::string>& titleImgName);
    void buildProgressRow(double top);
    void buildButtons(const std::optional<std::string>& cancelButtonTitle, double panelHeight);
    void createBottonWithFrame(pf::ui::Rect frame, const std::optional<std::string>& title, int index);

    std::vector<std::string> otherBthTitles_;
    int style_ = 0;
    double minHeight_ = 0;
    std::shared_ptr<pf::ui::ImageView> bgView_;
    std::shared_ptr<pf::ui::View> contentView_;
    std::shared_ptr<pf::ui::View> titleView_;
    std::shared_ptr<pf::ui::ImageView> iconView_;
    std::shared_ptr<pf::ui::Label> titleLab_;
    std::shared_ptr<pf::ui::RichTextLabel> infoLab_;
    std::shared_ptr<pf::ui::Slider> progressSlider_;
    std::shared_ptr<pf::ui::Label> statusLabel_;
    std::shared_ptr<pf::ui::Label> sizeLabel_;
    std::weak_ptr<DialogBoxViewDelegate> delegate_;
};
