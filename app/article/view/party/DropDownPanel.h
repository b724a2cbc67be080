#pragma once
// The filter panel that drops down from under the navigation bar over a dimming layer, shared by
// the hometown category list (areas) and the party-affairs main screen (types). Whether it is open
// is told by its place alone: open while its top stands at the bar's bottom. A closed panel waits
// just above that line, behind the bar, so that it slides out from under it.
#include <functional>
#include <memory>
#include <string>

#include "app/article/view/party/RurIviduChooseView.h"
#include "platform/ui/View.h"

class BaseViewController;
class QLBackgroundView;

// The bar's right button (tag 2) that names the panel's choice: `title` in the system font of
// `fontSize`, as wide as the title within 100 by 44 (the tail cut), right-aligned, its right edge
// `rightMargin` points from the screen's right edge; its y and height stay.
void fitChoiceButton(QLBackgroundView& bar, const std::string& title, double fontSize, double rightMargin);

class DropDownPanel {
public:
    static constexpr double kDuration = 0.5;
    static constexpr double kInitialHeight = 50;

    // Builds the hidden dimming layer (a tap on it calls `dimTapped`) and the panel, fit-width,
    // laid out once without values and then hidden, on the screen's view from `top` down.
    DropDownPanel(BaseViewController& screen, double top, const std::weak_ptr<RurIviduChooseViewDelegate>& delegate,
                  std::function<void()> dimTapped);

    std::shared_ptr<RurIviduChooseView> chooseView;
    std::shared_ptr<pf::ui::View> forbiddenView;

    bool isOpen() const;
    // Opens a closed panel and closes an open one over 0.5 s, ease in and out; then the dimming
    // layer, the panel and last the bar come to the front.
    void showChooseView();
    // The panel's new height; a hidden panel moves to its closed place for it.
    void resizeHeight(double height);
    // The dimming layer and the panel above whatever was shown, the bar above them.
    void bringToFront();

private:
    BaseViewController& screen;
    double top;
};
