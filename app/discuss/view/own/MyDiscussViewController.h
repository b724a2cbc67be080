#pragma once
// "我的讨论", pushed by the boards screen for a signed-in learner: under the bar a red band with
// the switch "我发布的" / "我参与的" over a paged area holding both lists side by side. Both lists
// are built, and ask their first pages, as the screen is built; the switch and a swipe keep tab
// and page in step. Coming back from a topic only clears the lists' selection.
#include <memory>
#include <string>

#include "app/discuss/view/own/MyParticipateViewController.h"
#include "app/discuss/view/own/MyPublishViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"

class MyDiscussViewController : public BaseViewController, public pf::ui::ScrollViewDelegate {
public:
    static constexpr double kBandHeight = 58;

    std::string className() const override { return "MyDiscussViewController"; }

    std::shared_ptr<pf::ui::View> band;
    std::shared_ptr<pf::ui::SegmentedControl> mSegmentedControl;
    std::shared_ptr<pf::ui::ScrollView> mScrollView;
    std::shared_ptr<MyPublishViewController> myPublishVctrl;
    std::shared_ptr<MyParticipateViewController> myParticiptateVctrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void segmentAction();
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) override;

private:
    void createViews();
    void buildBand();
    void buildPages();
    void addList(MyTopicListViewController& list);
};
