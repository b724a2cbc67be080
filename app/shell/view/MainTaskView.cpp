/*
 * Puts the caption on the left and an arrow on the right, then lays a button of full size over
 * both, so a tap anywhere in the entry reaches the delegate.
 */
#include "app/shell/view/MainTaskView.h"

#include "platform/ui/Image.h"

using pf::ui::Rect;

MainTaskView::MainTaskView(Rect frame, bool tall) : View(frame) {
    const double w = frame.size.width, h = frame.size.height;
    label = pf::ui::make<pf::ui::Label>(Rect(0, 0, 200, h));
    label->setText("我的学习任务");
    label->textColor = pf::ui::Color::whiteColor();
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::systemFont(tall ? 18 : 15));
    label->setCenter({label->center().x, h / 2 - 1});
    addSubview(label);
    imageView = pf::ui::make<pf::ui::ImageView>(Rect(w - 15, (h - 15) / 2, 15, 15));
    imageView->setImage(pf::ui::Image::named("main_arrow"));
    addSubview(imageView);
    btn = pf::ui::make<pf::ui::Button>(Rect(0, 0, w, h));
    btn->setImage(pf::ui::Image::named("main_arrow"));
    btn->setImage(pf::ui::Image::named("main_arrowClick"), pf::ui::ControlStateHighlighted);
    // The left inset of w - 15 pushes the button's arrow to the right edge, over the 15-point
    // imageView.
    btn->setImageEdgeInsets({0, w - 15, 0, 0});
    btn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) {
        // Read at the tap, so the owner can set the delegate after construction.
        if (delegate) delegate->mainTaskViewClick();
    }, pf::ui::ControlEventTouchUpInside);
    addSubview(btn);
}
