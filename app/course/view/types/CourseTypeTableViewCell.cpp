/*
 * Registers a layout built in code and loads rows of three buttons from it.
 * cellWithReuseIdentifier asks the registry for the layout, buildTypeRow makes the cell and fills
 * its outlets, and awakeFromNib, which needs those outlets, adds the rules. A press runs the
 * action of its column, which goes through report to the delegate with tag 0, 1 or 2.
 */
#include "app/course/view/types/CourseTypeTableViewCell.h"

#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

const pf::ui::Color kRule = pf::ui::Color::rgba(0, 0, 0, 0.14);

void addRule(pf::ui::View& into, const Rect& frame, unsigned resizing) {
    auto rule = pf::ui::make<pf::ui::View>(frame);
    rule->setBackgroundColor(kRule);
    rule->autoresizingMask = resizing;
    // The rule lies on top of a button, so it must let touches through to it.
    rule->userInteractionEnabled = false;
    into.addSubview(rule);
}

// Three buttons side by side, a third of the width each, wired to the three press actions.
void buildTypeRow(pf::ui::LayoutLoad& load) {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double third = width / 3;
    auto cell = load.make<CourseTypeTableViewCell>(pf::ui::TableViewCellStyle::Default,
                                                   std::string(CourseTypeTableViewCell::kReuseIdentifier));
    cell->setFrame(Rect(0, 0, width, CourseTypeTableViewCell::kHeight));
    // Both arrays are indexed by column and must keep the same order: column 2 fills rightButton
    // and runs onRightButtonPressed, which reports 2.
    pf::ui::Outlet<pf::ui::Button>* outlets[] = {&cell->leftButton, &cell->midButton, &cell->rightButton};
    void (CourseTypeTableViewCell::*actions[])(pf::ui::Control&) = {&CourseTypeTableViewCell::onleftButtonPressed,
                                                                    &CourseTypeTableViewCell::onMidButtonPressed,
                                                                    &CourseTypeTableViewCell::onRightButtonPressed};
    for (int column = 0; column < 3; ++column) {
        auto button = load.make<pf::ui::Button>(Rect(third * column, 0, third, CourseTypeTableViewCell::kHeight));
        button->tag = column;
        button->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin;
        cell->contentView()->addSubview(button);
        *outlets[column] = button;
        load.connect(*button, pf::ui::ControlEventTouchUpInside, *cell, actions[column]);
    }
    load.addTopLevel(cell);
}

PF_REGISTER_LAYOUT(CourseTypeTableViewCell::kLayout, buildTypeRow);

}  // namespace

// The identifier is ignored and the layout is loaded on each call; the result is null when nothing
// was loaded or the last object is another kind of cell.
std::shared_ptr<CourseTypeTableViewCell> CourseTypeTableViewCell::cellWithReuseIdentifier(const std::string&) {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<CourseTypeTableViewCell>(objects.back());
}

void CourseTypeTableViewCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    for (auto* button : {leftButton.get(), midButton.get(), rightButton.get()}) {
        if (!button) continue;
        const auto size = button->bounds().size;
        // In a 44 high button the rule lies at y 43; the flexible top margin keeps it at the lower
        // edge when the height changes.
        addRule(*button, Rect(0, size.height - 1, size.width, 0.5), pf::ui::FlexibleWidth | pf::ui::FlexibleTopMargin);
        // The right button ends the row, so it gets no rule at its right side.
        if (button != rightButton.get())
            addRule(*button, Rect(size.width - 1, 0, 0.5, kHeight), pf::ui::FlexibleLeftMargin);
    }
}

void CourseTypeTableViewCell::report(pf::ui::Control& sender, int tag) {
    auto* button = dynamic_cast<pf::ui::Button*>(&sender);
    // The press is dropped when the delegate has gone or the sender is not a button.
    if (auto d = delegate.lock(); d && button) d->onButtonPress(*button, tag);
}

void CourseTypeTableViewCell::onleftButtonPressed(pf::ui::Control& sender) { report(sender, 0); }
void CourseTypeTableViewCell::onMidButtonPressed(pf::ui::Control& sender) { report(sender, 1); }
void CourseTypeTableViewCell::onRightButtonPressed(pf::ui::Control& sender) { report(sender, 2); }
