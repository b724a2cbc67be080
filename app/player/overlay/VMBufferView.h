#pragma once
// The player's loading overlay: a spinning "video_loading", "加载中..." with the whole percent
// loaded, and one of three gesture tips chosen afresh each time the overlay appears. It is 200
// points wide and the spinner's height + 60 high; the player positions it.
#include <memory>
#include <string>
#include <vector>

#include "app/screen/widget/CMActivityIndicatorView.h"
#include "platform/ui/Label.h"

class VMBufferView : public pf::ui::View {
public:
    static constexpr double kWidth = 200;

    static std::shared_ptr<VMBufferView> initWithFrame(pf::ui::Rect frame);
    explicit VMBufferView(pf::ui::Rect frame);
    std::string className() const override { return "VMBufferView"; }

    std::shared_ptr<CMActivityIndicatorView> activityView;
    std::shared_ptr<pf::ui::View> labelBgView;
    std::shared_ptr<pf::ui::Label> loadingLable;
    std::shared_ptr<pf::ui::Label> tipLabel;
    const std::vector<std::string> tipArr{"左右滑动可以调整播放进度", "左侧上下滑动可以调整亮度", "右侧上下滑动可以调节音量"};
    bool isShowing = false;

    // Percent from 0 to 1; a tip is chosen only when the overlay was not showing yet.
    void showBuffer_percent_hasTip(bool show, double percent, bool hasTip);
    void showTip(bool show);
    void changeTip();

private:
    void build();
};
