#pragma once
// A visitor's header on the main screen, in place of the learner's study pages: a red area with
// an inset panel carrying three slogans and a "登录" button, which leaves the main screen the way
// the visitor came, back to the sign-in entry screen.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

// The main screen adopts it; the header calls none of its operations.
class MainVisitHeadViewDelegate {
public:
    virtual ~MainVisitHeadViewDelegate() = default;
};

class MainVisitHeadView : public pf::ui::View {
public:
    explicit MainVisitHeadView(pf::ui::Rect frame);
    std::string className() const override { return "MainVisitHeadView"; }

    std::weak_ptr<MainVisitHeadViewDelegate> delegate;
    std::shared_ptr<pf::ui::View> bgView;
    std::shared_ptr<pf::ui::Label> leftLabel, middleLabel, rightLabel;
    std::shared_ptr<pf::ui::Button> loginBtn;

    void reset();
    // Pops the screen showing the header with the reveal from the bottom.
    void loginPress();
};
