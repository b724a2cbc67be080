/*
 * Makes day cells in their starting styles and restyles them in place as the calendar moves
 * between months. The static makers share one helper for title, colour, font and alignment, while
 * the later calls replace the title, tick and underline. Since one cell can be today in one month
 * and an ordinary day in another, the ordinary styles first take the underline away.
 */
#include "app/signin/view/calendar/SIDayView.h"

#include "app/screen/extension/WholeLine.h"
#include "platform/ui/Image.h"

using pf::ui::Color;

namespace {

const Color kGrey = Color::rgb255(178, 178, 178);
const Color kDark = Color::rgb255(51, 51, 51);

// Sets what the restyling calls leave alone: title colour, font and alignment.
std::shared_ptr<SIDayView> made(const std::string& title, pf::ui::Rect frame, const Color& colour,
                                pf::ui::TextAlignment alignment) {
    auto cell = pf::ui::make<SIDayView>(frame);
    cell->setTitle(title);
    cell->setTitleColor(colour);
    cell->titleLabel().setFont(pf::ui::Font::systemFont(14));
    cell->titleLabel().textAlignment = alignment;
    return cell;
}

std::shared_ptr<pf::ui::Image> tick() { return pf::ui::Image::named(SIDayView::kTickImage); }

}  // namespace

// The underline is created here but stays out of the view tree until currentDay adds it.
SIDayView::SIDayView(pf::ui::Rect frame) : Button(frame, pf::ui::ButtonType::Custom) {
    line = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 11, 20, 1));
    line->setBackgroundColor(Color::rgb255(226, 62, 43));
}

std::shared_ptr<SIDayView> SIDayView::notCurrentMonthWithTitle(const std::string& title, pf::ui::Rect frame) {
    auto cell = made(title, frame, kGrey, pf::ui::TextAlignment::Center);
    cell->setBackgroundColor(Color::clear());
    return cell;
}

std::shared_ptr<SIDayView> SIDayView::currentMonthWithTitle(const std::string& title, pf::ui::Rect frame, bool signIn) {
    auto cell = made(title, frame, kDark, pf::ui::TextAlignment::Center);
    cell->setBackgroundColor(Color::clear());
    if (signIn) cell->setBackgroundImage(tick());
    return cell;
}

// Gives neither tick nor underline; those arrive when currentDay is called on the cell.
std::shared_ptr<SIDayView> SIDayView::currentDayWithTitle(const std::string& title, pf::ui::Rect frame) {
    return made(title, frame, kDark, pf::ui::TextAlignment::Center);
}

std::shared_ptr<SIDayView> SIDayView::currentDayWithTitle(const std::string& title, pf::ui::Rect frame, bool) {
    auto cell = made(title, frame, Color::black().withAlpha(0.26), pf::ui::TextAlignment::Right);
    cell->setBackgroundColor(Color::clear());
    return cell;
}

void SIDayView::layoutSubviews() {
    Button::layoutSubviews();
    // Set after the base layout so that this frame is the one that stands.
    titleLabel().setFrame(wholeLineFrame(bounds(), titleLabel().font()));
}

void SIDayView::signInWithTitle(const std::string& title) {
    line->removeFromSuperview();
    setBackgroundImage(tick());
    setTitle(title);
}

void SIDayView::notSignInWithTitle(const std::string& title) {
    line->removeFromSuperview();
    setBackgroundColor(Color::clear());
    // Clears a tick left from a month in which this cell was signed or today.
    setBackgroundImage(nullptr);
    setTitle(title);
}

// Looks the same as an unsigned day; the grey comes from the maker that created the cell.
void SIDayView::notCurrentMonth(const std::string& title) { notSignInWithTitle(title); }

void SIDayView::currentDay(const std::string& title) {
    addSubview(line);
    setBackgroundImage(tick());
    setTitle(title);
}
