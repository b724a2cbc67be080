#pragma once
// The list's pull-up footer. It sits under the content (or at the bottom of the visible area when
// the content is shorter), shows nothing but its band while the user pulls, and on release
// refreshes with "加载中..." and the spinner while the bottom inset holds it in view.
#include <memory>

#include "app/screen/refresh/PullStripBaseView.h"

class PullStripFooterView : public PullStripBaseView {
public:
    // Content pulled back when a refresh ends on a list taller than the view.
    static constexpr double kScrollBackDistance = 62;

    static std::shared_ptr<PullStripFooterView> footer();
    explicit PullStripFooterView(pf::ui::Rect frame);
    std::string className() const override { return "PullStripFooterView"; }

    void setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView) override;
    // endRefreshing without scrolling the content back.
    void endRefreshingWithoutIdle();

    bool withoutIdle = false;

protected:
    double pullDistance() const override;
    double pullStart() const override;
    void observeScrollView(pf::ui::ScrollView& scrollView) override;
    void scrollViewContentSizeDidChange() override;
    void beforeStateChange() override;
    void applyState(PullStripState from, PullStripState to) override;
    void placeParts() override;

private:
    // Content height beyond the visible height; negative when the content is shorter.
    double breakHeight() const;
    void restoreBottom(bool scrollBack);
};
