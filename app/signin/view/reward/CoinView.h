#pragma once
// The two-faced coin of the sign-in reward: the first face shows until the turn, a flip from the
// left that swaps it for the second face.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

class CoinView : public pf::ui::View {
public:
    explicit CoinView(pf::ui::Rect frame = {});
    std::string className() const override { return "CoinView"; }

    const std::shared_ptr<pf::ui::View>& primaryView() const { return primaryView_; }
    const std::shared_ptr<pf::ui::View>& secondaryView() const { return secondaryView_; }
    // Fills the coin and takes touches; the second face lies behind the first.
    void setPrimaryView(std::shared_ptr<pf::ui::View> view);
    void setSecondaryView(std::shared_ptr<pf::ui::View> view);
    double spinTime = 0;
    double getSpinTime() const { return spinTime; }
    void setSpinTime(double seconds) { spinTime = seconds; }

    // One second later, on the main loop, the turn; `finished` is called only when the turn
    // ran to its end.
    void transitionWithFinish(std::function<void()> finished);

private:
    void place(const std::shared_ptr<pf::ui::View>& face);

    std::shared_ptr<pf::ui::View> primaryView_;
    std::shared_ptr<pf::ui::View> secondaryView_;
};
