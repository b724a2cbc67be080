/*
 * Builds a carousel of course pages and lays a half-transparent text strip over the bottom of each
 * page that has an entry. The factory only stores the entries, so no strip exists until setupViews
 * runs. There the base class goes first, then one strip per entry is added to its scroll view,
 * placed by the entry's index.
 */
#include "app/course/view/wheel/CourseWheelImageView.h"

#include <algorithm>

#include "platform/ui/Label.h"

using pf::ui::Color;
using pf::ui::Font;
using pf::ui::Rect;

namespace {

const Color kFigure = Color::hex(0xE23E2B);
const Color kWord = Color::rgba(1, 1, 1, 0.5);

std::shared_ptr<pf::ui::Label> stripLabel(pf::ui::View& strip, const Rect& frame, const std::optional<std::string>& text,
                                          double size, const Color& colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text.value_or(""));
    label->setFont(Font::systemFont(size));
    label->textColor = colour;
    label->textAlignment = pf::ui::TextAlignment::Left;
    label->setBackgroundColor(Color::clear());
    strip.addSubview(label);
    return label;
}

// The width the text takes in the 15-point font, at most 180 points.
double textWidth(const std::optional<std::string>& text) {
    pf::ui::Label probe;
    probe.setFont(Font::systemFont(15));
    probe.lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    probe.setText(text.value_or(""));
    return std::min(180.0, probe.sizeThatFits({180, 15}).width);
}

bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

std::shared_ptr<CourseWheelImageView> CourseWheelImageView::initWithFrame_delegate_focusImageItems(
    const Rect& frame, std::weak_ptr<QLWheelImageViewDelegate> delegate, Items items) {
    auto view = pf::ui::make<CourseWheelImageView>(frame);
    // Entries A, B, C become C, A, B, C. The guard is needed because back() on an empty vector is
    // undefined.
    if (!items.empty()) items.insert(items.begin(), items.back());
    view->focusItemArray = std::move(items);
    view->isAutoWheel = true;
    view->delegate = std::move(delegate);
    return view;
}

void CourseWheelImageView::setupViews() {
    QLWheelImageView::setupViews();
    if (focusItemArray.empty() || !scrollView) return;
    const pf::ui::Size page = scrollView->frame().size;
    // An empty entry gets no strip but still uses up its index, so later strips stay over their
    // own pages.
    for (std::size_t i = 0; i < focusItemArray.size(); ++i)
        if (focusItemArray[i]) addStrip(i, *focusItemArray[i], page);
}

void CourseWheelImageView::addStrip(std::size_t index, const QLWheelImageItem& item, pf::ui::Size page) {
    // With a page of 320 by 180, the strip of index 2 lies at x 640, y 130 and is 320 by 50.
    auto strip = pf::ui::make<pf::ui::View>(
        Rect(static_cast<double>(index) * page.width, page.height - kStripHeight, page.width, kStripHeight));
    strip->setBackgroundColor(Color::rgba(0, 0, 0, 0.5));
    // Touches pass through the strip to the page beneath it.
    strip->userInteractionEnabled = false;
    const double width = bounds().size.width;
    stripLabel(*strip, Rect(10, 20, width - 150, 30), item.title, 15, Color::whiteColor());

    // The width is measured at 15 points though the figure is drawn at 12, which leaves slack
    // before the word. A measured 30 puts the hours word at x 40 and the learners at 10 + 30 + 25
    // + 15 = 80.
    const double hoursWidth = textWidth(item.studyHour);
    auto hours = stripLabel(*strip, Rect(10, 8, hoursWidth, 12), item.studyHour, 12, kFigure);
    auto hoursWord = stripLabel(*strip, Rect(10 + hoursWidth, 8, 25, 12), std::string("学时"), 12, kWord);
    const double learnersX = 10 + hoursWidth + 25 + 15;
    const double learnersWidth = textWidth(item.studyNum);
    auto learners = stripLabel(*strip, Rect(learnersX, 8, learnersWidth, 12), item.studyNum, 12, kFigure);
    auto learnersWord = stripLabel(*strip, Rect(learnersX + learnersWidth, 8, 40, 12), std::string("人在学"), 12, kWord);
    // One non-empty figure is enough to show all four labels.
    const bool figures = given(item.studyHour) || given(item.studyNum);
    for (auto* label : {hours.get(), hoursWord.get(), learners.get(), learnersWord.get()}) label->setHidden(!figures);

    auto subTitle = stripLabel(*strip, Rect(10, 8, width - 10, 12), item.subTitle, 12, kWord);
    subTitle->setHidden(!given(item.subTitle));
    scrollView->addSubview(strip);
}
