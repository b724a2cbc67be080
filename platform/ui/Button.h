#pragma once
// A button: per-state titles, title colours, images and background images; a title label and an
// image view laid out as the platform does (image left of title, the pair centred in the content
// rect, each shifted by its edge insets).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace pf::ui {

enum class ButtonType { Custom = 0, System = 1 };

class Button : public Control {
public:
    explicit Button(Rect frame = {}, ButtonType type = ButtonType::Custom);
    static std::shared_ptr<Button> withType(ButtonType type) { return std::make_shared<Button>(Rect{}, type); }
    std::string className() const override { return "Button"; }
    ButtonType buttonType() const { return type_; }

    // Per state; a state without its own value shows the normal state's.
    void setTitle(const std::optional<std::string>& title, unsigned state = ControlStateNormal);
    void setTitleColor(const std::optional<Color>& color, unsigned state = ControlStateNormal);
    void setImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);
    void setBackgroundImage(std::shared_ptr<Image> image, unsigned state = ControlStateNormal);
    void setAttributedTitle(const std::optional<AttributedString>& title, unsigned state = ControlStateNormal);

    std::optional<std::string> titleForState(unsigned state) const;
    std::optional<Color> titleColorForState(unsigned state) const;
    std::shared_ptr<Image> imageForState(unsigned state) const;
    std::shared_ptr<Image> backgroundImageForState(unsigned state) const;
    std::optional<AttributedString> attributedTitleForState(unsigned state) const;

    std::string currentTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const;
    std::shared_ptr<Image> currentBackgroundImage() const;
    std::optional<AttributedString> currentAttributedTitle() const;

    Label& titleLabel() { return *titleLabel_; }
    ImageView& imageView() { return *imageView_; }
    const std::shared_ptr<Label>& titleLabelView() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageViewView() const { return imageView_; }

    EdgeInsets contentEdgeInsets, titleEdgeInsets, imageEdgeInsets;
    void setContentEdgeInsets(const EdgeInsets& e) { contentEdgeInsets = e; setNeedsLayout(); }
    void setTitleEdgeInsets(const EdgeInsets& e) { titleEdgeInsets = e; setNeedsLayout(); }
    void setImageEdgeInsets(const EdgeInsets& e) { imageEdgeInsets = e; setNeedsLayout(); }
    bool adjustsImageWhenHighlighted = true;
    bool showsTouchWhenHighlighted = false;

    // The rects the subviews take, in the button's bounds.
    Rect contentRectForBounds(const Rect& bounds) const;
    Rect titleRectForContentRect(const Rect& content) const;
    Rect imageRectForContentRect(const Rect& content) const;

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::vector<std::string> texts() const override;
    pf::Value inspect() const override;
    std::shared_ptr<View> clone() const override;

private:
    struct StateValues {
        std::optional<std::string> title;
        std::optional<Color> titleColor;
        std::shared_ptr<Image> image, backgroundImage;
        std::optional<AttributedString> attributedTitle;
    };
    template <typename F>
    auto lookup(unsigned state, F member) const -> decltype(member(std::declval<const StateValues&>()));
    void refresh();
    Size titleSize() const;
    Size imageSize() const;
    // The image and title rects before the edge insets shift them.
    std::pair<Rect, Rect> placed(const Rect& content) const;

    ButtonType type_;
    std::map<unsigned, StateValues> states_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

}  // namespace pf::ui
