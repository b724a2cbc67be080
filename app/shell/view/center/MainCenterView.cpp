/*
 * Four labels are made and placed once in the constructor, from the width and the screen class
 * alone; their texts arrive later through titles and are written by reset. Places, array and
 * titles share one order, in which an even index means the left side.
 */
#include "app/shell/view/center/MainCenterView.h"

#include "app/shell/view/ShortScreen.h"

using pf::ui::Rect;

const pf::ui::Color& MainCenterView::red() {
    static const pf::ui::Color colour = pf::ui::Color::rgb255(226, 62, 43);
    return colour;
}

MainCenterView::MainCenterView(Rect frame) : View(frame) {
    setBackgroundColor(pf::ui::Color::whiteColor());
    const bool small = isShortScreen();
    const double top = small ? 4 : 10, bottom = small ? 25 : 35, right = frame.size.width - 165;
    const Rect places[] = {Rect(15, top, 150, 15), Rect(right, top, 150, 15), Rect(15, bottom, 150, 15),
                           Rect(right, bottom, 150, 15)};
    for (int i = 0; i < 4; ++i) {
        auto label = pf::ui::make<pf::ui::Label>(places[i]);
        label->setBackgroundColor(pf::ui::Color::clear());
        label->textColor = red();
        label->setFont(pf::ui::Font::systemFont(15));
        label->textAlignment = i % 2 == 0 ? pf::ui::TextAlignment::Left : pf::ui::TextAlignment::Right;
        addSubview(label);
        array.push_back(label);
    }
    // The longest slogan fits its place only drawn narrower.
    auto& first = *array.front();
    first.setTransform(pf::ui::AffineTransform::scale(0.74, 1));
    // The centre goes half the drawn width to the right of x = 15, which keeps the left margin:
    // 150 × 0.74 = 111 wide gives 70.5. The transform has to be set before the width is read.
    first.setCenter({15 + first.frame().size.width / 2, first.center().y});
}

void MainCenterView::reset() {
    // The loop ends with the shorter list, so labels without a title keep their text and surplus
    // titles are ignored.
    for (std::size_t i = 0; i < array.size() && i < titles.size(); ++i) array[i]->setText(titles[i]);
}
