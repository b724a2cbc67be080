#pragma once
// The three introduction pages shown the first time a new version starts; "开始体验" on the last
// page goes on with start-up routing. Both back-swipes are off while it shows.
#include <memory>
#include <string>
#include <vector>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

class FirstIntroductionViewController : public BaseViewController, public pf::ui::ScrollViewDelegate {
public:
    static constexpr int kPageControlTag = 110;

    std::string className() const override { return "FirstIntroductionViewController"; }

    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::shared_ptr<pf::ui::PageControl> pageControl;
    std::vector<std::shared_ptr<pf::ui::Image>> images;
    std::vector<std::string> guideTitles;
    std::vector<std::string> guideContents;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void setUpPage();
    void beginBtnPress();
    void changePage();
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* view) override;

private:
    void addPage(std::size_t index, double x);
    void addBeginButton();
};
