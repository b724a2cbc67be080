#pragma once
// The navigation bar every screen draws itself: a background across the whole bar, a centred
// title and a left and a right button, both hidden until configured. A press on either button
// reports its tag to the delegate. From system 7.0 on the bar also lies under the status bar, so
// its content row of 44 points starts at y = 20; before, at y = 0.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class QLBackgroundViewDelegate {
public:
    virtual ~QLBackgroundViewDelegate() = default;
    virtual void QLBackgroundViewBtnSelect(int tag) = 0;
};

// The bar's height: 64 points from system 7.0 on, 44 before.
double navigationBarHeight();
// Where the bar's content row starts: 20 from system 7.0 on, 0 before.
double navigationContentTop();

class QLBackgroundView : public pf::ui::View {
public:
    static constexpr double kButtonWidth = 45;
    static constexpr double kButtonHeight = 44;

    explicit QLBackgroundView(pf::ui::Rect frame);
    std::string className() const override { return "QLBackgroundView"; }

    // A given title replaces the title text; a given image name makes the background a pattern of
    // the image service's "<name>.png".
    void setTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName);
    void setLeftBtnTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName,
                         const std::optional<std::string>& pressImgName, int btnTag);
    void setLeftBtnTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName,
                         int btnTag);
    void setRightBtnTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName,
                          const std::optional<std::string>& pressImgName, int btnTag);
    void setRightBtnTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName,
                          int btnTag);
    // 1: the blue bar with white texts; 0: the light bar with blue buttons and a black title;
    // other values change nothing.
    void setBackgroundViewStyle(int style);
    // Reports the button's tag to the delegate, when one is set.
    void receiveMsc(pf::ui::Control& sender);

    const std::shared_ptr<pf::ui::Button>& m_leftBtn() const { return leftBtn_; }
    const std::shared_ptr<pf::ui::Button>& m_rightBtn() const { return rightBtn_; }
    const std::shared_ptr<pf::ui::ImageView>& m_navView() const { return navView_; }
    const std::shared_ptr<pf::ui::Label>& m_titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ui::View>& blurView() const { return blurView_; }
    void setM_leftBtn(std::shared_ptr<pf::ui::Button> button) { leftBtn_ = std::move(button); }
    void setM_rightBtn(std::shared_ptr<pf::ui::Button> button) { rightBtn_ = std::move(button); }
    void setM_navView(std::shared_ptr<pf::ui::ImageView> view) { navView_ = std::move(view); }
    void setM_titleLabel(std::shared_ptr<pf::ui::Label> label) { titleLabel_ = std::move(label); }
    void setBlurView(std::shared_ptr<pf::ui::View> view) { blurView_ = std::move(view); }
    // The delegate is not owned: the screen outlives its bar.
    QLBackgroundViewDelegate* m_delegate() const { return delegate_; }
    void setM_delegate(QLBackgroundViewDelegate* delegate) { delegate_ = delegate; }

    const pf::ui::Rect& creationFrame() const { return creationFrame_; }

protected:
    // The hook at the end of construction; a constructor reaches only this class's empty body.
    virtual void loadMainView() {}

private:
    void buildBackground();
    void buildLeftButton(double y);
    void buildTitle(double y);
    void buildRightButton(double y);
    std::shared_ptr<pf::ui::Button> makeBarButton(pf::ui::Rect frame);
    void setButtonTitleColors(const pf::ui::Color& color);
    static void setButtonImages(pf::ui::Button& button, const std::optional<std::string>& imgName,
                                const std::optional<std::string>& pressImgName);

    std::shared_ptr<pf::ui::Button> leftBtn_;
    std::shared_ptr<pf::ui::Button> rightBtn_;
    std::shared_ptr<pf::ui::ImageView> navView_;
    pf::ui::Rect creationFrame_;
    std::shared_ptr<pf::ui::Label> titleLabel_;
    std::shared_ptr<pf::ui::View> blurView_;
    QLBackgroundViewDelegate* delegate_ = nullptr;
};
