#pragma once
// A pull-to-refresh header for any side of a scroll view. While the content is dragged away from
// that side a white circle fills; released 65 points or more away (more than 65 on the bottom and
// right sides) it asks its delegate to reload, holds itself open with a 60-point content inset
// and spins the circle until the owner reports the end of the load.
//
// The owner forwards the scroll view's will-begin-dragging, did-scroll and did-end-dragging to the
// three zrbRefreshScrollView... operations.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace pf::ui {
class ActivityIndicator;
class ImageView;
class Label;
class ScrollView;
}  // namespace pf::ui

class CircleLoadView;
class ZRBRefreshTableHeaderView;

enum ZRBHeaderOrientation : std::int32_t {
    ZRBHeaderOrientationTop = 0,
    ZRBHeaderOrientationBottom = 1,
    ZRBHeaderOrientationLeft = 2,
    ZRBHeaderOrientationRight = 3,
};

enum ZRBHeaderState : std::int32_t {
    ZRBHeaderStatePulling = 0,
    ZRBHeaderStateNormal = 1,
    ZRBHeaderStateLoading = 2,
};

// Answers left empty mean "not implemented": an unanswered is-loading counts as not loading.
class ZRBRefreshTableHeaderDelegate {
public:
    virtual ~ZRBRefreshTableHeaderDelegate() = default;
    virtual void zrbRefreshTableHeaderDidTriggerRefresh(ZRBRefreshTableHeaderView*) {}
    virtual std::optional<bool> zrbRefreshTableHeaderDataSourceIsLoading(ZRBRefreshTableHeaderView*) {
        return std::nullopt;
    }
    virtual std::optional<pf::Date> zrbRefreshTableHeaderDataSourceLastUpdated(ZRBRefreshTableHeaderView*) {
        return std::nullopt;
    }
};

class ZRBRefreshTableHeaderView : public pf::ui::View {
public:
    static constexpr const char* kLastRefreshKey = "ZRBRefreshTableView_LastRefresh";
    static constexpr const char* kRotateAnimationKey = "rotateAnimation";
    static constexpr double kTriggerDistance = 65;
    static constexpr double kLoadingInset = 60;

    // Builds the parts in the frame; ends in the normal state.
    explicit ZRBRefreshTableHeaderView(pf::ui::Rect frame);
    // Placed and turned for its side and added to the scroll view.
    static std::shared_ptr<ZRBRefreshTableHeaderView> initWithScrollView(
        const std::shared_ptr<pf::ui::ScrollView>& scrollView, std::int32_t orientation);
    std::string className() const override { return "ZRBRefreshTableHeaderView"; }

    void adjustPosition();
    void setState(std::int32_t state);
    std::int32_t state() const { return state_; }
    void refreshLastUpdatedDate();

    void zrbRefreshScrollViewWillBeginScroll(pf::ui::ScrollView* scrollView);
    void zrbRefreshScrollViewDidScroll(pf::ui::ScrollView* scrollView);
    void zrbRefreshScrollViewDidEndDragging(pf::ui::ScrollView* scrollView);
    void zrbRefreshScrollViewDataSourceDidFinishedLoading(pf::ui::ScrollView* scrollView);

    std::shared_ptr<ZRBRefreshTableHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ZRBRefreshTableHeaderDelegate> delegate) { delegate_ = std::move(delegate); }

    std::int32_t orientation() const { return orientation_; }
    const std::shared_ptr<pf::ui::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<pf::ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<CircleLoadView>& circleView() const { return circleView_; }
    const std::shared_ptr<pf::ui::ActivityIndicator>& activityView() const { return activityView_; }

private:
    bool delegateIsLoading();
    // How far the content is pulled away from the header's side.
    double pullDistance(const pf::ui::ScrollView& scrollView) const;
    pf::ui::EdgeInsets insetOnSide(double amount) const;
    void setArrowTransformAnimated(const pf::ui::AffineTransform& transform);
    void startCircleRotation();

    std::weak_ptr<ZRBRefreshTableHeaderDelegate> delegate_;
    std::int32_t orientation_ = ZRBHeaderOrientationTop;
    bool pagingEnabled_ = false;
    std::weak_ptr<pf::ui::ScrollView> scrollView_;
    std::int32_t state_ = ZRBHeaderStateNormal;
    std::shared_ptr<pf::ui::Label> lastUpdatedLabel_;
    std::shared_ptr<pf::ui::Label> statusLabel_;
    std::shared_ptr<pf::ui::ImageView> arrowImage_;
    std::shared_ptr<CircleLoadView> circleView_;
    std::shared_ptr<pf::ui::ActivityIndicator> activityView_;
};
