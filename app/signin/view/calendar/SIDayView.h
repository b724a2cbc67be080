#pragma once
// One day cell of the sign-in calendar: a custom button with no action. The constructors give
// the cell its font and title colour for good; the restylings change only the tick image, the
// background colour and today's red underline `line`.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

class SIDayView : public pf::ui::Button {
public:
    static constexpr const char* kTickImage = "signIn_dayRight.png";

    explicit SIDayView(pf::ui::Rect frame = {});
    std::string className() const override { return "SIDayView"; }

    // The 20 x 1 red underline, a subview only while the cell is styled as today.
    std::shared_ptr<pf::ui::View> line;
    const std::shared_ptr<pf::ui::View>& getLine() const { return line; }
    void setLine(std::shared_ptr<pf::ui::View> view) { line = std::move(view); }

    static std::shared_ptr<SIDayView> notCurrentMonthWithTitle(const std::string& title, pf::ui::Rect frame);
    static std::shared_ptr<SIDayView> currentMonthWithTitle(const std::string& title, pf::ui::Rect frame, bool signIn);
    static std::shared_ptr<SIDayView> currentDayWithTitle(const std::string& title, pf::ui::Rect frame);
    // Right aligned in black at 26 %; the flag is not read. The calendar does not use it.
    static std::shared_ptr<SIDayView> currentDayWithTitle(const std::string& title, pf::ui::Rect frame, bool signIn);

    void signInWithTitle(const std::string& title);
    void notSignInWithTitle(const std::string& title);
    void notCurrentMonth(const std::string& title);
    void currentDay(const std::string& title);

    bool isUnderlined() const { return line && line->superview() == this; }

    // The day's figure is taller than the 10-point cell: its label stands out of the cell.
    void layoutSubviews() override;
};
