#pragma once
// The sign-in screen's white calendar panel: it holds the month calendar, hands it the signed
// days and passes the calendar's month changes on to its own delegate, when one is set.
#include <memory>
#include <optional>
#include <string>

#include "app/signin/view/calendar/SICalendarView.h"

class SIMainViewDelegate {
public:
    virtual ~SIMainViewDelegate() = default;
    virtual void monthBtnClick_isCurrentMonth(const std::optional<std::string>& month, bool isCurrentMonth) = 0;
};

class SIMainView : public pf::ui::View, public SICalendarViewDelegate {
public:
    // The panel with its calendar, which reports to it.
    static std::shared_ptr<SIMainView> initWithFrame(pf::ui::Rect frame);
    explicit SIMainView(pf::ui::Rect frame);
    std::string className() const override { return "SIMainView"; }

    std::shared_ptr<SICalendarView> calendar;
    std::weak_ptr<SIMainViewDelegate> delegate;
    void setDelegate(std::weak_ptr<SIMainViewDelegate> d) { delegate = std::move(d); }

    bool isExtension() const { return calendar->isExtension(); }
    const std::optional<pf::fw::ObjectList>& signArray() const { return signArray_; }
    void setSignArray(std::optional<pf::fw::ObjectList> list);

    bool respondsToMonthBtnClick() const override { return !delegate.expired(); }
    void monthBtnClick_isCurrentMonth(const std::optional<std::string>& month, bool isCurrentMonth) override;

private:
    std::optional<pf::fw::ObjectList> signArray_;
};
