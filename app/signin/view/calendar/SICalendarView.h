#pragma once
// The month calendar of the sign-in screen: the title (2026年5月), the week row from Sunday and
// 6 x 7 day cells. Signed days carry the tick; today, while the current month is shown, the
// tick and the red underline whether listed or not. The month steps are for a host to call:
// the view shows no buttons for them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/signin/view/calendar/SICalenday.h"
#include "app/signin/view/calendar/SIDayView.h"
#include "platform/framework/ActiveObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SICalendarViewDelegate {
public:
    virtual ~SICalendarViewDelegate() = default;
    // Whether the delegate takes month changes; asked before each call.
    virtual bool respondsToMonthBtnClick() const { return true; }
    // ("2026-4", false) for another month, (none, true) back on the current one.
    virtual void monthBtnClick_isCurrentMonth(const std::optional<std::string>& month, bool isCurrentMonth) = 0;
};

class SICalendarView : public pf::ui::View {
public:
    static constexpr double kHeight = 200;
    static constexpr double kTitleWidth = 410;

    // At (0, 0), the main screen's width x 200.
    static std::shared_ptr<SICalendarView> createSelf();
    explicit SICalendarView(pf::ui::Rect frame);
    std::string className() const override { return "SICalendarView"; }

    std::shared_ptr<pf::ui::Label> label;
    std::shared_ptr<pf::ui::View> titleView;
    std::shared_ptr<SICalenday> calenday;
    int pre = 0;
    std::vector<std::shared_ptr<SIDayView>> btns;
    std::weak_ptr<SICalendarViewDelegate> delegate;
    void setDelegate(std::weak_ptr<SICalendarViewDelegate> d) { delegate = std::move(d); }

    const std::optional<pf::fw::ObjectList>& signArray() const { return signArray_; }
    // Stores the list and redraws the grid.
    void setSignArray(std::optional<pf::fw::ObjectList> list);
    // The month shown at creation needs the sixth row.
    bool isExtension() const { return isExtension_; }

    void leftBtnClick();
    void rightBtnClick();
    void reloadData();
    bool isSignIn(const std::string& text) const;
    void evokeDelegate();

    // Column step and week label width by the main screen's width.
    struct Columns {
        double step;
        double weekWidth;
    };
    static Columns columns();

private:
    void addWeekTitle();
    void addDays();
    void step();

    std::optional<pf::fw::ObjectList> signArray_;
    bool isExtension_ = false;
};
