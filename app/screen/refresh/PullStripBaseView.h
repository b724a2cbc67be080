#pragma once
// The common part of the list's pull-down header and pull-up footer: a grey band 54 points high
// that follows its scroll view's content offset through the states normal, pulling and
// refreshing, holds the list open with a content inset while refreshing, and calls back when
// refreshing starts and ends.
//
//   normal --drag past v + 54--> pulling --let go--> refreshing --endRefreshing--> normal
//   pulling --drag back to v + 54 or less--> normal
//   beginRefreshing: refreshing when on screen, else "will refresh" until the first layout
//
// p is how far the user pulled and v where pulling starts (each side defines both). A view that
// is hidden, nearly transparent, not interactive or refreshing ignores the scroll view.
#include <functional>
#include <memory>

#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class CMActivityIndicatorView;
class PullStripBaseView;

enum PullStripState : int {
    PullStripStatePulling = 1,
    PullStripStateNormal = 2,
    PullStripStateRefreshing = 3,
    PullStripStateWillRefreshing = 4,  // asked to refresh before it was on screen
};

// Every operation is optional.
class PullStripViewDelegate {
public:
    virtual ~PullStripViewDelegate() = default;
    virtual void refreshViewBeginRefreshing(PullStripBaseView*) {}
    virtual void refreshViewEndRefreshing(PullStripBaseView*) {}
    virtual void refreshView_stateChange(PullStripBaseView*, PullStripState) {}
};

class PullStripBaseView : public pf::ui::View {
public:
    static constexpr double kViewHeight = 54;
    static constexpr double kInsetDuration = 0.25;
    using Block = std::function<void(PullStripBaseView&)>;
    using StateBlock = std::function<void(PullStripBaseView&, PullStripState)>;

    explicit PullStripBaseView(pf::ui::Rect frame);
    ~PullStripBaseView() override;
    std::string className() const override { return "PullStripBaseView"; }

    std::shared_ptr<pf::ui::ScrollView> scrollView() const { return scrollView_.lock(); }
    // Stops observing the previous scroll view, observes this one and adds itself to it.
    virtual void setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView);

    PullStripState state() const { return state_; }
    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return state_ == PullStripStateRefreshing; }
    // Stops observing the scroll view.
    void free();
    void setOffsetHeight(double height) { offsetHeight = height; }

    pf::ui::EdgeInsets scrollViewInitInset;
    bool hasInitInset = false;
    double dropDownHeight = 0;
    double offsetHeight = 0;
    std::shared_ptr<pf::ui::Label> statusLabel;
    std::shared_ptr<pf::ui::Label> lastUpdateTimeLabel;  // header only; always hidden
    std::shared_ptr<pf::ui::ImageView> logoImage;
    std::shared_ptr<CMActivityIndicatorView> activityView;
    std::shared_ptr<pf::ui::CircularProgressView> closedIndicator;

    Block beginRefreshingBlock;
    Block endStateChangeBlock;
    // State changes the user caused.
    StateBlock refreshStateChangeBlock;
    std::weak_ptr<PullStripViewDelegate> delegate;

    void layoutSubviews() override;
    void willMoveToSuperview(pf::ui::View* newSuperview) override;

protected:
    // How far the user pulled, and where pulling starts.
    virtual double pullDistance() const = 0;
    virtual double pullStart() const = 0;
    virtual void observeScrollView(pf::ui::ScrollView& scrollView);
    virtual void scrollViewContentSizeDidChange() {}
    // Runs on every offset change that passes the guards, while the user drags.
    virtual void whileDragging(double /*pull*/, double /*start*/) {}
    // Runs before the user's release starts refreshing.
    virtual void willRefreshByRelease() {}

    // The state change: `beforeStateChange` on every call, then, only for a new state, the base
    // look, the side's look and insets (`applyState`), and the callbacks.
    void setState(PullStripState state);
    // Shows the normal state the view starts in; the side's constructor calls it once its parts
    // are built.
    void showInitialState();
    virtual void beforeStateChange() {}
    virtual void applyState(PullStripState from, PullStripState to) = 0;

    // Lays out the parts for the current width.
    virtual void placeParts();
    void changeInset(const std::function<void(pf::ui::EdgeInsets&)>& change, bool animated);
    double width() const { return bounds().size.width; }

private:
    void buildParts();
    void scrollViewContentOffsetDidChange();
    void changeByUser(PullStripState state);
    void notifyStateChange(PullStripState from, PullStripState to);

    std::weak_ptr<pf::ui::ScrollView> scrollView_;
    PullStripState state_ = PullStripStateNormal;
    bool laidOut_ = false;
};
