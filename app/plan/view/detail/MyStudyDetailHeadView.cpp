/*
 * Makes two wrapping labels and a hairline without final positions, then lets `reset` measure the
 * texts and stack the parts downwards. Set `title` and `text`, call `reset`, and read the frame's
 * height only after that.
 */
#include "app/plan/view/detail/MyStudyDetailHeadView.h"

#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// The height of 0 is provisional, as `show` sets it; 0 lines means the text may wrap without
// limit.
std::shared_ptr<pf::ui::Label> blockLabel(double y, double width, const pf::ui::Font& font) {
    auto label = pf::ui::make<pf::ui::Label>(Rect(15, y, width, 0));
    label->setFont(font);
    label->textColor = Color::hex(0x333333);
    label->numberOfLines = 0;
    return label;
}

double bottom(const pf::ui::View& view) { return view.frame().y() + view.frame().height(); }

void show(pf::ui::Label& label, const std::optional<std::string>& text) {
    label.setText(text.value_or(""));
    auto frame = label.frame();
    // Measuring relies on the label's text, width and font, so the text is set first. An empty
    // text takes no height.
    frame.size.height = label.text().empty() ? 0 : LabelAutoHeightAndWidth::getAutoSizeHeight(&label);
    label.setFrame(frame);
}

}  // namespace

MyStudyDetailHeadView::MyStudyDetailHeadView(Rect frame) : View(frame) {
    const double W = pf::ui::mainScreenBounds().size.width;
    setBackgroundColor(Color::whiteColor());
    titleLable = blockLabel(15, W - 30, pf::ui::Font::named("Helvetica-Bold", 18));
    addSubview(titleLable);
    label_title = blockLabel(0, W - 30, pf::ui::Font::systemFont(15));
    addSubview(label_title);
    line = pf::ui::make<pf::ui::View>(Rect(0, 0, W, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    addSubview(line);
}

void MyStudyDetailHeadView::reset() {
    show(*titleLable, title);
    show(*label_title, text);
    auto description = label_title->frame();
    description.origin.y = bottom(*titleLable) + 15;
    label_title->setFrame(description);
    // A title 20 high ends at 35. A description 36 high then runs from 50 to 86 and the view is
    // 101 high; without one the view ends at 50, so the gap is not counted twice.
    const bool described = text && !text->empty();
    auto own = frame();
    own.size.height = (described ? bottom(*label_title) : bottom(*titleLable)) + 15;
    setFrame(own);
    auto hairline = line->frame();
    hairline.origin.y = own.height() - 0.5;
    line->setFrame(hairline);
}
