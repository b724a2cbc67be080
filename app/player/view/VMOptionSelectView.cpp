/*
 * Lays out the picker once and turns taps into delegate calls. The factory fills in the title,
 * rows and delegate, then build makes the card, its header and the choices for each entry of
 * dataArr. Tags link a tap back to its section and row: buildRow writes them, choose decodes them.
 * The current selection lives in the buttons; dataArr is not updated.
 */
#include "app/player/view/VMOptionSelectView.h"

#include <algorithm>

#include "app/player/view/PlayerImage.h"
#include "app/player/view/VMButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kOrange = Color::hex(0xF6710F);

std::shared_ptr<pf::ui::Label> label(Rect frame, const std::string& text, Color color, double size) {
    auto made = pf::ui::make<pf::ui::Label>(frame);
    made->setText(text);
    made->textColor = color;
    made->setFont(pf::ui::Font::systemFont(size));
    made->setBackgroundColor(Color::clear());
    return made;
}

// The result refers into row, or to one shared empty list when the key is missing or holds no
// list. Callers can loop without checks but must keep row alive.
const pf::ValueList& listAt(const pf::Value& row, const char* key) {
    static const pf::ValueList none;
    const pf::Value* value = row.get(key);
    return value && value->listValue() ? *value->listValue() : none;
}

}  // namespace

VMOptionSelectView::VMOptionSelectView(Rect frame) : View(frame) {}

std::shared_ptr<VMOptionSelectView> VMOptionSelectView::initWithTitle_dataArr_delegate(
    const std::string& title, pf::ValueList dataArr, const std::shared_ptr<VMOptionSelectViewDelegate>& delegate) {
    const Rect screen = pf::ui::mainScreenBounds();
    // The longer side becomes the width however the screen is turned: 375 × 812 gives a picker of
    // 812 × 375.
    const double longer = std::max(screen.size.width, screen.size.height);
    const double shorter = std::min(screen.size.width, screen.size.height);
    auto picker = std::make_shared<VMOptionSelectView>(Rect(0, 0, longer, shorter));
    picker->title = title;
    picker->dataArr = std::move(dataArr);
    picker->delegate = delegate;
    // Comes last because build reads title and dataArr, and stays out of the constructor because
    // the handlers need shared(), so a shared_ptr must already own the picker.
    picker->build();
    return picker;
}

void VMOptionSelectView::build() {
    setBackgroundColor(Color::black().withAlpha(0.5));
    userInteractionEnabled = true;
    if (frame().size.height > frame().size.width) setFrame(Rect(0, 0, frame().size.height, frame().size.width));
    panelView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, kPanelWidth, kPanelHeight));
    panelView->setImage(player::stretchedImage("video_answer_bg.png"));
    panelView->userInteractionEnabled = true;
    panelView->setCenter({bounds().size.width / 2, bounds().size.height / 2 - 24});
    addSubview(panelView);
    buildHeader();
    for (std::size_t s = 0; s < dataArr.size(); ++s) buildRow(s, dataArr[s]);
}

void VMOptionSelectView::buildHeader() {
    auto header = pf::ui::make<pf::ui::View>(Rect(0, 0, kPanelWidth, 34));
    header->setBackgroundColor(Color::clear());
    header->addSubview(label(Rect(20, 0, 320, 34), title, kOrange, 16));
    auto closeButton = VMButton::initWithFrame_hightlightImage(Rect(356, 0, 40, 34), player::image("video_hover1.png"));
    closeButton->setImage(player::image("video_answer_close_hover.png"));
    // Weak, because the picker holds the button through panelView and the button holds the
    // handler; a strong pointer would make a cycle.
    std::weak_ptr<VMOptionSelectView> weak = std::static_pointer_cast<VMOptionSelectView>(shared());
    closeButton->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->close();
    }, pf::ui::ControlEventTouchUpInside);
    header->addSubview(closeButton);
    auto rule = pf::ui::make<pf::ui::View>(Rect(0, 32, kPanelWidth, 2));
    rule->setBackgroundColor(kOrange);
    header->addSubview(rule);
    panelView->addSubview(header);
}

