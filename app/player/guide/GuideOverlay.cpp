/*
 * Builds the pieces a guide is drawn with. The cover comes first, because image and label take it
 * as their parent and add themselves to it. Pieces added later lie above earlier ones. Each
 * function returns the view it made, so a caller can measure it or move it after it is added.
 */
#include "app/player/guide/GuideOverlay.h"

#include "app/player/view/PlayerImage.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace player_guide {

std::shared_ptr<pf::ui::View> cover(pf::ui::View& host, std::function<void()> hide) {
    const double W = host.bounds().size.width, H = host.bounds().size.height;
    auto view = pf::ui::make<pf::ui::View>(Rect(0, 0, W, H));
    view->setBackgroundColor(Color::black().withAlpha(0.6));
    view->userInteractionEnabled = true;
    // Both the recognizer and the button keep a copy of the callback, and the cover keeps both of
    // them. A callback holding the cover strongly would therefore keep it alive in a cycle, which
    // is why the guides capture themselves weakly.
    auto tap = std::make_shared<pf::ui::TapGestureRecognizer>(view.get(), [hide](pf::ui::GestureRecognizer&) { hide(); });
    tap->numberOfTapsRequired = 1;
    view->addGestureRecognizer(tap);

    auto button = pf::ui::make<pf::ui::Button>(Rect(0, H - 50, W, 50));
    button->setBackgroundColor(Color::clear());
    button->setTitle(std::string("我知道了"));
    button->setTitleColor(Color::hex(0xFFFFFF));
    button->titleLabel().setFont(pf::ui::Font::systemFont(17));
    button->addTarget(view.get(), [hide](pf::ui::Control&, pf::ui::ControlEvent) { hide(); }, pf::ui::ControlEventTouchUpInside);
    view->addSubview(button);
    host.addSubview(view);
    return view;
}

std::shared_ptr<pf::ui::ImageView> image(pf::ui::View& cover, const std::string& name, double x, double y) {
    auto view = pf::ui::make<pf::ui::ImageView>(player::image(name));
    // Only the origin changes: the size is the one the view was made with, so callers can read it
    // back from the frame for their own layout.
    view->setFrame(Rect(x, y, view->frame().size.width, view->frame().size.height));
    cover.addSubview(view);
    return view;
}

std::shared_ptr<pf::ui::Label> label(pf::ui::View& cover, const std::string& text, Rect frame,
                                     pf::ui::TextAlignment alignment) {
    auto view = pf::ui::make<pf::ui::Label>(frame);
    view->setText(text);
    view->textColor = Color::hex(0xFFFFFF);
    view->setFont(pf::ui::Font::systemFont(15));
    view->textAlignment = alignment;
    view->setBackgroundColor(Color::clear());
    cover.addSubview(view);
    return view;
}

}  // namespace player_guide
