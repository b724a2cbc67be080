/*
 * Makes and configures small view parts for question and note views. The two makers that take a
 * LayoutLoad create their views through it, while the last two functions only set up a view the
 * caller already has.
 */
#include "app/qa/view/QAViewParts.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"

namespace qa_view {

using pf::ui::Color;

std::shared_ptr<pf::ui::Image> styled(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

std::shared_ptr<pf::ui::Label> greyLabel(pf::ui::LayoutLoad& load, pf::ui::Rect frame, double size) {
    auto label = load.make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(size));
    label->textColor = Color::hex(0x999999);
    label->setBackgroundColor(Color::clear());
    label->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    return label;
}

// The outlet gives the caller the icon view, so the icon can be changed later without searching
// the button.
std::shared_ptr<pf::ui::Button> iconButton(pf::ui::LayoutLoad& load, pf::ui::Rect frame, const char* icon,
                                           pf::ui::Outlet<pf::ui::ImageView>& outlet) {
    auto button = load.make<pf::ui::Button>(frame);
    button->setTitleColor(Color::hex(0x999999));
    button->setTitleColor(Color::hex(0x333333), pf::ui::ControlStateHighlighted);
    auto image = load.make<pf::ui::ImageView>(pf::ui::Rect{6, 6, 16, 16});
    image->setImage(styled(icon));
    button->addSubview(image);
    outlet = image;
    return button;
}

void showLearnerLogo(pf::fw::CachingImageView& logo, const std::optional<std::string>& address) {
    const auto placeholder = styled("common_userPic_defult");
    // An empty address counts as none. Setting the placeholder then also replaces a picture left
    // from an earlier learner when the view is used again.
    if (address && !address->empty())
        logo.GET(CommonData::sharedInstance().getFullQAUserLogo(*address), true, placeholder);
    else
        logo.setImage(placeholder);
}

void makeStillTextView(pf::ui::WebView& view, const std::shared_ptr<pf::ui::WebViewDelegate>& delegate) {
    view.setBackgroundColor(Color::clear());
    // A clear background shows what lies behind only when the view is not opaque.
    view.opaque = false;
    view.scrollView()->bounces = false;
    view.userInteractionEnabled = false;
    // Only a weak pointer is handed over, so the caller must keep the delegate alive.
    view.setDelegate(std::weak_ptr<pf::ui::WebViewDelegate>(delegate));
}

}  // namespace qa_view