void VMOptionSelectView::buildRow(std::size_t section, const pf::Value& row) {
    const double y = 34 + kRowHeight * static_cast<double>(section);
    panelView->addSubview(label(Rect(20, y, 80, kRowHeight), row.get("optionTitle") ? row.get("optionTitle")->textOr() : std::string(), Color::whiteColor(), 14));
    const pf::ValueList& values = listAt(row, "optionValueArr");
    // A row without optionSelect starts on its first choice; an index past the list selects none.
    const std::int64_t selected = row.get("optionSelect") ? row.get("optionSelect")->toInt() : 0;
    const int base = 100 * static_cast<int>(section + 1);
    std::weak_ptr<VMOptionSelectView> weak = std::static_pointer_cast<VMOptionSelectView>(shared());
    for (std::size_t j = 0; j < values.size(); ++j) {
        const double step = 75 * static_cast<double>(j);
        // Four choices fit on a line, at x 100, 175, 250 and 325. Choice 4 has step 300, so it
        // returns to x 100, one row height lower.
        const Rect frame = j < 4 ? Rect(100 + step, y, 55, kRowHeight) : Rect(100 + step - 300, y + kRowHeight, 55, kRowHeight);
        auto choice = pf::ui::make<pf::ui::Button>(frame);
        choice->setTitle(values[j].textOr());
        choice->setTitleColor(Color::whiteColor());
        choice->setTitleColor(Color::gray(), pf::ui::ControlStateDisabled);
        choice->setTitleColor(kOrange, pf::ui::ControlStateSelected);
        choice->titleLabel().setFont(pf::ui::Font::systemFont(14));
        choice->titleLabel().numberOfLines = 0;
        choice->setSelected(static_cast<std::int64_t>(j) == selected);
        choice->tag = base + static_cast<int>(j);
        choice->addTarget(this, [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
            if (auto self = weak.lock()) self->choose(static_cast<pf::ui::Button&>(sender));
        }, pf::ui::ControlEventTouchUpInside);
        panelView->addSubview(choice);
    }
    // Runs after the loop above because it finds the buttons by tag. Disabling wins over
    // optionSelect, so the row may start with nothing selected. An index without a button is
    // skipped.
    for (const pf::Value& disabled : listAt(row, "optionDisableArr")) {
        auto choice = std::dynamic_pointer_cast<pf::ui::Button>(panelView->viewWithTag(base + static_cast<int>(disabled.toInt())));
        if (!choice) continue;
        choice->setEnabled(false);
        choice->setSelected(false);
    }
}

// Decodes the tag: 203 is section 1, row 3. This holds only while a row has at most 100 choices; a
// further one would carry the next row's tag.
void VMOptionSelectView::choose(pf::ui::Button& choice) {
    const int section = choice.tag / 100 - 1;
    const int row = choice.tag % 100;
    // Clears the tapped button too, so it must be selected after the loop. Labels and the header
    // fail the cast.
    for (const auto& view : panelView->subviews())
        if (auto other = std::dynamic_pointer_cast<pf::ui::Button>(view); other && other->tag / 100 == section + 1)
            other->setSelected(false);
    choice.setSelected(true);
    if (auto to = delegate.lock()) to->VMOptionSelectView_selectIndexPath(*this, pf::ui::IndexPath::indexPathForRow(row, section));
}

// The delegate is told before the picker leaves its superview. The close handler's locked pointer
// keeps the picker alive until this returns, even if the superview held the last other reference.
void VMOptionSelectView::close() {
    if (auto to = delegate.lock()) to->VMOptionSelectView_selectIndexPath(*this, pf::ui::IndexPath::indexPathForRow(-1, -1));
    removeFromSuperview();
}
