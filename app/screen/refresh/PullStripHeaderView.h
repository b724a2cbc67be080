#pragma once
// The list's pull-down header. It sits above the content (y = -54), fills a small ring as the user
// pulls, turns to "释放即可刷新..." past 54 points, and on release refreshes with "加载中..." while
// the top inset holds it open. Ending the refresh restores the top inset the list had before and
// remembers the time under "PullStripHeaderView".
#include <memory>
#include <optional>

#include "app/screen/refresh/PullStripBaseView.h"
#include "platform/foundation/Value.h"

class PullStripHeaderView : public PullStripBaseView {
public:
    static constexpr const char* kLastUpdateKey = "PullStripHeaderView";

    static std::shared_ptr<PullStripHeaderView> header();
    explicit PullStripHeaderView(pf::ui::Rect frame);
    std::string className() const override { return "PullStripHeaderView"; }

    void setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView) override;

    std::optional<pf::Date> lastUpdateTime;

protected:
    double pullDistance() const override;
    double pullStart() const override;
    void whileDragging(double pull, double start) override;
    void willRefreshByRelease() override;
    void beforeStateChange() override;
    void applyState(PullStripState from, PullStripState to) override;
    void placeParts() override;

private:
    // The ring is made anew for every update, in the frame and visibility of the one it replaces.
    void remakeClosedIndicator(double done);
    void holdOpen();
    void closeAfterRefresh();
};
